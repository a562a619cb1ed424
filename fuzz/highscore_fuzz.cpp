// The ranked score list: reading its element, ranking new scores into it and writing it back, which must
// read back as the same list.
#include "framework/util/Highscore.h"
#include "framework/xml/Xml.h"
#include "fuzz/support.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::expectingErrors([&] {
        const xml::Xml xml(text);
        util::Highscore list(xml);
        const u32 count = list.getMaxEntries();
        if (count > 0) {
            list.addEntry(list.getEntryScore(0), "best");
            list.addEntry(list.getEntryScore(count - 1) + 1, "last");
            list.setEntryName(count - 1, list.getEntryName(0));
        }
        list.checkEntryPosition(0);
        fuzz::expectingErrors([&] { list.getEntryScore(count); });
        fuzz::requireSameEntries(list, util::Highscore(xml::Xml(list.getXml().toString())));
        if (count > 0)
            list.removeEntry(0);
    });
    return 0;
}
