// The real game, played from scripts by the scenario runner (tests/src/scenario), one process a scenario,
// in a working folder of its own whose dat/ links to the shipped files, so a scenario can replace or
// remove any of them and nothing is written into the repository.
#include "tests/src/scenario/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A level map with the shipped first easy level's tileset and background, one string of cells a row
// ('.' empty, 'o' a lone tile).
std::string levelMap(const std::vector<std::string>& rows, const char* speed) {
    const std::string shipped = scenario::readFile("dat/level/easy_1.tmx");
    std::smatch tileset;
    std::smatch background;
    EXPECT_TRUE(std::regex_search(shipped, tileset, std::regex(" <tileset[^]*</tileset>\n")));
    EXPECT_TRUE(std::regex_search(shipped, background, std::regex("<property name=\"background\"[^>]*>")));
    const std::size_t width = rows.at(0).size();
    std::ostringstream map;
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" << width << "\" height=\""
        << rows.size() << "\" tilewidth=\"32\" tileheight=\"32\">\n"
        << " <properties>\n  <property name=\"speed\" value=\"" << speed << "\"/>\n  " << background.str()
        << "\n </properties>\n"
        << tileset.str() << " <layer name=\"tiles\" width=\"" << width << "\" height=\"" << rows.size()
        << "\">\n"
        << "  <data encoding=\"csv\">\n";
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < width; ++x)
            map << (rows[y][x] == 'o' ? "21" : "0") << (x + 1 < width || y + 1 < rows.size() ? "," : "");
        map << "\n";
    }
    map << "</data>\n </layer>\n</map>\n";
    return map.str();
}

std::vector<std::string> withTileAt(std::size_t column, std::size_t row) {
    std::vector<std::string> rows(16, ".....");
    rows[row][column] = 'o';
    return rows;
}

// One shot up the middle column, where the player starts, joins the lone tile into a block of two rows
// and clears the map: 24 points.
std::string wonByOneShot() {
    return levelMap(withTileAt(2, 5), "0.3");
}
// Nothing in the player's column: play goes on until the player quits.
std::string untouched() {
    return levelMap(withTileAt(0, 5), "0.3");
}
// A full row just above the player, who reaches it within a few frames of play.
std::string lostAtOnce() {
    std::vector<std::string> rows(16, ".....");
    rows[12] = "ooooo";
    return levelMap(rows, "2.0");
}

std::string highscores(const char* easy, const char* medium, const char* hard) {
    const auto list = [](const char* scores) {
        std::string entries;
        std::istringstream in(scores);
        for (std::string score; in >> score;)
            entries += "<entry score=\"" + score + "\" name=\"x\" />";
        return "<highscore>" + entries + "</highscore>";
    };
    return "<highscores>" + list(easy) + list(medium) + list(hard) + "</highscores>";
}

// The script's part from the first menu into the first level of the difficulty `right_presses` to the
// right of easy.
std::string startRun(int right_presses) {
    std::string script = "until menu start\ntap b\nuntil difficulty easy\n";
    for (int i = 0; i < right_presses; ++i)
        script += "tap right\nwait 1\n";
    return script + "tap b\n";
}

const std::string QUIT_FROM_MENU = "until menu start\ntap right\nuntil menu howto\ntap right\n"
                                   "until menu quit\ntap b\n";
const std::string QUIT_THROUGH_PAUSE = "tap start\nuntil pause continue\ntap down\nuntil pause quit\ntap b\n"
                                       "until scene quit\n";

// Far beyond any scenario even in the sanitizer build, so only a game that stopped trips it.
const int STALL_SECONDS = 60;

struct Result : scenario::Play {
    Result(scenario::Play play) : Play(std::move(play)) {}

