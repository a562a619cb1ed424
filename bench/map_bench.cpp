// Loading a CSV-encoded map, side by side with what it cannot do without: TinyXML's bare parse of the same
// file, a plain scan of its numbers and the decoding of its tileset image; for a large made map and for the
// largest shipped level.
#include "framework/etc/Path.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/gfx.h"
#include "framework/tmx/base/Map.h"
#include "framework/util/Csv.h"
#include "harness/TempDir.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const int SIZE = 200;

// Gids as a level holds them: mostly empty cells, one- and two-digit shape numbers between.
std::string csvCells() {
    std::ostringstream text;
    for (int y = 0; y < SIZE; ++y) {
        text << "\n";
        for (int x = 0; x < SIZE; ++x)
            text << ((x * 7 + y * 13) % 5 == 0 ? (x + y) % 42 + 1 : 0)
                 << (y == SIZE - 1 && x == SIZE - 1 ? "" : ",");
    }
    return text.str();
}

// A map file, its tileset image and the layer's text as the parser hands it on: its white space condensed,
// one row after another.
struct MapFiles {
    std::string map;
    std::string image;
    std::string cells;
};

std::string condensed(const std::string& rows) {
    std::string cells;
    std::istringstream words(rows);
    for (std::string word; words >> word;)
        cells += (cells.empty() ? "" : " ") + word;
    return cells;
}

struct Fixture {
    Fixture() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        gfx::_open(64, 48, 16, false, false);
        std::filesystem::copy_file(ORVEX_SOURCE_DIR "/dat/level/tiles_easy.png", dir.file("tiles.png"));
        const std::string rows = csvCells();
        made = {dir.file("big.tmx"), dir.file("tiles.png"), condensed(rows)};
        std::ofstream(made.map)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" << SIZE << "\" height=\"" << SIZE
            << "\" tilewidth=\"32\" tileheight=\"32\">\n"
            << " <tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"32\" tileheight=\"32\">\n"
            << "  <image source=\"tiles.png\" trans=\"ff0080\"/>\n </tileset>\n"
            << " <layer name=\"tiles\" width=\"" << SIZE << "\" height=\"" << SIZE << "\">\n"
            << "  <data encoding=\"csv\">" << rows << "\n</data>\n </layer>\n</map>\n";

        TiXmlDocument doc;
        doc.LoadFile(SHIPPED, TIXML_ENCODING_UNKNOWN);
        const TiXmlElement* root = doc.RootElement();
        const std::string source =
            root->FirstChildElement("tileset")->FirstChildElement("image")->Attribute("source");
        shipped = {SHIPPED, ORVEX_SOURCE_DIR "/dat/level/" + source,
                   condensed(root->FirstChildElement("layer")->FirstChildElement("data")->GetText())};
    }

    static constexpr const char* SHIPPED = ORVEX_SOURCE_DIR "/dat/level/hard_5.tmx";
    test::TempDir dir;
    MapFiles made;
    MapFiles shipped;
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

// The benchmarks' second argument: 0 the made map, 1 the shipped level.
const MapFiles& filesOf(const benchmark::State& state) {
    return state.range(0) == 0 ? fixture().made : fixture().shipped;
}

void MapLoad(benchmark::State& state) {
    for (auto _ : state) {
        tmx::base::Map map{Path(filesOf(state).map)};
        benchmark::DoNotOptimize(map.getLayerCount());
    }
}
BENCHMARK(MapLoad)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BareParse(benchmark::State& state) {
    for (auto _ : state) {
        TiXmlDocument doc;
        doc.LoadFile(filesOf(state).map, TIXML_ENCODING_UNKNOWN);
        benchmark::DoNotOptimize(doc.FirstChild());
    }
}
BENCHMARK(BareParse)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void NumberScan(benchmark::State& state) {
    const char* text = filesOf(state).cells.c_str();
    for (auto _ : state) {
        unsigned long sum = 0;
        for (const char* p = text; *p != '\0';) {
            char* end = nullptr;
            sum += std::strtoul(p, &end, 10);
            p = *end == '\0' ? end : end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(NumberScan)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ImageDecode(benchmark::State& state) {
    const Path image(filesOf(state).image);
    for (auto _ : state) {
        gfx::Bmp bmp(image);
        benchmark::DoNotOptimize(bmp.getWidth());
    }
}
BENCHMARK(ImageDecode)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The CSV reader alone, as the tile layer uses it: load, then every cell's integer.
// (All cells are on line 0, as in a layer.)
void CsvCells(benchmark::State& state) {
    for (auto _ : state) {
        const util::Csv csv(filesOf(state).cells, ",");
        u64 sum = 0;
        for (u32 cell = 0; csv.hasCell(0, cell); ++cell)
            sum += csv.getInteger(0, cell);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(CsvCells)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
