/*
 * Tests the file and container helpers: reading a file into text or bytes under a size bound,
 * writing text to a file, and erasing, deleting and copying containers of owned pointers. Reads
 * are checked against temporary files, sparse files, fifos, symlinks and a few system files, and
 * each thrown error is compared by its exact message through test::messageOf. The container tests
 * count live Tracked objects in static counters, which the Containers fixture resets before each
 * test and checks at zero after it, so every such test must free what it creates. Erasing walks
 * drive a WalkIterator over four elements, erase some of them inside the loop, and demand that
 * every element is visited exactly once.
 */
#include "framework/util/std.h"

#include "framework/util/file_bounds.h"

#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Expected text of the error that the readers throw for a path they cannot read as a file; an
// empty path gives "No such file [Path: '']".
std::string noSuchFile(const std::string& path) {
    return "No such file [Path: '" + path + "']";
}

// Counts the live objects, so a test sees each one deleted exactly once; the copy with the number
// `failingCopy` throws.
struct Tracked {
    // Constructed minus destroyed objects; it returns to zero only if every object made is deleted
    // exactly once.
    static int alive;
    // Counts copy-constructor calls, including the one that throws, so the failing copy can be
    // chosen by its number.
    static int copies;
    // Zero, as SetUp leaves it, never matches, because copies is already 1 at the first
    // comparison.
    static int failingCopy;

    explicit Tracked(int value) : value(value) { ++alive; }
    // alive rises only after the throw check: a copy that throws never finished construction, so
    // its destructor never runs, and counting it would leave alive one too high.
    Tracked(const Tracked& other) : value(other.value) {
        if (++copies == failingCopy)
            throw exception::Exception() << "copy failed";
        ++alive;
    }
    ~Tracked() { --alive; }

    int value;
};

int Tracked::alive = 0;
int Tracked::copies = 0;
int Tracked::failingCopy = 0;

class Containers : public testing::Test {
protected:
    // The counters are static and outlive each test, so they are zeroed before every test that
    // uses this fixture.
    void SetUp() override {
        Tracked::alive = 0;
        Tracked::copies = 0;
        Tracked::failingCopy = 0;
    }
    // A leak leaves alive above zero and a double delete drives it below, so either one fails
    // here.
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "an object was leaked or deleted twice"; }
};

// The container owns each new Tracked; the caller must free them, through freeAll or a delete_all
// helper.
template <typename Container> Container made(const std::vector<int>& values) {
    Container container;
    for (int value : values)
        container.push_back(new Tracked(value));
    return container;
}

// A null element reads as -1, so containers holding nulls can be compared with plain vectors.
template <typename Container> std::vector<int> valuesOf(const Container& container) {
    std::vector<int> values;
    for (const Tracked* element : container)
        values.push_back(element != nullptr ? element->value : -1);
    return values;
}

// Clearing after the deletes leaves no dangling pointers for a later valuesOf or free.
template <typename Container> void freeAll(Container& container) {
    for (Tracked* element : container)
        delete element;
    container.clear();
}

// Walks 1 to 4 as the callers do, erasing the values in `doomed`; returns the values visited.
template <typename Container, typename Erase>
std::vector<int> walk(Container& container, const std::vector<int>& doomed, Erase erase) {
    std::vector<int> visited;
    // The loop's ++ runs after each erase, so once erased, `it` must stand where one increment
    // reaches the element that followed the erased one.
    for (util::WalkIterator<Container> it = container.begin(); it != container.end(); ++it) {
        visited.push_back((*it)->value);
        if (std::find(doomed.begin(), doomed.end(), (*it)->value) != doomed.end())
            erase(container, it);
    }
    return visited;
}

