#include "framework/util/replace_file.h"

#include "framework/etc/Path.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "harness/DiskFaults.h"
#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test::DiskCall;

// The call failing as a full or failing disk, or a folder that refuses new files, makes it fail; a failing
// write still lets 16 bytes through first, as a disk that fills up part-way does.
void fail(DiskCall call) {
    switch (call) {
    case DiskCall::WRITE:
        test::failDisk({call, ENOSPC, 16});
        break;
    case DiskCall::FALLOCATE:
        test::failDisk({call, ENOSPC});
        break;
    case DiskCall::MKSTEMP:
        test::failDisk({call, EACCES});
        break;
    case DiskCall::RENAME:
        test::failDisk({call, EXDEV});
        break;
    default:
        test::failDisk({call, EIO});
    }
}

} // namespace

namespace {

const std::string OLD = "<highscores>the old tables, longer than the new ones</highscores>";
const std::string NEW = "<highscores>new</highscores>";

// The names in the folder, links included.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string read(const std::string& file) {
    return util::file_to_string(Path(file), util::CONFIG_BYTES_MAX);
}

std::string opening(const std::string& file, const char* reason) {
    return "Couldn't open file [Path: '" + file + "']: '" + reason + "'";
}

std::string writing(const std::string& file, const char* reason) {
    return "Couldn't write file [Path: '" + file + "']: '" + reason + "'";
}

class ReplaceFile : public testing::Test {
protected:
    void TearDown() override { test::healDisk(); }

    test::TempDir dir;
};

} // namespace

TEST_F(ReplaceFile, ReplacesOrMakesTheFileReadableAsAnyOther) {
    const std::string file = dir.write("hs.xml", OLD);
    util::string_replace_file(NEW, file);
    EXPECT_EQ(read(file), NEW);
    util::string_replace_file("", file);
    EXPECT_EQ(read(file), "");

    const mode_t mask = umask(022);
    const std::string fresh = dir.file("fresh.xml");
    util::string_replace_file(NEW, fresh);
    umask(mask);
    EXPECT_EQ(read(fresh), NEW);
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"hs.xml", "fresh.xml"}));
}

TEST_F(ReplaceFile, AFailedWriteLeavesTheOldFileAsItWasAndNothingBeside) {
    const std::string file = dir.write("hs.xml", OLD);
    struct Case {
        DiskCall call;
        const char* reason;
    };
    const Case cases[] = {
        {DiskCall::WRITE, "No space left on device"},
        {DiskCall::FSYNC, "Input/output error"},
        {DiskCall::CLOSE, "Input/output error"},
        {DiskCall::RENAME, "Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        fail(c.call);
        const std::string message = test::messageOf([&] { util::string_replace_file(NEW, file); });
        test::healDisk();
        EXPECT_EQ(message, writing(file, c.reason));
        EXPECT_EQ(read(file), OLD) << c.reason;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"}) << c.reason;
    }
}

TEST_F(ReplaceFile, WhatCannotBeWrittenIsNamedWithTheReasonAndLeftAlone) {
    dir.write("folder/inside.txt", "kept");
    const std::string missing = dir.file("missing/hs.xml");
    const std::string folder = dir.file("folder");
    EXPECT_EQ(test::messageOf([&] { util::string_replace_file(NEW, missing); }),
              opening(missing, "No such file or directory"));
    EXPECT_EQ(test::messageOf([&] { util::string_replace_file(NEW, folder); }),
              opening(folder, "Is a directory"));
    EXPECT_EQ(read(dir.file("folder/inside.txt")), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"folder"});
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"inside.txt"});
}

// Killed saves leave their temporary files; the next save clears them, and nothing else.
TEST_F(ReplaceFile, TemporaryFilesOfEarlierSavesAreCleared) {
    const std::string file = dir.write("hs.xml", OLD);
    for (const char* left : {"hs.xml.save-Ab3xYz", "hs.xml.save-000000"})
        dir.write(left, "<highscores>half");
    const std::set<std::string> kept = {
        "hs.xml",
        "hs.xml.save-12345",   // one character short
        "hs.xml.save-1234567", // one too many
        "hs.xml.save-12-456",  // not what the random part is made of
        "hs.xml.backup",
        "other.xml.save-Ab3xYz",
        "xhs.xml.save-Ab3xYz",
    };
    for (const std::string& name : kept)
        if (name != "hs.xml")
            dir.write(name, "mine");
    util::string_replace_file(NEW, file);
    EXPECT_EQ(read(file), NEW);
    EXPECT_EQ(namesIn(dir.path()), kept);
    for (const std::string& name : kept) {
        if (name != "hs.xml") {
            EXPECT_EQ(read(dir.file(name)), "mine") << name;
        }
    }
}

