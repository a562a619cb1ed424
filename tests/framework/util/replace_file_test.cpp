#include "framework/util/replace_file.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "harness/Clock.h"
#include "harness/DiskFaults.h"
#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
        // Null: the save stands.
        const char* reason;
        // Whether the old text is sure to survive.
        bool kept;
    };
    const Case cases[] = {
        // The room is taken before the first byte is written.
        {DiskCall::FALLOCATE, "No space left on device", true},
        // The old text cannot be put back where the disk keeps refusing writes.
        {DiskCall::WRITE, "No space left on device", false},
        // Written but not cut or not on the disk: the old text goes back over it.
        {DiskCall::FTRUNCATE, "Input/output error", true},
        {DiskCall::FSYNC, "Input/output error", true},
        // Once the text is on the disk, a close that fails changes nothing of it.
        {DiskCall::CLOSE, nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write("hs.xml", OLD);
        fail(DiskCall::MKSTEMP);
        fail(c.call);
        const std::string message = test::messageOf([&] { util::string_replace_file(OLD + NEW, file); });
        test::healDisk();
        if (c.reason == nullptr) {
            EXPECT_EQ(message, test::NO_EXCEPTION);
            EXPECT_EQ(read(file), OLD + NEW);
        } else {
            EXPECT_EQ(message, writing(file, c.reason));
        }
        if (c.kept) {
            // Up to spaces after it, where even the cut that puts it back fails.
            const std::string text = read(file);
            EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), OLD) << c.reason;
        }
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"}) << c.reason;
    }
}