    // The record's lines that start with `kind`, without it.
    std::vector<std::string> of(const std::string& kind) const {
        std::vector<std::string> found;
        for (const std::string& line : record)
            if (line.rfind(kind + " ", 0) == 0)
                found.push_back(line.substr(kind.size() + 1));
        return found;
    }
    std::vector<std::string> screens() const { return of("screen"); }
    std::vector<std::string> sounds() const { return of("sound"); }
    bool shows(const std::string& screen) const {
        const std::vector<std::string> all = screens();
        return std::find(all.begin(), all.end(), screen) != all.end();
    }
};

// Every scenario plays the one runner under the same watchdog.
class Sandbox : public scenario::Sandbox {
public:
    Result play(const std::string& script, const std::vector<std::string>& arguments = {}) const {
        return scenario::Sandbox::play(SCENARIO_RUNNER, script, STALL_SECONDS, arguments);
    }
    // On a disk that fails as tests/src/scenario/runner.cpp says.
    Result playOn(const std::string& disk, const std::string& script) const {
        return scenario::Sandbox::play(SCENARIO_RUNNER, script, STALL_SECONDS, {}, {{"SCENARIO_DISK", disk}});
    }
};

using Lines = std::vector<std::string>;

// Every record line is in the report of a failure, so a broken scenario shows where it stopped.
std::string trace(const Result& r) {
    std::string text = "status " + std::to_string(r.status) + (r.stalled ? " (stalled, killed)" : "") +
                       "\nstderr: " + r.err + "\nrecord:\n";
    for (const std::string& line : r.record)
        text += "  " + line + "\n";
    return text;
}

const char* const WARNING =
    "<Warning>: audio::Track [Path: 'dat/music/track_0.ogg'] was deleted while still playing\n";

TEST(GameTest, QuitInTheFirstMenuEndsNormallyAndWritesNothing) {
    // Neither the command line nor keys pressed during the intro change anything.
    const Sandbox sandbox;
    const Result r =
        sandbox.play("until intro\ntap b\ntap right\n" + QUIT_FROM_MENU, {"--fullscreen", "-x", "3"});
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "menu howto", "menu quit"})) << trace(r);
    EXPECT_EQ(r.of("music").at(0), "0");
    EXPECT_TRUE(r.sounds().empty()) << trace(r);
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(r.err, "");
    // The music plays on past the quit, so its track is destroyed while current.
    EXPECT_EQ(r.out, WARNING);
}

// Each splash slides in by its speed; a speed too slow to slide a screen within a minute, which once froze
// the intro, is refused at start.
TEST(GameTest, TheSplashesSlideByTheirSpeedAndASpeedTooSlowIsRefused) {
    {
        const Sandbox sandbox;
        sandbox.configure("SPLASH_SPEED", "2.5");
        sandbox.configure("SPLASH_TIME", "100");
        const Result r = sandbox.play(QUIT_FROM_MENU);
        EXPECT_EQ(r.status, 0) << trace(r);
        EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "menu howto", "menu quit"})) << trace(r);
        EXPECT_EQ(r.of("frames"), Lines{"95 in all"}) << trace(r);
    }
    for (const char* speed : {"1e-300", "0.0166"}) {
        const Sandbox sandbox;
        sandbox.configure("SPLASH_SPEED", speed);
        const Result r = sandbox.play(QUIT_FROM_MENU);
        EXPECT_EQ(r.status, 1) << speed << "\n" << trace(r);
        EXPECT_EQ(r.err, std::string("Error: Error whilst loading config: Value of 'SPLASH_SPEED' is ") +
                             speed + ", has to be at least 3 / 60\n")
            << trace(r);
    }
}

TEST(GameTest, WinningLevelOneGoesOnToLevelTwoAndThePauseBoxQuitsTheRun) {
    const Sandbox sandbox;
    sandbox.put("dat/level/easy_1.tmx", wonByOneShot());
    sandbox.put("dat/level/easy_2.tmx", untouched());
    const Result r = sandbox.play(startRun(0) + "until level\ntap b\nuntil scene success\nuntil level\n" +
                                  QUIT_THROUGH_PAUSE + QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "scene intro", "level",
                                  "scene success", "scene intro", "level", "pause continue", "pause quit",
                                  "scene quit", "menu start", "menu howto", "menu quit"}))
        << trace(r);
    EXPECT_EQ(r.sounds(), (Lines{"accept", "accept", "shot", "block_explosion_0", "accept"})) << trace(r);
    // 24 points do not enter the shipped easy table.
    EXPECT_TRUE(r.written.empty());
}

