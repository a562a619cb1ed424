// The CSV reader. The first byte picks the separators, as callers pass their own.
#include "framework/etc/Path.h"
#include "framework/util/Csv.h"
#include "fuzz/support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no first byte to pick the separators with.
    if (size == 0)
        return 0;
    static const char* const seperators[] = {",", ";", ",;", " \t", ""};
    // The first byte modulo the five choices: for example 7 gives 7 % 5 = 2, so ",;".
    const std::string chosen = seperators[data[0] % (sizeof seperators / sizeof *seperators)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    util::Csv csv(text, chosen);
    csv.setDefaultInteger(7);
    u64 cells = 0;
    for (u32 line = 0; line < csv.getLineCount(); ++line)
        for (u32 cell = 0; cell <= csv.getCellCount(line); ++cell, ++cells) {
            csv.isInteger(line, cell);
            csv.getInteger(line, cell);
            csv.getFloat(line, cell);
            csv.getString(line, cell);
        }
    // A line index equal to the count is one past the last line.
    fuzz::expectingErrors([&] { csv.getCellCount(csv.getLineCount()); });
    const util::Csv copy(csv.toString(), ",");
    csv.setString(csv.getLineCount() % 8, static_cast<u32>(cells % 8), text.substr(0, 8));
    util::Csv fromFile;
    fuzz::expectingErrors(
        [&] { fromFile.load(Path(fuzz::writeScratch("cells.csv", data + 1, size - 1)), chosen); });
    return 0;
}
