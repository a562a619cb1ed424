// The level's use of the tile rules: its cells, a shot's whole clearing sequence, scoring, items, halts,
// particles and sounds after a clear or a destruction, and the shake.

#include "tests/src/Level_fixture.h"

#include "framework/tmx/base/Map.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <tuple>
#include <utility>

using namespace level_test;

// ---------------------------------------------------------------- cells and joining

TEST_F(LevelTest, CellsOutsideTheMapAreEmptyAndIgnoreWrites) {
    load({{0, 0, 0}, {0, 0, LONE}});
    // Which cells are tiles is the rules' to say; the level gives them its map's size.
    EXPECT_TRUE(probe->isTile(2, 1));
    EXPECT_FALSE(probe->isTile(3, 1));
    EXPECT_EQ(probe->getTile(2, 1), LONE);
    EXPECT_EQ(probe->getTile(3, 1), 0u);
    probe->setTile(3, 1, LONE);
    probe->setTile(0, 2, LONE);
    probe->setTile(1, 0, PAIR_TOP);
    EXPECT_EQ(probe->grid(), (Grid{{0, PAIR_TOP, 0}, {0, 0, LONE}}));
}

// The rules that look for a tile across a row read the level's count of each row's tiles, so every
// write must keep it: shots, clears, bombs, rockets, direct writes and loads, in random play.
TEST_F(LevelTest, TheCountOfEachRowsTilesFollowsEveryChangeOfItsCells) {
    QUAD_SPEED = 30;
    ROCKET_SPEED = 30;
    const u32 width = 6;
    const u32 height = 10;
    const auto expectCounted = [&](const std::string& after) {
        const Grid rows = probe->grid();
        for (s64 r = -1; r <= static_cast<s64>(height); ++r) {
            u32 tiles = 0;
            if (r >= 0 && r < static_cast<s64>(height))
                for (u32 cell : rows[r])
                    tiles += cell != 0;
            ASSERT_EQ(probe->rowTileCount(r), tiles) << "row " << r << " after " << after;
        }
    };
    const u32 shapes[] = {0, 0, 0, LONE, PAIR_TOP, PAIR_FOOT, PAIR_LEFT, PAIR_RIGHT, OPEN};
    const input::BUTTON buttons[] = {input::BUTTON_LEFT, input::BUTTON_RIGHT, input::BUTTON_B,
                                     input::BUTTON_B,    input::BUTTON_L,     input::BUTTON_X,
                                     input::BUTTON_Y,    input::BUTTON_UP};
    std::mt19937 random(22);
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        Grid rows = empty(width, height);
        for (std::vector<u32>& row : rows)
            for (u32& cell : row)
                cell = shapes[random() % std::size(shapes)];
        // A run goes on in the same level, which counts each map it loads afresh.
        startPlay(rows, "0.5", width / 2, height + 1.0);
        expectCounted("the load");
        for (ITEM_TYPE type : {ITEM_BOMB, ITEM_ROCKET, ITEM_ROCKET, ITEM_STOP})
            level->getPlayer().addItem(type);
        for (int f = 0; f < 300; ++f) {
            const input::BUTTON button = buttons[random() % std::size(buttons)];
            press(button);
            frame(1 + random() % 60);
            release(button);
            expectCounted("frame " + std::to_string(f));
            if (f % 50 == 0) {
                probe->setTile(random() % width, random() % height, shapes[random() % std::size(shapes)]);
                expectCounted("a direct write");
            }
        }
    }
}

TEST_F(LevelTest, AQuadJoinsAsATileOfTheConfiguredShotShape) {
    // Open to the right, so that the new tile closes no block.
    QUAD_TILE_ID = PAIR_LEFT - 1;
    load({{LONE}, {0}});
    ASSERT_TRUE(probe->hit(0, 0));
    // Joined to the tile above and open to the right.
    EXPECT_EQ(probe->grid(), (Grid{{PAIR_TOP}, {gid(17)}}));
}

// ---------------------------------------------------------------- block clearing and scoring

