/*
 * Tests a list of scores with a fixed number of ranked slots. A new list fills its slots with
 * score 0 and an empty name. addEntry ranks a new score after equal ones and pushes the last slot
 * out, and checkEntryPosition predicts that rank without changing anything. The tests also check
 * that removal shortens the list, that bad indexes throw, that the XML reader validates and stably
 * sorts, that the writer's output reads back, and that copies are independent. The helpers turn
 * lists into and out of score and name pairs so that whole lists compare in one expectation.
 */
#include "framework/util/Highscore.h"

#include "framework/xml/Xml.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Score and name pairs in rank order, highest first.
typedef std::vector<std::pair<u32, std::string>> Entries;

// Reads every slot up to getMaxEntries, so slots no score has filled show as {0, ""}.
Entries entriesOf(const util::Highscore& list) {
    Entries entries;
    for (u32 i = 0; i < list.getMaxEntries(); ++i)
        entries.push_back({list.getEntryScore(i), list.getEntryName(i)});
    return entries;
}

// Sizes the list to the number of pairs, so nothing is pushed out. The pairs need not be sorted,
// because addEntry ranks them. A pair with score 0 would not enter: it only ties the empty slots.
util::Highscore listOf(const Entries& entries) {
    util::Highscore list(static_cast<u32>(entries.size()));
    for (const auto& entry : entries)
        list.addEntry(entry.first, entry.second);
    return list;
}

xml::Xml fromText(const char* text) {
    return xml::Xml(std::string(text));
}

} // namespace

// Traced on {300, 200, 100}: 200 lands at index 2, after the equal "b", and pushes "c" out. 400
// lands at 0. 100 only ties the lowest, so it gets -1 and the list is unchanged.
TEST(Highscore, NewScoresRankAfterEqualOnesAndPushTheLastOut) {
    const Entries start = {{300, "a"}, {200, "b"}, {100, "c"}};
    struct Case {
        u32 score;
        s32 rank;
        Entries after;
    };
    const Case cases[] = {
        {200, 2, {{300, "a"}, {200, "b"}, {200, "x"}}},
        {400, 0, {{400, "x"}, {300, "a"}, {200, "b"}}},
        {101, 2, {{300, "a"}, {200, "b"}, {101, "x"}}},
        {100, -1, start},
        {0, -1, start},
    };
    for (const Case& c : cases) {
        util::Highscore list = listOf(start);
        ASSERT_EQ(entriesOf(list), start);
        // checkEntryPosition must give the rank without changing the list, which the next
        // expectation confirms.
        EXPECT_EQ(list.checkEntryPosition(c.score), c.rank) << c.score;
        EXPECT_EQ(entriesOf(list), start) << c.score;
        // addEntry returns the same rank, or -1 when the score stays out.
        EXPECT_EQ(list.addEntry(c.score, "x"), c.rank) << c.score;
        EXPECT_EQ(entriesOf(list), c.after) << c.score;
    }
}

// Entry needs a score strictly above the last slot's, so on a fresh list 0 is refused and 1 takes
// the first place. A default list has no slots, so even 1000 is refused.
TEST(Highscore, OnlyScoresAboveTheLowestEnter) {
    util::Highscore list(3);
    EXPECT_EQ(entriesOf(list), (Entries{{0, ""}, {0, ""}, {0, ""}}));
    EXPECT_EQ(list.addEntry(0, "n"), -1);
    EXPECT_EQ(list.addEntry(1, "n"), 0);
    EXPECT_EQ(list.getMaxEntries(), 3u);

    util::Highscore empty;
    EXPECT_EQ(empty.addEntry(1000, "n"), -1);
    EXPECT_EQ(empty.getMaxEntries(), 0u);
}

// Removing index 0 drops the capacity from 3 to 2. A later add of 500 then pushes "c" out instead
// of growing the list back.
TEST(Highscore, RemovingShortensTheListForGood) {
    util::Highscore list = listOf({{300, "a"}, {200, "b"}, {100, "c"}});
    list.removeEntry(0);
    EXPECT_EQ(entriesOf(list), (Entries{{200, "b"}, {100, "c"}}));
    EXPECT_EQ(list.addEntry(500, "d"), 0);
    EXPECT_EQ(entriesOf(list), (Entries{{500, "d"}, {200, "b"}}));
    list.setEntryName(1, "renamed");
    EXPECT_EQ(list.getEntryName(1), "renamed");
}

// An index equal to the size is out of range for reads, renaming and removal alike. Each call
// reports the index and the size and leaves both entries in place.
TEST(Highscore, IndexesBeyondTheListThrowAndChangeNothing) {
    util::Highscore list = listOf({{2, "a"}, {1, "b"}});
    const std::function<void()> calls[] = {
        [&] { list.getEntryName(2); },
        [&] { list.getEntryScore(2); },
        [&] { list.setEntryName(2, "x"); },
        [&] { list.removeEntry(2); },
    };
    for (const std::function<void()>& call : calls)
        EXPECT_EQ(test::messageOf(call), "No such entry with index '2' in list of size '2'");
    EXPECT_EQ(entriesOf(list), (Entries{{2, "a"}, {1, "b"}}));
}

