/*
 * Exercises xml::Xml, a parsed XML tree with a single cursor that every read and edit acts on.
 * Loading from a file or from text replaces the tree and puts the cursor on the first top-level
 * block. A failed load throws a message naming the source, row and column, and leaves an empty
 * document with an empty path and reset fallbacks. Moves either succeed or leave the cursor in
 * place. Typed reads return per-document fallbacks when an attribute is absent or does not parse.
 * Edits insert, remove or rename blocks around the cursor, and toString prints the result.
 */
#include "framework/xml/Xml.h"

#include "harness/TempDir.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Parsing from a string gives the document an empty path, and its document node an empty value.
xml::Xml fromText(const char* text) {
    return xml::Xml(std::string(text));
}

} // namespace

TEST(Xml, LoadPutsTheCursorOnTheFirstTopLevelBlock) {
    test::TempDir dir;
    const std::string file = dir.write(
        "map.tmx", "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<map width=\"3\"><layer/></map>\n");
    // The declaration and the comment before map are skipped, so the cursor lands on the first
    // element, not on the document node.
    xml::Xml doc{Path(file)};
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_ELEMENT);
    EXPECT_EQ(doc.getBlockValue(), "map");
    EXPECT_EQ(doc.getInteger("width"), 3);
    EXPECT_EQ(std::string(doc.getPath()), file);

    // The document node is named after the file it came from, and after nothing when parsed from text.
    ASSERT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    EXPECT_EQ(doc.getBlockValue(), file);
    xml::Xml text = fromText("<map/>");
    ASSERT_TRUE(text.toBaseBlock());
    EXPECT_EQ(text.getBlockValue(), "");
    EXPECT_TRUE(text.getPath().isEmpty());

    // Accepted by the parser but without any block: the cursor stays on the document.
    xml::Xml comment = fromText("<!-- nothing here -->");
    EXPECT_EQ(comment.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    EXPECT_FALSE(comment.toRootBlock());
}

TEST(Xml, ReloadsFromItsOwnPath) {
    test::TempDir dir;
    const std::string file = dir.write("hs.xml", "<highscore/>");
    xml::Xml doc{Path(file)};
    doc.setBlockValue("edited");
    // Reloading from getPath() reads the file again, so the in-memory rename is discarded and the
    // same path remains.
    doc.load(doc.getPath());
    EXPECT_EQ(std::string(doc.getPath()), file);
    EXPECT_EQ(doc.getBlockValue(), "highscore");
}

TEST(Xml, UnreadableOrMalformedFilesNameThePathRowAndColumn) {
    test::TempDir dir;
    const std::string missing = dir.file("missing.xml");
    dir.write("folder/inner.xml", "<a/>");
    const std::string folder = dir.file("folder");
    const std::string broken = dir.write("broken.xml", "<a>\n  <b></a>\n");
    const std::string empty = dir.write("empty.xml", "");
    struct Case {
        std::string file;
        std::string expected;
    };
    // Each message has the form "Error in doc '<path>': <parser text> row: R column: C". Open
    // failures and an empty file report row 0 column 0. The broken file points at the "<" of the
    // stray "</a>", which is the sixth character of row 2 after two spaces and "<b>".
    const Case cases[] = {
        {missing, "Error in doc '" + missing + "': Failed to open file row: 0 column: 0"},
        {folder, "Error in doc '" + folder + "': Failed to open file row: 0 column: 0"},
        {broken, "Error in doc '" + broken + "': Error reading end tag. row: 2 column: 6"},
        {empty, "Error in doc '" + empty + "': Error document empty. row: 0 column: 0"},
    };
    for (const Case& c : cases) {
        xml::Xml doc = fromText("<old/>");
        doc.setDefaultInteger(5);
        EXPECT_EQ(test::messageOf([&] { doc.load(Path(c.file)); }), c.expected);
        // Neither the old content nor whatever the parser got through survives.
        EXPECT_TRUE(doc.getPath().isEmpty()) << c.file;
        EXPECT_FALSE(doc.toRootBlock()) << c.file;
        EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT) << c.file;
        // The result is 0, not the 5 set before the load, so a failed load resets the fallbacks as
        // well.
        EXPECT_EQ(doc.getInteger("x"), 0) << c.file;
    }
}

