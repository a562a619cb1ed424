// The shipped data under dat/ against what the game needs of it: the levels, the animations, the images,
// the fonts and the default high scores.

#include "src/MorphTile.h"
#include "src/TileRules.h"
#include "src/config.h"

#include "framework/audio/Track.h"
#include "framework/audio/vorbis_check.h"
#include "framework/etc/Path.h"
#include "framework/font/BmpFont.h"
#include "framework/font/TtfFont.h"
#include "framework/font/require_truetype.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Frame.h"
#include "framework/tmx/base/Map.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "framework/util/Config.h"
#include "framework/util/Csv.h"
#include "framework/util/Highscore.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "framework/util/string.h"
#include "framework/xml/Xml.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const DIFFICULTIES[] = {"easy", "medium", "hard"};
const u32 LEVELS_PER_DIFFICULTY = 5;
// Bound to a name of its own: the assertions take their values by reference.
const u32 SHAPES = MorphTile::SHAPE_COUNT;

// The sides in node order, with the step to the neighbour and the neighbour's node facing each node. A node
// is 2 where the tile is closed, 1 where it is joined and 0 where it is joined at an inner corner.
struct Side {
    int dx, dy;
    int node[2], facing[2];
};
const Side SIDES[] = {
    {0, -1, {0, 1}, {5, 4}}, // top
    {1, 0, {2, 3}, {7, 6}},  // right
    {0, 1, {4, 5}, {1, 0}},  // bottom
    {-1, 0, {6, 7}, {3, 2}}, // left
};
// The corners: the nodes that meet there and the steps to the three other cells around it.
struct Corner {
    int node[2];
    int dx, dy;
};
const Corner CORNERS[] = {{{7, 0}, -1, -1}, {{1, 2}, 1, -1}, {{3, 4}, 1, 1}, {{5, 6}, -1, 1}};

class Cells {
public:
    explicit Cells(const tmx::base::TileLayer& layer) : layer(layer), rules(layer) {}

    int width() const { return layer.getWidth(); }
    int height() const { return layer.getHeight(); }
    bool isTile(int x, int y) const { return rules.isTile(x, y); }
    std::vector<geo::Point<int>> figure(int x, int y) const { return rules.getFigure(x, y); }
    u32 cell(int x, int y) const { return layer.getTile(x, y); }
    int node(int x, int y, int i) const { return MorphTile(cell(x, y) - 1).getNode(i); }
    bool open(int x, int y, const Side& side) const { return node(x, y, side.node[0]) < 2; }

private:
    const tmx::base::TileLayer& layer;
    const TileRules<const tmx::base::TileLayer> rules;
};

struct Level {
    std::string path;
    std::string difficulty;
};

std::vector<Level> shippedLevels() {
    std::vector<Level> levels;
    for (const char* difficulty : DIFFICULTIES)
        for (u32 i = 0; i < LEVELS_PER_DIFFICULTY; ++i)
            levels.push_back({std::string("dat/level/") + difficulty + "_" +
                                  util::integer_to_string(DEBUG_STARTLEVEL + i) + ".tmx",
                              difficulty});
    return levels;
}

const tmx::base::TileLayer& tileLayer(tmx::base::Map& map) {
    return dynamic_cast<const tmx::base::TileLayer&>(map.getLayerConst(0));
}

class Data : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::openMedia();
        config::load();
    }
};

} // namespace

TEST_F(Data, LevelsAreNumberedFromTheStartLevelWithoutGaps) {
    for (const char* difficulty : DIFFICULTIES) {
        const std::regex name(std::string(difficulty) + "_([0-9]+)\\.tmx");
        std::set<u32> numbers;
        for (const auto& entry : std::filesystem::directory_iterator("dat/level")) {
            std::smatch match;
            const std::string file = entry.path().filename().string();
            if (std::regex_match(file, match, name))
                numbers.insert(std::stoul(match[1]));
        }
        ASSERT_GE(numbers.size(), LEVELS_PER_DIFFICULTY) << difficulty;
        EXPECT_EQ(*numbers.begin(), DEBUG_STARTLEVEL) << difficulty;
        EXPECT_EQ(*numbers.rbegin(), DEBUG_STARTLEVEL + numbers.size() - 1) << difficulty << ": a gap";
    }
}

