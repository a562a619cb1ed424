/*
 * Checks util::Config, which parses text or a file of `name=value` lines into one table that
 * prints sorted by name. The tests cover trimming and `#` comments, error messages that give the
 * zero-based line number, later values replacing earlier ones across several loads, typed reads
 * whose errors name the key, and copies that do not share state.
 */
#include "framework/util/Config.h"

#include "framework/etc/Path.h"
#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>

TEST(Config, LinesGiveTheFirstWordAndTheTrimmedValue) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    // The name is only the first word before `=`, so "A B=1" gives A. The value is cut at the
    // first `#` and trimmed. A trailing `=` as in "A=1=" is accepted.
    const Case cases[] = {
        {"SPEED = 12 # fast", "SPEED", "12"},
        {"  NAME=  some text  ", "NAME", "some text"},
        {"A B=1", "A", "1"},
        {"A=1=", "A", "1"},
        {"\tTAB\t=\tx\t", "TAB", "x"},
        {"URL=a b # c # d", "URL", "a b"},
    };
    for (const Case& c : cases) {
        const util::Config config{std::string(c.line)};
        EXPECT_EQ(config.getString(c.name), c.value) << c.line;
        EXPECT_EQ(config.toString(), std::string(c.name) + "=" + c.value + "\n") << c.line;
    }
}

TEST(Config, BadLinesNameTheirNumberCountedFromZero) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"A=1\n\n=1", "Error in line '2'('=1'): Illegal or missing name/value ''"},
        {"# comment\nA=", "Error in line '1'('A='): Illegal or missing '='"},
        {"A=1=2 # two", "Error in line '0'('A=1=2 # two'): Illegal or missing '='"},
        {"A", "Error in line '0'('A'): Illegal or missing '='"},
        {"A=   ", "Error in line '0'('A=   '): Illegal or missing name/value '   '"},
        {"  =x # y", "Error in line '0'('  =x # y'): Illegal or missing name/value '  '"},
        {"A=# no value", "Error in line '0'('A=# no value'): Illegal or missing '='"},
        {"A=1\r\n\rB", "Error in line '2'('B'): Illegal or missing '='"},
    };
    for (const Case& c : cases) {
        util::Config config;
        EXPECT_EQ(test::messageOf([&] { config.load(std::string(c.text)); }), c.message) << c.text;
    }
}

TEST(Config, LinesBeforeABadOneAreKept) {
    util::Config config;
    // Loading stops at the bad line B, so A=1 stays and C=3 is never read.
    EXPECT_NE(test::messageOf([&] { config.load(std::string("A=1\nB\nC=3")); }), test::NO_EXCEPTION);
    EXPECT_EQ(config.toString(), "A=1\n");
}

TEST(Config, LaterValuesReplaceEarlierOnes) {
    test::TempDir dir;
    // The file uses CRLF line ends, and the second A replaces the first. Loading more text later
    // only adds or replaces names.
    util::Config config{Path(dir.write("game.conf", "A=1\r\nB=2\r\nA=2\r\n"))};
    EXPECT_EQ(config.toString(), "A=2\nB=2\n");
    config.load(std::string("B=3\nC=4"));
    EXPECT_EQ(config.toString(), "A=2\nB=3\nC=4\n");
    config.remove("B");
    // Removing a name that is absent changes nothing and does not throw.
    config.remove("never there");
    EXPECT_EQ(config.toString(), "A=2\nC=4\n");
}

// Loading one of its own values, whose lines replace that very value while they are read.
TEST(Config, LoadsOneOfItsOwnValues) {
    util::Config config;
    // Here the text being parsed is the value of T itself, and its first line replaces T. Loading
    // must still read A=2 after that, so the second case ends with both names.
    config.setValue("T", std::string("T=5"));
    config.load(config.getString("T"));
    EXPECT_EQ(config.toString(), "T=5\n");
    config.setValue("T", std::string("T=1\nA=2"));
    config.load(config.getString("T"));
    EXPECT_EQ(config.toString(), "A=2\nT=1\n");
}

TEST(Config, MissingFileNamesThePath) {
    test::TempDir dir;
    const std::string file = dir.file("missing.conf");
    EXPECT_EQ(test::messageOf([&] { util::Config config{Path(file)}; }),
              "No such file [Path: '" + file + "']");
}

TEST(Config, TypedReadsNameTheKey) {
    // Blanks around `=` are trimmed before conversion. getFloat also accepts an integer value, but
    // getInteger rejects "1.5e3".
    const util::Config config{std::string("N =   42\nF=1.5e3\nX=x\n")};
    EXPECT_EQ(config.getInteger("N"), 42);
    EXPECT_DOUBLE_EQ(config.getFloat("F"), 1500.0);
    EXPECT_DOUBLE_EQ(config.getFloat("N"), 42.0);

    struct Case {
        std::string message;
        std::string expected;
    };
    // Typed reads wrap the inner error ("No such entry", a failed conversion) in a message that
    // names both the type and the key.
    const Case cases[] = {
        {test::messageOf([&] { config.getString("B"); }), "No such entry 'B'"},
        {test::messageOf([&] { config.getInteger("B"); }),
         "Error whilst reading integer 'B': No such entry 'B'"},
        {test::messageOf([&] { config.getInteger("X"); }),
         "Error whilst reading integer 'X': Couldn't convert 'x' to integer"},
        {test::messageOf([&] { config.getInteger("F"); }),
         "Error whilst reading integer 'F': Couldn't convert '1.5e3' to integer"},
        {test::messageOf([&] { config.getFloat("X"); }),
         "Error whilst reading float 'X': Couldn't convert 'x' to float"},
        {test::messageOf([&] { config.getFloat("B"); }), "Error whilst reading float 'B': No such entry 'B'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.expected);
}

TEST(Config, SetValuesReadBackAndPrintInNameOrder) {
    util::Config config;
    config.setValue("B", 42);
    config.setValue("A", std::string("text"));
    config.setValue("C", 0.1);
    config.setValue("D", 1234567.0);
    EXPECT_EQ(config.getInteger("B"), 42);
    // Doubles print with six significant digits, so 1234567.0 becomes 1.23457e+06.
    EXPECT_EQ(config.toString(), "A=text\nB=42\nC=0.1\nD=1.23457e+06\n");
}

TEST(Config, CopiesAreIndependent) {
    util::Config original{std::string("A=1")};
    util::Config copy(original);
    util::Config assigned{std::string("OLD=1")};
    assigned = original;
    original.setValue("A", 2);
    EXPECT_EQ(copy.toString(), "A=1\n");
    EXPECT_EQ(assigned.toString(), "A=1\n");

    // Self-assignment through a reference must keep the contents.
    util::Config& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.toString(), "A=1\n");
    assigned.clear();
    EXPECT_EQ(assigned.toString(), "");
}
