/*
 * Checks Path, which keeps its text as set and changes it only through its own calls. getDirectory
 * and toDirectory cut a trailing file name that has an extension. plus and add join another path
 * onto the base's folder and collapse "/./". getNormalised gives a separate key for comparing
 * spellings, and setExtension swaps the last extension. Further tests cover byte-wise ordering,
 * printing, and exists, which holds only for a regular file this user can read.
 */
#include "framework/etc/Path.h"

#include "harness/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// Uses Path's conversion to std::string, so the tests compare the stored text itself.
std::string text(const Path& path) {
    return path;
}

std::string repeat(const std::string& piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += piece;
    return all;
}

std::string printed(const Path& path) {
    std::ostringstream out;
    out << path;
    return out.str();
}

} // namespace

TEST(Path, KeepsTheTextAsSet) {
    // Construction converts no backslash and removes no "." or doubled '/'.
    EXPECT_EQ(text(Path("dat\\gfx//./a")), "dat\\gfx//./a");
    EXPECT_EQ(Path("dat\\gfx").getLength(), 7u);
    EXPECT_TRUE(Path("").isEmpty());
    const char* missing = nullptr;
    EXPECT_TRUE(Path(missing).isEmpty());

    Path path("a/b.png");
    path = std::string("c");
    EXPECT_EQ(text(path), "c");
    path.clear();
    EXPECT_TRUE(path.isEmpty());
}