TEST_F(Data, LevelsHoldWhatTheLevelReads) {
    for (const Level& level : shippedLevels()) {
        SCOPED_TRACE(level.path);
        tmx::base::Map map;
        ASSERT_EQ(test::messageOf([&] { map.load(Path(level.path)); }), test::NO_EXCEPTION);
        EXPECT_EQ(map.getOrientation(), tmx::base::ORTHOGONAL);
        ASSERT_EQ(map.getLayerCount(), 1u);
        ASSERT_EQ(map.getLayerConst(0).getType(), tmx::base::LAYER_TILELAYER);
        const tmx::base::TileLayer& layer = tileLayer(map);
        EXPECT_GT(map.getHeight(), 0u);
        EXPECT_EQ(layer.getWidth(), map.getWidth());
        EXPECT_EQ(layer.getHeight(), map.getHeight());
        // The panels and the background are drawn for a band as wide as the map.
        EXPECT_EQ(map.getWidth() * map.getTileWidth(), GUI_VIEWPORT_WIDTH);
        ASSERT_GT(map.getTileHeight(), 0u);

        double speed = 0;
        EXPECT_EQ(
            test::messageOf([&] { speed = util::string_to_float(map.getProperties().getValue("speed")); }),
            test::NO_EXCEPTION);
        EXPECT_GT(speed, 0);
        const Path background = Path(level.path)
                                    .getDirectory()
                                    .plus(Path(map.getProperties().getValue("background")), Path::RELATIVE);
        gfx::Bmp image;
        EXPECT_EQ(test::messageOf([&] { image.load(background); }), test::NO_EXCEPTION) << background;
        EXPECT_GE(image.getHeight(), MAP_RANGE_Y);

        // Every gid of the 42 shapes has its picture.
        ASSERT_EQ(map.getTilesetCount(), 1u);
        EXPECT_EQ(map.getTilesetConst(0).getFirstGid(), 1u);
        EXPECT_EQ(map.getTilesetConst(0).getTileCount(), SHAPES);
    }
}

TEST_F(Data, LevelTilesAreJoinedRectangles) {
    for (const Level& level : shippedLevels()) {
        SCOPED_TRACE(level.path);
        tmx::base::Map map(Path(level.path));
        const Cells cells(tileLayer(map));
        int lowest = -1;
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x) {
                if (!cells.isTile(x, y))
                    continue;
                ASSERT_LE(cells.cell(x, y), SHAPES) << x << "," << y;
                lowest = y;
                // Both tiles of a pair carry the join; a closed side faces no join.
                for (const Side& side : SIDES) {
                    const int nx = x + side.dx, ny = y + side.dy;
                    if (!cells.open(x, y, side)) {
                        if (cells.isTile(nx, ny)) {
                            EXPECT_EQ(cells.node(nx, ny, side.facing[0]), 2) << x << "," << y;
                        }
                        continue;
                    }
                    ASSERT_TRUE(cells.isTile(nx, ny)) << x << "," << y << " is joined to an empty cell";
                    for (int k = 0; k < 2; ++k)
                        EXPECT_EQ(cells.node(x, y, side.node[k]), cells.node(nx, ny, side.facing[k]))
                            << x << "," << y;
                }
                // An inner corner lies in a square of four joined tiles.
                for (const Corner& corner : CORNERS) {
                    if (cells.node(x, y, corner.node[0]) != 0)
                        continue;
                    EXPECT_EQ(cells.node(x, y, corner.node[1]), 0) << x << "," << y;
                    EXPECT_TRUE(cells.isTile(x + corner.dx, y + corner.dy)) << x << "," << y;
                }
            }
        ASSERT_GE(lowest, 0) << "a level without tiles is won at once";
        // The ship comes in below the tiles, not into them.
        EXPECT_LT(lowest, cells.height() - static_cast<int>(MAP_RANGE_Y / map.getTileHeight()) / 2);

        // Every figure fills its bounding box, so no shot can make a shape the table lacks.
        std::vector<std::vector<bool>> seen(cells.height(), std::vector<bool>(cells.width()));
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x) {
                if (!cells.isTile(x, y) || seen[y][x])
                    continue;
                int x0 = x, x1 = x, y0 = y, y1 = y;
                const std::vector<geo::Point<int>> figure = cells.figure(x, y);
                for (const geo::Point<int>& cell : figure) {
                    seen[cell.y][cell.x] = true;
                    x0 = std::min(x0, cell.x), x1 = std::max(x1, cell.x), y0 = std::min(y0, cell.y),
                    y1 = std::max(y1, cell.y);
                }
                EXPECT_EQ(figure.size(), u64(x1 - x0 + 1) * (y1 - y0 + 1))
                    << "the figure at " << x << "," << y;
            }
    }
}

