// The XML layer: loading from text and from a file, every move and read of the cursor over the whole
// document, printing and copying. Whatever the layer hands to TinyXML must not nest deeper than the layer
// lets through, or the parser's recursion could run away, nor give an element more attributes, or its
// lookups could take minutes: the text is parsed again by TinyXML alone and the depth and width of what
// it built, also when it gave up half-way, are checked.
#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/xml/NestingScan.h"
#include "framework/xml/Xml.h"
#include "framework/xml/XmlVisitor.h"
#include "fuzz/support.h"

#include <tinyxml.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Walks every block below the cursor, depth first without recursion, reading as the readers do.
void walk(xml::Xml& xml) {
    const std::string names[] = {"name", "x", "version", ""};
    u32 depth = 0, visited = 0;
    for (;;) {
        for (const std::string& name : names) {
            xml.hasAttribute(name);
            xml.getString(name);
            xml.getInteger(name);
            xml.getFloat(name);
        }
        xml.getBlockValue();
        xml.getBlockType();
        xml.getSubBlockCount();
        if (++visited > 100000)
            return;
        if (xml.toSubBlock()) {
            if (++depth > 256)
                std::abort();
            continue;
        }
        while (!xml.toNextBlock()) {
            if (depth == 0)
                return;
            xml.toBaseBlock();
            --depth;
        }
    }
}

void exercise(xml::Xml& xml) {
    xml.getVersion();
    xml.getEncoding();
    xml.hasStandalone();
    const xml::Xml copy(xml);
    xml::XmlVisitor visitor = xml.getVisitor();
    visitor.toSubBlock();
    visitor.getBlockValue();
    if (xml.toRootBlock())
        walk(xml);
    xml::Xml reparsed;
    fuzz::expectingErrors([&] { reparsed.load(copy.toString()); });
}

std::size_t attributeCount(const TiXmlNode* node) {
    const TiXmlElement* element = node->ToElement();
    std::size_t count = 0;
    for (const TiXmlAttribute* attribute = element != nullptr ? element->FirstAttribute() : nullptr;
         attribute != nullptr; attribute = attribute->Next())
        ++count;
    return count;
}

// The deepest element TinyXML built and the most attributes one of them holds, without recursion.
std::pair<std::size_t, std::size_t> deepestAndWidest(const TiXmlNode* root) {
    std::size_t deepest = 0, widest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> open{{root, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        widest = std::max(widest, attributeCount(node));
        for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
            open.push_back({child, depth + (child->Type() == TiXmlNode::TINYXML_ELEMENT)});
    }
    return {deepest, widest};
}

void checkNesting(const std::string& text) {
    xml::Xml xml;
    std::string refusal;
    try {
        xml.load(text);
    } catch (const exception::Exception& e) {
        refusal = e.getDescription();
    }
    if (refusal.find("Elements nested deeper than") != std::string::npos ||
        refusal.find("Element with more than") != std::string::npos)
        return;
    // Padded as the layer pads it: up to the first NUL, then NULs.
    std::string padded = text.substr(0, text.find('\0'));
    padded.append(8, '\0');
    TiXmlDocument doc;
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    // An element whose start tag fails is kept in the document, so a parse given up there has one more
    // level than the elements that opened; TinyXML recursed no deeper than that.
    const auto [deepest, widest] = deepestAndWidest(&doc);
    if (deepest > 257 || widest > xml::MAX_ATTRIBUTES)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkNesting(text);
    xml::Xml fromText;
    fuzz::expectingErrors([&] {
        fromText.load(text);
        exercise(fromText);
    });
    xml::Xml fromFile;
    fuzz::expectingErrors([&] {
        fromFile.load(Path(fuzz::writeScratch("document.xml", data, size)));
        exercise(fromFile);
    });
    return 0;
}