TEST(Path, DirectoryOnlyCutsANameWithAnExtension) {
    struct Case {
        const char* path;
        const char* directory;
    };
    // Only the last name decides. The dot in "maps.old" belongs to a folder and does not count,
    // and a name without a dot, or a trailing '/', keeps the text whole. A bare file name becomes
    // "./".
    const Case cases[] = {
        {"dat/level/easy_1.tmx", "dat/level/"},
        {"dat/gfx", "dat/gfx"},
        {"dat/gfx/", "dat/gfx/"},
        {"dat/maps.old/readme", "dat/maps.old/readme"},
        {"dat/maps.old/a.tmx", "dat/maps.old/"},
        {"level.tmx", "./"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Path path(c.path);
        EXPECT_EQ(text(path.getDirectory()), c.directory) << c.path;
        EXPECT_EQ(text(path), c.path) << "getDirectory must not change the path";
        Path reduced(c.path);
        // toDirectory changes the path itself and returns the changed text, where getDirectory
        // leaves the path alone.
        EXPECT_EQ(text(reduced.toDirectory()), c.directory) << c.path;
        EXPECT_EQ(text(reduced), c.directory) << c.path;
    }
}

TEST(Path, PlusJoinsToTheFolderOfTheFile) {
    struct Case {
        const char* base;
        const char* added;
        Path::MODE mode;
        const char* joined;
    };
    // With a '/' in the base, RELATIVE appends after the last one and drops what follows it.
    // ABSOLUTE keeps the added text unless it starts with "./", which then goes onto that same
    // folder. With no '/', "player.ani" gives a "./" folder and "gfx" none.
    const Case cases[] = {
        {"dat/level/easy_1.tmx", "bg.png", Path::RELATIVE, "dat/level/bg.png"},
        {"dat/anim/player.ani", "dat/gfx/p.png", Path::ABSOLUTE, "dat/gfx/p.png"},
        {"dat/anim/player.ani", "./p.png", Path::ABSOLUTE, "dat/anim/p.png"},
        {"player.ani", "./p.png", Path::ABSOLUTE, "./p.png"},
        {"player.ani", "p.png", Path::RELATIVE, "./p.png"},
        // A folder written without its trailing '/' loses its last name.
        {"dat/gfx", "x.png", Path::RELATIVE, "dat/x.png"},
        {"dat/gfx/", "x.png", Path::RELATIVE, "dat/gfx/x.png"},
        {"gfx", "x.png", Path::RELATIVE, "x.png"},
        {"dat/a.tmx", "../b/./c.png", Path::RELATIVE, "dat/../b/c.png"},
        // A path from the root is taken as written, in either mode, collapsed all the same.
        {"dat/level/easy_1.tmx", "/home/me/tiles.png", Path::RELATIVE, "/home/me/tiles.png"},
        {"dat/level/easy_1.tmx", "//srv/./tiles.png", Path::RELATIVE, "//srv/tiles.png"},
        {"dat/anim/player.ani", "/home/me/p.png", Path::ABSOLUTE, "/home/me/p.png"},
        {"level.tmx", "/bg.png", Path::RELATIVE, "/bg.png"},
    };
    for (const Case& c : cases) {
        const Path base(c.base);
        EXPECT_EQ(text(base.plus(c.added, c.mode)), c.joined) << c.base << " + " << c.added;
        EXPECT_EQ(text(base), c.base);
        Path joined(c.base);
        EXPECT_EQ(text(joined.add(c.added, c.mode)), c.joined) << c.base << " + " << c.added;
    }
}

TEST(Path, AddOntoItself) {
    Path path("dat/a.png");
    // The added text is the path itself, so add has to take "dat/a.png" whole before its own text
    // becomes the folder "dat/".
    path.add(path, Path::RELATIVE);
    EXPECT_EQ(text(path), "dat/dat/a.png");
}

// What replacing the first "/./" with "/" until none is left gives, overlapping ones included.
TEST(Path, JoiningCollapsesOnlyDotSlash) {
    struct Case {
        std::string added;
        std::string joined;
    };
    // e.g. "a/.//./b": the first "/./" becomes "/", giving "a//./b", and the next gives "a//b"; a
    // leading "./", a final "/." and ".." are left.
    const Case cases[] = {
        {"a/./././b", "a/b"},
        {"a/.//./b", "a//b"},
        {"a/../b", "a/../b"},
        {"./a", "./a"},
        {"a/.", "a/."},
        {"a//b", "a//b"},
        {"/././", "/"},
        {"/./", "/"},
        {"a/././", "a/"},
        {"/././././", "/"},
        {"./././a", "./a"},
        {"a/././.", "a/."},
        {"//./", "//"},
        {"/.//", "//"},
        {".//./b", ".//b"},
        {"a/./../b", "a/../b"},
        {"a/.../b", "a/.../b"},
        {"a/.b/./c", "a/.b/c"},
        {"/./x/./", "/x/"},
        {"a/./b/./c/././d", "a/b/c/d"},
        {"", ""},
        {"/.", "/."},
        {"a" + repeat("/.", 100000) + "/b", "a/b"},
        {repeat("./", 100000) + "p.png", "./p.png"},
    };
    // Joined in ABSOLUTE mode onto an empty path, so only the collapsing shows; substr keeps
    // failure messages short for the 100000-fold inputs.
    for (const Case& c : cases)
        EXPECT_EQ(text(Path().add(c.added, Path::ABSOLUTE)), c.joined) << c.added.substr(0, 40);
}

// Every spelling of one file names one key; ".." and a trailing '/' change what the text may name.
TEST(Path, NormalisedDropsOnlyWhatCannotChangeTheFile) {
    struct Case {
        const char* path;
        const char* normalised;
    };
    // Doubled '/' become one, "." pieces go and a leading "./" is dropped. ".." stays, since what
    // it names depends on the folder before it, and a trailing '/' stays as one. A backslash is
    // not a separator here.
    const Case cases[] = {
        {"dat/level/a.png", "dat/level/a.png"},
        {".//big.png", "big.png"},
        {".///big.png", "big.png"},
        {"./././big.png", "big.png"},
        {"dat//level///a.png", "dat/level/a.png"},
        {"dat/./level/./a.png", "dat/level/a.png"},
        {"//dat/a.png", "/dat/a.png"},
        {"/./a.png", "/a.png"},
        {"dat/../level/a.png", "dat/../level/a.png"},
        {"../a.png", "../a.png"},
        {"dat/level/", "dat/level/"},
        {"dat/level//", "dat/level/"},
        {"dat/level/.", "dat/level/"},
        {"a.png/", "a.png/"},
        {"dat\\.\\a.png", "dat\\.\\a.png"},
        {"./", "."},
        {".", "."},
        {"/", "/"},
        {"///", "/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Path path(c.path);
        EXPECT_EQ(text(path.getNormalised()), c.normalised) << c.path;
        EXPECT_EQ(text(path), c.path) << "the path itself keeps its text";
    }
}

TEST(Path, SetExtensionNeedsAnExtension) {
    struct Case {
        const char* path;
        bool replaced;
        const char* result;
    };
    // Only the text after the last '.' of the last name is replaced, so "b.tar.gz" keeps ".tar". A
    // replace also collapses "/./", while a failed one returns false and changes nothing.
    const Case cases[] = {
        {"a/b.txt", true, "a/b.png"}, {"a/b", false, "a/b"},          {"b.txt", true, "b.png"},
        {"a.d/b", false, "a.d/b"},    {"a/./b.txt", true, "a/b.png"}, {"a/b.tar.gz", true, "a/b.tar.png"},
        {"a/./b", false, "a/./b"},
    };
    for (const Case& c : cases) {
        Path path(c.path);
        EXPECT_EQ(path.setExtension("png"), c.replaced) << c.path;
        EXPECT_EQ(text(path), c.result) << c.path;
    }
}

TEST(Path, AppendingAddsTextVerbatim) {
    const Path prefix("dat/level/easy_");
    const Path name = prefix + "1" + ".tmx";
    EXPECT_EQ(text(name), "dat/level/easy_1.tmx");
    EXPECT_EQ(text(prefix), "dat/level/easy_");

    Path path("a/.");
    // Unlike add, += and + append text as it is, so the "/./" stays.
    path += "/b";
    EXPECT_EQ(text(path), "a/./b");
}

TEST(Path, PrintsInBrackets) {
    EXPECT_EQ(printed(Path("dat/x")), "[Path: 'dat/x']");
    EXPECT_EQ(printed(Path()), "[Path: '']");
}

TEST(Path, OrdersByteWise) {
    std::map<Path, int> byPath;
    // 'B' sorts before both lower-case letters by byte value, and setting "a" again replaces its
    // value rather than adding a key.
    byPath[Path("b")] = 2;
    byPath[Path("a")] = 1;
    byPath[Path("B")] = 0;
    byPath[Path("a")] = 3;
    ASSERT_EQ(byPath.size(), 3u);
    std::string order;
    for (const auto& entry : byPath)
        order += text(entry.first);
    EXPECT_EQ(order, "Bab");
    EXPECT_EQ(byPath[Path("a")], 3);
}

TEST(Path, ExistsOnlyForARegularFile) {
    test::TempDir dir;
    EXPECT_TRUE(Path(dir.write("a.txt", "x")).exists());
    EXPECT_TRUE(Path(dir.write("empty.txt", "")).exists());
    EXPECT_FALSE(Path(dir.file("missing.txt")).exists());
    EXPECT_FALSE(Path(dir.path()).exists());
    EXPECT_FALSE(Path().exists());
}

// A file's mode keeps other users out; a write-only procfs setting keeps out every user, root included.
TEST(Path, ExistsIsFalseForAnUnreadableFile) {
    test::TempDir dir;
    const std::string locked = dir.write("locked.txt", "x");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    int checked = 0;
    // chmod 0 does not stop a user who can read any file, and the procfs file may be absent. So a
    // candidate counts only as a regular file that fails to open for reading, and the test skips
    // when neither does.
    for (const std::string& file : {locked, std::string("/proc/sys/vm/drop_caches")}) {
        if (!std::filesystem::is_regular_file(file) || std::ifstream(file).is_open())
            continue;
        EXPECT_FALSE(Path(file).exists()) << file;
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no file here is unreadable to this user";
}