TEST_F(Data, AnimationsHaveTheFramesTheGameReliesOn) {
    struct Case {
        std::string path;
        u32 frames;
    };
    std::vector<Case> cases = {
        {"dat/gui/left.ani", 1},
        {"dat/gui/right.ani", 1},
        {"dat/gui/border.ani", 1},
        {"dat/gui/multiplier.ani", 1},
        {"dat/mainmenu/background.ani", 1},
        {"dat/mainmenu/title.ani", 1},
        {"dat/mainmenu/howto_0.ani", 1},
        {"dat/mainmenu/howto_1.ani", 1},
        {"dat/pause/box.ani", 1},
        {"dat/player/normal.ani", 1},
        // The shooting state ends when the animation has looped, which one frame never does.
        {"dat/player/shooting.ani", 2},
        {"dat/quad.ani", 1},
        {"dat/cursor.ani", 1},
        {"dat/rocket.ani", 1},
        {"dat/new_highscore.ani", 1},
    };
    for (int i = 0; i < 4; ++i) {
        cases.push_back({"dat/gui/item_" + util::integer_to_string(i) + ".ani", 1});
        cases.push_back({"dat/item/" + util::integer_to_string(i) + ".ani", 1});
    }
    for (int i = 0; i < 3; ++i)
        for (const char* look : {"_disabled.ani", "_enabled.ani"}) {
            cases.push_back({"dat/mainmenu/main_" + util::integer_to_string(i) + look, 1});
            cases.push_back({"dat/mainmenu/sub_" + util::integer_to_string(i) + look, 1});
            if (i < 2)
                cases.push_back({"dat/pause/" + util::integer_to_string(i) + look, 1});
        }
    for (const Case& c : cases) {
        gfx::Animation animation;
        ASSERT_EQ(test::messageOf([&] { animation.load(Path(c.path)); }), test::NO_EXCEPTION) << c.path;
        EXPECT_GE(animation.getFrameCount(), c.frames) << c.path;
    }

    // Full-screen pictures cover the screen they slide over.
    for (const char* path :
         {"dat/mainmenu/background.ani", "dat/mainmenu/howto_0.ani", "dat/mainmenu/howto_1.ani"}) {
        const gfx::Animation animation{Path(path)};
        EXPECT_EQ(animation.getFrame(0).getWidth(), static_cast<int>(SCREEN_WIDTH)) << path;
        EXPECT_EQ(animation.getFrame(0).getHeight(), static_cast<int>(SCREEN_HEIGHT)) << path;
    }
}

TEST_F(Data, ImagesAndFontsLoad) {
    for (const char* path : {"dat/splash/splash_0.png", "dat/splash/splash_1.png"}) {
        gfx::Bmp splash;
        ASSERT_EQ(test::messageOf([&] { splash.load(Path(path)); }), test::NO_EXCEPTION) << path;
        EXPECT_EQ(splash.getWidth(), SCREEN_WIDTH) << path;
        EXPECT_EQ(splash.getHeight(), SCREEN_HEIGHT) << path;
    }
    // The level cuts six sparks from the first 20 x 6 pixels of the particle sheet.
    gfx::Bmp particle;
    ASSERT_EQ(test::messageOf([&] { particle.load(Path("dat/particle.bmp")); }), test::NO_EXCEPTION);
    EXPECT_GE(particle.getWidth(), 20u);
    EXPECT_GE(particle.getHeight(), 6u);

    font::BmpFont glyphs;
    ASSERT_EQ(test::messageOf([&] { glyphs.load(Path("dat/font.bmp")); }), test::NO_EXCEPTION);
    EXPECT_GT(glyphs.getCharacterWidth(), 0u);
    EXPECT_GT(glyphs.getCharacterHeight(), 0u);

    for (u32 size : {FONT_NORMAL_SIZE, ITEM_COUNT_FONT_SIZE, SCORE_FONT_SIZE, MULTIPLIER_FONT_SIZE,
                     LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE}) {
        font::TtfFont ttf;
        EXPECT_EQ(test::messageOf([&] { ttf.load(Path("dat/font/FreeUniversal-Bold.ttf"), size); }),
                  test::NO_EXCEPTION)
            << size;
    }
}