TEST_F(LevelTest, AQuadThatHitsATileRunsTheWholeClearingSequence) {
    SCORE_SIZE_FACTOR = 0.5;
    SCORE_PER_TILE = 10;
    struct Case {
        const char* name;
        Grid before;
        int c, r;
        Grid after;
        u32 score;
    };
    const Case cases[] = {
        {"a lone tile", {{0, LONE, 0}, {0, 0, 0}}, 1, 0, empty(3, 2), 2 * 2 / 2 + 20},
        {"the middle of three columns",
         {{PAIR_TOP, LONE, PAIR_TOP}, {PAIR_FOOT, 0, PAIR_FOOT}},
         1,
         0,
         empty(3, 2),
         6 * 6 / 2 + 60},
        {"a completed pair, clearing the leftmost",
         {{PAIR_TOP, 0, 0, LONE}, {PAIR_FOOT, LONE, LONE, 0}},
         3,
         0,
         {{0, 0, 0, PAIR_TOP}, {0, LONE, LONE, PAIR_FOOT}},
         2 * 2 / 2 + 20},
        {"the two tiles under a joined pair",
         {{0, PAIR_LEFT, PAIR_RIGHT, 0}, {0, 0, 0, 0}},
         1,
         0,
         {{0, gid(3), PAIR_RIGHT, 0}, {0, PAIR_FOOT, 0, 0}},
         0},
        // The shot is lost and changes no cell: there is no cell under the run.
        {"a column whose run reaches the last row",
         {{LONE}, {PAIR_TOP}, {PAIR_FOOT}},
         0,
         0,
         {{LONE}, {PAIR_TOP}, {PAIR_FOOT}},
         0},
        {"a tile of the last row from below", {{LONE}}, 0, 0, {{LONE}}, 0},
    };
    for (const Case& c : cases) {
        fresh();
        load(c.before);
        EXPECT_TRUE(probe->hit(c.c, c.r)) << c.name;
        EXPECT_EQ(probe->grid(), c.after) << c.name;
        EXPECT_EQ(level->getScore(), c.score) << c.name;
    }
    probe->setScore(0);
    EXPECT_FALSE(probe->hit(0, 1));
    EXPECT_EQ(probe->grid(), (Grid{{LONE}}));
    EXPECT_EQ(level->getScore(), 0u);
}

TEST_F(LevelTest, ABlockScoresByItsSizeTimesTheFactorAndSaturates) {
    struct Case {
        geo::Rect<int, int> block;
        u32 bars;
        double size_factor;
        u32 per_tile;
        u32 points;
    };
    const u32 max = std::numeric_limits<u32>::max();
    const Case cases[] = {
        {{0, 0, 0, 0}, 3, 0.5, 10, 0},
        {{3, 1, 2, 2}, 1, 0.5, 10, 96},
        {{0, 0, 1, 2}, 0, 1.0, 10, 24},
        // 3 x (81 x 0.25 + 63) = 249.75, cut to a whole number.
        {{0, 0, 3, 3}, 2, 0.25, 7, 249},
        {{0, 0, 1000, 1000}, 6, 1e6, 10, max},
        {{0, 0, 2, 2}, 0, -10, 10, 0},
    };
    for (const Case& c : cases) {
        SCORE_SIZE_FACTOR = c.size_factor;
        SCORE_PER_TILE = c.per_tile;
        Multiplier& multiplier = level->getMultiplier();
        multiplier.setFilling(0);
        if (c.bars > 0)
            multiplier.setFilling(c.bars * double(MULTIPLIER_MAX_FILLING));
        ASSERT_EQ(multiplier.getFactor(), c.bars + 1);
        EXPECT_EQ(probe->scoreEffect(c.block), c.points) << c.block.width << "x" << c.block.height;
    }
}

TEST_F(LevelTest, TheRunsScoreSaturatesAtItsMaximum) {
    load({{LONE}, {0}});
    probe->setScore(std::numeric_limits<u32>::max() - 5);
    ASSERT_TRUE(probe->hit(0, 0));
    EXPECT_EQ(level->getScore(), std::numeric_limits<u32>::max());
}