TEST(GameTest, ARunStartsAtTheConfiguredLevelAndEndsAtTheFirstMissingNumber) {
    const Sandbox sandbox;
    sandbox.configure("DEBUG_STARTLEVEL", "2");
    sandbox.put("dat/level/easy_1.tmx", lostAtOnce());
    sandbox.put("dat/level/easy_2.tmx", wonByOneShot());
    sandbox.remove("dat/level/easy_3.tmx");
    sandbox.put("dat/level/easy_4.tmx", untouched());
    const Result r = sandbox.play(startRun(0) + "until level\ntap b\nuntil scene success\n" + QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "scene intro", "level",
                                  "scene success", "menu start", "menu howto", "menu quit"}))
        << trace(r);
}

TEST(GameTest, AFailureEndsTheRun) {
    const Sandbox sandbox;
    sandbox.put("dat/level/easy_1.tmx", lostAtOnce());
    const Result r = sandbox.play(startRun(0) + "until scene failure\n" + QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "scene intro", "level",
                                  "scene failure", "menu start", "menu howto", "menu quit"}))
        << trace(r);
    // One explosion for each tile of the row reached.
    EXPECT_EQ(r.sounds(), (Lines{"accept", "accept", "player_explosion", "player_explosion",
                                 "player_explosion", "player_explosion", "player_explosion"}))
        << trace(r);
    EXPECT_TRUE(r.written.empty());
}

// A run of a single easy level, won by one shot for 24 points, over these shipped tables.
Result winTheOnlyLevel(const Sandbox& sandbox, const std::string& tables) {
    sandbox.put("dat/level/easy_1.tmx", wonByOneShot());
    sandbox.remove("dat/level/easy_2.tmx");
    sandbox.put("dat/highscore.xml", tables);
    return sandbox.play(startRun(0) + "until level\ntap b\nuntil scene success\n" + QUIT_FROM_MENU);
}

TEST(GameTest, AScoreThatRanksShowsTheNewHighScoreAndWritesTheTables) {
    const Sandbox sandbox;
    const Result r = winTheOnlyLevel(sandbox, highscores("30 20 10", "5 4 3", "3 2 1"));
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "scene intro", "level",
                                  "scene success", "highscore 24", "menu start", "menu howto", "menu quit"}))
        << trace(r);
    EXPECT_EQ(r.written, (std::set<std::string>{"hs.xml"}));
    EXPECT_EQ(sandbox.read("hs.xml"), "<highscores><highscore>\n"
                                      "    <entry score=\"30\" name=\"x\" />\n"
                                      "    <entry score=\"24\" name=\"ingame\" />\n"
                                      "    <entry score=\"20\" name=\"x\" />\n"
                                      "</highscore>\n"
                                      "<highscore>\n"
                                      "    <entry score=\"5\" name=\"x\" />\n"
                                      "    <entry score=\"4\" name=\"x\" />\n"
                                      "    <entry score=\"3\" name=\"x\" />\n"
                                      "</highscore>\n"
                                      "<highscore>\n"
                                      "    <entry score=\"3\" name=\"x\" />\n"
                                      "    <entry score=\"2\" name=\"x\" />\n"
                                      "    <entry score=\"1\" name=\"x\" />\n"
                                      "</highscore>\n"
                                      "</highscores>");
}

