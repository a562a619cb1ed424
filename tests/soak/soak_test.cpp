// The real game under seeded random key presses for a long run: it must visit every screen, never hang,
// end without an error or a leak, and hold its resident memory steady.
#include "tests/src/scenario/Sandbox.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const unsigned long SOAK_FRAMES = 100000;
const unsigned SEED = 1216;
// Far beyond a hundred frames even in the sanitizer build, so only a game that stopped trips it.
const int STALL_SECONDS = 60;
const long RSS_GROWTH_LIMIT_KB = 4096;

// Three low tables, so that random runs enter them.
std::string lowTables() {
    const std::string table = "<highscore><entry score=\"3\" name=\"x\" /><entry score=\"2\" name=\"x\" />"
                              "<entry score=\"1\" name=\"x\" /></highscore>";
    return "<highscores>" + table + table + table + "</highscores>";
}

// The shipped first medium level with one tile left, in the player's starting column: a shot up that
// column wins it, which random presses soon do; the run then goes on with the shipped second level.
std::string wonByOneShot() {
    const std::string shipped = scenario::readFile("dat/level/medium_1.tmx");
    std::smatch size;
    EXPECT_TRUE(std::regex_search(shipped, size, std::regex("<map [^>]*width=\"(\\d+)\" height=\"(\\d+)\"")));
    const unsigned width = std::stoul(size[1]);
    const unsigned height = std::stoul(size[2]);
    std::ostringstream cells;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x)
            cells << (x == width / 2 && y == 3 ? "21" : "0") << (x + 1 < width || y + 1 < height ? "," : "");
        cells << "\n";
    }
    return std::regex_replace(shipped, std::regex("<data encoding=\"csv\">\n[^<]*"),
                              "<data encoding=\"csv\">\n" + cells.str());
}

// Every screen a player can reach; the new high score counts whatever score it shows.
const char* const SCREENS[] = {
    "intro",           "menu start",        "menu howto",      "menu quit",   "howto 0",   "howto 1",
    "difficulty easy", "difficulty medium", "difficulty hard", "scene intro", "level",     "pause continue",
    "pause quit",      "scene success",     "scene failure",   "scene quit",  "highscore",
};

std::string tail(const scenario::Play& p) {
    std::string text = "status " + std::to_string(p.status) + "\nstderr: " + p.err + "\nlast record lines:\n";
    const std::size_t from = p.record.size() > 40 ? p.record.size() - 40 : 0;
    for (std::size_t i = from; i < p.record.size(); ++i)
        text += "  " + p.record[i] + "\n";
    return text;
}

std::string listed(const std::map<std::string, unsigned>& counts) {
    std::string text;
    for (const auto& [name, count] : counts)
        text += " '" + name + "' " + std::to_string(count);
    return text;
}

long rssOf(const scenario::Play& p, const std::string& moment) {
    const std::string prefix = "rss " + moment + " ";
    for (const std::string& line : p.record)
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

TEST(SoakTest, RandomPlayVisitsEveryScreenAndEndsCleanlyWithSteadyMemory) {
    const scenario::Sandbox sandbox;
    sandbox.put("dat/level/medium_1.tmx", wonByOneShot());
    sandbox.put("dat/highscore.xml", lowTables());
    const scenario::Play p = sandbox.play(
        SCENARIO_RUNNER, "soak " + std::to_string(SOAK_FRAMES) + " " + std::to_string(SEED) + "\n",
        STALL_SECONDS);
    ASSERT_FALSE(p.stalled) << "the game stopped reading frames after about " << p.frames << " frames\n"
                            << tail(p);

    std::map<std::string, unsigned> visits;
    std::map<std::string, unsigned> levels;
    std::map<std::string, unsigned> sounds;
    std::set<std::string> loaded;
    std::string done;
    std::string frames = "frames unknown";
    for (const std::string& line : p.record) {
        if (line.rfind("screen ", 0) == 0)
            ++visits[line.rfind("screen highscore ", 0) == 0 ? "highscore" : line.substr(7)];
        else if (line.rfind("loaded ", 0) == 0) {
            ++levels[line.substr(7)];
            loaded.insert(line.substr(7, line.find(' ', 7) - 7));
        } else if (line.rfind("sound ", 0) == 0)
            ++sounds[line.substr(6)];
        else if (line.rfind("soak done", 0) == 0)
            done = line;
        else if (line.rfind("frames ", 0) == 0)
            frames = line;
    }
    const long first = rssOf(p, "first-level");
    const long last = rssOf(p, "last-frame");
    std::cout << (done.empty() ? "soak not done" : done) << ", " << frames
              << "\nscreens visited:" << listed(visits) << "\nlevels played:" << listed(levels)
              << "\nsounds played:" << listed(sounds) << "\nresident memory: " << first
              << " kB after the first level, " << last << " kB after the last frame\n";

    EXPECT_EQ(p.status, 0) << tail(p);
    EXPECT_EQ(p.err, "") << tail(p);
    EXPECT_FALSE(done.empty()) << tail(p);
    ASSERT_FALSE(p.record.empty());
    EXPECT_EQ(p.record.back(), "exit 0");
    for (const char* screen : SCREENS)
        EXPECT_GT(visits[screen], 0u) << screen;
    EXPECT_EQ(loaded, (std::set<std::string>{"easy", "medium", "hard"}));
    EXPECT_TRUE(sandbox.has("hs.xml"));
    ASSERT_GT(first, 0);
    ASSERT_GT(last, 0);
    EXPECT_LE(last - first, RSS_GROWTH_LIMIT_KB);
}

} // namespace
