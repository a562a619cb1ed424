// Text from a data file that the framework joins or parses, at the size a file may have: a path of 1 MB
// joined to a map's folder, and documents of about 1 MB loaded by the XML layer. A path of "./" repeated
// and an element with a hundred thousand attributes once took seconds and minutes.
#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/xml/NestingScan.h"
#include "framework/xml/Xml.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string::size_type MEGABYTE = 1 << 20;

void PathJoin(benchmark::State& state) {
    std::string dots;
    while (dots.size() + 2 < MEGABYTE - 8)
        dots += "./";
    const Path added(dots + "t.png");
    const Path map("dat/level/easy_1.tmx");
    for (auto _ : state)
        benchmark::DoNotOptimize(map.plus(added, Path::RELATIVE));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * added.getLength());
}

// The shortest distinct names: two characters each, unless there are more than two characters give.
std::string attributeName(std::size_t i) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string more = letters + "0123456789";
    if (i >= letters.size() * more.size())
        return "a" + std::to_string(i);
    return std::string(1, letters[i / more.size()]) + more[i % more.size()];
}

// Elements with `perElement` distinct attributes each, each with a one-character unquoted value (which
// TinyXML reads), as many elements as fill a megabyte, at least one: for a given size, the most
// attributes in the fewest elements.
std::string crowdedDocument(std::size_t perElement) {
    std::string element = "<e";
    for (std::size_t i = 0; i < perElement; ++i)
        element += " " + attributeName(i) + "=1";
    element += "/>";
    std::string text = "<highscores>" + element;
    while (text.size() + element.size() < MEGABYTE)
        text += element;
    return text + "</highscores>";
}

// One list of many entries, as a high-score file holds them.
std::string entriesDocument() {
    std::string text = "<highscores><highscore>";
    while (text.size() < MEGABYTE)
        text += "<entry score=\"12345\" name=\"ingame\" />";
    return text + "</highscore></highscores>";
}

// `refused` says whether the document must be refused: a benchmark that timed the other outcome would
// time something else.
void XmlLoad(benchmark::State& state, const std::string& text, bool refused) {
    xml::Xml xml;
    for (auto _ : state) {
        bool failed = false;
        try {
            xml.load(text);
        } catch (const exception::Exception&) {
            failed = true;
        }
        if (failed != refused) {
            state.SkipWithError(refused ? "the document loaded" : "the document was refused");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(PathJoin)->Unit(benchmark::kMillisecond);
// One root of 101,010 empty attributes, as the file that took minutes: refused by the scan.
BENCHMARK_CAPTURE(XmlLoad, attributes_one_element, crowdedDocument(101010), true)
    ->Unit(benchmark::kMillisecond);
// The worst that loads: every element as crowded as the bound lets it be.
BENCHMARK_CAPTURE(XmlLoad, attributes_at_bound, crowdedDocument(xml::MAX_ATTRIBUTES), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(XmlLoad, entries, entriesDocument(), false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