template <typename Container, typename Erase> void checkErasingWalks(Erase erase) {
    struct Case {
        std::vector<int> doomed;
        std::vector<int> kept;
    };
    // Erases the first, the last, a middle one, two adjacent at either end, alternate ones, all
    // and none; for example {1, 3} leaves {2, 4} with two objects alive.
    const Case cases[] = {
        {{1}, {2, 3, 4}}, {{4}, {1, 2, 3}}, {{2}, {1, 3, 4}},   {{1, 2}, {3, 4}},
        {{3, 4}, {1, 2}}, {{1, 3}, {2, 4}}, {{1, 2, 3, 4}, {}}, {{}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Container container = made<Container>({1, 2, 3, 4});
        // Whatever is erased, the walk must still see 1, 2, 3 and 4 once each: skipping one or
        // seeing one twice changes this list.
        EXPECT_EQ(walk(container, c.doomed, erase), std::vector<int>({1, 2, 3, 4}));
        EXPECT_EQ(valuesOf(container), c.kept);
        // Erased elements must have been deleted, not just removed, so only the kept ones are
        // alive.
        EXPECT_EQ(Tracked::alive, static_cast<int>(c.kept.size()));
        freeAll(container);
    }
}

} // namespace

// A "\r\n" pair becomes one "\n" and a lone "\r" becomes "\n"; "\n\r" gives two line feeds,
// because only the order CR then LF forms a pair.
TEST(WrapNewlines, LeavesOnlyLineFeeds) {
    struct Case {
        const char* text;
        const char* wrapped;
    };
    const Case cases[] = {
        {"a\rb", "a\nb"},
        {"a\r\nb", "a\nb"},
        {"a\nb", "a\nb"},
        {"a\r", "a\n"},
        {"\r\r\n", "\n\n"},
        {"\n\r", "\n\n"},
        {"a\r\n\r\nb\rc", "a\n\nb\nc"},
        {"", ""},
        {"no ends", "no ends"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        util::string_wrap_newlines(text);
        EXPECT_EQ(text, c.wrapped) << c.text;
    }
}

TEST(FileToString, LineEndsBecomeLineFeeds) {
    struct Case {
        std::string content;
        std::string text;
    };
    // Line ends are wrapped as in string_wrap_newlines, and the text stops at the first NUL byte:
    // "ab\0cd" gives "ab", and a leading NUL gives an empty string.
    const Case cases[] = {
        {"a\r\n\r\nb\rc", "a\n\nb\nc"}, {"\r\r\n", "\n\n"}, {std::string("ab\0cd", 5), "ab"},
        {std::string("\0ab", 3), ""},   {"", ""},           {"no end", "no end"},
    };
    // Every case rewrites the same "f.txt", so each read sees only that case's content.
    test::TempDir dir;
    for (const Case& c : cases)
        EXPECT_EQ(util::file_to_string(dir.write("f.txt", c.content), util::CONFIG_BYTES_MAX), c.text)
            << c.content;
}

// Sparse: reading one would take its whole size in memory, or fail to allocate it.
TEST(FileToString, AFileAboveItsBoundIsRefusedUnreadAndOneAtItIsRead) {
    test::TempDir dir;
    // "ab\r\nc" is exactly 5 bytes, so a file at its bound is read, and its CRLF still becomes one
    // line feed.
    EXPECT_EQ(util::file_to_string(dir.write("five.txt", "ab\r\nc"), 5), "ab\nc");
    for (const std::uintmax_t size :
         {std::uintmax_t(6), std::uintmax_t(600) << 20, std::uintmax_t(1) << 40}) {
        // The files are 6 bytes, 600 MiB and 1 TiB; the message must give the stated size, so the
        // refusal comes from the size alone.
        const std::string file = dir.writeSparse("big.txt", "A=1\n", size);
        EXPECT_EQ(test::messageOf([&] { util::file_to_string(file, 5); }),
                  "[Path: '" + file + "'] is " + std::to_string(size) + " bytes, more than 5");
    }
}

TEST(FileToString, WhatIsNotAReadableFileIsNoSuchFile) {
    test::TempDir dir;
    const std::string fifo = dir.file("fifo.conf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A fifo, a missing file, a directory and an empty Path all give the same error message.
    EXPECT_EQ(test::messageOf([&] { util::file_to_string(fifo, util::CONFIG_BYTES_MAX); }), noSuchFile(fifo));
    const std::string missing = dir.file("missing.conf");
    EXPECT_EQ(test::messageOf([&] { util::file_to_string(missing, util::CONFIG_BYTES_MAX); }),
              noSuchFile(missing));
    EXPECT_EQ(test::messageOf([&] { util::file_to_string(dir.path(), util::CONFIG_BYTES_MAX); }),
              noSuchFile(dir.path()));
    EXPECT_EQ(test::messageOf([&] { util::file_to_string(Path(), util::CONFIG_BYTES_MAX); }), noSuchFile(""));
}

// A file's mode keeps other users out; a write-only procfs setting keeps out every user, root included.
TEST(FileToString, AnUnreadableFileIsNoSuchFile) {
    test::TempDir dir;
    const std::string locked = dir.write("locked.txt", "secret");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    int checked = 0;
    for (const std::string& file : {locked, std::string("/proc/sys/vm/drop_caches")}) {
        // A mode-0 file still opens for root, and the procfs file may be absent or readable; a
        // case that can be read proves nothing and is left out.
        if (!std::filesystem::is_regular_file(file) || std::ifstream(file).is_open())
            continue;
        EXPECT_EQ(test::messageOf([&] { util::file_to_string(file, util::CONFIG_BYTES_MAX); }),
                  noSuchFile(file));
        ++checked;
    }
    // Skipped, not passed, when no path could be made unreadable for the user running the test.
    if (checked == 0)
        GTEST_SKIP() << "no file here is unreadable to this user";
}

// Such a file states a size of a page but holds a few bytes: the read comes up short.
TEST(FileToString, AShortReadKeepsOnlyWhatWasRead) {
    const char* file = "/sys/devices/system/cpu/online";
    std::ifstream in(file);
    if (!in.is_open())
        GTEST_SKIP() << file << " is not there to read";
    // The stream read is the reference: it keeps reading until end of file, whatever size the file
    // states.
    std::ostringstream direct;
    direct << in.rdbuf();
    // An empty reference would let a reader that returns nothing pass.
    ASSERT_FALSE(direct.str().empty());
    EXPECT_EQ(util::file_to_string(file, util::CONFIG_BYTES_MAX), direct.str());
}

TEST(StringToFile, ReplacesTheText) {
    test::TempDir dir;
    const std::string file = dir.write("hs.xml", "a much longer old text");
    // The old text is longer than the new one, so leftover bytes would show if the file were not
    // truncated.
    util::string_to_file("new\n", file);
    EXPECT_EQ(util::file_to_string(file, util::CONFIG_BYTES_MAX), "new\n");
    util::string_to_file("", file);
    EXPECT_EQ(util::file_to_string(file, util::CONFIG_BYTES_MAX), "");
    const std::string fresh = dir.file("fresh.xml");
    // A file that does not exist yet is created.
    util::string_to_file("made", fresh);
    EXPECT_EQ(util::file_to_string(fresh, util::CONFIG_BYTES_MAX), "made");
}

TEST(StringToFile, FailuresAreReported) {
    test::TempDir dir;
    // A missing parent folder and a directory both fail at open.
    const std::string nowhere = dir.file("no/such/folder/hs.xml");
    EXPECT_EQ(test::messageOf([&] { util::string_to_file("x", nowhere); }),
              "Couldn't open file [Path: '" + nowhere + "']");
    EXPECT_EQ(test::messageOf([&] { util::string_to_file("x", dir.path()); }),
              "Couldn't open file [Path: '" + dir.path() + "']");
    // /dev/full opens, but every write to it fails for lack of space, so this checks the write
    // failure, not the open one.
    EXPECT_EQ(test::messageOf([&] { util::string_to_file("scores", Path("/dev/full")); }),
              "Couldn't write file [Path: '/dev/full']");
}

TEST_F(Containers, ErasingWalksVisitEveryElementOnce) {
    // Both erase helpers are run through the same table of cases.
    checkErasingWalks<std::list<Tracked*>>(
        [](std::list<Tracked*>& list, util::WalkIterator<std::list<Tracked*>>& it) {
            util::list_erase_and_delete(list, it);
        });
    checkErasingWalks<std::vector<Tracked*>>(
        [](std::vector<Tracked*>& vector, util::WalkIterator<std::vector<Tracked*>>& it) {
            util::vector_erase_and_delete(vector, it);
        });
}

TEST_F(Containers, ErasingTheFirstThenIncrementingGivesTheSecond) {
    std::list<Tracked*> list = made<std::list<Tracked*>>({1, 2, 3});
    util::WalkIterator<std::list<Tracked*>> it = list.begin();
    util::list_erase_and_delete(list, it);
    // The erased iterator still compares unequal to end, even though the element it stood on is
    // gone.
    EXPECT_NE(it, list.end());
    ++it;
    ASSERT_NE(it, list.end());
    EXPECT_EQ((*it)->value, 2);
    util::list_delete_all_and_clear(list);
}

TEST_F(Containers, EraseByPositionWithoutWalking) {
    std::vector<const Tracked*> frames = {new Tracked(1), new Tracked(2), new Tracked(3)};
    // The iterator is built at the second position and used without any loop; a vector of pointers
    // to const can still have its elements deleted.
    util::WalkIterator<std::vector<const Tracked*>> it = frames.begin() + 1;
    util::vector_erase_and_delete(frames, it);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->value, 1);
    EXPECT_EQ(frames[1]->value, 3);
    EXPECT_EQ(Tracked::alive, 2);
    util::vector_delete_all_and_clear(frames);
}

TEST_F(Containers, ErasingANullElementDeletesNothing) {
    // The null element is removed from the list, and nothing is deleted for it, so the other
    // object stays alive.
    std::list<Tracked*> list = {nullptr, new Tracked(1)};
    util::WalkIterator<std::list<Tracked*>> it = list.begin();
    util::list_erase_and_delete(list, it);
    EXPECT_EQ(valuesOf(list), std::vector<int>({1}));
    EXPECT_EQ(Tracked::alive, 1);
    util::list_delete_all_and_clear(list);
}

TEST_F(Containers, ErasingWhereNoElementStandsFails) {
    std::list<Tracked*> list = made<std::list<Tracked*>>({1, 2});
    util::WalkIterator<std::list<Tracked*>> atEnd = list.end();
    // Erasing at end throws instead of touching the list.
    EXPECT_EQ(test::messageOf([&] { util::list_erase_and_delete(list, atEnd); }), "No element to erase");
    util::WalkIterator<std::list<Tracked*>> it = list.begin();
    util::list_erase_and_delete(list, it);
    // Erasing again through the same iterator finds no element and throws, leaving {2} unchanged.
    EXPECT_EQ(test::messageOf([&] { util::list_erase_and_delete(list, it); }), "No element to erase");
    EXPECT_EQ(valuesOf(list), std::vector<int>({2}));
    util::list_delete_all_and_clear(list);
}

TEST_F(Containers, DeleteAllSkipsNullsAndEmpties) {
    std::list<Tracked*> list = {new Tracked(1), nullptr, new Tracked(2)};
    util::list_delete_all_and_clear(list);
    EXPECT_TRUE(list.empty());

    std::vector<const Tracked*> vector = {nullptr, new Tracked(1)};
    util::vector_delete_all_and_clear(vector);
    EXPECT_TRUE(vector.empty());

    // For a map only the mapped values are deleted; the null value is skipped and the keys need
    // nothing.
    std::map<u32, Tracked*> map = {{0, new Tracked(1)}, {4, nullptr}, {7, new Tracked(2)}};
    util::map_delete_all_and_clear(map);
    EXPECT_TRUE(map.empty());
}

TEST_F(Containers, CopiesOwnNewObjects) {
    std::list<Tracked*> list = {new Tracked(1), nullptr, new Tracked(2)};
    // Each copy is a new object made by the copy constructor, while a null stays null, so {1,
    // null, 2} copies as {1, -1, 2}.
    std::list<Tracked*> listCopy = util::list_copy(list);
    EXPECT_EQ(valuesOf(listCopy), std::vector<int>({1, -1, 2}));
    EXPECT_NE(listCopy.front(), list.front());
    util::list_delete_all_and_clear(listCopy);
    // Freeing the copy leaves the original's objects whole, which shows the two share nothing.
    EXPECT_EQ(valuesOf(list), std::vector<int>({1, -1, 2}));
    util::list_delete_all_and_clear(list);

    std::vector<const Tracked*> vector = {new Tracked(3), nullptr};
    std::vector<const Tracked*> vectorCopy = util::vector_copy(vector);
    EXPECT_EQ(valuesOf(vectorCopy), std::vector<int>({3, -1}));
    EXPECT_NE(vectorCopy[0], vector[0]);
    util::vector_delete_all_and_clear(vectorCopy);
    EXPECT_EQ(valuesOf(vector), std::vector<int>({3, -1}));
    util::vector_delete_all_and_clear(vector);

    std::map<u32, Tracked*> map = {{0, new Tracked(5)}, {4, nullptr}};
    std::map<u32, Tracked*> mapCopy = util::map_copy(map);
    ASSERT_EQ(mapCopy.size(), 2u);
    EXPECT_EQ(mapCopy.at(0)->value, 5);
    EXPECT_NE(mapCopy.at(0), map.at(0));
    EXPECT_EQ(mapCopy.at(4), nullptr);
    util::map_delete_all_and_clear(mapCopy);
    EXPECT_EQ(map.at(0)->value, 5);
    util::map_delete_all_and_clear(map);
}

TEST_F(Containers, AFailedCopyLeavesNothingBehind) {
    std::list<Tracked*> list = made<std::list<Tracked*>>({1, 2, 3});
    // The third of three copies throws; alive staying at 3 means the two copies already made were
    // deleted before the error left list_copy.
    Tracked::failingCopy = 3;
    EXPECT_EQ(test::messageOf([&] { util::list_copy(list); }), "copy failed");
    EXPECT_EQ(Tracked::alive, 3);
    util::list_delete_all_and_clear(list);

    std::map<u32, Tracked*> map = {{1, new Tracked(1)}, {2, new Tracked(2)}};
    // The list copies left copies at 3, so it is reset for the map to fail on its second copy.
    Tracked::copies = 0;
    Tracked::failingCopy = 2;
    EXPECT_EQ(test::messageOf([&] { util::map_copy(map); }), "copy failed");
    EXPECT_EQ(Tracked::alive, 2);
    util::map_delete_all_and_clear(map);
}

TEST(FileToBytes, ReadsEveryByteAndNamesTheFileItself) {
    test::TempDir dir;
    // CR, LF and NUL are all kept, unlike in file_to_string.
    const std::string bytes("a\r\n\0b", 5);
    const std::string file = dir.write("f.bin", bytes);
    const std::string link = dir.file("link.bin");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    const util::FileBytes read = util::file_to_bytes(file, 5);
    EXPECT_EQ(read.bytes, bytes);
    // A symlink to the file and a path with "/./" in it give the same identity as the file itself.
    EXPECT_EQ(util::file_to_bytes(link, 5).identity, read.identity);
    EXPECT_EQ(util::file_to_bytes(dir.path() + "/./f.bin", 5).identity, read.identity);
    // Another file with the same bytes has a different identity, so identity does not depend on
    // content.
    EXPECT_FALSE(util::file_to_bytes(dir.write("g.bin", bytes), 5).identity == read.identity);
}

// The XML reader pads a file's bytes where they were read: the room is there and they do not move.
TEST(FileToBytes, LeavesRoomForTheBytesAReaderAppends) {
    test::TempDir dir;
    // The last argument asks for 8 bytes of room beyond the content.
    std::optional<util::FileBytes> read =
        util::file_to_bytes_if_present(dir.write("f.xml", std::string(100000, 'x')), 100000, 8);
    ASSERT_TRUE(read);
    const char* const at = read->bytes.data();
    read->bytes.append(8, '\0');
    // Appending the 8 bytes neither moves nor reallocates the buffer, so the room was reserved
    // when the file was read.
    EXPECT_EQ(read->bytes.data(), at);
    EXPECT_EQ(read->bytes.size(), 100008u);
}

// Unlike file_to_string, a fifo or a directory here is reported as not a regular file, and only a
// missing path or an empty one is "No such file".
TEST(FileToBytes, RefusesWhatIsNotARegularFileOfTheAllowedSize) {
    test::TempDir dir;
    const std::string fifo = dir.file("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = dir.write("f.bin", "123456");
    const std::string missing = dir.file("missing.png");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {missing, noSuchFile(missing)},
        {"", noSuchFile("")},
        {fifo, "[Path: '" + fifo + "'] is not a regular file"},
        {dir.path(), "[Path: '" + dir.path() + "'] is not a regular file"},
        {"/dev/zero", "[Path: '/dev/zero'] is not a regular file"},
        {file, "[Path: '" + file + "'] is 6 bytes, more than 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::messageOf([&] { util::file_to_bytes(c.path, 5); }), c.message) << c.path;
}