// Text loads have no path, so errors say "xmldata" instead. In "<a><b></a>" the mismatched end tag
// starts at column 7 of row 1.
TEST(Xml, MalformedTextIsReportedAsXmldata) {
    xml::Xml doc = fromText("<old/>");
    EXPECT_EQ(test::messageOf([&] { doc.load(std::string("<a><b></a>")); }),
              "Error in xmldata: Error reading end tag. row: 1 column: 7");
    // The failed load left nothing behind, so there is no root block to move to.
    EXPECT_FALSE(doc.toRootBlock());
    EXPECT_EQ(test::messageOf([&] { doc.load(std::string("")); }),
              "Error in xmldata: Error document empty. row: 0 column: 0");
}

// TinyXML steps over a UTF-8 sequence whole, so text that ends inside one would make it read past the
// end of the text; it must read as the malformed document it is, from text and from a file alike.
TEST(Xml, TextEndingInsideAUtf8SequenceIsMalformed) {
    test::TempDir dir;
    for (const std::string text :
         {"<?xml><s>\xc6", "<?xml><s>\xf0\x9f", "\xef\xbb\xbf<s a='\xe2", "<?xml><s>\xc6\r\n\xc6"}) {
        xml::Xml doc;
        const std::string fromText = test::messageOf([&] { doc.load(text); });
        // rfind(prefix, 0) == 0 checks only that the message starts with the prefix, leaving the
        // parser's own text, row and column free.
        EXPECT_EQ(fromText.rfind("Error in xmldata: ", 0), 0u) << fromText;
        const std::string file = dir.write("cut.xml", text);
        const std::string fromFile = test::messageOf([&] { doc.load(Path(file)); });
        EXPECT_EQ(fromFile.rfind("Error in doc '" + file + "': ", 0), 0u) << fromFile;
    }
    // As TinyXML's own file reader did: a file's line ends become LF, text keeps what it holds.
    const std::string file = dir.write("ends.xml", "<a x=\"1\r\n2\r3\"/>");
    EXPECT_EQ(xml::Xml(Path(file)).getString("x"), "1\n2\n3");
    EXPECT_EQ(fromText("<a x=\"1\r\n2\"/>").getString("x"), "1\r\n2");
}