// The window closed on the new high score's screen ends the game at once: the tables are saved by then.
TEST(GameTest, ClosingTheWindowOnTheNewHighScoreLosesNothing) {
    const Sandbox sandbox;
    sandbox.put("dat/level/easy_1.tmx", wonByOneShot());
    sandbox.remove("dat/level/easy_2.tmx");
    sandbox.put("dat/highscore.xml", highscores("30 20 10", "5 4 3", "3 2 1"));
    const Result r = sandbox.play(startRun(0) + "until level\ntap b\nuntil highscore 24\nclose\n");
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens().back(), "highscore 24") << trace(r);
    EXPECT_EQ(r.written, (std::set<std::string>{"hs.xml"}));
    EXPECT_NE(sandbox.read("hs.xml").find("<entry score=\"24\" name=\"ingame\" />"), std::string::npos)
        << sandbox.read("hs.xml");
}

// A save that fails costs the file, never the run: the game reports it, on the error stream and on the new
// high score's screen, and goes back to the menu, and the tables keep the score, so a second run's 15 no
// longer ranks where the old file's 10 was third.
TEST(GameTest, AFailedSaveIsReportedAndThePlayGoesOnWithTheScoreKept) {
    const std::string old = highscores("30 20 10", "5 4 3", "3 2 1");
    struct Case {
        const char* disk;
        bool saved_before; // an hs.xml from an earlier save is there to read
        const char* report;
    };
    const Case cases[] = {
        {"readonly", true, "Couldn't open file [Path: 'hs.xml']: 'Read-only file system'"},
        {"full", true, "Couldn't write file [Path: 'hs.xml']: 'No space left on device'"},
        // Without a file there the save has nothing to write in place.
        {"nonew", false, "Couldn't open file [Path: 'hs.xml']: 'Permission denied'"},
    };
    for (const Case& c : cases) {
        const Sandbox sandbox;
        sandbox.put("dat/level/easy_1.tmx", wonByOneShot());
        sandbox.remove("dat/level/easy_2.tmx");
        sandbox.put(c.saved_before ? "hs.xml" : "dat/highscore.xml", old);
        const std::string win = startRun(0) + "until level\ntap b\nuntil scene success\n";
        const Result r = sandbox.playOn(c.disk, win + "until menu start\nscore 15\n" + win + QUIT_FROM_MENU);
        EXPECT_EQ(r.status, 0) << c.disk << "\n" << trace(r);
        EXPECT_EQ(r.screens(),
                  (Lines{"intro", "menu start", "difficulty easy", "scene intro", "level", "scene success",
                         "highscore 24 / THE SCORES COULD NOT BE SAVED", "menu start", "difficulty easy",
                         "scene intro", "level", "scene success", "menu start", "menu howto", "menu quit"}))
            << c.disk << "\n"
            << trace(r);
        EXPECT_EQ(r.err, std::string("High scores not saved: ") + c.report + "\n") << c.disk;
        EXPECT_TRUE(r.written.empty()) << c.disk;
        if (c.saved_before) {
            EXPECT_EQ(sandbox.read("hs.xml"), old) << c.disk;
        } else {
            EXPECT_FALSE(sandbox.has("hs.xml")) << c.disk;
        }
    }
}