TEST_F(LevelTest, ABlockDropsAtMostOneItemOfTheFirstTypeItsSizeEarnsAndTheLimitsAllow) {
    const u32 required[] = {20, 4, 8, 12};
    const u32 limits[] = {9, 9, 9, 9};
    std::copy(std::begin(required), std::end(required), ITEM_REQUIRED_DESTRUCTION);
    std::copy(std::begin(limits), std::end(limits), ITEM_COUNT_LIMIT);
    struct Case {
        u32 width, height;
        u32 held_stops, held_rockets;
        int dropped;
    };
    const int none = -1;
    const Case cases[] = {
        {3, 1, 0, 0, none},           {2, 2, 0, 0, ITEM_STOP},   {19, 1, 0, 0, ITEM_STOP},
        {4, 5, 0, 0, ITEM_BOMB},      {5, 2, 9, 0, ITEM_ROCKET}, {2, 3, 9, 0, none},
        {6, 2, 9, 9, ITEM_RAPIDFIRE}, {4, 2, 9, 9, none},
    };
    for (const Case& c : cases) {
        fresh();
        load(empty(20, 20));
        for (u32 i = 0; i < c.held_stops; ++i)
            level->getPlayer().addItem(ITEM_STOP);
        for (u32 i = 0; i < c.held_rockets; ++i)
            level->getPlayer().addItem(ITEM_ROCKET);
        probe->specialEffect(geo::Rect<int, int>(2, 3, c.width, c.height), 0);
        if (c.dropped == none) {
            EXPECT_TRUE(probe->items().empty()) << c.width << "x" << c.height;
            continue;
        }
        ASSERT_EQ(probe->items().size(), 1u) << c.width << "x" << c.height;
        const Item& item = *probe->items().front();
        EXPECT_EQ(item.getType(), c.dropped) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(item.getX(), 2 + c.width / 2);
        EXPECT_DOUBLE_EQ(item.getY(), 3 + c.height / 2);
    }

    // Items still falling do not count toward the limit.
    ITEM_COUNT_LIMIT[ITEM_STOP] = 1;
    fresh();
    load(empty(4, 4));
    probe->specialEffect(geo::Rect<int, int>(0, 0, 2, 2), 0);
    probe->specialEffect(geo::Rect<int, int>(0, 0, 2, 2), 0);
    EXPECT_EQ(probe->items().size(), 2u);
}

TEST_F(LevelTest, ABlockHaltsTheAdvanceByItsSizeReplacingAnEarlierHalt) {
    DESTHALT_PER_TILE = 60.5;
    DESTHALT_MAX = 800;
    load(empty(30, 30));
    const u32 clock = level->getTicks();
    struct Case {
        u32 width, height;
        u32 halt;
    };
    const Case cases[] = {{0, 0, 0}, {2, 2, 242}, {3, 3, 544}, {20, 1, 800}, {1, 1, 60}};
    probe->setDesthaltUntil(clock + 5000);
    for (const Case& c : cases) {
        const u32 before = probe->desthaltUntil();
        probe->specialEffect(geo::Rect<int, int>(0, 0, c.width, c.height), 0);
        EXPECT_EQ(probe->desthaltUntil(), c.width == 0 ? before : clock + c.halt)
            << c.width << "x" << c.height;
    }
}

TEST_F(LevelTest, LargeBlocksFillTheMultiplierByTheirPointsOverTheFactor) {
    MULTIPLIER_MIN_DESTRUCTION = 4;
    load(empty(10, 10));
    Multiplier& multiplier = level->getMultiplier();
    multiplier.setFilling(MULTIPLIER_MAX_FILLING);
    ASSERT_EQ(multiplier.getFactor(), 2u);
    const double start = multiplier.getFilling();
    struct Case {
        u32 width, height, points;
        double added;
    };
    // A 2 x 2 block at factor 2 scores 96 points and adds 48.
    const Case cases[] = {{3, 1, 100, 0}, {2, 2, 96, 48}, {3, 2, 101, 50}, {2, 4, 7, 3}};
    double expected = start;
    for (const Case& c : cases) {
        probe->specialEffect(geo::Rect<int, int>(0, 0, c.width, c.height), c.points);
        expected += c.added;
        EXPECT_DOUBLE_EQ(multiplier.getFilling(), expected) << c.width << "x" << c.height;
    }
}