// The reader skips text and elements not named entry, so the 999 under "other" is left out. Equal
// scores keep their order in the document ("a" before "b"), " 200" reads as 200, and an empty name
// is accepted.
TEST(Highscore, ReadsTheElementUnderTheCursorStablySorted) {
    xml::Xml file = fromText("<highscores><highscore>ignored text<entry score=\"100\" name=\"d\"/>"
                             "<other score=\"999\" name=\"z\"/><entry score=\"300\" name=\"a\"/>"
                             "<entry score=\"300\" name=\"b\"/><entry score=\" 200\" name=\"\"/>"
                             "<entry score=\"2147483647\" name=\"max\"/></highscore></highscores>");
    // The constructor reads the element under the cursor, so the cursor is first moved onto the
    // highscore element.
    ASSERT_TRUE(file.toSubBlock("highscore"));
    const util::Highscore list(file);
    EXPECT_EQ(entriesOf(list),
              (Entries{{2147483647u, "max"}, {300, "a"}, {300, "b"}, {200, ""}, {100, "d"}}));
    // The reader walked its own cursor.
    EXPECT_EQ(file.getBlockValue(), "highscore");
    EXPECT_EQ(file.getBlockType(), xml::XML_BLOCK_ELEMENT);
}

// Every case starts from a list of 3 slots. When a load fails it leaves 0 slots, even where an
// earlier entry was valid.
TEST(Highscore, MalformedElementsLeaveTheListEmpty) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"<scores><entry score=\"1\" name=\"a\"/></scores>", "Element blocks name must be 'highscore'"},
        {"<highscore><entry score=\"1\" name=\"a\"/><entry name=\"b\"/></highscore>",
         "No such integer attribute 'score' in entry"},
        {"<highscore><entry score=\"1\" name=\"a\"/><entry score=\"2x\" name=\"b\"/></highscore>",
         "No such integer attribute 'score' in entry"},
        {"<highscore><entry score=\"1\" name=\"a\"/><entry score=\"2\"/></highscore>",
         "No such attribute 'name' in entry"},
        // It would rank above every run; written as the signed form of a score past 2^31, it was read.
        {"<highscore><entry score=\"1\" name=\"a\"/><entry score=\"-5\" name=\"b\"/></highscore>",
         "Entry 1 has a negative score '-5'"},
        {"<highscore><entry score=\"1\" name=\"123456789012345678901234567890123\"/></highscore>",
         "Entry 0 has a name of 33 bytes, more than 32"},
        // Saved, these would not read back: "&#x" is written out as it stands, a byte past ASCII may be
        // read as the start of a character of several bytes.
        {"<highscore><entry score=\"1\" name=\"&amp;#x41;\"/></highscore>",
         "Entry 0 has a name of other than printable ASCII characters or holding '&#x'"},
        {"<highscore><entry score=\"1\" name=\"\xe9\"/></highscore>",
         "Entry 0 has a name of other than printable ASCII characters or holding '&#x'"},
        {"<highscore><entry score=\"1\" name=\"&#x9;\"/></highscore>",
         "Entry 0 has a name of other than printable ASCII characters or holding '&#x'"},
        {"<highscore><entry score=\"1\" name=\"\x7f\"/></highscore>",
         "Entry 0 has a name of other than printable ASCII characters or holding '&#x'"},
    };
    for (const Case& c : cases) {
        const xml::Xml doc = fromText(c.text);
        util::Highscore list(3);
        EXPECT_EQ(test::messageOf([&] { list.load(doc); }), c.message) << c.text;
        EXPECT_EQ(list.getMaxEntries(), 0u) << c.text;
    }

    // A text block that reads "highscore" is no element.
    xml::Xml text = fromText("<r>highscore</r>");
    // Moves the cursor onto the text child, whose value is "highscore". The refusal shows that the
    // block's type is checked as well as its value.
    ASSERT_TRUE(text.toSubBlock());
    EXPECT_EQ(test::messageOf([&] { util::Highscore list(text); }),
              "Element blocks name must be 'highscore'");
}