// TinyXML's parser recurses once per level, without a bound, and looks each attribute up among those
// before it; no real file nests anywhere near 256 deep or gives an element 256 attributes. What
// counts is the nesting scan's own test; here the refusal reaches both loads.
TEST(Xml, DeepNestingAndCrowdedElementsAreRefused) {
    const auto repeat = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    // Each attribute gets a distinct name (a0, a1, ...), so the refusal comes from the count alone
    // and never from a duplicate.
    const auto attributes = [](int count) {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += " a" + std::to_string(i) + "=\"\"";
        return all;
    };
    // 256 opening tags of three characters each fill columns 1 to 768, so the 257th "<a>", which
    // is one level too deep, begins at column 769.
    const std::string tooDeep = "Elements nested deeper than 256 row: 1 column: 769";
    // The crowding error points at the "<" that opens the crowded element.
    const std::string crowded = "Element with more than 256 attributes row: 1 column: 1";
    struct Case {
        std::string text;
        std::string message; // empty: loads
    };
    // 256 levels and 256 attributes still load, and one more of either is refused. In the "<r>\n"
    // case each <a> stays open while <b/> closes at once. r is level 1, so the 256th <a> reaches
    // level 257. That tag follows 255 seven-character "<a><b/>" pairs (1785 characters) and so
    // starts at row 2 column 1786.
    const Case cases[] = {
        {repeat("<a>", 256) + "x" + repeat("</a>", 256), ""},
        {repeat("<a>", 257) + repeat("</a>", 257), tooDeep},
        {repeat("<a>", 50000) + repeat("</a>", 50000), tooDeep},
        {"<r>\n" + repeat("<a><b/>", 300), "Elements nested deeper than 256 row: 2 column: 1786"},
        {"<highscores" + attributes(256) + "/>", ""},
        {"<highscores" + attributes(257) + "/>", crowded},
        // A high-score file of just under 1 MB: it took minutes before it was refused.
        {"<highscores" + attributes(101010) + "/>", crowded},
        {"<r>\n  <e" + attributes(257) + "/></r>", "Element with more than 256 attributes row: 2 column: 3"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        // A fresh document is used for each case. The same text also goes through a file, so both
        // load paths show their own prefix.
        xml::Xml doc;
        EXPECT_EQ(test::messageOf([&] { doc.load(c.text); }),
                  c.message.empty() ? test::NO_EXCEPTION : "Error in xmldata: " + c.message)
            << c.text.substr(0, 60);
        const std::string file = dir.write("refused.xml", c.text);
        EXPECT_EQ(test::messageOf([&] { doc.load(Path(file)); }),
                  c.message.empty() ? test::NO_EXCEPTION : "Error in doc '" + file + "': " + c.message)
            << c.text.substr(0, 60);
    }
}

TEST(Xml, TypedReadsFallBackUnlessTheWholeTextIsANumber) {
    struct Case {
        const char* text;
        bool isInteger;
        s32 integer;
        bool isFloat;
        double value;
    };
    // Fallbacks are 99 and 9.5 throughout.
    const Case cases[] = {
        {"12", true, 12, true, 12.0},
        {" 12", true, 12, true, 12.0},
        {"+7", true, 7, true, 7.0},
        {"-3", true, -3, true, -3.0},
        {"12 ", false, 99, false, 9.5},
        {"0x1A", false, 99, true, 26.0},
        {"1.5", false, 99, true, 1.5},
        {"2e3", false, 99, true, 2000.0},
        {"abc", false, 99, false, 9.5},
        {" ", false, 99, false, 9.5},
        {"", true, 0, true, 0.0},
        {"99999999999", true, 2147483647, true, 99999999999.0},
        {"-99999999999", true, -2147483647 - 1, true, -99999999999.0},
        {"2147483648", true, 2147483647, true, 2147483648.0},
    };
    for (const Case& c : cases) {
        xml::Xml doc;
        // The element is built through the API so that each value is stored verbatim, spaces
        // included.
        doc.addSubBlock("a", xml::XML_BLOCK_ELEMENT);
        ASSERT_TRUE(doc.toSubBlock());
        doc.setAttribute("v", std::string(c.text));
        doc.setDefaultInteger(99);
        doc.setDefaultFloat(9.5);
        EXPECT_EQ(doc.isInteger("v"), c.isInteger) << "'" << c.text << "'";
        EXPECT_EQ(doc.getInteger("v"), c.integer) << "'" << c.text << "'";
        EXPECT_EQ(doc.isFloat("v"), c.isFloat) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(doc.getFloat("v"), c.value) << "'" << c.text << "'";
        // isString holds for any value present, even one that no number read accepts.
        EXPECT_TRUE(doc.isString("v"));
        EXPECT_EQ(doc.getString("v"), c.text);
    }
}

TEST(Xml, OnlyElementsCarryAttributes) {
    xml::Xml doc = fromText("<a n=\"1\">words</a>");
    doc.setDefaultString("none");
    doc.setDefaultInteger(-4);
    EXPECT_EQ(doc.getString("missing"), "none");
    EXPECT_EQ(doc.getInteger("missing"), -4);
    EXPECT_FALSE(doc.hasAttribute("missing"));

    ASSERT_TRUE(doc.toSubBlock());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_TEXT);
    EXPECT_EQ(doc.getBlockValue(), "words");
    EXPECT_FALSE(doc.hasAttribute("n"));
    EXPECT_EQ(doc.getInteger("n"), -4);
    // setAttribute on a text block changes nothing, and the element above still reads n as 1.
    doc.setAttribute("n", 2);
    ASSERT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getInteger("n"), 1);

    ASSERT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    // The document node carries no attributes either.
    EXPECT_FALSE(doc.hasAttribute("n"));
}