// The save's temporary file beside hs.xml cannot be made, but hs.xml itself can be written.
TEST(GameTest, AFolderThatRefusesNewFilesStillSavesAnHsXmlThatIsThere) {
    const Sandbox sandbox;
    sandbox.put("dat/level/easy_1.tmx", wonByOneShot());
    sandbox.remove("dat/level/easy_2.tmx");
    sandbox.put("hs.xml", highscores("30 20 10", "5 4 3", "3 2 1"));
    const Result r =
        sandbox.playOn("nonew", startRun(0) + "until level\ntap b\nuntil scene success\n" + QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_TRUE(r.shows("highscore 24")) << trace(r);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(sandbox.read("hs.xml").rfind("<highscores><highscore>\n"
                                           "    <entry score=\"30\" name=\"x\" />\n"
                                           "    <entry score=\"24\" name=\"ingame\" />\n",
                                           0),
              0u)
        << sandbox.read("hs.xml");
}

// A next level that cannot be loaded ends the program with its error, after the run's score has had its
// place in the table: a score that ranks is shown and saved first.
TEST(GameTest, ANextLevelThatFailsToLoadEndsTheProgramAfterTheScoreIsSaved) {
    std::string missing_background = untouched();
    missing_background = std::regex_replace(
        missing_background, std::regex("(<property name=\"background\" value=\")[^\"]*"), "$1missing.png");
    struct Case {
        const char* fault;
        std::string level_2;
        const char* tables;
        const char* error; // within the error stream's last line
    };
    const Case cases[] = {
        {"broken map", "<map", "30 20 10", "easy_2.tmx"},
        {"missing background", missing_background, "30 20 10", "missing.png"},
        {"broken map, no rank", "<map", "30 30 30", "easy_2.tmx"},
    };
    for (const Case& c : cases) {
        const Sandbox sandbox;
        sandbox.put("dat/level/easy_1.tmx", wonByOneShot());
        sandbox.put("dat/level/easy_2.tmx", c.level_2);
        sandbox.put("dat/highscore.xml", highscores(c.tables, "5 4 3", "3 2 1"));
        const bool ranks = std::string(c.tables) != "30 30 30";
        const Result r = sandbox.play(startRun(0) + "until level\ntap b\nuntil scene success\n" +
                                      (ranks ? "until highscore 24\n" : ""));
        EXPECT_EQ(r.status, 1) << c.fault << "\n" << trace(r);
        Lines screens = {"intro", "menu start", "difficulty easy", "scene intro", "level", "scene success"};
        if (ranks)
            screens.push_back("highscore 24");
        EXPECT_EQ(r.screens(), screens) << c.fault << "\n" << trace(r);
        const std::string last = r.err.substr(r.err.rfind("Error: "));
        EXPECT_NE(last.find(c.error), std::string::npos) << c.fault << ": " << r.err;
        if (ranks) {
            EXPECT_EQ(r.written, (std::set<std::string>{"hs.xml"})) << c.fault;
            EXPECT_NE(sandbox.read("hs.xml").find("<entry score=\"24\" name=\"ingame\" />"),
                      std::string::npos)
                << c.fault << "\n"
                << sandbox.read("hs.xml");
        } else {
            EXPECT_TRUE(r.written.empty()) << c.fault;
        }
    }
}

TEST(GameTest, AScoreThatDoesNotRankShowsNothingAndWritesNothing) {
    // Equal to every entry of the table: it enters nowhere.
    const Sandbox sandbox;
    const Result r = winTheOnlyLevel(sandbox, highscores("24 24 24", "1 1 1", "1 1 1"));
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_FALSE(r.shows("highscore 24")) << trace(r);
    EXPECT_TRUE(r.shows("menu quit")) << trace(r);
    EXPECT_TRUE(r.written.empty());
}

TEST(GameTest, AScorePastTheSignedRangeShowsInFull) {
    const Sandbox sandbox;
    sandbox.put("dat/level/easy_1.tmx", untouched());
    sandbox.put("dat/highscore.xml", highscores("3 2 1", "3 2 1", "3 2 1"));
    const Result r =
        sandbox.play(startRun(0) + "until level\nscore 3000000000\n" + QUIT_THROUGH_PAUSE + QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_TRUE(r.shows("highscore 3000000000")) << trace(r);
    // The table takes it as the highest score its file holds: its signed form, negative, would be refused
    // by every later start.
    EXPECT_NE(sandbox.read("hs.xml").find("<entry score=\"2147483647\" name=\"ingame\" />"),
              std::string::npos);
    const Result again = sandbox.play(QUIT_FROM_MENU);
    EXPECT_EQ(again.status, 0) << trace(again);
}

TEST(GameTest, AMissingFirstLevelEndsTheRunAtOnceOnTheChosenDifficulty) {
    const Sandbox sandbox;
    sandbox.remove("dat/level/medium_1.tmx");
    {
        const Result r = sandbox.play(startRun(1) + QUIT_FROM_MENU);
        EXPECT_EQ(r.status, 0) << trace(r);
        EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "difficulty medium",
                                      "menu start", "menu howto", "menu quit"}))
            << trace(r);
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.written.empty());
    }
    // With no level loaded, the score the run reports still goes to the table chosen in the menu.
    sandbox.put("dat/highscore.xml", highscores("900 800 700", "30 20 10", "900 800 700"));
    const Result r = sandbox.play("score 25\n" + startRun(1) + QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_TRUE(r.shows("highscore 25")) << trace(r);
    const std::string file = sandbox.read("hs.xml");
    const std::size_t medium = file.find("<highscore>", file.find("</highscore>"));
    EXPECT_NE(file.find("<entry score=\"25\" name=\"ingame\" />", medium), std::string::npos) << file;
    EXPECT_EQ(file.find("<entry score=\"25\""), file.find("<entry score=\"25\"", medium)) << file;
}