namespace {

// A socket bound at `file`, closed at once: its name stays.
bool makeSocket(const std::string& file) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (file.size() >= sizeof address.sun_path)
        return false;
    std::copy(file.begin(), file.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

} // namespace

// A save through a link to the system's null device replaced the device with a regular file.
TEST_F(ReplaceFile, AnythingButARegularFileIsLeftAsItIsAndRefused) {
    struct Case {
        const char* what;
        // Makes the thing at the name it is given; false when this system cannot.
        bool (*make)(const std::string&);
        // The path saved to, below the thing.
        const char* below;
        const char* reason;
    };
    const Case cases[] = {
        // The null device's numbers, in the test's folder: the system's own device is never reached.
        {"a character device",
         [](const std::string& f) { return mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, "",
         "Not a regular file"},
        {"a FIFO", [](const std::string& f) { return mkfifo(f.c_str(), 0666) == 0; }, "",
         "Not a regular file"},
        {"a socket", makeSocket, "", "Not a regular file"},
        {"a folder", [](const std::string& f) { return fs::create_directory(f); }, "", "Is a directory"},
        // Where the file would be made, its folder is a file.
        {"a file in the folder's place",
         [](const std::string& f) { return (std::ofstream(f) << "mine").good(); }, "/hs.xml",
         "Not a directory"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir.file("things"));
        fs::create_directories(dir.file("things"));
        const std::string thing = dir.file("things/thing");
        if (!c.make(thing)) {
            std::cout << "[   NOTE   ] " << c.what << " cannot be made here: not tried\n";
            continue;
        }
        const fs::file_type type = fs::symlink_status(thing).type();
        const ino_t inode = inodeOf(thing);
        const std::string link = dir.file("hs.xml");
        fs::remove(link);
        fs::create_symlink(std::string("things/thing") + c.below, link);
        for (const std::string& path : {link, thing + c.below}) {
            EXPECT_EQ(test::messageOf([&] { util::string_replace_file(NEW, path); }), opening(path, c.reason))
                << c.what << " at " << path;
            EXPECT_EQ(fs::symlink_status(thing).type(), type) << c.what;
            EXPECT_EQ(inodeOf(thing), inode) << c.what;
            EXPECT_EQ(namesIn(dir.file("things")), std::set<std::string>{"thing"}) << c.what;
            EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        }
    }
}

// On a nearly full disk a second whole copy may not fit where the file's own growth does: the save then
// writes in place.
TEST_F(ReplaceFile, WithoutRoomForACopyTheFileIsWrittenInPlaceWhereThatFits) {
    const std::string old = "<highscores>" + std::string(4000, 'o') + "</highscores>";
    const std::string longer = "<highscores>" + std::string(4100, 'n') + "</highscores>";
    struct Case {
        const char* what;
        std::function<void()> fill;
        const std::string& text;
        // Null: saved.
        const char* reason;
    };
    const Case cases[] = {
        {"room for the growth, not for a copy", [] { test::leaveRoom(1000); }, longer, nullptr},
        {"a quota with room for the growth", [] { test::leaveRoom(1000, EDQUOT); }, longer, nullptr},
        {"no room for a new name in the folder",
         [] {
             test::failDisk({DiskCall::MKSTEMP, ENOSPC});
         },
         longer, nullptr},
        {"no room at all for a shorter text", [] { test::leaveRoom(0); }, NEW, nullptr},
        {"room for less than the growth", [] { test::leaveRoom(50); }, longer, "No space left on device"},
        {"a quota of less than the growth", [] { test::leaveRoom(50, EDQUOT); }, longer,
         "Disk quota exceeded"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write("hs.xml", old);
        const ino_t before = inodeOf(file);
        c.fill();
        const std::string message = test::messageOf([&] { util::string_replace_file(c.text, file); });
        test::healDisk();
        if (c.reason == nullptr) {
            EXPECT_EQ(message, test::NO_EXCEPTION) << c.what;
            EXPECT_EQ(read(file), c.text) << c.what;
        } else {
            EXPECT_EQ(message, writing(file, c.reason)) << c.what;
            EXPECT_EQ(read(file), old) << c.what;
        }
        EXPECT_EQ(inodeOf(file), before) << c.what;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"}) << c.what;
    }
}

namespace {

// What a program that writes the file without locking it does: a file of its own renamed over it.
void replaceBehind(const std::string& file, const std::string& text) {
    std::ofstream(file + ".other") << text;
    std::filesystem::rename(file + ".other", file);
}

} // namespace

// The text is made from the file as it is just before the write; should another program replace the file
// in between, the text is made again from what it put there.
TEST_F(ReplaceFile, TheTextIsMadeAgainWhenTheFileWasReplacedMeanwhile) {
    for (const bool existed : {true, false}) {
        const std::string file = dir.file("hs.xml");
        fs::remove(file);
        if (existed)
            dir.write("hs.xml", "a");
        std::vector<std::string> seen;
        util::string_replace_file(Path(file), [&](bool exists) {
            seen.push_back(exists ? read(file) : "nothing");
            if (seen.size() == 1)
                replaceBehind(file, "b");
            return seen.back() + " and mine";
        });
        EXPECT_EQ(seen, (std::vector<std::string>{existed ? "a" : "nothing", "b"})) << existed;
        EXPECT_EQ(read(file), "b and mine") << existed;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"}) << existed;
    }

    // Replaced at every attempt: the save gives up and leaves the other program's file.
    const std::string file = dir.file("hs.xml");
    int made = 0;
    const std::string message = test::messageOf([&] {
        util::string_replace_file(Path(file), [&](bool) {
            replaceBehind(file, "theirs " + std::to_string(++made));
            return std::string("mine");
        });
    });
    EXPECT_EQ(message, writing(file, "it was replaced at every attempt"));
    EXPECT_EQ(read(file), "theirs " + std::to_string(made));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"});

    // What the text's maker throws is the save's failure, with nothing written.
    dir.write("hs.xml", OLD);
    EXPECT_EQ(test::messageOf([&] {
                  util::string_replace_file(
                      Path(file), [](bool) -> std::string { throw exception::Exception() << "refused"; });
              }),
              "refused");
    EXPECT_EQ(read(file), OLD);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"hs.xml"});
}

// Another save holds the file's lock: this one waits for it on SDL's clock, and gives up after the bound
// without having made its text.
TEST_F(ReplaceFile, AFileLockedByAnotherSaveIsWaitedForThenGivenUp) {
    const std::string file = dir.write("hs.xml", OLD);
    const util::Descriptor other(open(file.c_str(), O_RDONLY));
    ASSERT_EQ(flock(other.fd, LOCK_EX), 0);
    test::Clock::set(0);
    bool made = false;
    EXPECT_EQ(test::messageOf([&] {
                  util::string_replace_file(Path(file), [&](bool) {
                      made = true;
                      return NEW;
                  });
              }),
              "Couldn't lock file [Path: '" + file + "']: 'Resource temporarily unavailable'");
    EXPECT_FALSE(made);
    EXPECT_GE(test::Clock::delayed(), util::REPLACE_LOCK_WAIT_MAX);
    EXPECT_LT(test::Clock::delayed(), util::REPLACE_LOCK_WAIT_MAX + 100);
    EXPECT_EQ(read(file), OLD);

    ASSERT_EQ(flock(other.fd, LOCK_UN), 0);
    util::string_replace_file(NEW, file);
    EXPECT_EQ(read(file), NEW);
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