TEST(Xml, MovesSkipEveryNodeThatIsNoBlock) {
    xml::Xml doc =
        fromText("<list><!-- c -->other<entry i=\"1\"/><skip/><entry i=\"2\"/><entry i=\"3\"/></list>");
    // Counting covers texts and elements but skips the comment: "other", three entries and skip
    // make 5. With a name, only matching blocks are counted.
    EXPECT_EQ(doc.getSubBlockCount(), 5u);
    EXPECT_EQ(doc.getSubBlockCount("entry"), 3u);

    ASSERT_TRUE(doc.toSubBlock("entry"));
    EXPECT_EQ(doc.getInteger("i"), 1);
    ASSERT_TRUE(doc.toNextBlock());
    EXPECT_EQ(doc.getBlockValue(), "skip");
    // A named move skips siblings that do not match, whereas the unnamed move above stopped at
    // skip.
    ASSERT_TRUE(doc.toNextBlock("entry"));
    EXPECT_EQ(doc.getInteger("i"), 2);
    ASSERT_TRUE(doc.toNextBlock("entry"));
    EXPECT_EQ(doc.getInteger("i"), 3);
    // Counts are taken under the cursor's block, and this entry has no children.
    EXPECT_EQ(doc.getSubBlockCount(), 0u);

    // A failed move leaves the cursor where it was.
    EXPECT_FALSE(doc.toNextBlock());
    EXPECT_FALSE(doc.toNextBlock("entry"));
    EXPECT_FALSE(doc.toSubBlock());
    EXPECT_FALSE(doc.toBaseBlock("nowhere"));
    EXPECT_FALSE(doc.toRootBlock("nowhere"));
    EXPECT_EQ(doc.getInteger("i"), 3);

    // With a name, toBaseBlock climbs to the nearest ancestor of that value. toRootBlock goes to
    // the top-level block when it carries that name.
    ASSERT_TRUE(doc.toBaseBlock("list"));
    // The first block under list is the text "other", because the comment before it is skipped.
    ASSERT_TRUE(doc.toSubBlock());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_TEXT);
    EXPECT_EQ(doc.getBlockValue(), "other");
    ASSERT_TRUE(doc.toRootBlock("list"));
    EXPECT_EQ(doc.getBlockValue(), "list");
}

TEST(Xml, NamesMatchTextBlocksToo) {
    // Names are compared with a block's value, so the text "entry" matches before the element
    // does. The comparison is case-sensitive.
    xml::Xml doc = fromText("<a>entry<entry/></a>");
    ASSERT_TRUE(doc.toSubBlock("entry"));
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_TEXT);
    ASSERT_TRUE(doc.toNextBlock("entry"));
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_ELEMENT);
    EXPECT_FALSE(doc.toSubBlock("Entry"));
}

TEST(Xml, BaseBlockStopsAtTheDocument) {
    xml::Xml doc = fromText("<a><b><c/></b></a>");
    ASSERT_TRUE(doc.toSubBlock("b"));
    ASSERT_TRUE(doc.toSubBlock("c"));
    // From c, the named move climbs past b straight to a.
    ASSERT_TRUE(doc.toBaseBlock("a"));
    EXPECT_EQ(doc.getBlockValue(), "a");
    ASSERT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    // Nowhere further up, yet the move counts as done.
    EXPECT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
}

TEST(Xml, ADocumentHoldsOneTopLevelBlock) {
    xml::Xml doc;
    // The document accepts one top-level block. The second addSubBlock and the siblings added
    // beside the root are ignored. removeBlock on the document node removes nothing, and adding
    // leaves the cursor on the document.
    doc.addSubBlock("highscore", xml::XML_BLOCK_ELEMENT);
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    doc.addSubBlock("second", xml::XML_BLOCK_ELEMENT);
    EXPECT_EQ(doc.getSubBlockCount(), 1u);

    ASSERT_TRUE(doc.toRootBlock());
    doc.addBlockAfter("x", xml::XML_BLOCK_ELEMENT);
    doc.addBlockBefore("x", xml::XML_BLOCK_ELEMENT);
    EXPECT_EQ(doc.getBlockValue(), "highscore");
    ASSERT_TRUE(doc.toBaseBlock());
    EXPECT_EQ(doc.getSubBlockCount(), 1u);
    doc.removeBlock();
    EXPECT_EQ(doc.toString(), "<highscore />\n");
}