TEST_F(LevelTest, ABlockExplodesEveryCellAndSetsItsOwnShakeTime) {
    ERUPTION_TIME_PER_TILE = 35;
    ERUPTION_TIME_MAX = 500;
    PARTICLES_PER_TILE = 3;
    load(empty(30, 30));
    const u32 clock = level->getTicks();
    const particle::ParticleManager& particles = level->getParticleManager();

    probe->setEruptionUntil(clock + 400);
    probe->graphicEffect(geo::Rect<int, int>(0, 0, 0, 0));
    EXPECT_EQ(particles.getParticleCount(), 0u);
    EXPECT_EQ(probe->eruptionUntil(), clock + 400);

    // Shorter than the shake that runs: the block's own time wins all the same.
    probe->graphicEffect(geo::Rect<int, int>(4, 5, 2, 1));
    EXPECT_EQ(probe->eruptionUntil(), clock + 70);
    ASSERT_EQ(particles.getParticleCount(), 6u);
    for (u32 i = 0; i < 6; ++i) {
        const particle::Particle& particle = particles.getParticleConst(i);
        // Column by column, each cell's particles inside it.
        EXPECT_EQ(int(particle.getX()) / int(TILE), 4 + int(i / 3)) << i;
        EXPECT_EQ(int(particle.getY()) / int(TILE), 5) << i;
    }
    probe->graphicEffect(geo::Rect<int, int>(0, 0, 5, 5));
    EXPECT_EQ(probe->eruptionUntil(), clock + 500);
}

namespace {

// What a particle is made with: its place, its velocity and its lifetime.
typedef std::tuple<double, double, double, double, u32> Speck;

// Takes every particle out of the manager, oldest first: read by index, a list of particles would take
// time quadratic in their number.
std::vector<Speck> takeSpecks(particle::ParticleManager& particles) {
    std::vector<Speck> specks;
    while (particles.getParticleCount() > 0) {
        const particle::Particle& p = particles.getParticleConst(0);
        specks.emplace_back(p.getX(), p.getY(), p.getVector().x, p.getVector().y, p.getDuration());
        particles.removeParticle(0u);
    }
    return specks;
}

// The particles of each cell, by column and row.
std::map<std::pair<int, int>, u32> countByCell(const std::vector<Speck>& specks) {
    std::map<std::pair<int, int>, u32> cells;
    for (const Speck& speck : specks)
        ++cells[{int(std::get<0>(speck)) / int(TILE), int(std::get<1>(speck)) / int(TILE)}];
    return cells;
}

} // namespace

// The largest block or figure a shipped level can hold (its largest map, 12 x 70, whole) at the shipped
// particles per tile: every cell gets its particles in the order and from the draws it always had, cell
// by cell, so that the shipped levels look as they did.
TEST_F(LevelTest, ExplosionsShortOfTheParticleBoundExplodeCellByCellAsEver) {
    load({{0, PAIR_TOP, 0}, {PAIR_LEFT, OPEN, PAIR_RIGHT}, {0, PAIR_FOOT, 0}});
    ASSERT_EQ(PARTICLES_PER_TILE, 10u) << "the shipped configuration";
    ASSERT_LE(12 * 70 * PARTICLES_PER_TILE, LevelProbe::explosionParticlesMax());
    std::vector<geo::Point<int>> block;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 70; ++r)
            block.push_back(geo::Point<int>(c, r));
    // The cross's arms explode before its middle.
    const std::vector<geo::Point<int>> cross = {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {1, 1}};
    struct Case {
        const char* name;
        std::function<void()> explode;
        const std::vector<geo::Point<int>>& cells;
    };
    const Case cases[] = {
        {"a block", [&] { probe->graphicEffect(geo::Rect<int, int>(0, 0, 12, 70)); }, block},
        {"a figure", [&] { probe->recursiveDestroyTiles(1, 1); }, cross},
    };
    particle::ParticleManager& particles = level->getParticleManager();
    for (const Case& c : cases) {
        std::srand(14);
        c.explode();
        const std::vector<Speck> made = takeSpecks(particles);
        std::srand(14);
        for (const geo::Point<int>& cell : c.cells)
            probe->explodeTile(cell.x, cell.y, PARTICLES_PER_TILE);
        EXPECT_EQ(made.size(), c.cells.size() * PARTICLES_PER_TILE) << c.name;
        EXPECT_TRUE(made == takeSpecks(particles)) << c.name;
    }
}

