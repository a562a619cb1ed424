#include "src/Highscore.h"

#include "src/config.h"
#include "src/media.h"

#include "framework/etc/Path.h"
#include "framework/font/TtfLabel.h"
#include "framework/gfx/Color.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "framework/xml/Xml.h"
#include "harness/Clock.h"
#include "harness/DiskFaults.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/WorkingDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const FONT_FILE = "dat/font/FreeUniversal-Bold.ttf";

// A list element of three entries whose scores start at `best` and halve.
std::string list(u32 best, const std::string& name) {
    std::string text = "<highscore>";
    for (u32 score = best, i = 0; i < 3; ++i, score /= 2)
        text += "<entry score=\"" + std::to_string(score) + "\" name=\"" + name + "\"/>";
    return text + "</highscore>";
}

std::string file(u32 easy, u32 medium, u32 hard) {
    return "<highscores>" + list(easy, "e") + list(medium, "m") + list(hard, "h") + "</highscores>";
}

// Config loaded from the repository, then every test runs in a folder of its own with both high-score
// files named there.
class HighscoreTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::openMedia();
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        media::font::font.load(Path(FONT_FILE), FONT_NORMAL_SIZE);
    }

    void SetUp() override {
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        HIGHSCORE_PATH = "hs.xml";
        DEFAULT_HIGHSCORE_PATH = "default.xml";
        here = std::make_unique<test::WorkingDirectory>(dir.path());
        test::Clock::set(1000);
    }

    void TearDown() override { here.reset(); }

    std::string read(const std::string& name) const {
        return util::file_to_string(Path(dir.file(name)), util::HIGHSCORE_BYTES_MAX);
    }

    test::TempDir dir;
    std::unique_ptr<test::WorkingDirectory> here;
};

std::vector<u32> scores(Highscore& highscore, LEVEL_DIFFICULTY difficulty) {
    std::vector<u32> result;
    const util::Highscore& table = highscore.getHighscore(difficulty);
    for (u32 i = 0; i < table.getMaxEntries(); ++i)
        result.push_back(table.getEntryScore(i));
    return result;
}

} // namespace

// The file whose existence is tested is the file read: a save to another name is read back.
TEST_F(HighscoreTest, ReadsHighscorePathOnlyWhileItExists) {
    struct Case {
        const char* highscore_path;
        std::vector<std::string> files; // each file's easy list starts with a score of its own
        u32 easy_best;
    };
    const Case cases[] = {
        {"hs.xml", {"default.xml"}, 100},
        {"hs.xml", {"default.xml", "hs.xml"}, 200},
        {"hs.xml", {"default.xml", "other.xml"}, 100},
        {"other.xml", {"default.xml", "other.xml"}, 300},
        {"other.xml", {"default.xml", "hs.xml"}, 100},
        {"other.xml", {"default.xml", "hs.xml", "other.xml"}, 300},
    };
    for (const Case& c : cases) {
        for (const char* name : {"default.xml", "hs.xml", "other.xml"})
            std::filesystem::remove(name);
        for (const std::string& name : c.files)
            dir.write(name, file(name == "default.xml" ? 100 : name == "hs.xml" ? 200 : 300, 7, 9));
        HIGHSCORE_PATH = c.highscore_path;
        Highscore highscore;
        ASSERT_EQ(test::messageOf([&] { highscore.load(); }), test::NO_EXCEPTION) << c.highscore_path;
        EXPECT_EQ(scores(highscore, LEVEL_EASY),
                  (std::vector<u32>{c.easy_best, c.easy_best / 2, c.easy_best / 4}))
            << c.highscore_path << " with " << c.files.size() << " files";
        EXPECT_EQ(scores(highscore, LEVEL_HARD), (std::vector<u32>{9, 4, 2}));
    }
}

TEST_F(HighscoreTest, ListsGoInDifficultyOrder) {
    dir.write("default.xml", "<highscores><other/>" + list(40, "e") + "text" + list(80, "m") +
                                 list(160, "h") + "</highscores>");
    Highscore highscore;
    highscore.load();
    EXPECT_EQ(scores(highscore, LEVEL_EASY), (std::vector<u32>{40, 20, 10}));
    EXPECT_EQ(scores(highscore, LEVEL_MEDIUM), (std::vector<u32>{80, 40, 20}));
    EXPECT_EQ(scores(highscore, LEVEL_HARD), (std::vector<u32>{160, 80, 40}));
}

