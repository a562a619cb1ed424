// The level bot against the game's own rules: every shipped level is won by its difficulty's skill, and a
// play tells a win, a loss and a tile pattern that no shape has apart.

#include "tools/levelbot/LevelBot.h"

#include "framework/etc/Path.h"
#include "framework/gfx/Bmp.h"
#include "framework/util/string.h"
#include "harness/TempDir.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/Tmx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::vector<u32>> Grid;

const u32 TILE = 32;
// Cells hold a shape id plus one.
const u32 LONE = 20 + 1;
const u32 OPEN_RIGHT = 26 + 1;
const u32 OPEN_TOP = 13 + 1;

class LevelBotTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::openMedia();
        config::load();
        media::load();
    }

    // A level of these rows below which the ship starts, drawn with a tileset of every shape.
    std::string writeLevel(const Grid& rows, const std::string& speed) {
        test::tmx::writeTileImage(dir, "tiles.bmp", 7 * TILE, 6 * TILE, TILE, TILE);
        test::writeBmp(dir, "background.bmp", gfx::Bmp(rows[0].size() * TILE, MAP_RANGE_Y));
        std::string cells;
        for (const std::vector<u32>& row : rows)
            for (u32 cell : row)
                cells += (cells.empty() ? "" : ",") + std::to_string(cell);
        const std::string width = std::to_string(rows[0].size());
        const std::string height = std::to_string(rows.size());
        return dir.write(
            "level.tmx",
            test::tmx::tmxDocument(
                "version=\"1.0\" orientation=\"orthogonal\" width=\"" + width + "\" height=\"" + height +
                    "\" tilewidth=\"32\" tileheight=\"32\"",
                "<properties><property name=\"speed\" value=\"" + speed +
                    "\"/><property name=\"background\" value=\"background.bmp\"/></properties>"
                    "<tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"32\" tileheight=\"32\"><image "
                    "source=\"tiles.bmp\"/></tileset><layer name=\"tiles\" width=\"" +
                    width + "\" height=\"" + height + "\"><data encoding=\"csv\">" + cells +
                    "</data></layer>"));
    }

    test::TempDir dir;
};

// `tiles` rows on top of a run-up of empty ones as wide.
Grid withRunup(Grid tiles, u32 runup) {
    tiles.insert(tiles.end(), runup, std::vector<u32>(tiles[0].size(), 0));
    return tiles;
}

} // namespace

// From where a player starts, each level is won by its difficulty's skill with a row to spare, and each
// difficulty's first level by the skill below too, so that it starts one step above the last.
TEST_F(LevelBotTest, WinsEveryShippedLevelWithItsDifficultysSkill) {
    struct Difficulty {
        const char* name;
        const LevelBot::Skill& skill;
        const LevelBot::Skill* below;
    };
    const Difficulty difficulties[] = {{"easy", LevelBot::NOVICE, nullptr},
                                       {"medium", LevelBot::AVERAGE, &LevelBot::NOVICE},
                                       {"hard", LevelBot::EXPERT, &LevelBot::AVERAGE}};
    for (const Difficulty& difficulty : difficulties) {
        u32 played = 0;
        for (u32 number = DEBUG_STARTLEVEL;; ++number, ++played) {
            const Path path(std::string("dat/level/") + difficulty.name + "_" +
                            util::integer_to_string(number) + ".tmx");
            if (!path.exists())
                break;
            SCOPED_TRACE(path);
            LevelBot::Result result{};
            ASSERT_EQ(test::messageOf([&] { result = LevelBot::play(path, difficulty.skill); }),
                      test::NO_EXCEPTION);
            EXPECT_TRUE(result.won) << "lost after " << result.seconds << " s";
            EXPECT_GE(result.margin, 1.0);
            EXPECT_FALSE(result.isShapeless()) << result.output;
            if (number == DEBUG_STARTLEVEL && difficulty.below != nullptr) {
                ASSERT_EQ(test::messageOf([&] { result = LevelBot::play(path, *difficulty.below); }),
                          test::NO_EXCEPTION);
                EXPECT_TRUE(result.won) << difficulty.below->name << " lost after " << result.seconds << " s";
            }
        }
        EXPECT_GT(played, 0u) << difficulty.name;
    }
}

TEST_F(LevelBotTest, TellsAWinALossAndATilePatternWithoutAShapeApart) {
    struct Case {
        const char* what;
        Grid rows;
        const char* speed;
        bool won;
        bool shapeless;
    };
    const Case cases[] = {
        {"one lone tile far above the ship", withRunup({{0, LONE, 0}}, 11), "0.5", true, false},
        {"a wall of lone tiles too deep to clear before the ship reaches it",
         Grid(11, std::vector<u32>(3, LONE)), "2", false, false},
        // The tile beside the one shot at claims a join that the shot one has not: joining under it
        // opens one half of a side alone. The game goes on with a stand-in shape and the level is won all
        // the same, so only the diagnostic tells.
        {"a figure whose joins disagree", withRunup({{OPEN_RIGHT, LONE}, {OPEN_TOP, 0}}, 10), "0.5", true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBot::Result result{};
        ASSERT_EQ(test::messageOf(
                      [&] { result = LevelBot::play(Path(writeLevel(c.rows, c.speed)), LevelBot::EXPERT); }),
                  test::NO_EXCEPTION);
        EXPECT_EQ(result.won, c.won) << result.seconds << " s";
        EXPECT_EQ(result.isShapeless(), c.shapeless) << result.output;
    }
}

// On a level of speed 0 the intro scene lifts the ship to the bottom edge of the view, where play keeps it
// while a tile is in view: the margin is measured from there, not from below the map where the load puts
// the ship.
TEST_F(LevelBotTest, PlayStartsWhereTheIntroSceneLeavesTheShip) {
    const Grid rows = withRunup({{0, LONE, 0}}, 11);
    LevelBot::Result result{};
    ASSERT_EQ(
        test::messageOf([&] { result = LevelBot::play(Path(writeLevel(rows, "0")), LevelBot::EXPERT); }),
        test::NO_EXCEPTION);
    EXPECT_TRUE(result.won);
    // The view's bottom edge lies PLAYER_OFFSET below the map's last row; the tile's bottom is row 1.
    EXPECT_DOUBLE_EQ(result.margin, rows.size() + PLAYER_OFFSET - BORDER_OFFSET - 1);
}