TEST(GameTest, TheHowToPagesGoForwardAndBackToTheMenu) {
    const Sandbox sandbox;
    const Result r =
        sandbox.play("until menu start\ntap right\nuntil menu howto\ntap b\nuntil howto 0\ntap b\n"
                     "until howto 1\ntap b\nuntil menu howto\ntap right\nuntil menu quit\ntap b\n");
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(),
              (Lines{"intro", "menu start", "menu howto", "howto 0", "howto 1", "menu howto", "menu quit"}))
        << trace(r);
    EXPECT_EQ(r.sounds(), (Lines{"accept"}));
}

TEST(GameTest, TheDifficultyRowOpensMovesAndGoesBackKeepingItsHighlight) {
    const Sandbox sandbox;
    const Result r = sandbox.play("until menu start\ntap b\nuntil difficulty easy\ntap right\n"
                                  "until difficulty medium\ntap x\nuntil menu start\ntap b\n"
                                  "until difficulty medium\ntap x\n" +
                                  QUIT_FROM_MENU);
    EXPECT_EQ(r.status, 0) << trace(r);
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "difficulty medium", "menu start",
                                  "difficulty medium", "menu start", "menu howto", "menu quit"}))
        << trace(r);
    EXPECT_EQ(r.sounds(), (Lines{"accept", "deny", "accept", "deny"}));
}

TEST(GameTest, TheMenuStillTakesInputWhileItsConfirmationFades) {
    // Back from the confirmed difficulty to the main row and on to quit before the fade is done: the
    // driver acts on the main row's choice when it is.
    const Sandbox sandbox;
    sandbox.configure("FADING_TIME", "400");
    const Result r = sandbox.play("until menu start\ntap b\nuntil difficulty easy\ntap b\ntap x\ntap right\n"
                                  "tap right\n");
    EXPECT_EQ(r.status, 0) << trace(r);
    // The rows slide back while the highlight moves on, so they come to rest on quit.
    EXPECT_EQ(r.screens(), (Lines{"intro", "menu start", "difficulty easy", "menu quit"})) << trace(r);
    EXPECT_EQ(r.sounds(), (Lines{"accept", "accept", "deny"}));
}