// The bar shows three places of every list: a shorter list, or a missing one, ended the game at the first
// menu frame with the list's own "No such entry" message; now the load names the file and the list.
TEST_F(HighscoreTest, AListShorterThanThePlacesShownIsRefused) {
    const std::string two =
        "<highscore><entry score=\"2\" name=\"a\"/><entry score=\"1\" name=\"a\"/></highscore>";
    struct Case {
        std::string lists;
        std::string message;
    };
    const Case cases[] = {
        {list(8, "a") + two + list(8, "c"), "High-score file [Path: 'hs.xml'] holds 2 entries in list 2 "
                                            "(MEDIUM), fewer than the 3 places shown"},
        {list(8, "a") + list(8, "b"),
         "High-score file [Path: 'hs.xml'] holds 0 entries in list 3 (HARD), fewer than the 3 places shown"},
        {"<highscore/>" + list(8, "b") + list(8, "c"),
         "High-score file [Path: 'hs.xml'] holds 0 entries in list 1 (EASY), fewer than the 3 places shown"},
        {"",
         "High-score file [Path: 'hs.xml'] holds 0 entries in list 1 (EASY), fewer than the 3 places shown"},
    };
    for (const Case& c : cases) {
        dir.write("hs.xml", "<highscores>" + c.lists + "</highscores>");
        Highscore highscore;
        EXPECT_EQ(test::messageOf([&] { highscore.load(); }), c.message) << c.lists;
    }
    // Named as read: the default file when there is no saved one.
    std::filesystem::remove("hs.xml");
    dir.write("default.xml", "<highscores>" + two + list(8, "b") + list(8, "c") + "</highscores>");
    Highscore highscore;
    EXPECT_EQ(test::messageOf([&] { highscore.load(); }),
              "High-score file [Path: 'default.xml'] holds 2 entries in list 1 (EASY), fewer than the 3 "
              "places shown");
}

