#include "framework/xml/NestingScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// "row:column" of the first element too deep, "attributes row:column" of the first with too many, or
// empty when the scan lets the text through.
std::string tooDeep(const std::string& text) {
    const std::string padded = text + std::string(xml::NUL_PADDING, '\0');
    xml::NestingScan scan(padded);
    const xml::NestingScan::Refusal refusal = scan.refusal();
    if (refusal.kind == xml::NestingScan::Refusal::NONE)
        return "";
    const std::pair<u32, u32> at = scan.rowAndColumn(refusal.at);
    return (refusal.kind == xml::NestingScan::Refusal::TOO_MANY_ATTRIBUTES ? "attributes " : "") +
           std::to_string(at.first) + ":" + std::to_string(at.second);
}

// `count` distinct attributes, each name followed by `value`.
std::string attributes(int count, const std::string& value = "=''") {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += " a" + std::to_string(i) + value;
    return all;
}

} // namespace

// The scan must open exactly the elements TinyXML would open: where it sees fewer, TinyXML's recursion
// runs away; where it sees more, a good file is refused.
TEST(NestingScan, CountsTheElementsTinyXmlWouldOpen) {
    struct Case {
        std::string text;
        std::string deep; // empty: let through
    };
    const Case cases[] = {
        {repeat("<a>", 256) + "x" + repeat("</a>", 256), ""},
        {repeat("<a>", 257) + repeat("</a>", 257), "1:769"},
        {repeat("<a>", 50000) + repeat("</a>", 50000), "1:769"},
        {"<r>\n" + repeat("<a><b/>", 300), "2:1786"},
        // An empty element at the limit opens nothing.
        {repeat("<a>", 256) + "<b/>" + repeat("</a>", 256), ""},
        // Where TinyXML gives up, whatever follows is never parsed: a start tag that fails, a wrong end
        // tag, a text that ends inside a UTF-8 sequence.
        {repeat("<a>", 256) + "<b c>" + repeat("<a>", 10), ""},
        {"<a></b>" + repeat("<a>", 300), ""},
        {"<?xml><s>\xc6", ""},
        // Declarations, comments, doctypes, processing instructions and every form of attribute are
        // stepped over without ending the scan.
        {"<?xml version=\"1.0\"?><!-- c --><!DOCTYPE x>\n" + repeat("<a>", 257), "2:769"},
        {repeat("<a><?pi x?>", 257), "1:2817"},
        {repeat("<a b='1' c=2>", 257), "1:3329"},
        // Markup the parser reads as something else opens nothing.
        {"<r><!--" + repeat("<a>", 300) + "--><![CDATA[" + repeat("<a>", 300) + "]]><b x=\"" +
             repeat("<a>", 300) + "\"/></r>",
         ""},
        // End tags the parser reads as something else close nothing.
        {repeat("<a><!--</a>-->", 300), "1:3585"},
        {repeat("<a x=\"</a>\">", 300), "1:3073"},
        // A numeric entity runs to the next ';' when only digits stand between that and the nearest '#'
        // before it, taking in whatever lies between: end tags in text, closing quotes in values.
        {repeat("<a>&#</a>#1;", 300), "1:3073"},
        {repeat("<a x=\"&#\" y=\"#1;\">", 300), "1:4609"},
        {"<r>" + repeat("<a>&#1;&#x2f;&lt;</a>", 300) + "</r>", ""},
        // In UTF-8 (a declaration without encoding, or a byte order mark), a sequence's lead byte takes
        // the '<' after it into the text; in other encodings, and without either, not.
        {"<?xml?>" + repeat("<a>\xc6</a>", 300), "1:2056"},
        {"\xef\xbb\xbf" + repeat("<a>\xc6</a>", 300), "1:2052"},
        {"<?xml encoding=\"ISO-8859-1\"?><r>" + repeat("<a>\xc6</a>", 300) + "</r>", ""},
        {"<r>" + repeat("<a>\xc6</a>", 300) + "</r>", ""},
        // In UTF-8 a byte order mark counts as white space, also between '<' and the name.
        {"<?xml?>" + repeat("<\xef\xbb\xbf a>", 300), "1:1800"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tooDeep(c.text), c.deep) << c.text.substr(0, 60);
}

// Only the attributes TinyXML would add to one element count: a start tag's, one element at a time.
TEST(NestingScan, CountsTheAttributesOfOneElement) {
    struct Case {
        std::string text;
        std::string refused; // empty: let through
    };
    const std::string full = attributes(256);
    const Case cases[] = {
        {"<r" + full + "/>", ""},
        {"<r" + full + "></r>", ""},
        {"<r" + attributes(257) + "/>", "attributes 1:1"},
        {"<r" + attributes(101010) + "/>", "attributes 1:1"},
        {"<r>\n <a" + full + "/><b" + full + ">x</b>\n<c" + attributes(257) + "></c></r>", "attributes 3:1"},
        // Unquoted values and spaces around '=' are attributes too.
        {"<r" + attributes(257, " = 1") + "/>", "attributes 1:1"},
        // A declaration's attributes, attribute-like text in comments, values and text: none.
        {"<?xml version='1.0'" + attributes(600) + "?><r/>", ""},
        {"<r><!--<a" + attributes(600) + "/>--><b x=\"<a" + attributes(257) + "/>\"/></r>", ""},
        {"<r>" + attributes(600) + "</r>", ""},
        // Where TinyXML gives up inside the start tag, nothing more is read: a name without '='.
        {"<r a0='' b" + attributes(600) + "/>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tooDeep(c.text), c.refused) << c.text.substr(0, 60);
}
