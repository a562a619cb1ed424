// Loading a large CSV-encoded map, side by side with what it cannot do without: TinyXML's bare parse of
// the same file, a plain scan of its numbers and the decoding of its tileset image.
#include "framework/etc/Path.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/gfx.h"
#include "framework/tmx/base/Map.h"
#include "framework/util/Csv.h"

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

struct Fixture {
    Fixture() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        gfx::_open(64, 48, 16, false, false);
        char name[] = "/tmp/orvex-bench-XXXXXX";
        dir = mkdtemp(name);
        std::filesystem::copy_file(ORVEX_SOURCE_DIR "/dat/level/tiles_easy.png", dir + "/tiles.png");
        const std::string rows = csvCells();
        // The layer's text as the parser hands it on: its white space condensed, one row after another.
        std::istringstream words(rows);
        for (std::string word; words >> word;)
            cells += (cells.empty() ? "" : " ") + word;
        map = dir + "/big.tmx";
        std::ofstream(map) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           << "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" << SIZE
                           << "\" height=\"" << SIZE << "\" tilewidth=\"32\" tileheight=\"32\">\n"
                           << " <tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"32\" tileheight=\"32\">\n"
                           << "  <image source=\"tiles.png\" trans=\"ff0080\"/>\n </tileset>\n"
                           << " <layer name=\"tiles\" width=\"" << SIZE << "\" height=\"" << SIZE << "\">\n"
                           << "  <data encoding=\"csv\">" << rows << "\n</data>\n </layer>\n</map>\n";
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string cells;
    std::string map;
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void MapLoad(benchmark::State& state) {
    for (auto _ : state) {
        tmx::base::Map map{Path(fixture().map)};
        benchmark::DoNotOptimize(map.getLayerCount());
    }
}
BENCHMARK(MapLoad)->Unit(benchmark::kMillisecond);

void BareParse(benchmark::State& state) {
    for (auto _ : state) {
        TiXmlDocument doc;
        doc.LoadFile(fixture().map, TIXML_ENCODING_UNKNOWN);
        benchmark::DoNotOptimize(doc.FirstChild());
    }
}
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);

void NumberScan(benchmark::State& state) {
    const char* text = fixture().cells.c_str();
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
BENCHMARK(NumberScan)->Unit(benchmark::kMillisecond);

void ImageDecode(benchmark::State& state) {
    const Path image(fixture().dir + "/tiles.png");
    for (auto _ : state) {
        gfx::Bmp bmp(image);
        benchmark::DoNotOptimize(bmp.getWidth());
    }
}
BENCHMARK(ImageDecode)->Unit(benchmark::kMillisecond);

// The CSV reader alone, as the tile layer uses it: load, then every cell's integer.
// (All cells are on line 0, as in a layer.)
void CsvCells(benchmark::State& state) {
    for (auto _ : state) {
        const util::Csv csv(fixture().cells, ",");
        u64 sum = 0;
        for (u32 cell = 0; csv.hasCell(0, cell); ++cell)
            sum += csv.getInteger(0, cell);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(CsvCells)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
