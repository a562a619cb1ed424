// The XML layer: loading from text and from a file, every move and read of the cursor over the whole
// document, printing and copying. A document the parser accepted must never be nested deeper than the
// layer lets through, or the parser's recursion could have run away before the layer looked.
#include "framework/etc/Path.h"
#include "framework/xml/Xml.h"
#include "framework/xml/XmlVisitor.h"
#include "fuzz/support.h"

#include <cstdlib>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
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