TEST_F(ReplaceFile, ALinkIsWrittenThroughAndStays) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name in the folder "play", target
        bool target_exists;
    };
    const Case cases[] = {
        {"a relative link", {{"hs.xml", "../scores/hs.xml"}}, true},
        {"an absolute link", {{"hs.xml", dir.file("scores/hs.xml")}}, true},
        {"a chain of links", {{"hs.xml", "middle.xml"}, {"middle.xml", "../scores/hs.xml"}}, true},
        {"a link to a file not made yet", {{"hs.xml", "../scores/hs.xml"}}, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir.file("play"));
        fs::remove_all(dir.file("scores"));
        fs::create_directories(dir.file("play"));
        fs::create_directories(dir.file("scores"));
        if (c.target_exists)
            dir.write("scores/hs.xml", OLD);
        std::set<std::string> links;
        for (const auto& [name, target] : c.links) {
            fs::create_symlink(target, dir.file("play/" + name));
            links.insert(name);
        }
        // A temporary file left in the target's folder, where the save makes its own.
        dir.write("scores/hs.xml.save-AAAAAA", "half");
        const std::string link = dir.file("play/hs.xml");
        ASSERT_EQ(test::messageOf([&] { util::string_replace_file(NEW, link); }), test::NO_EXCEPTION)
            << c.what;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        EXPECT_EQ(read(dir.file("scores/hs.xml")), NEW) << c.what;
        EXPECT_EQ(namesIn(dir.file("play")), links) << c.what;
        EXPECT_EQ(namesIn(dir.file("scores")), std::set<std::string>{"hs.xml"}) << c.what;
    }
}

TEST_F(ReplaceFile, ALoopOfLinksIsRefused) {
    const std::string link = dir.file("hs.xml");
    fs::create_symlink("other.xml", link);
    fs::create_symlink("hs.xml", dir.file("other.xml"));
    EXPECT_EQ(test::messageOf([&] { util::string_replace_file(NEW, link); }),
              opening(link, "Too many levels of symbolic links"));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"hs.xml", "other.xml"}));
}

namespace {

ino_t inodeOf(const std::string& file) {
    struct stat info;
    return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// A folder that refuses new files still lets a file that is there be written.
TEST_F(ReplaceFile, WithoutATemporaryFileAFileThatIsThereIsWrittenInPlace) {
    const std::string file = dir.write("hs.xml", OLD);
    const ino_t before = inodeOf(file);
    fail(DiskCall::MKSTEMP);
    ASSERT_EQ(test::messageOf([&] { util::string_replace_file(NEW, file); }), test::NO_EXCEPTION);
    EXPECT_EQ(inodeOf(file), before);
    // Shorter than the old text: nothing of that is left after it.
    EXPECT_EQ(read(file), NEW);
    util::string_replace_file(OLD, file);
    EXPECT_EQ(read(file), OLD);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"});

    const std::string missing = dir.file("new.xml");
    EXPECT_EQ(test::messageOf([&] { util::string_replace_file(NEW, missing); }),
              opening(missing, "Permission denied"));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"});
}

TEST_F(ReplaceFile, InPlaceFailuresAreReported) {
    struct Case {
        DiskCall call;
        const char* reason;
        // Whether the old text is sure to survive.
        bool kept;
    };
    const Case cases[] = {
        // The room is taken before the first byte is written.
        {DiskCall::FALLOCATE, "No space left on device", true},
        // The old text cannot be put back where the disk keeps refusing writes.
        {DiskCall::WRITE, "No space left on device", false},
        // Written but not on the disk: the old text goes back over it.
        {DiskCall::FSYNC, "Input/output error", true},
        {DiskCall::CLOSE, "Input/output error", false},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write("hs.xml", OLD);
        fail(DiskCall::MKSTEMP);
        fail(c.call);
        const std::string message = test::messageOf([&] { util::string_replace_file(OLD + NEW, file); });
        test::healDisk();
        EXPECT_EQ(message, writing(file, c.reason));
        if (c.kept) {
            EXPECT_EQ(read(file), OLD) << c.reason;
        }
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"}) << c.reason;
    }
}

TEST_F(ReplaceFile, ASaveKilledAtAnyMomentLeavesACompleteFile) {
    const std::string file = dir.write("hs.xml", OLD);
    // Real time only decides where the kill lands; nothing is asserted about timing.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    const int saves = 400;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (int i = 1; i <= saves; ++i)
                util::string_replace_file(
                    "<highscores>" + std::string(static_cast<std::size_t>(i) * 16, 'x') + "</highscores>",
                    file);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        const std::string text = read(file);
        const bool whole =
            text == OLD || (text.rfind("<highscores>x", 0) == 0 &&
                            text.find("x</highscores>") == text.size() - 14 && (text.size() - 25) % 16 == 0);
        EXPECT_TRUE(whole) << "round " << round << ": " << text.size() << " bytes";
        // What a killed save left is gone after the next save's start, which the next round is.
        EXPECT_LE(namesIn(dir.path()).size(), 2u) << "round " << round;
    }
    util::string_replace_file(NEW, file);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"});
}