TEST_F(HighscoreTest, LoadErrorsNameTheirCause) {
    const std::string doc_error = test::messageOf([] { xml::Xml(Path("default.xml")); });
    ASSERT_EQ(doc_error.rfind("Error in doc 'default.xml': ", 0), 0u) << doc_error;
    struct Case {
        const char* content; // null: no file at all
        std::string message;
    };
    const Case cases[] = {
        {nullptr, doc_error},
        {"<highscores><highscore>", ""}, // malformed: the XML layer's message, checked by its start
        {"<scores/>", "Illegal rootblock of 'hs.xml'"},
        {"<highscores><highscore><entry score=\"x\" name=\"a\"/></highscore></highscores>",
         "No such integer attribute 'score' in entry"},
        {"<highscores><highscore><entry score=\"1\"/></highscore></highscores>",
         "No such attribute 'name' in entry"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("default.xml");
        if (c.content != nullptr)
            dir.write("default.xml", c.content);
        Highscore highscore;
        const std::string message = test::messageOf([&] { highscore.load(); });
        if (c.message.empty()) {
            EXPECT_EQ(message.rfind("Error in doc 'default.xml': ", 0), 0u) << message;
        } else {
            EXPECT_EQ(message, c.message) << (c.content != nullptr ? c.content : "no file");
        }
    }
}

// Such a file of valid entries took half a gigabyte and seconds before the first frame.
TEST_F(HighscoreTest, AFileAboveItsBoundIsRefusedUnread) {
    // Padded to the bound exactly, then one byte past it.
    std::string largest = file(8, 8, 8);
    largest.insert(largest.size() - std::string("</highscores>").size(),
                   util::HIGHSCORE_BYTES_MAX - largest.size(), ' ');
    ASSERT_EQ(largest.size(), util::HIGHSCORE_BYTES_MAX);
    dir.write("hs.xml", largest);
    Highscore highscore;
    ASSERT_EQ(test::messageOf([&] { highscore.load(); }), test::NO_EXCEPTION);
    EXPECT_EQ(scores(highscore, LEVEL_EASY), (std::vector<u32>{8, 4, 2}));

    dir.write("hs.xml", largest + " ");
    EXPECT_EQ(test::messageOf([&] { highscore.load(); }),
              "[Path: 'hs.xml'] is 1048577 bytes, more than 1048576");
    // The default file is held to the same bound; a sparse one is refused without being read.
    std::filesystem::remove("hs.xml");
    dir.writeSparse("default.xml", "<highscores>", std::uintmax_t(600) << 20);
    EXPECT_EQ(test::messageOf([&] { highscore.load(); }),
              "[Path: 'default.xml'] is 629145600 bytes, more than 1048576");
}

// A table of 30,000 entries loaded; the first run to enter it saved it past the read bound, and the game
// never started again.
TEST_F(HighscoreTest, EveryTableReadIsSavedInsideTheReadBoundAndReadsBack) {
    // At every bound of a list, on the names that grow most when written, in the smallest form read.
    std::string table = "<highscores>";
    for (int d = 0; d < LEVEL_DIFFICULTY_END; ++d) {
        table += "<highscore>";
        for (u32 i = 0; i < util::Highscore::ENTRIES_MAX; ++i)
            table += "<entry score='2147483646' name='" + std::string(util::Highscore::NAME_BYTES_MAX, '"') +
                     "'/>";
        table += "</highscore>";
    }
    dir.write("default.xml", table + "</highscores>");
    Highscore highscore;
    ASSERT_EQ(test::messageOf([&] { highscore.load(); }), test::NO_EXCEPTION);
    // A run that enters the table, at the highest score there is.
    EXPECT_EQ(highscore.getHighscore(LEVEL_HARD).addEntry(4294967295u, "ingame"), 0);
    highscore.save();
    EXPECT_LE(std::filesystem::file_size("hs.xml"), util::HIGHSCORE_BYTES_MAX);
    Highscore again;
    ASSERT_EQ(test::messageOf([&] { again.load(); }), test::NO_EXCEPTION);
    for (int d = 0; d < LEVEL_DIFFICULTY_END; ++d) {
        const LEVEL_DIFFICULTY difficulty = static_cast<LEVEL_DIFFICULTY>(d);
        EXPECT_EQ(scores(again, difficulty), scores(highscore, difficulty)) << d;
    }
    EXPECT_EQ(again.getHighscore(LEVEL_HARD).getEntryName(0), "ingame");

    // The file of the report: a list of 30,000 entries is refused at load, naming the file and the entry.
    std::string crowded = "<highscores>" + list(8, "e") + list(8, "m") + "<highscore>";
    for (int i = 0; i < 30000; ++i)
        crowded += "<entry score=\"1\" name=\"a\"/>";
    dir.write("hs.xml", crowded + "</highscore></highscores>");
    EXPECT_EQ(test::messageOf([&] { again.load(); }),
              "Entry 1000 of [Path: 'hs.xml'] is past the 1000 entries a list holds");
    dir.write("hs.xml", "<highscores><highscore><entry score=\"-5\" name=\"a\"/></highscore></highscores>");
    EXPECT_EQ(test::messageOf([&] { again.load(); }),
              "Entry 0 of [Path: 'hs.xml'] has a negative score '-5'");
}

TEST_F(HighscoreTest, AFourthListIsRefusedAfterTheFirstThreeAreRead) {
    dir.write("default.xml", "<highscores>" + list(8, "a") + list(16, "b") + list(32, "c") + list(64, "d") +
                                 "</highscores>");
    Highscore highscore;
    EXPECT_EQ(test::messageOf([&] { highscore.load(); }), "Too many 'highscore' blocks");
    EXPECT_EQ(scores(highscore, LEVEL_HARD), (std::vector<u32>{32, 16, 8}));
}

TEST_F(HighscoreTest, TablesByDifficultyRefuseAnyOther) {
    dir.write("default.xml", file(100, 200, 300));
    Highscore highscore;
    highscore.load();
    EXPECT_EQ(highscore.getHighscore(LEVEL_MEDIUM).getEntryScore(0), 200u);
    EXPECT_EQ(highscore.getHighscore(LEVEL_HARD).getEntryName(0), "h");
    EXPECT_EQ(test::messageOf([&] { highscore.getHighscore(LEVEL_DIFFICULTY_END); }),
              "No high-score table for difficulty '3'");
}

TEST_F(HighscoreTest, SaveWritesAllThreeListsInTheFileFormat) {
    dir.write("default.xml", "<highscores>" + list(300, "a") + list(20, "b") +
                                 "<highscore><entry score=\"2147483647\" name=\"big\"/>"
                                 "<entry score=\"5\" name=\"x\"/><entry score=\"4\" name=\"y\"/>"
                                 "<entry score=\"3\" name=\"z\"/></highscore></highscores>");
    Highscore highscore;
    highscore.load();
    EXPECT_EQ(highscore.getHighscore(LEVEL_MEDIUM).addEntry(15, "ingame"), 1);
    EXPECT_EQ(highscore.getHighscore(LEVEL_HARD).addEntry(6, "ingame"), 1);
    highscore.save();

    EXPECT_EQ(read("hs.xml"), "<highscores><highscore>\n"
                              "    <entry score=\"300\" name=\"a\" />\n"
                              "    <entry score=\"150\" name=\"a\" />\n"
                              "    <entry score=\"75\" name=\"a\" />\n"
                              "</highscore>\n"
                              "<highscore>\n"
                              "    <entry score=\"20\" name=\"b\" />\n"
                              "    <entry score=\"15\" name=\"ingame\" />\n"
                              "    <entry score=\"10\" name=\"b\" />\n"
                              "</highscore>\n"
                              "<highscore>\n"
                              "    <entry score=\"2147483647\" name=\"big\" />\n"
                              "    <entry score=\"6\" name=\"ingame\" />\n"
                              "    <entry score=\"5\" name=\"x\" />\n"
                              "    <entry score=\"4\" name=\"y\" />\n"
                              "</highscore>\n"
                              "</highscores>");
    EXPECT_EQ(read("default.xml").find("ingame"), std::string::npos);

    // From now on the saved file is the one read, and it reads back as it was.
    Highscore again;
    again.load();
    EXPECT_EQ(scores(again, LEVEL_HARD), (std::vector<u32>{2147483647u, 6, 5, 4}));
    EXPECT_EQ(again.getHighscore(LEVEL_MEDIUM).getEntryName(1), "ingame");
}

// The lists before a load: a file cannot leave one short.
TEST_F(HighscoreTest, SaveOfEmptyListsWritesEmptyElements) {
    Highscore highscore;
    highscore.save();
    EXPECT_EQ(read("hs.xml"), "<highscores><highscore />\n<highscore />\n<highscore />\n</highscores>");
}

TEST_F(HighscoreTest, AFileThatCannotBeOpenedIsNamedAndLeftAlone) {
    dir.write("default.xml", file(100, 200, 300));
    dir.write("folder/inside.txt", "kept");
    Highscore highscore;
    highscore.load();
    const std::pair<const char*, const char*> paths[] = {{"missing/hs.xml", "No such file or directory"},
                                                         {"folder", "Is a directory"}};
    for (const auto& [path, reason] : paths) {
        HIGHSCORE_PATH = path;
        EXPECT_EQ(test::messageOf([&] { highscore.save(); }),
                  std::string("Couldn't open file [Path: '") + path + "']: '" + reason + "'");
    }
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_EQ(read("folder/inside.txt"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              2);
}

namespace {

typedef std::vector<std::pair<u32, std::string>> Entries;

// Every list's entries, easy to hard: what the screens show of the tables.
std::vector<Entries> tablesOf(Highscore& highscore) {
    std::vector<Entries> tables;
    for (int d = 0; d < LEVEL_DIFFICULTY_END; ++d) {
        const util::Highscore& list = highscore.getHighscore(static_cast<LEVEL_DIFFICULTY>(d));
        Entries entries;
        for (u32 i = 0; i < list.getMaxEntries(); ++i)
            entries.push_back({list.getEntryScore(i), list.getEntryName(i)});
        tables.push_back(entries);
    }
    return tables;
}

util::FileIdentity identityOf(const std::string& name) {
    return util::file_to_bytes(Path(name), util::HIGHSCORE_BYTES_MAX).identity;
}

void removeAllIn(const std::string& folder) {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

// The saves need no video, sound or font; without them each fork of the kill test copies less.
class HighscoreSave : public HighscoreTest {
protected:
    static void SetUpTestSuite() {}
};

} // namespace

// Written in place, the new tables went over the old file and the cut came after; killed between the two,
// the save left the new tables followed by the old file's tail, which every later start refused when that
// tail began inside markup. A save killed between any two of its file calls, on either of its ways, now
// leaves what the next start reads as the old tables or the new ones.
TEST_F(HighscoreSave, ASaveKilledAtAnyOfItsFileCallsLeavesTheOldTablesOrTheNew) {
    const int KILLED = 3;
    const auto entered = [](Highscore& highscore) {
        highscore.getHighscore(LEVEL_MEDIUM).addEntry(100, "ingame");
    };
    // The game writes an entry in 37 bytes or more: a file of compact entries grows when saved.
    const std::string compact = file(800, 80, 8);
    const std::size_t saved_size = [&] {
        dir.write("hs.xml", compact);
        Highscore highscore;
        highscore.load();
        entered(highscore);
        highscore.save();
        return read("hs.xml").size();
    }();
    // One with a note of the player's, which the save does not write back, shrinks; what of the note lies
    // past the new file's end begins inside its markup.
    const std::string root = "<highscores>";
    const std::string head = root + "<!-- ";
    const std::string noted =
        head + std::string(saved_size - head.size(), ' ') + "<a <b <c -->" + compact.substr(root.size());
    struct Case {
        const char* what;
        const std::string& old;
        bool in_place;
    };
    const Case cases[] = {
        {"through a copy", noted, false},
        {"a longer file in place", compact, true},
        {"a shorter file in place", noted, true},
    };
    for (const Case& c : cases) {
        removeAllIn(dir.path());
        dir.write("hs.xml", c.old);
        Highscore highscore;
        highscore.load();
        const std::vector<Entries> before = tablesOf(highscore);
        entered(highscore);
        const std::vector<Entries> after = tablesOf(highscore);
        for (uint32_t call = 1;; ++call) {
            // Each save starts from the old file, as the game's next one would after the kill.
            removeAllIn(dir.path());
            dir.write("hs.xml", c.old);
            const util::FileIdentity old_file = identityOf("hs.xml");
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                if (c.in_place)
                    test::failDisk({test::DiskCall::MKSTEMP, EACCES});
                test::exitAtDiskCall(call, KILLED);
                _exit(test::messageOf([&] { highscore.save(); }) == test::NO_EXCEPTION ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << c.what << ", call " << call;
            Highscore next;
            ASSERT_EQ(test::messageOf([&] { next.load(); }), test::NO_EXCEPTION)
                << c.what << ", killed at call " << call << ":\n"
                << read("hs.xml");
            const std::vector<Entries> tables = tablesOf(next);
            EXPECT_TRUE(tables == before || tables == after) << c.what << ", killed at call " << call;
            if (WEXITSTATUS(status) == 0) {
                // The save ran to its end: the new tables, on the way the case names.
                EXPECT_EQ(tables, after) << c.what;
                EXPECT_EQ(identityOf("hs.xml") == old_file, c.in_place) << c.what;
                EXPECT_EQ(read("hs.xml").size() > c.old.size(), &c.old == &compact) << c.what;
                EXPECT_GT(call, 5u) << c.what;
                break;
            }
        }
    }
}

// A second window lost a score: a game saved the tables it had read at its start, over the entry another
// game had saved since. Each save now adds its run's entry to the tables as the file holds them, and the
// game's screens show the tables it saved.
TEST_F(HighscoreSave, TwoGamesOnOneFileKeepEachOthersEntries) {
    for (const char* start : {"default.xml", "hs.xml"}) {
        removeAllIn(dir.path());
        dir.write(start, file(800, 80, 8));
        Highscore first;
        Highscore second;
        first.load();
        second.load();
        ASSERT_EQ(first.getHighscore(LEVEL_EASY).addEntry(500000, "ingame"), 0);
        first.save();
        ASSERT_EQ(second.getHighscore(LEVEL_EASY).addEntry(1000, "ingame"), 0);
        ASSERT_EQ(second.getHighscore(LEVEL_HARD).addEntry(9, "ingame"), 0);
        second.save();

        Highscore next;
        next.load();
        EXPECT_EQ(scores(next, LEVEL_EASY), (std::vector<u32>{500000, 1000, 800})) << start;
        EXPECT_EQ(scores(next, LEVEL_HARD), (std::vector<u32>{9, 8, 4})) << start;
        EXPECT_EQ(tablesOf(second), tablesOf(next)) << start;

        // The first game's next save keeps the second's entries as well.
        ASSERT_EQ(first.getHighscore(LEVEL_MEDIUM).addEntry(90, "ingame"), 0);
        first.save();
        next.load();
        EXPECT_EQ(scores(next, LEVEL_EASY), (std::vector<u32>{500000, 1000, 800})) << start;
        EXPECT_EQ(scores(next, LEVEL_MEDIUM), (std::vector<u32>{90, 80, 40})) << start;
        EXPECT_EQ(scores(next, LEVEL_HARD), (std::vector<u32>{9, 8, 4})) << start;
        EXPECT_EQ(tablesOf(first), tablesOf(next)) << start;
    }
}

// The file changed under the game into one the start refuses, or went: the save leaves it so and fails
// with the reader's message. The tables keep the run's entry, and the next save that finds a file the
// start reads adds it there.
TEST_F(HighscoreSave, ASaveThatFindsTheFileRefusedOrGoneLeavesItAndKeepsTheEntry) {
    const std::string missing =
        test::messageOf([] { xml::Xml().load(Path("hs.xml"), util::HIGHSCORE_BYTES_MAX); });
    const std::string short_list = "<highscores>" + list(8, "a") +
                                   "<highscore><entry score=\"2\" name=\"a\"/></highscore>" + list(8, "c") +
                                   "</highscores>";
    struct Case {
        const char* what;
        const char* content; // null: no file
        std::string message; // empty: the XML reader's, checked by its start
    };
    const Case cases[] = {
        {"malformed", "<highscores><highscore>", ""},
        {"a list too short", short_list.c_str(),
         "High-score file [Path: 'hs.xml'] holds 1 entries in list 2 (MEDIUM), fewer than the 3 places "
         "shown"},
        {"gone", nullptr, missing},
    };
    for (const Case& c : cases) {
        removeAllIn(dir.path());
        dir.write("hs.xml", file(800, 80, 8));
        Highscore highscore;
        highscore.load();
        ASSERT_EQ(highscore.getHighscore(LEVEL_EASY).addEntry(1000, "ingame"), 0);
        std::filesystem::remove("hs.xml");
        if (c.content != nullptr)
            dir.write("hs.xml", c.content);

        const std::string message = test::messageOf([&] { highscore.save(); });
        if (c.message.empty()) {
            EXPECT_EQ(message.rfind("Error in doc 'hs.xml': ", 0), 0u) << c.what << ": " << message;
        } else {
            EXPECT_EQ(message, c.message) << c.what;
        }
        if (c.content != nullptr) {
            EXPECT_EQ(read("hs.xml"), c.content) << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists("hs.xml")) << c.what;
        }
        EXPECT_EQ(scores(highscore, LEVEL_EASY), (std::vector<u32>{1000, 800, 400})) << c.what;

        dir.write("hs.xml", file(900, 90, 9));
        highscore.save();
        Highscore next;
        next.load();
        EXPECT_EQ(scores(next, LEVEL_EASY), (std::vector<u32>{1000, 900, 450})) << c.what;
        EXPECT_EQ(scores(next, LEVEL_MEDIUM), (std::vector<u32>{90, 45, 22})) << c.what;
    }
}

// ---------------------------------------------------------------- the bar

namespace {

const gfx::Color WHITE(255, 255, 255, 255);
const gfx::Color RED(255, 0, 0, 255);
const gfx::Color GREY(128, 128, 128, 255);

void clearScreen() {
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
}

// Whether the screen shows every glyph pixel of `text` with the label's corner at (x, y), as far as it
// lies on the screen; a label wholly off the screen has nothing to show.
testing::AssertionResult showsLabel(const std::string& text, const gfx::Color& color, int x, int y) {
    const font::TtfLabel label(&media::font::font, text, color, font::TTF_SOLID);
    u32 seen = 0;
    for (u32 ly = 0; ly < label.getHeight(); ++ly) {
        for (u32 lx = 0; lx < label.getWidth(); ++lx) {
            const int sx = x + static_cast<int>(lx);
            const int sy = y + static_cast<int>(ly);
            if (label.getPixel(lx, ly) == label.getTransparentColor() || sx < 0 || sy < 0 ||
                sx >= static_cast<int>(SCREEN_WIDTH) || sy >= static_cast<int>(SCREEN_HEIGHT))
                continue;
            ++seen;
            if (test::screenPixel(sx, sy) != label.getPixel(lx, ly))
                return testing::AssertionFailure() << "'" << text << "' at (" << x << ", " << y
                                                   << "): pixel (" << sx << ", " << sy << ") differs";
        }
    }
    const bool off = x >= static_cast<int>(SCREEN_WIDTH) || x + static_cast<int>(label.getWidth()) <= 0;
    if (seen == 0 && !off)
        return testing::AssertionFailure() << "'" << text << "' at (" << x << ", " << y << ") shows nothing";
    return testing::AssertionSuccess();
}

u32 widthOf(const std::string& text) {
    return text.empty() ? 0 : media::font::font.getTextWidth(text);
}

struct Place {
    std::string zeros;
    std::string digits;
};

// One difficulty of the bar with its slot's origin at x: its name, then each place's name, zeros, digits.
void expectSlot(int origin, const std::string& name, const std::vector<Place>& places) {
    const int y = static_cast<int>(HIGHSCORE_BAR_START_Y);
    EXPECT_TRUE(showsLabel(name, WHITE, origin + static_cast<int>(HIGHSCORE_BAR_DIFFICULTY_START_X), y));
    int x = origin + static_cast<int>(HIGHSCORE_BAR_PLACES_START_X);
    const char* const ranks[] = {"1ST", "2ND", "3RD"};
    for (std::size_t j = 0; j < places.size(); ++j) {
        EXPECT_TRUE(showsLabel(ranks[j], RED, x, y));
        x += static_cast<int>(widthOf(ranks[j]) + HIGHSCORE_BAR_PLACE_SCORE_SPACING);
        if (!places[j].zeros.empty()) {
            EXPECT_TRUE(showsLabel(places[j].zeros, GREY, x, y));
        }
        x += static_cast<int>(widthOf(places[j].zeros));
        EXPECT_TRUE(showsLabel(places[j].digits, WHITE, x, y));
        x += static_cast<int>(widthOf(places[j].digits) + HIGHSCORE_BAR_SCORE_PLACE_SPACING);
    }
}

const std::vector<Place> EASY_PLACES = {{"00000", "800"}, {"00000", "400"}, {"00000", "200"}};
const std::vector<Place> MEDIUM_PLACES = {{"0000", "8000"}, {"0000", "4000"}, {"0000", "2000"}};
const std::vector<Place> HARD_PLACES = {{"000", "80000"}, {"000", "40000"}, {"000", "20000"}};

} // namespace

class HighscoreBar : public HighscoreTest {
protected:
    void SetUp() override {
        HighscoreTest::SetUp();
        HIGHSCORE_BAR_START_Y = 400;
        HIGHSCORE_BAR_DIFFICULTY_START_X = 20;
        HIGHSCORE_BAR_PLACES_START_X = 150;
        HIGHSCORE_BAR_PLACE_SCORE_SPACING = 10;
        HIGHSCORE_BAR_SCORE_PLACE_SPACING = 30;
        HIGHSCORE_BAR_HALT_TIME = 1000;
        HIGHSCORE_BAR_SPEED = 0.625; // 500 pixels a second, half a pixel a millisecond
        dir.write("default.xml", file(800, 8000, 80000));
    }

    void frame(Highscore& highscore, u32 milliseconds) {
        test::Clock::advance(milliseconds);
        clearScreen();
        highscore.draw();
    }
};

TEST_F(HighscoreBar, RestsThenSlidesToTheNextDifficultyAndRestsAgain) {
    Highscore highscore;
    highscore.load();

    frame(highscore, 0);
    expectSlot(0, "EASY", EASY_PLACES);
    // A rest lasts while no more than the halt time has passed.
    frame(highscore, 1000);
    expectSlot(0, "EASY", EASY_PLACES);
    // Past it, the next difficulty is put one screen to the right, the old one still in place.
    frame(highscore, 1);
    expectSlot(0, "EASY", EASY_PLACES);
    // Both slide left together, at whole pixels cut toward zero: 33 ms are 16.5 pixels.
    frame(highscore, 33);
    expectSlot(-17, "EASY", EASY_PLACES);
    expectSlot(783, "MEDIUM", MEDIUM_PLACES);
    frame(highscore, 467);
    expectSlot(-250, "EASY", EASY_PLACES);
    expectSlot(550, "MEDIUM", MEDIUM_PLACES);
    // Exactly in place still counts as sliding; the next step passes it and the bar rests there.
    frame(highscore, 1100);
    expectSlot(0, "MEDIUM", MEDIUM_PLACES);
    frame(highscore, 16);
    expectSlot(0, "MEDIUM", MEDIUM_PLACES);
    // The new rest began with that frame.
    frame(highscore, 1000);
    expectSlot(0, "MEDIUM", MEDIUM_PLACES);
    frame(highscore, 1);
    frame(highscore, 100);
    expectSlot(-50, "MEDIUM", MEDIUM_PLACES);
    expectSlot(750, "HARD", HARD_PLACES);
}

TEST_F(HighscoreBar, CyclesBackToEasyAndALongAbsenceEndsASlideInOneFrame) {
    Highscore highscore;
    highscore.load();
    frame(highscore, 0);
    // Time away from the menu counts into the first frame back: the rest is over at once, and the slide
    // that follows ends in its first step.
    const char* const names[] = {"MEDIUM", "HARD", "EASY"};
    const std::vector<Place>* places[] = {&MEDIUM_PLACES, &HARD_PLACES, &EASY_PLACES};
    for (int i = 0; i < 3; ++i) {
        frame(highscore, 60000);
        frame(highscore, 60000);
        expectSlot(0, names[i], *places[i]);
        // Resting: the previous difficulty is gone.
        frame(highscore, 16);
        expectSlot(0, names[i], *places[i]);
    }
}

TEST_F(HighscoreBar, ScoresArePaddedToEightDigitsAndNeverShowASign) {
    dir.write("default.xml", "<highscores><highscore>"
                             "<entry score=\"2147483647\" name=\"ten digits\"/>"
                             "<entry score=\"123456789\" name=\"nine digits\"/>"
                             "<entry score=\"12345678\" name=\"eight digits\"/>"
                             "<entry score=\"40000\" name=\"five digits\"/>"
                             "<entry score=\"123\" name=\"a\"/>"
                             "<entry score=\"0\" name=\"b\"/>"
                             "</highscore>" +
                                 list(8000, "m") + list(80000, "h") + "</highscores>");
    Highscore highscore;
    highscore.load();
    frame(highscore, 0);
    expectSlot(0, "EASY", {{"", "2147483647"}, {"", "123456789"}, {"", "12345678"}});

    highscore.getHighscore(LEVEL_EASY).removeEntry(0);
    highscore.getHighscore(LEVEL_EASY).removeEntry(0);
    highscore.getHighscore(LEVEL_EASY).removeEntry(0);
    frame(highscore, 16);
    expectSlot(0, "EASY", {{"000", "40000"}, {"00000", "123"}, {"0000000", "0"}});
}