// Beyond the bound, as many particles as it allows, shared out evenly: every cell and every column of a
// block gets the whole share of the even split, or one less.
TEST_F(LevelTest, AClearMakesNoMoreParticlesThanTheBoundSpreadEvenlyOverTheBlock) {
    load(empty(2, 2));
    const u32 max = LevelProbe::explosionParticlesMax();
    struct Case {
        u32 width, height;
        u32 per_tile;
        u32 made;
    };
    const Case cases[] = {
        {100, max / 100, 1, max}, {100, max / 100 + 1, 1, max},
        {3, 1, max, max},         {1, 1, std::numeric_limits<u32>::max(), max},
        {600, 600, 10, max},
    };
    for (const Case& c : cases) {
        PARTICLES_PER_TILE = c.per_tile;
        fresh();
        load(empty(2, 2));
        probe->graphicEffect(geo::Rect<int, int>(0, 0, c.width, c.height));
        const std::vector<Speck> specks = takeSpecks(level->getParticleManager());
        EXPECT_EQ(specks.size(), c.made) << c.width << "x" << c.height;
        const u64 cells = u64(c.width) * c.height;
        const std::map<std::pair<int, int>, u32> byCell = countByCell(specks);
        std::vector<u32> byColumn(c.width);
        for (const auto& [cell, count] : byCell) {
            EXPECT_GE(count, c.made / cells);
            EXPECT_LE(count, (c.made + cells - 1) / cells);
            byColumn[cell.first] += count;
        }
        if (c.made >= cells) {
            EXPECT_EQ(byCell.size(), cells) << "every cell";
        }
        for (u32 count : byColumn) {
            EXPECT_GE(count, c.made / c.width) << c.width << "x" << c.height;
            EXPECT_LE(count, (c.made + c.width - 1) / c.width) << c.width << "x" << c.height;
        }
    }
}

TEST_F(LevelTest, AFigureAndABombMakeNoMoreParticlesThanTheBound) {
    const u32 max = LevelProbe::explosionParticlesMax();
    PARTICLES_PER_TILE = 1;
    const u32 width = 120;
    const u32 height = max / width + 5;
    load(Grid(height, std::vector<u32>(width, OPEN)));
    EXPECT_EQ(probe->recursiveDestroyTiles(0, 0), width * height);
    EXPECT_EQ(level->getParticleManager().getParticleCount(), max);

    // Three figures of a tile each, in one bomb's reach: one share for the bomb, not one for each.
    PARTICLES_PER_TILE = max / 2;
    fresh();
    Grid rows = empty(3, 20);
    rows[10] = {LONE, LONE, LONE};
    startPlay(rows, "0", 1, 15);
    level->getPlayer().addItem(ITEM_BOMB);
    press(input::BUTTON_L);
    frame(16);
    EXPECT_EQ(probe->grid(), empty(3, 20));
    const std::vector<Speck> specks = takeSpecks(level->getParticleManager());
    EXPECT_EQ(specks.size(), max);
    for (const auto& [cell, count] : countByCell(specks))
        EXPECT_NEAR(count, max / 3.0, 1) << cell.first;
}

// The bounds must stay above every shipped level, or their explosions would thin out: the particles of the
// whole map exploded, and the player's explosions on a failure row full of tiles (the shipped maps are all
// 12 wide). The whole map and the player's burst, alive at once, leave half the particle pool free.
TEST_F(LevelTest, EveryShippedMapStaysWithinTheExplosionBounds) {
    u32 maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator("dat/level")) {
        if (entry.path().extension() != ".tmx")
            continue;
        const tmx::base::Map map{Path(entry.path().string())};
        EXPECT_LE(u64(map.getWidth()) * map.getHeight() * PARTICLES_PER_TILE,
                  LevelProbe::explosionParticlesMax())
            << entry.path();
        EXPECT_LE(map.getWidth(), audio::SoundPlayer::PLAY_POOL_MAX) << entry.path();
        EXPECT_LE(u64(map.getWidth()) * map.getHeight() * PARTICLES_PER_TILE +
                      LEVEL_SCENE_FAILURE_PLAYER_PARTICLES,
                  particle::ParticleManager::PARTICLES_MAX / 2)
            << entry.path();
        ++maps;
    }
    EXPECT_GT(maps, 0u);
}

