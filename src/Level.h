#ifndef SRC_LEVEL_H
#define SRC_LEVEL_H

#include "framework/etc/Path.h"
#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/gfx/Bmp.h"
#include "framework/particle/ParticleManager.h"
#include "framework/tmx/render/Map.h"
#include "src/Camera.h"
#include "src/Multiplier.h"
#include "src/Player.h"
#include "src/TileRules.h"
#include "src/config.h"

#include <list>
#include <vector>

namespace tmx::base {
class TileLayer;
}

class Quad;
class Rocket;
class Item;

// One playable level: the loaded map and its own clock. It owns the camera, the player, the multiplier,
// the background, the particles and every quad, rocket and item in flight, and it keeps the score of the
// whole run: `load` replaces the map but not the score, the player's items or the multiplier. Positions
// are in tiles of the map, row 0 at the top; the level clock is never reset, so effect times stay
// comparable with it for the whole run.
class Level : public tmx::render::Map, public Timer {
public:
    Level();
    ~Level();

    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void load(const Path& path, LEVEL_DIFFICULTY difficulty, unsigned number);
    // Deletes every rocket, quad and item.
    void clear();

    u32 getScore() const;
    double getSpeed() const;
    LEVEL_STATE getState() const;
    void setState(LEVEL_STATE state);
    LEVEL_DIFFICULTY getDifficulty() const;
    u32 getNumber() const;
    Player& getPlayer();
    const Player& getPlayer() const;
    Camera& getCamera();
    const Camera& getCamera() const;
    Multiplier& getMultiplier();
    const Multiplier& getMultiplier() const;
    particle::ParticleManager& getParticleManager();
    const particle::ParticleManager& getParticleManager() const;

    // The level clock, the player's and the multiplier's, in that order.
    void run();
    void pause();

    // One frame: the player, the win test, the camera and the multiplier while playing; quads, shake,
    // particles, rockets and items in every state.
    void update();
    void draw();

    // Whether a cell inside the map holds a tile, as TileRules reads the level.
    bool isTile(int x, int y) const;

    // The most particles that one clear, one rocket's figure or one bomb makes; beyond it they are spread
    // thinner over the cells, so that the frame that makes them stays short and small. A block, a figure
    // and a bomb's reach all lie within the map, and every shipped map exploded whole at the shipped
    // particles per tile stays within it (a test checks each). The configuration holds the player's
    // explosion to it too.
    static constexpr u32 EXPLOSION_PARTICLES_MAX = 10000;

    // What one frame may draw of the map, whose load is refused beyond it: the blits of its tiles, on the
    // screen or clipped off it; the tiles that reach the screen; and their pixels on it. A shipped level
    // draws at most 192 tiles, all on the screen, and 196,608 pixels, half a screen, a frame.
    static constexpr u32 FRAME_TILES_MAX = 32768;
    static constexpr u32 FRAME_SHOWN_TILES_MAX = 4096;
    static constexpr u64 FRAME_PIXELS_MAX = u64(4) * SCREEN_WIDTH * SCREEN_HEIGHT;

private:
    friend class LevelProbe;
    // The rules read and write the cells through getTile and setTile.
    friend class TileRules<Level>;
    friend class TileRules<const Level>;

    // Cells hold a shape id plus one, 0 being empty; outside the map a cell reads as 0 and ignores writes.
    // Every write goes through setTile, which keeps the count of tiles in each row.
    u32 getTile(unsigned x, unsigned y) const;
    void setTile(unsigned x, unsigned y, unsigned value);
    // The tiles in row `y`; 0 outside the map. The rules that look for a tile across a row ask this.
    u32 getRowTileCount(s64 y) const;
    // The rules over these cells, with the map's size.
    TileRules<Level> tiles();
    TileRules<const Level> tiles() const;
    // Refuses a map whose worst frame would draw more than the FRAME_ bounds allow, from the row of each
    // column's topmost tile and the most lines of cells a frame walks.
    void refuseCostlyFrames(const Path& path, const std::vector<u32>& tops, u64 lines) const;
    // A new tile at (x, y) under the tile a quad has hit, joined to its neighbours.
    void AppendTile(unsigned x, unsigned y);

    // Clears the closed rectangle whose bottom row is `sty`, found in the run around `stx`; the empty
    // rectangle when there is none.
    geo::Rect<int, int> RemoveTileBlock(unsigned stx, unsigned sty);
    u32 ScoreEffect(const geo::Rect<int, int>& block);
    void SpecialEffect(const geo::Rect<int, int>& block, unsigned points);
    void GraphicEffect(const geo::Rect<int, int>& block, unsigned points);
    void AudioEffect(unsigned count);
    void AudioEffect(const geo::Rect<int, int>& block);
    // `count` particles over the cell.
    void explodeTile(unsigned x, unsigned y, u32 count);
    // Explodes the cells in their order, sharing out the particles that one clear or destruction may make.
    void explodeCells(const std::vector<geo::Point<int>>& cells);

    void HandlePlayer();
    void HandlePlayerMovement();
    void HandlePlayerAction();

    void HandleQuads();
    bool HandleQuadMovement(Quad* quad);
    bool HandleQuadMapInteraction(Quad* quad);
    void HandleRockets();
    void HandleItems();
    // Destroys the figure that holds cell (x, y) and explodes it; the number of tiles destroyed.
    u32 recursiveDestroyTiles(unsigned x, unsigned y);
    // The same walk, adding the destroyed cells in the order they explode to `destroyed` instead.
    u32 destroyFigure(unsigned x, unsigned y, std::vector<geo::Point<int>>& destroyed);
    void erupt(unsigned ms);
    void HandleEruption();
    void HandleMap();
    void HandleCamera();
    void HandleParticles();
    void HandleMultiplier();

    void DrawBackground();
    void DrawMap();
    void DrawQuads();
    void DrawPlayer();
    void DrawCursor();
    void DrawRockets();
    void DrawItems();
    void DrawParticles();

    Camera camera;
    Player player;
    Multiplier multiplier;
    gfx::Bmp background;
    particle::ParticleManager particlemanager;
    std::list<Rocket*> rocketlist;
    std::list<Quad*> quadlist;
    std::list<Item*> itemlist;
    double speed;
    u32 score;
    u32 eruption_until;
    u32 desthalt_until;
    u32 stop_until;
    u32 rapidfire_until;
    geo::Point<int> handlemap_lastcheck;
    LEVEL_STATE state;
    LEVEL_DIFFICULTY difficulty;
    u32 number;
    double map_tile_range_y;
    // The map's one tile layer, checked by `load`; null until a load has passed its checks.
    tmx::base::TileLayer* tilelayer;
    // The tiles in each row of `tilelayer`; empty while it is null.
    std::vector<u32> rowtiles;
};

#endif