// The sound, track and font readers' bounds (framework/util/file_bounds.h) lie far above the shipped
// files: the largest effect is 70604 bytes, the largest track 575317, the font 708920. A file that outgrows
// its figure here asks whether the bound still fits it.
TEST_F(Data, MediaFilesLieFarBelowTheReadersBounds) {
    struct Case {
        const char* folder;
        const char* extension;
        std::uintmax_t bytes_below;
        u64 bound;
    };
    const Case cases[] = {
        {"dat/sfx", ".wav", 70 << 10, util::SOUND_BYTES_MAX},
        {"dat/music", ".ogg", 600 << 10, util::TRACK_BYTES_MAX},
        {"dat/font", ".ttf", 700 << 10, util::FONT_BYTES_MAX},
    };
    std::map<std::string, u64> files;
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(c.folder)) {
            if (entry.path().extension() != c.extension)
                continue;
            EXPECT_LT(entry.file_size(), c.bytes_below) << entry.path();
            ++files[c.folder];
        }
        EXPECT_GT(files[c.folder], 0u) << c.folder;
        EXPECT_LE(u64(c.bytes_below) * 20, c.bound) << c.folder;
    }
    // The image reader's bound holds a BMP of the largest image at 32 bits a pixel, with room for headers.
    EXPECT_EQ(util::IMAGE_BYTES_MAX, 4 * gfx::IMAGE_PIXELS_MAX + (u64(1) << 20));
    // SDL holds an effect at up to 8 times its file: all the shipped effects, each at the bound, stay
    // within 200 MB.
    EXPECT_LE(files["dat/sfx"] * util::SOUND_BYTES_MAX * 8, u64(200) << 20);
}

// Each shipped track passes the track reader's codebook check with its own figures as the bounds; the
// reader's bounds lie far above them. A track that outgrows a figure here asks whether the bound still
// fits it.
TEST_F(Data, TrackHeadersLieFarBelowTheReadersBounds) {
    const audio::VorbisBounds shipped = {
        0,     // 'OggS' where no page begins
        6561,  // entries of one codebook
        8,     // dimensions of one codebook
        34,    // codebooks
        10400, // entries in all
        58514, // vector values in all
        8,     // floors, residues, mappings and modes
        200,   // residues' classifications
        0,     // comments
        52,    // comments' bytes, the vendor's
        3497,  // bytes of the largest packet, the setup header
    };
    for (const char* path : {"dat/music/track_0.ogg", "dat/music/track_1.ogg"}) {
        const std::string bytes = util::file_to_bytes(Path(path), u64(32) << 20).bytes;
        EXPECT_EQ(test::messageOf([&] { audio::_checkVorbis(bytes, shipped); }), test::NO_EXCEPTION) << path;
    }
    const audio::VorbisBounds& bounds = audio::TRACK_VORBIS_BOUNDS;
    // Comments may hold 'OggS' as text; an encoder's data holds it once in 4 GB.
    EXPECT_GE(bounds.captures, 1024u);
    EXPECT_GE(bounds.entries, 8 * shipped.entries);
    EXPECT_GE(bounds.dimensions, 16 * shipped.dimensions);
    EXPECT_GE(bounds.codebooks, 16 * shipped.codebooks);
    EXPECT_GE(bounds.entries_total, 128 * shipped.entries_total);
    EXPECT_GE(bounds.values_total, 64 * shipped.values_total);
    EXPECT_GE(bounds.setup_tables, 256 * shipped.setup_tables);
    EXPECT_GE(bounds.classifications, 256 * shipped.classifications);
    // A tagger writes tens of comments, and a cover picture some hundred kilobytes.
    EXPECT_GE(bounds.comments, 4096u);
    EXPECT_GE(bounds.comment_bytes, 256 * shipped.comment_bytes);
    EXPECT_GE(bounds.packet_bytes, 256 * shipped.packet_bytes);
}

// The text readers' bounds (framework/util/file_bounds.h) lie far above the shipped files: the
// configuration is 5068 bytes, the largest animation 367, the largest level 2673, the default high
// scores 524.
TEST_F(Data, TextFilesLieFarBelowTheReadersBounds) {
    struct Case {
        const char* extension;
        std::uintmax_t bytes_below;
        u64 bound;
    };
    const Case cases[] = {
        {".conf", 8 << 10, util::CONFIG_BYTES_MAX},
        {".ani", 1 << 10, util::ANIMATION_BYTES_MAX},
        {".tmx", 4 << 10, util::TMX_BYTES_MAX},
        {".xml", 1 << 10, util::HIGHSCORE_BYTES_MAX},
    };
    for (const Case& c : cases) {
        u32 files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("dat")) {
            if (entry.path().extension() != c.extension)
                continue;
            EXPECT_LT(entry.file_size(), c.bytes_below) << entry.path();
            ++files;
        }
        EXPECT_GT(files, 0u) << c.extension;
        EXPECT_LE(u64(c.bytes_below) * 100, c.bound) << c.extension;
    }
}