// The accepted side of every edge the reading checks draw: a check that refused '~' passed every refusal.
TEST(Highscore, EveryNameAndScoreInsideTheChecksIsReadAsWritten) {
    // All 95 printable ASCII characters, from space to tilde. They are split below into 32, 32 and
    // 31 characters.
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    const Entries entries = {
        {util::Highscore::SCORE_MAX, std::string(util::Highscore::NAME_BYTES_MAX, '~')},
        {7, printable.substr(0, 32)},
        {6, printable.substr(32, 32)},
        {5, printable.substr(64)},
        {4, " "},
        {3, "~"},
        {2, "&# &x #x x&#"},
        {1, ""},
        {0, "zero"},
    };
    // The last place keeps the list's own score 0, which no entry can undercut.
    util::Highscore list(static_cast<u32>(entries.size()));
    // Adds every entry but the last. A score of 0 would only tie the empty last slot and be
    // refused, so that slot is named with setEntryName instead.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        ASSERT_GE(list.addEntry(entries[i].first, entries[i].second), 0) << entries[i].second;
    list.setEntryName(list.getMaxEntries() - 1, entries.back().second);
    ASSERT_EQ(entriesOf(list), entries);
    // A round trip through the written text and a fresh parse.
    EXPECT_EQ(entriesOf(util::Highscore(xml::Xml(list.getXml().toString()))), entries);
}

TEST(Highscore, WritesOneEntryElementPerRankAndReadsItBack) {
    // A score past the written form's signed range enters as the highest it holds.
    const util::Highscore list = listOf({{300, "ann"}, {4294967295u, "wrap"}, {5, "a&b"}});
    EXPECT_EQ(list.getEntryScore(0), util::Highscore::SCORE_MAX);
    // The list already holds SCORE_MAX, so the same clamped score ranks after it, at 1.
    EXPECT_EQ(list.checkEntryPosition(4294967295u), 1);
    const xml::Xml doc = list.getXml();
    // One line per entry with four spaces of indent. The & in a name is written as &amp;.
    EXPECT_EQ(doc.toString(), "<highscore>\n"
                              "    <entry score=\"2147483647\" name=\"wrap\" />\n"
                              "    <entry score=\"300\" name=\"ann\" />\n"
                              "    <entry score=\"5\" name=\"a&amp;b\" />\n"
                              "</highscore>\n");
    xml::Xml reread = doc;
    // A freshly written document is read only after its cursor is moved to the root.
    ASSERT_TRUE(reread.toRootBlock());
    EXPECT_EQ(entriesOf(util::Highscore(reread)), entriesOf(list));

    // An empty list writes one self-closing element, which reads back as 0 slots.
    const xml::Xml empty = util::Highscore().getXml();
    EXPECT_EQ(empty.toString(), "<highscore />\n");
    EXPECT_EQ(util::Highscore(empty).getMaxEntries(), 0u);
}

// Every bound at once, on the names that grow most when written: the list read from its smallest form is
// written at most 233 bytes an entry, and reads back as it was.
TEST(Highscore, AListAtEveryBoundIsWrittenInsideItsShareOfTheFileAndReadsBack) {
    // A name of 32 double quotes, the longest name allowed. The single-quoted attribute lets the
    // quotes stand in the source text.
    const std::string name(util::Highscore::NAME_BYTES_MAX, '"');
    const std::string entry = "<entry score=\"2147483647\" name='" + name + "'/>";
    std::string text = "<highscore>";
    for (u32 i = 0; i < util::Highscore::ENTRIES_MAX; ++i)
        text += entry;
    const util::Highscore list(xml::Xml(text + "</highscore>"));
    ASSERT_EQ(list.getMaxEntries(), util::Highscore::ENTRIES_MAX);
    const std::string written = list.getXml().toString();
    // The 25 bytes are the opening and closing lines of the format shown at 185, 12 and 13 bytes.
    // Per entry, the same format gives 36 bytes before the name and 5 after it. That leaves 192
    // bytes for a 32-byte name, or six bytes a character.
    EXPECT_LE(written.size(), 233u * util::Highscore::ENTRIES_MAX + 25);
    EXPECT_EQ(entriesOf(util::Highscore(xml::Xml(written))), entriesOf(list));

    // One entry more is refused, before any later entry is read.
    const xml::Xml more(text + entry + "<entry/></highscore>");
    util::Highscore refused(3);
    EXPECT_EQ(test::messageOf([&] { refused.load(more); }),
              "Entry 1000 is past the 1000 entries a list holds");
    EXPECT_EQ(refused.getMaxEntries(), 0u);
}

TEST(Highscore, CopiesAreIndependent) {
    util::Highscore original = listOf({{2, "a"}, {1, "b"}});
    util::Highscore copy(original);
    // The copy has 2 slots, so 9 enters first and pushes 1 "b" out.
    copy.addEntry(9, "c");
    util::Highscore assigned;
    assigned = original;
    original.removeEntry(0);
    EXPECT_EQ(entriesOf(copy), (Entries{{9, "c"}, {2, "a"}}));
    EXPECT_EQ(entriesOf(assigned), (Entries{{2, "a"}, {1, "b"}}));

    util::Highscore& self = assigned;
    // Self-assignment must keep both entries.
    assigned = self;
    EXPECT_EQ(assigned.getMaxEntries(), 2u);
}