TEST_F(LevelTest, TheExplosionSoundGrowsWithTheCount) {
    SFX_BLOCK_EXPLOSION_MINIMUM[0] = 4;
    SFX_BLOCK_EXPLOSION_MINIMUM[1] = 9;
    const SoundSpy spy(dir);
    struct Case {
        unsigned count;
        const char* sound;
    };
    const Case cases[] = {{0, nullptr},
                          {1, "block_explosion_0"},
                          {3, "block_explosion_0"},
                          {4, "block_explosion_1"},
                          {8, "block_explosion_1"},
                          {9, "block_explosion_2"},
                          {1000, "block_explosion_2"}};
    for (const Case& c : cases) {
        audio::SoundPlayer::halt();
        probe->audioEffect(c.count);
        EXPECT_EQ(spy.played(), c.sound == nullptr ? std::vector<std::string>() : times(1, c.sound))
            << c.count;
    }
}

// ---------------------------------------------------------------- figures and the shake

TEST_F(LevelTest, DestroyedTilesExplodeAfterTheirNeighboursLeftRightTopBottom) {
    PARTICLES_PER_TILE = 1;
    ERUPTION_TIME_PER_TILE = 10;
    ERUPTION_TIME_MAX = 1000;
    // A cross around (1, 1): every arm is joined to the middle only.
    load({{0, PAIR_TOP, 0}, {PAIR_LEFT, OPEN, PAIR_RIGHT}, {0, PAIR_FOOT, 0}});
    ASSERT_EQ(probe->recursiveDestroyTiles(1, 1), 5u);
    const particle::ParticleManager& particles = level->getParticleManager();
    struct Cell {
        int x, y;
    };
    const Cell order[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {1, 1}};
    ASSERT_EQ(particles.getParticleCount(), 5u);
    for (u32 i = 0; i < 5; ++i) {
        EXPECT_EQ(int(particles.getParticleConst(i).getX()) / int(TILE), order[i].x) << i;
        EXPECT_EQ(int(particles.getParticleConst(i).getY()) / int(TILE), order[i].y) << i;
    }
    EXPECT_EQ(probe->eruptionUntil(), level->getTicks() + 50);
}

TEST_F(LevelTest, EruptExtendsTheShakeUpToItsMaximumFromNow) {
    ERUPTION_TIME_MAX = 500;
    load(empty(2, 2));
    const u32 clock = level->getTicks();
    struct Case {
        u32 until;
        unsigned ms;
        u32 after;
    };
    const Case cases[] = {
        {0, 100, clock + 100},           {clock - 1, 100, clock + 100},   {clock, 100, clock + 100},
        {clock + 200, 100, clock + 300}, {clock + 450, 100, clock + 500}, {clock + 100, 5000, clock + 500},
    };
    for (const Case& c : cases) {
        probe->setEruptionUntil(c.until);
        probe->erupt(c.ms);
        EXPECT_EQ(probe->eruptionUntil(), c.after) << c.until - clock << " + " << c.ms;
    }
}

TEST_F(LevelTest, TheShakeWeakensTowardItsEndAndKeepsItsLastOffset) {
    ERUPTION_TIME_MAX = 500;
    ERUPTION_OFFSET_MAX = 0.2;
    load(empty(2, 2));
    const Camera& camera = level->getCamera();
    const auto strength = [&] { return std::hypot(camera.getOffset().x, camera.getOffset().y); };

    probe->setEruptionUntil(level->getTicks() + 266);
    frame(16);
    EXPECT_NEAR(strength(), 250.0 / 500 * 0.2, 1e-12);
    const geo::Vector<double> first = camera.getOffset();
    frame(0);
    EXPECT_NEAR(strength(), 250.0 / 500 * 0.2, 1e-12);
    EXPECT_TRUE(camera.getOffset().x != first.x || camera.getOffset().y != first.y) << "a new direction";

    frame(250);
    EXPECT_NEAR(strength(), 0, 1e-12);
    probe->setEruptionUntil(level->getTicks() + 100);
    frame(50);
    const geo::Vector<double> last = camera.getOffset();
    EXPECT_NEAR(strength(), 50.0 / 500 * 0.2, 1e-12);
    frame(51);
    EXPECT_EQ(camera.getOffset().x, last.x);
    EXPECT_EQ(camera.getOffset().y, last.y);
}
