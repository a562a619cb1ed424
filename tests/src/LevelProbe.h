/*
 * Wraps a Level by reference and forwards to its private tile, effect, explosion and quad-handling
 * steps. It also hands out the level's lists, timers, score and last-checked cell as references,
 * so a test can set state before a step and read it after.
 */
#ifndef TESTS_SRC_LEVELPROBE_H
#define TESTS_SRC_LEVELPROBE_H

#include "src/Level.h"

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/gfx/Bmp.h"
#include "src/Item.h"
#include "src/Quad.h"
#include "src/Rocket.h"

#include <list>
#include <vector>

// Tile values indexed [y][x], row by row, as grid() builds them.
typedef std::vector<std::vector<u32>> Grid;

// The level's private steps and fields, for the rules that no public call reaches on its own.
class LevelProbe {
public:
    explicit LevelProbe(Level& level) : level(level) {}

    Grid grid() const {
        // Sized height x width up front, so rows[y][x] holds getTile(x, y) for every cell of the
        // map.
        Grid rows(level.getHeight(), std::vector<u32>(level.getWidth()));
        for (u32 y = 0; y < level.getHeight(); ++y)
            for (u32 x = 0; x < level.getWidth(); ++x)
                rows[y][x] = level.getTile(x, y);
        return rows;
    }
    u32 getTile(unsigned x, unsigned y) const { return level.getTile(x, y); }
    void setTile(unsigned x, unsigned y, unsigned value) { level.setTile(x, y, value); }
    bool isTile(int x, int y) const { return level.isTile(x, y); }

    void appendTile(unsigned x, unsigned y) { level.AppendTile(x, y); }
    geo::Rect<int, int> removeTileBlock(unsigned x, unsigned y) { return level.RemoveTileBlock(x, y); }
    u32 recursiveDestroyTiles(unsigned x, unsigned y) { return level.recursiveDestroyTiles(x, y); }
    u32 scoreEffect(const geo::Rect<int, int>& block) { return level.ScoreEffect(block); }
    void specialEffect(const geo::Rect<int, int>& block, unsigned points) {
        level.SpecialEffect(block, points);
    }
    // Always passes 0 as the effect's second argument.
    void graphicEffect(const geo::Rect<int, int>& block) { level.GraphicEffect(block, 0); }
    void audioEffect(unsigned count) { level.AudioEffect(count); }
    void explodeTile(unsigned x, unsigned y, u32 count) { level.explodeTile(x, y, count); }
    static u32 explosionParticlesMax() { return Level::EXPLOSION_PARTICLES_MAX; }
    void erupt(unsigned ms) { level.erupt(ms); }
    // A quad at (x, y), as the quad handling meets it.
    bool hitFrom(double x, double y) {
        Quad quad(geo::Point<double>(x, y));
        return level.HandleQuadMapInteraction(&quad);
    }
    // A quad in column `c` that tests row `r`.
    bool hit(int c, int r) { return hitFrom(c, r + 1.0); }

    // The lists come back by reference: a test that adds or removes an entry changes what the
    // level itself iterates over.
    std::list<Quad*>& quads() { return level.quadlist; }
    std::list<Rocket*>& rockets() { return level.rocketlist; }
    std::list<Item*>& items() { return level.itemlist; }
    // The score and the until-timers are writable through these references, so a test can, for
    // example, set one to a time just past the clock.
    u32& score() { return level.score; }
    u32& eruptionUntil() { return level.eruption_until; }
    u32& desthaltUntil() { return level.desthalt_until; }
    u32& stopUntil() { return level.stop_until; }
    u32& rapidfireUntil() { return level.rapidfire_until; }
    geo::Point<int>& lastCheck() { return level.handlemap_lastcheck; }
    // The intro tests expect the ship to end at the camera's y plus this range.
    double range() const { return level.map_tile_range_y; }
    gfx::Bmp& background() { return level.background; }

private:
    // A reference, so the probe must not outlive the level it was built on.
    Level& level;
};

#endif