TEST(Xml, SiblingsGoRightBesideTheCursorWhichStays) {
    xml::Xml doc = fromText("<r><a/><b/></r>");
    ASSERT_TRUE(doc.toSubBlock("a"));
    // Before and after insert right beside the cursor and leave it there. The UNKNOWN and DOCUMENT
    // types are silently refused. addBlockAfterAndFollow moves onto the new block, so next sits
    // between a and after.
    doc.addBlockAfter("after", xml::XML_BLOCK_ELEMENT);
    doc.addBlockBefore("before", xml::XML_BLOCK_TEXT);
    doc.addBlockAfter("refused", xml::XML_BLOCK_UNKNOWN);
    doc.addBlockBefore("refused", xml::XML_BLOCK_DOCUMENT);
    EXPECT_EQ(doc.getBlockValue(), "a");
    EXPECT_EQ(doc.toString(), "<r>\n    before\n    <a />\n    <after />\n    <b />\n</r>\n");

    doc.addBlockAfterAndFollow("next", xml::XML_BLOCK_ELEMENT);
    EXPECT_EQ(doc.getBlockValue(), "next");
    EXPECT_FALSE(doc.toNextBlock("next"));
    ASSERT_TRUE(doc.toNextBlock());
    EXPECT_EQ(doc.getBlockValue(), "after");
}

TEST(Xml, SubBlocksAreAppendedLast) {
    xml::Xml doc = fromText("<r><a/></r>");
    // addSubBlock appends after the existing children without moving the cursor. The AndFollow
    // form moves onto the new child, and a refused type leaves the cursor on r.
    doc.addSubBlock("b", xml::XML_BLOCK_ELEMENT);
    doc.addSubBlock("refused", xml::XML_BLOCK_UNKNOWN);
    EXPECT_EQ(doc.getBlockValue(), "r");
    EXPECT_EQ(doc.getSubBlockCount(), 2u);

    doc.addSubBlockAndFollow("c", xml::XML_BLOCK_ELEMENT);
    EXPECT_EQ(doc.getBlockValue(), "c");
    ASSERT_TRUE(doc.toBaseBlock());
    doc.addSubBlockAndFollow("refused", xml::XML_BLOCK_UNKNOWN);
    EXPECT_EQ(doc.getBlockValue(), "r");
    EXPECT_EQ(doc.toString(), "<r>\n    <a />\n    <b />\n    <c />\n</r>\n");
}

TEST(Xml, RemoveBlockTakesTheSubtreeAndLeavesTheCursorOnTheParent) {
    xml::Xml doc = fromText("<r><a><x/><y/></a><b/></r>");
    ASSERT_TRUE(doc.toSubBlock("a"));
    // The whole subtree of a, with x and y, goes, and the cursor moves up to r. On the document
    // node removeBlock does nothing.
    doc.removeBlock();
    EXPECT_EQ(doc.getBlockValue(), "r");
    EXPECT_EQ(doc.toString(), "<r>\n    <b />\n</r>\n");

    ASSERT_TRUE(doc.toBaseBlock());
    doc.removeBlock();
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    EXPECT_EQ(doc.getSubBlockCount(), 1u);
}

TEST(Xml, EditsChangeAttributesAndNames) {
    xml::Xml doc = fromText("<a keep=\"1\" drop=\"2\">old</a>");
    doc.setAttribute("keep", 3);
    doc.removeAttribute("drop");
    doc.removeAttribute("never there");
    doc.setAttribute("third", 1.0 / 3.0);
    doc.setAttribute("big", 1234567.0);
    doc.setAttribute("quote", std::string("a<\"b\""));
    doc.setBlockValue("renamed");
    ASSERT_TRUE(doc.toSubBlock());
    doc.setBlockValue("new & text");
    // Doubles print with six significant digits (0.333333, 1.23457e+06). The value containing
    // double quotes is wrapped in single quotes, with < and the quotes escaped. In text content &
    // becomes &amp;.
    EXPECT_EQ(doc.toString(),
              "<renamed keep=\"3\" third=\"0.333333\" big=\"1.23457e+06\" quote='a&lt;&quot;b&quot;'>"
              "new &amp; text</renamed>\n");
}