// Sparse files, each the head of a file of its kind and then zeros, which end its text: at its bound it
// loads, one byte past it, or at the 600 MB that once took 620 MB and 11 s, it is refused unread.
TEST_F(Data, EachKindOfTextFileIsRefusedAboveItsBoundUnread) {
    struct Case {
        const char* name;
        std::string head;
        u64 bound;
        std::function<void(const Path&)> load;
        const char* prefix;
    };
    const Case cases[] = {
        {"config.conf", "A=1\n", util::CONFIG_BYTES_MAX, [](const Path& path) { util::Config config(path); },
         ""},
        {"layer.csv", "1,2\n", util::CSV_BYTES_MAX, [](const Path& path) { util::Csv csv(path, ","); }, ""},
        {"sprite.ani", "<animation/>", util::ANIMATION_BYTES_MAX,
         [](const Path& path) { gfx::Animation animation(path); }, "Error whilst loading xml: "},
        {"level.tmx",
         "<map version=\"1.0\" orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"1\" "
         "tileheight=\"1\"/>",
         util::TMX_BYTES_MAX, [](const Path& path) { tmx::base::Map map(path); }, ""},
        {"other.xml", "<a/>", util::XML_BYTES_MAX, [](const Path& path) { xml::Xml xml(path); }, ""},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string at = dir.writeSparse(c.name, c.head, c.bound);
        EXPECT_EQ(test::messageOf([&] { c.load(Path(at)); }), test::NO_EXCEPTION) << c.name;
        for (const u64 size : {c.bound + 1, u64(600) << 20}) {
            const std::string past = dir.writeSparse(c.name, c.head, size);
            EXPECT_EQ(test::messageOf([&] { c.load(Path(past)); }),
                      std::string(c.prefix) + "[Path: '" + past + "'] is " + std::to_string(size) +
                          " bytes, more than " + std::to_string(c.bound))
                << c.name;
        }
    }
}

// The font reader's bounds on tables and glyphs against the shipped font's own figures, which its 'maxp'
// claims alike (846 points, composites 4 deep of at most 8 components).
TEST_F(Data, ShippedFontLiesFarInsideTheTrueTypeBounds) {
    font::TrueTypeFigures figures;
    ASSERT_EQ(
        test::messageOf([&] {
            figures = font::require_truetype(
                util::file_to_bytes(Path("dat/font/FreeUniversal-Bold.ttf"), util::FONT_BYTES_MAX).bytes);
        }),
        test::NO_EXCEPTION);
    struct Case {
        const char* figure;
        u32 measured;
        u32 shipped;
        u32 bound;
    };
    const Case cases[] = {
        {"tables", figures.tables, 19, font::TRUETYPE_TABLES_MAX},
        {"bytes of 'prep', its largest program table", figures.program_bytes, 1959,
         font::TRUETYPE_PROGRAM_BYTES_MAX},
        {"bytes of 'post', its largest other table but 'glyf'", figures.table_bytes, 61197,
         font::TRUETYPE_TABLE_BYTES_MAX},
        {"composites nested", figures.depth, 4, font::TRUETYPE_DEPTH_MAX},
        {"components loaded for one glyph", figures.components, 9, font::TRUETYPE_COMPONENTS_MAX},
        {"points of one glyph", figures.points, 846, font::TRUETYPE_POINTS_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.measured, c.shipped) << c.figure;
        EXPECT_LE(u64(c.shipped) * 3, c.bound) << c.figure;
    }
    EXPECT_EQ(figures.glyphs, 6196u);
}

TEST_F(Data, DefaultHighscoresFillTheBar) {
    xml::Xml file;
    ASSERT_EQ(test::messageOf([&] { file.load(Path(DEFAULT_HIGHSCORE_PATH)); }), test::NO_EXCEPTION);
    ASSERT_TRUE(file.toRootBlock("highscores"));
    ASSERT_EQ(file.getSubBlockCount("highscore"), static_cast<u32>(LEVEL_DIFFICULTY_END));
    ASSERT_TRUE(file.toSubBlock("highscore"));
    for (int difficulty = 0; difficulty < LEVEL_DIFFICULTY_END; ++difficulty) {
        util::Highscore list;
        ASSERT_EQ(test::messageOf([&] { list.load(file); }), test::NO_EXCEPTION) << difficulty;
        EXPECT_GE(list.getMaxEntries(), HIGHSCORE_BAR_PLACECOUNT) << difficulty;
        file.toNextBlock("highscore");
    }
}