TEST(GameTest, DataFaultsEndTheProgramWithTheirMessage) {
    struct Case {
        const char* fault;
        std::function<void(const Sandbox&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"no configuration", [](const Sandbox& s) { s.remove("dat/config.conf"); },
         "Error: No such file \\[Path: 'dat/config.conf'\\]"},
        {"no animation", [](const Sandbox& s) { s.remove("dat/pause/box.ani"); },
         "Error: Error whilst loading media: .*dat/pause/box.ani.*"},
        {"no music track", [](const Sandbox& s) { s.remove("dat/music/track_1.ogg"); },
         "Error: Error whilst loading music: Couldn't open track '\\[Path: 'dat/music/track_1.ogg'\\]': .*"},
        {"high-score root", [](const Sandbox& s) { s.put("dat/highscore.xml", "<scores></scores>"); },
         "Error: Illegal rootblock of 'hs.xml'"},
        // Refused at load, not at the first menu frame by the list itself.
        {"short high-score list",
         [](const Sandbox& s) { s.put("dat/highscore.xml", highscores("3 2 1", "2 1", "3 2 1")); },
         "Error: High-score file \\[Path: 'dat/highscore.xml'\\] holds 2 entries in list 2 \\(MEDIUM\\), "
         "fewer than the 3 places shown"},
    };
    for (const Case& c : cases) {
        const Sandbox sandbox;
        c.make(sandbox);
        const Result r = sandbox.play("");
        EXPECT_EQ(r.status, 1) << c.fault << "\n" << trace(r);
        EXPECT_TRUE(std::regex_match(r.err, std::regex(std::string(c.message) + "\n")))
            << c.fault << ": " << r.err;
        EXPECT_TRUE(r.written.empty()) << c.fault;
    }
}

TEST(GameTest, AnErrorAfterTheMusicStartedLeavesNoTrackToStartAtExit) {
    const Sandbox sandbox;
    sandbox.put("dat/level/easy_1.tmx", "<map");
    const Result r = sandbox.play(startRun(0));
    EXPECT_EQ(r.status, 1) << trace(r);
    EXPECT_EQ(r.err.rfind("Error: ", 0), 0u) << r.err;
    const auto exit = std::find(r.record.begin(), r.record.end(), "exit 1");
    ASSERT_NE(exit, r.record.end()) << trace(r);
    EXPECT_EQ(
        std::count_if(exit, r.record.end(), [](const std::string& l) { return l.rfind("music", 0) == 0; }), 0)
        << trace(r);
}

// The pause box within a level's play; each script starts in the play of a level that only the player
// can end, and ends the run through the pause box.
TEST(GameTest, PauseBox) {
    struct Case {
        const char* what;
        const char* script;
        Lines screens;
        Lines sounds;
    };
    const Case cases[] = {
        {"start during the intro scene does nothing",
         "until scene intro\ntap start\nuntil level\nwait 5\n",
         {"scene intro", "level", "pause continue", "pause quit", "scene quit"},
         {"accept"}},
        {"start and b in one frame pause and continue at once",
         "until level\ntap start b\nwait 5\n",
         {"scene intro", "level", "pause continue", "pause quit", "scene quit"},
         {"shot", "accept", "accept"}},
        {"down and b in one frame continue, the down is lost",
         "until level\ntap start\nuntil pause continue\ntap down b\nuntil level\nwait 5\n",
         {"scene intro", "level", "pause continue", "level", "pause continue", "pause quit", "scene quit"},
         {"accept", "accept"}},
        {"start while paused does not continue",
         "until level\ntap start\nuntil pause continue\ntap start\nwait 5\ntap up\nwait 5\n",
         {"scene intro", "level", "pause continue", "pause quit", "scene quit"},
         {"accept"}},
    };
    for (const Case& c : cases) {
        const Sandbox sandbox;
        sandbox.put("dat/level/easy_1.tmx", untouched());
        const Result r = sandbox.play(startRun(0) + c.script + QUIT_THROUGH_PAUSE + QUIT_FROM_MENU);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << trace(r);
        Lines screens = r.screens();
        screens.erase(screens.begin(), std::find(screens.begin(), screens.end(), "scene intro"));
        screens.erase(std::find(screens.begin(), screens.end(), "menu start"), screens.end());
        EXPECT_EQ(screens, c.screens) << c.what << "\n" << trace(r);
        Lines sounds = r.sounds();
        sounds.erase(sounds.begin(), sounds.begin() + 2); // the menu's
        EXPECT_EQ(sounds, c.sounds) << c.what << "\n" << trace(r);
    }
}

} // namespace