TEST(Xml, PrintsOneLinePerElement) {
    xml::Xml doc;
    // An empty document prints as an empty string. Otherwise each element gets its own line with a
    // four-space indent, and attributes appear in the order they were set.
    EXPECT_EQ(doc.toString(), "");
    doc.addSubBlock("highscore", xml::XML_BLOCK_ELEMENT);
    ASSERT_TRUE(doc.toSubBlock());
    doc.addSubBlock("entry", xml::XML_BLOCK_ELEMENT);
    ASSERT_TRUE(doc.toSubBlock());
    doc.setAttribute("score", 300);
    doc.setAttribute("name", std::string("ann"));
    doc.addBlockAfterAndFollow("entry", xml::XML_BLOCK_ELEMENT);
    doc.setAttribute("score", -1);
    doc.setAttribute("name", std::string("bo"));
    EXPECT_EQ(doc.toString(), "<highscore>\n"
                              "    <entry score=\"300\" name=\"ann\" />\n"
                              "    <entry score=\"-1\" name=\"bo\" />\n"
                              "</highscore>\n");
}

TEST(Xml, DeclarationFieldsFallBackWhenAbsentOrEmpty) {
    xml::Xml full = fromText("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>");
    // The has-functions report whether each field is present. The get-functions return the
    // fallback string when a field is absent.
    EXPECT_TRUE(full.hasDeclaration());
    EXPECT_TRUE(full.hasVersion());
    EXPECT_TRUE(full.hasEncoding());
    EXPECT_TRUE(full.hasStandalone());
    EXPECT_EQ(full.getVersion(), "1.0");
    EXPECT_EQ(full.getEncoding(), "UTF-8");
    EXPECT_EQ(full.getStandalone(), "yes");

    xml::Xml partial = fromText("<?xml version=\"1.0\"?><a/>");
    partial.setDefaultString("?");
    EXPECT_TRUE(partial.hasDeclaration());
    EXPECT_FALSE(partial.hasEncoding());
    EXPECT_EQ(partial.getEncoding(), "?");

    // Only a declaration in first place counts.
    xml::Xml late = fromText("<!-- c --><?xml version=\"1.0\"?><a/>");
    late.setDefaultString("none");
    EXPECT_FALSE(late.hasDeclaration());
    EXPECT_FALSE(late.hasVersion());
    EXPECT_EQ(late.getVersion(), "none");
}

TEST(Xml, CopiesAreIndependentAndOutliveTheirSource) {
    auto source = std::make_unique<xml::Xml>(fromText("<a><b n=\"1\"/></a>"));
    ASSERT_TRUE(source->toSubBlock("b"));
    source->setDefaultInteger(7);

    xml::Xml copy(*source);
    // The copy deep-copies the tree and the fallbacks, but its cursor starts on the first
    // top-level block, a, not on b where the source stood. Edits stay separate, and each copy
    // outlives the source.
    EXPECT_EQ(copy.getBlockValue(), "a");
    EXPECT_EQ(copy.getInteger("missing"), 7);
    ASSERT_TRUE(copy.toSubBlock("b"));
    copy.setAttribute("n", 2);
    EXPECT_EQ(source->getInteger("n"), 1);

    xml::Xml assigned = fromText("<old/>");
    assigned = *source;
    source.reset();
    EXPECT_EQ(copy.getInteger("n"), 2);
    ASSERT_TRUE(assigned.toSubBlock("b"));
    EXPECT_EQ(assigned.getInteger("n"), 1);

    xml::Xml& self = assigned;
    // Self-assignment must leave the assigned document intact, with its cursor still on b.
    assigned = self;
    EXPECT_EQ(assigned.getBlockValue(), "b");
}

TEST(Xml, ClearForgetsPathContentAndFallbacks) {
    test::TempDir dir;
    xml::Xml doc{Path(dir.write("a.xml", "<a/>"))};
    doc.setDefaultString("s");
    doc.setDefaultInteger(1);
    doc.setDefaultFloat(1.5);
    // clear resets the fallbacks to "", 0 and 0.0 and leaves only an empty document node.
    doc.clear();
    EXPECT_TRUE(doc.getPath().isEmpty());
    EXPECT_EQ(doc.getBlockType(), xml::XML_BLOCK_DOCUMENT);
    EXPECT_EQ(doc.toString(), "");
    EXPECT_EQ(doc.getString("x"), "");
    EXPECT_EQ(doc.getInteger("x"), 0);
    EXPECT_EQ(doc.getFloat("x"), 0.0);
}
