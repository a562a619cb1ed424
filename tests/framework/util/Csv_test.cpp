/*
 * Checks util::Csv, which splits text or a file into lines and cells, using any of the given
 * separator characters. Typed reads that take a cell where it lies in the text fall back to
 * settable defaults for missing or malformed cells. Setters grow the table as needed, and toString
 * always joins cells with commas. The tests also pin down copy and assignment, which take the
 * lines but not the defaults, along with clear and loading into an existing table.
 */
#include "framework/util/Csv.h"

#include "framework/etc/Path.h"
#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::vector<std::string>> Lines;

// Gathers every cell string into one nested vector so a whole table can be compared in one
// assertion.
Lines linesOf(const util::Csv& csv) {
    Lines lines(csv.getLineCount());
    for (u32 line = 0; line < csv.getLineCount(); ++line)
        for (u32 cell = 0; cell < csv.getCellCount(line); ++cell)
            lines[line].push_back(csv.getString(line, cell));
    return lines;
}

} // namespace

TEST(Csv, SplitsLinesAtEveryLineEndAndCellsAtEverySeparator) {
    struct Case {
        const char* text;
        const char* seperators;
        Lines lines;
    };
    // "\r", "\n" and "\r\n" each end one line, but "\n\r" ends two, which gives the empty line
    // between b and c. A trailing line end adds a last line holding one empty cell. Empty text
    // gives no lines, and an empty separator set leaves each line whole.
    const Case cases[] = {
        {"1,2,3", ",", {{"1", "2", "3"}}},
        {"1,2\n3,4\n", ",", {{"1", "2"}, {"3", "4"}, {""}}},
        {"1,2,\r\n3", ",", {{"1", "2", ""}, {"3"}}},
        {"a\rb\n\rc", ",", {{"a"}, {"b"}, {""}, {"c"}}},
        {"\n,", ",", {{""}, {"", ""}}},
        {"a;b,c", ",;", {{"a", "b", "c"}}},
        {" a , b ", ",", {{" a ", " b "}}},
        {"a,b", "", {{"a,b"}}},
        {"", ",", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(util::Csv(std::string(c.text), c.seperators)), c.lines) << c.text;
}

TEST(Csv, LoadsFilesAndReportsMissingOnes) {
    test::TempDir dir;
    const util::Csv csv(Path(dir.write("layer.csv", "1,2\r\n3,4")), ",");
    EXPECT_EQ(linesOf(csv), (Lines{{"1", "2"}, {"3", "4"}}));

    const std::string missing = dir.file("missing.csv");
    EXPECT_EQ(test::messageOf([&] { util::Csv(Path(missing), ","); }),
              "No such file [Path: '" + missing + "']");
}

TEST(Csv, CellCountOfAMissingLineThrows) {
    const util::Csv csv(std::string("a\nb\nc"), ",");
    EXPECT_EQ(csv.getCellCount(2), 1u);
    EXPECT_EQ(test::messageOf([&] { csv.getCellCount(5); }), "No such line '5', linecount is '3'");
    EXPECT_EQ(test::messageOf([&] { csv.getCellCount(3); }), "No such line '3', linecount is '3'");
    EXPECT_FALSE(csv.hasCell(3, 0));
    EXPECT_FALSE(csv.hasCell(0, 1));
    EXPECT_TRUE(csv.hasCell(0, 0));
}

TEST(Csv, TypedReadsFallBackForMissingOrMalformedCells) {
    util::Csv csv(std::string(" 7,7 ,,-1,1.5,x,99999999999,2147483648,4294967295,-2147483649"), ",");
    csv.setDefaultString("none");
    csv.setDefaultInteger(42);
    csv.setDefaultFloat(2.5);
    struct Case {
        u32 cell;
        bool isInteger;
        u32 integer;
        bool isFloat;
        double value;
    };
    // " 7" reads as 7, but "7 " is neither integer nor float. An empty cell reads as 0 and counts
    // as an integer. "-1" reads as 4294967295 as u32. Cell 10 lies past the ten cells, so the
    // defaults apply.
    const Case cases[] = {
        {0, true, 7, true, 7.0},
        {1, false, 42, false, 2.5},
        {2, true, 0, true, 0.0},
        {3, true, 4294967295u, true, -1.0},
        {4, false, 42, true, 1.5},
        {5, false, 42, false, 2.5},
        // Past the u32 range the nearer limit; a tile number with its top bit set as written.
        {6, true, 4294967295u, true, 99999999999.0},
        {7, true, 2147483648u, true, 2147483648.0},
        {8, true, 4294967295u, true, 4294967295.0},
        {9, true, 2147483648u, true, -2147483649.0},
        {10, false, 42, false, 2.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csv.isInteger(0, c.cell), c.isInteger) << c.cell;
        EXPECT_EQ(csv.getInteger(0, c.cell), c.integer) << c.cell;
        EXPECT_EQ(csv.isFloat(0, c.cell), c.isFloat) << c.cell;
        EXPECT_DOUBLE_EQ(csv.getFloat(0, c.cell), c.value) << c.cell;
    }
    EXPECT_EQ(csv.getString(0, 10), "none");
    EXPECT_EQ(csv.getString(1, 0), "none");
    EXPECT_EQ(csv.getInteger(1, 0), 42u);
}

// Cells are read where they lie in the text: a separator the number conversion would take for more of
// the number (a digit, a sign, an exponent, a blank) must not become part of it.
TEST(Csv, NumbersEndWhereTheirCellEnds) {
    struct Case {
        const char* text;
        const char* seperators;
        u32 cell;
        bool isInteger;
        u32 integer;
        double value;
    };
    // With separator '5', "12512" splits into "12" and "12". With 'e', "1e5" has cell 0 equal to
    // "1" rather than 100000, and the line end in "9\n10" ends the 9.
    const Case cases[] = {
        {"12512", "5", 0, true, 12, 12.0}, {"12512", "5", 1, true, 12, 12.0},
        {"3-4", "-", 0, true, 3, 3.0},     {"3-4", "-", 1, true, 4, 4.0},
        {"1e5", "e", 0, true, 1, 1.0},     {"2.5x1", "x", 0, false, 0, 2.5},
        {" 7 8", " ", 1, true, 7, 7.0},    {"9\n10", ",", 0, true, 9, 9.0},
    };
    for (const Case& c : cases) {
        const util::Csv csv(std::string(c.text), c.seperators);
        EXPECT_EQ(csv.isInteger(0, c.cell), c.isInteger) << c.text << " " << c.cell;
        EXPECT_EQ(csv.getInteger(0, c.cell), c.integer) << c.text << " " << c.cell;
        EXPECT_DOUBLE_EQ(csv.getFloat(0, c.cell), c.value) << c.text << " " << c.cell;
    }
}

TEST(Csv, SettersMakeRoom) {
    util::Csv csv;
    csv.setString(2, 3, "x");
    EXPECT_EQ(linesOf(csv), (Lines{{}, {}, {"", "", "", "x"}}));
    csv.setInteger(0, 1, -5);
    csv.setFloat(2, 0, 1.0 / 3.0);
    EXPECT_EQ(csv.getInteger(0, 1), static_cast<u32>(-5));
    EXPECT_EQ(csv.toString(), ",-5\n\n0.333333,,,x\n");
}

TEST(Csv, PrintsCellsJoinedWithCommas) {
    // The input separator is not kept: output always uses commas. The trailing line end in "a\n"
    // yields a second, empty line.
    EXPECT_EQ(util::Csv(std::string("1;2"), ";").toString(), "1,2\n");
    EXPECT_EQ(util::Csv(std::string("a\n"), ",").toString(), "a\n\n");
    EXPECT_EQ(util::Csv().toString(), "");
}

TEST(Csv, CopiesTakeTheLinesButNotTheDefaults) {
    util::Csv original(std::string("1,2"), ",");
    original.setDefaultInteger(9);
    // The copy does not take the default of 9, so a missing cell reads 0.
    util::Csv copy(original);
    EXPECT_EQ(copy.getInteger(5, 5), 0u);

    util::Csv assigned;
    assigned.setDefaultString("mine");
    assigned = original;
    original.setString(0, 0, "changed");
    EXPECT_EQ(linesOf(assigned), (Lines{{"1", "2"}}));
    // Assignment keeps the target's own default string "mine" and takes only the lines.
    EXPECT_EQ(assigned.getString(5, 5), "mine");

    util::Csv& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.getLineCount(), 1u);

    assigned.clear();
    // clear also resets the default string, so the read that gave "mine" before now gives "".
    EXPECT_EQ(assigned.getLineCount(), 0u);
    EXPECT_EQ(assigned.getString(0, 0), "");
}

TEST(Csv, EmptyTextKeepsWhatWasLoaded) {
    util::Csv csv(std::string("a,b"), ",");
    // Empty text leaves the loaded lines in place, while non-empty text replaces them.
    csv.load(std::string(""), ",");
    EXPECT_EQ(linesOf(csv), (Lines{{"a", "b"}}));
    csv.load(std::string("c"), ",");
    EXPECT_EQ(linesOf(csv), (Lines{{"c"}}));
}

TEST(Csv, LoadsOneOfItsOwnCells) {
    util::Csv csv(std::string("a;b,c"), ",");
    // The text "a;b" comes from the table's own cell, and it must still parse fully with ';' as
    // the lines are replaced.
    csv.load(csv.getString(0, 0), ";");
    EXPECT_EQ(linesOf(csv), (Lines{{"a", "b"}}));
}
