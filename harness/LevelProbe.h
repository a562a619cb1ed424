#ifndef HARNESS_LEVELPROBE_H
#define HARNESS_LEVELPROBE_H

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

// The level's private steps, read-only views of its fields, and setters for the few fields a test or a
// benchmark has to put in a state that no public call reaches on its own. Header only: it serves the
// binaries that link the game.
class LevelProbe {
public:
    explicit LevelProbe(Level& level) : level(level) {}

    // Rows of cells, top first.
    std::vector<std::vector<u32>> grid() const {
        std::vector<std::vector<u32>> rows(level.getHeight(), std::vector<u32>(level.getWidth()));
        for (u32 y = 0; y < level.getHeight(); ++y)
            for (u32 x = 0; x < level.getWidth(); ++x)
                rows[y][x] = level.getTile(x, y);
        return rows;
    }
    u32 getTile(unsigned x, unsigned y) const { return level.getTile(x, y); }
    bool isTile(int x, int y) const { return level.isTile(x, y); }
    void setTile(unsigned x, unsigned y, unsigned value) { level.setTile(x, y, value); }
    u32 rowTileCount(s64 y) const { return level.getRowTileCount(y); }

    u32 recursiveDestroyTiles(unsigned x, unsigned y) { return level.recursiveDestroyTiles(x, y); }
    u32 scoreEffect(const geo::Rect<int, int>& block) { return level.ScoreEffect(block); }
    void specialEffect(const geo::Rect<int, int>& block, unsigned points) {
        level.SpecialEffect(block, points);
    }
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

    const std::list<Quad*>& quads() const { return level.quadlist; }
    const std::list<Rocket*>& rockets() const { return level.rocketlist; }
    const std::list<Item*>& items() const { return level.itemlist; }
    u32 eruptionUntil() const { return level.eruption_until; }
    u32 desthaltUntil() const { return level.desthalt_until; }
    u32 stopUntil() const { return level.stop_until; }
    u32 rapidfireUntil() const { return level.rapidfire_until; }
    geo::Point<int> lastCheck() const { return level.handlemap_lastcheck; }
    double range() const { return level.map_tile_range_y; }
    const gfx::Bmp& background() const { return level.background; }

    // Puts an object in flight; the level owns it from then on.
    void addQuad(Quad* quad) { level.quadlist.push_back(quad); }
    void addRocket(Rocket* rocket) { level.rocketlist.push_back(rocket); }
    void addItem(Item* item) { level.itemlist.push_back(item); }
    void setScore(u32 score) { level.score = score; }
    void setEruptionUntil(u32 ms) { level.eruption_until = ms; }
    void setDesthaltUntil(u32 ms) { level.desthalt_until = ms; }
    void setStopUntil(u32 ms) { level.stop_until = ms; }
    void setRapidfireUntil(u32 ms) { level.rapidfire_until = ms; }
    void setLastCheck(const geo::Point<int>& cell) { level.handlemap_lastcheck = cell; }

private:
    Level& level;
};

#endif
