// The configuration reader: parsing, then every read of every name it found.
#include "framework/etc/Path.h"
#include "framework/util/Config.h"
#include "fuzz/support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    util::Config config;
    fuzz::expectingErrors([&] { config.load(text); });
    const util::Config copy(config);
    // Each name taken out of its own line only, so that the cost grows with the text, not its square.
    const std::string lines = copy.toString();
    std::string::size_type begin = 0;
    for (std::string::size_type end; (end = lines.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::string name = lines.substr(begin, lines.find('=', begin) - begin);
        fuzz::expectingErrors([&] { config.getString(name); });
        fuzz::expectingErrors([&] { config.getInteger(name); });
        fuzz::expectingErrors([&] { config.getFloat(name); });
    }
    util::Config fromFile;
    fuzz::expectingErrors([&] { fromFile.load(Path(fuzz::writeScratch("config.conf", data, size))); });
    return 0;
}
