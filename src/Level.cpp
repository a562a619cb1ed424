#include "src/Level.h"

#include "framework/audio/SoundPlayer.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/geo/Vector.h"
#include "framework/geo/coordinate_cast.h"
#include "framework/geo/geo.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/BmpClipping.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/ColorSet.h"
#include "framework/input/Input.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/particle/ParticleProfile.h"
#include "framework/tmx/base/Layer.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/base/Tileset.h"
#include "framework/util/Random.h"
#include "framework/util/etc.h"
#include "framework/util/std.h"
#include "framework/util/string.h"
#include "src/Item.h"
#include "src/MorphTile.h"
#include "src/Quad.h"
#include "src/Rocket.h"
#include "src/media.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// Map pixels meet the screen in int: a tile larger than SDL draws, or a map past 2^30 pixels either way,
// would overflow the view's arithmetic.
const u32 TILE_SIZE_MAX = 65535;
const u64 MAP_PIXELS_MAX = u64(1) << 30;

// Square clippings of the sheet's top row.
struct ProfileFrame {
    int x;
    int size;
    double duration;
};

// The tile explosion: ever smaller specks from the top row of the particle sheet.
const ProfileFrame EXPLOSION_FRAMES[] = {
    {0, 6, 0.5}, {6, 4, 0.5}, {10, 3, 1}, {13, 3, 1}, {16, 2, 1}, {19, 1, 1},
};

// The particles of cell `index` of the `count` that explode together: PARTICLES_PER_TILE each, unless that
// would pass `max` in all, which is then spread over the cells as evenly as whole particles allow.
u32 particleShare(u64 index, u64 count, u32 max) {
    // `count` counts cells held in memory, so neither product below can overflow.
    const u64 total =
        PARTICLES_PER_TILE == 0 || count <= max / PARTICLES_PER_TILE ? count * PARTICLES_PER_TILE : max;
    return static_cast<u32>((index + 1) * total / count - index * total / count);
}

int whole(double value) {
    return geo::coordinate_cast<int>(value);
}

u32 saturatedSum(u32 a, u32 b) {
    return b > std::numeric_limits<u32>::max() - a ? std::numeric_limits<u32>::max() : a + b;
}

bool isPressed(input::BUTTON button) {
    return input::Input::isButtonPressed(button);
}

bool isHeld(input::BUTTON button) {
    return input::Input::isButtonHold(button);
}

// One tile of a frame's distance at most, so that no row is passed untested.
double stepOf(double distance) {
    return util::abs_min(static_cast<double>(util::sgn(distance)), distance);
}

// The map pixel at the top-left corner of the view. A view shaken farther off than the largest map shows
// nothing of it; held there, the sums that place the map, the background and the objects stay in int.
geo::Point<int> scrollOf(const tmx::base::Map& map, const Camera& camera) {
    const auto held = [](double pixels) {
        const double limit = static_cast<double>(MAP_PIXELS_MAX);
        return whole(std::clamp(pixels, -limit, limit));
    };
    return geo::Point<int>(held(map.getTileWidth() * camera.getX()),
                           held(map.getTileHeight() * camera.getY()));
}

// Where an object at (0, 0) is drawn: the middle of the top-left cell of the map, scrolled by the view.
// In double, as every sum that places an object, so that none can overflow; each is held to int once.
geo::Point<double> objectOffset(const tmx::base::Map& map, const Camera& camera) {
    const int mapW = whole(static_cast<double>(map.getWidth()) * map.getTileWidth());
    const geo::Point<int> scroll = scrollOf(map, camera);
    return geo::Point<double>(static_cast<double>(map.getTileWidth() / 2) + MAP_MIDDLE_X - mapW / 2 -
                                  scroll.x,
                              static_cast<double>(MAP_START_Y) - scroll.y);
}

template <typename T, typename AnimationOf>
void drawObjects(const std::list<T*>& objects, const tmx::base::Map& map, const Camera& camera,
                 AnimationOf animationOf) {
    const geo::Point<double> offset = objectOffset(map, camera);
    const double tw = map.getTileWidth();
    const double th = map.getTileHeight();
    for (const T* object : objects)
        animationOf(*object).drawByCenter(geo::Point<int>(whole(std::trunc(tw * object->getX()) + offset.x),
                                                          whole(std::trunc(th * object->getY()) + offset.y)),
                                          nullptr);
}

// SDL copies a surface without a colour key with non-temporal stores, which leave the screen out of the
// cache for the keyed tile blits that follow and make those several times slower. Keyed on a colour that
// none of its pixels has and run-length encoded, the background is drawn by plain copies of its rows, pixel
// for pixel as without a key. One that holds every colour tried stays unkeyed, with the last one tried.
void keyOnAnUnusedColour(gfx::Bmp& background) {
    // Five bits a channel, red first.
    const u32 candidates = 1u << 15;
    const auto candidate = [](u32 c) {
        return gfx::Color(u8(c >> 10 << 3), u8((c >> 5 & 31) << 3), u8((c & 31) << 3), 255);
    };
    // The first few tried by a compare pass each, which costs far less than the set of all colours: most
    // backgrounds lack one of them.
    const u32 compared = 3;
    std::optional<gfx::ColorSet> set;
    const auto used = [&](u32 c) {
        if (c < compared)
            return gfx::ColorSet::holdsColor(background, candidate(c));
        if (!set)
            set.emplace(background);
        return set->contains(candidate(c));
    };
    u32 c = 0;
    while (c + 1 < candidates && used(c))
        ++c;
    background.setTransparentColor(candidate(c));
    // The loop tried every colour before the last without trying the last.
    if (c + 1 == candidates && used(c))
        return;
    background.setTransparencyActive(true);
    background.setRleAccelerationActive(true);
}

particle::ParticleProfile* newExplosionProfile() {
    particle::ParticleProfile* profile = new particle::ParticleProfile();
    for (const ProfileFrame& frame : EXPLOSION_FRAMES)
        profile->addFrame(
            particle::ParticleFrame(gfx::BmpClipping(&media::gfx::particle,
                                                     geo::Rect<int, int>(frame.x, 0, frame.size, frame.size)),
                                    frame.duration),
            -1);
    return profile;
}

} // namespace

Level::Level()
    : speed(0), score(0), eruption_until(0), desthalt_until(0), stop_until(0), rapidfire_until(0),
      handlemap_lastcheck(-1, -1), state(LEVEL_SCENE_INTRO), difficulty(LEVEL_EASY), number(0),
      map_tile_range_y(0), tilelayer(nullptr) {}

Level::~Level() {
    clear();
}

void Level::clear() {
    util::list_delete_all_and_clear(rocketlist);
    util::list_delete_all_and_clear(quadlist);
    util::list_delete_all_and_clear(itemlist);
}

void Level::load(const Path& path, LEVEL_DIFFICULTY difficulty, unsigned number) {
    clear();
    tilelayer = nullptr;
    rowtiles.clear();
    tmx::render::Map::load(path);

    this->number = number;
    this->difficulty = difficulty;
    state = LEVEL_SCENE_INTRO;
    eruption_until = 0;
    desthalt_until = 0;
    stop_until = 0;
    rapidfire_until = 0;
    handlemap_lastcheck = geo::Point<int>(-1, -1);
    map_tile_range_y = getTileHeight() == 0 ? 0 : static_cast<double>(MAP_RANGE_Y) / getTileHeight();

    if (getLayerCount() != 1 || getLayer(0).getType() != tmx::base::LAYER_TILELAYER)
        throw exception::Exception()
            << "Map is supposed to have exactly one tilelayer. Illegal layercount or type.";
    if (getWidth() == 0 || getHeight() == 0)
        throw exception::Exception() << "Illegal mapsize";
    if (getTileWidth() == 0 || getTileHeight() == 0 || getTileWidth() > TILE_SIZE_MAX ||
        getTileHeight() > TILE_SIZE_MAX)
        throw exception::Exception() << "Illegal tilesize";
    if (u64(getWidth()) * getTileWidth() > MAP_PIXELS_MAX ||
        u64(getHeight()) * getTileHeight() > MAP_PIXELS_MAX)
        throw exception::Exception() << "Illegal mapsize";
    // The renderer draws no tile of any other, only a line of text each frame.
    if (getOrientation() != tmx::base::ORTHOGONAL && getOrientation() != tmx::base::ISOMETRIC)
        throw exception::Exception() << "Map " << path << " has an orientation other than 'orthogonal' and "
                                     << "'isometric', the only ones drawn";
    const u64 lines = getWalkedLinesMax(MAP_RANGE_Y);
    if (lines == 0)
        throw exception::Exception() << "Map " << path << " has tiles of '" << getTileWidth() << "x"
                                     << getTileHeight() << "', too small to be drawn isometric";

    tmx::base::TileLayer& layer = *tmx::base::layer_cast<tmx::base::TileLayer>(getLayer(0));
    if (layer.getWidth() != getWidth() || layer.getHeight() != getHeight())
        throw exception::Exception() << "Illegal tilelayer size '" << layer.getWidth() << "x"
                                     << layer.getHeight() << "', mapsize is '" << getWidth() << "x"
                                     << getHeight() << "'";
    // The reader keeps the size of a layer whose data it does not decode, but no cells.
    if (layer.getCellRowCount() != layer.getHeight())
        throw exception::Exception()
            << "Tilelayer holds no cells: no data, or an encoding other than xml or csv";
    std::vector<u32> counts(getHeight());
    // The row of each column's topmost tile; the map's height for a column without one.
    std::vector<u32> tops(getWidth(), getHeight());
    for (u32 y = 0; y < getHeight(); ++y)
        for (u32 x = 0; x < getWidth(); ++x) {
            if (layer.getTile(x, y) > MorphTile::SHAPE_COUNT)
                throw exception::Exception()
                    << "Illegal tile '" << layer.getTile(x, y) << "' in cell '" << x << "x" << y << "'";
            counts[y] += layer.getTile(x, y) != 0;
            if (layer.getTile(x, y) != 0 && tops[x] == getHeight())
                tops[x] = y;
        }
    if (getTilesetCount() == 0 &&
        std::any_of(counts.begin(), counts.end(), [](u32 count) { return count != 0; }))
        throw exception::Exception() << "Map " << path << " has tiles but no tileset to draw them";
    refuseCostlyFrames(path, tops, lines);
    tilelayer = &layer;
    rowtiles.swap(counts);

    exception::with_prefix("Error whilst loading properties: ", [&] {
        const double value = util::string_to_float(getProperties().getValue("speed"));
        if (!(value >= 0 && value <= TILE_SPEED_MAX))
            throw exception::Exception()
                << "Value of 'speed' is " << value << ", has to be a number from 0 to " << TILE_SPEED_MAX;
        speed = value;
    });

    exception::with_prefix("Error whilst loading background: ", [&] {
        const Path image(getProperties().getValue("background"));
        background.load(path.getDirectory().plus(image, Path::RELATIVE));
        background.setTransparencyActive(false);
        keyOnAnUnusedColour(background);
    });

    // The manager re-points the previous level's live particles to the new profile before it frees the old.
    particlemanager.setParticleProfile(0, newExplosionProfile());

    player.setX(getWidth() / 2);
    player.setY(getHeight() + (static_cast<double>(Player::getHeight()) / getTileHeight()) / 2);
    player.setColumnCount(getWidth());

    camera.setPosition(geo::Point<double>(0, getHeight() - map_tile_range_y + PLAYER_OFFSET));
}

void Level::refuseCostlyFrames(const Path& path, const std::vector<u32>& tops, u64 lines) const {
    // A quad joins under a tile of its column, so a column fills only downward from its topmost tile, and
    // one without a tile never gets one. The worst frame walks `lines` lines at the map's bottom, each
    // holding one cell of every column; every tile in them is a blit, also where it lies off the screen.
    const auto tilesIn = [&](u32 top, u64 rows) { return std::min<u64>(rows, getHeight() - top); };
    u64 tiles = 0;
    for (u32 top : tops)
        tiles += tilesIn(top, lines);
    if (tiles > FRAME_TILES_MAX)
        throw exception::Exception() << "Map " << path << " may blit '" << tiles
                                     << "' tiles in a frame, more than the '" << FRAME_TILES_MAX
                                     << "' a frame affords";
    u32 widest = getTileWidth();
    u32 tallest = getTileHeight();
    // Each blit is clipped to the screen.
    u64 tile_pixels = 0;
    for (unsigned i = 0; i < getTilesetCount(); ++i) {
        const tmx::base::Tileset& tileset = getTilesetConst(i);
        widest = std::max(widest, tileset.getTileWidth());
        tallest = std::max(tallest, tileset.getTileHeight());
        tile_pixels = std::max(tile_pixels, u64(std::min(tileset.getTileWidth(), SCREEN_WIDTH)) *
                                                std::min(tileset.getTileHeight(), SCREEN_HEIGHT));
    }
    // Of those, the tiles that reach the screen: of an orthogonal map as many rows and columns as the
    // screen's size and the largest tile's span, the columns side by side; an isometric map's columns
    // run across the screen, so all of them may.
    u64 shown = tiles;
    if (getOrientation() == tmx::base::ORTHOGONAL) {
        const u64 rows =
            std::min<u64>(lines, (u64(SCREEN_HEIGHT) + tallest + getTileHeight() - 1) / getTileHeight());
        const u64 columns = (u64(SCREEN_WIDTH) + widest + getTileWidth() - 1) / getTileWidth();
        u64 window = 0;
        shown = 0;
        for (std::size_t x = 0; x < tops.size(); ++x) {
            window += tilesIn(tops[x], rows);
            if (x >= columns)
                window -= tilesIn(tops[x - columns], rows);
            shown = std::max(shown, window);
        }
    }
    if (shown > FRAME_SHOWN_TILES_MAX)
        throw exception::Exception() << "Map " << path << " may show '" << shown
                                     << "' tiles in a frame, more than the '" << FRAME_SHOWN_TILES_MAX
                                     << "' a frame affords";
    // No pixel lies under more tiles than the map's largest ones overlap; held, so that the product
    // cannot overflow.
    const u64 depth = std::min<u64>(getCoverDepthMax(), FRAME_PIXELS_MAX);
    const u64 pixels = std::min(shown * tile_pixels, depth * SCREEN_WIDTH * SCREEN_HEIGHT);
    if (pixels > FRAME_PIXELS_MAX)
        throw exception::Exception() << "Map " << path << " may blit '" << pixels
                                     << "' pixels in a frame, more than the '" << FRAME_PIXELS_MAX
                                     << "' a frame affords";
}

u32 Level::getScore() const {
    return score;
}

double Level::getSpeed() const {
    return speed;
}

LEVEL_STATE Level::getState() const {
    return state;
}

void Level::setState(LEVEL_STATE state) {
    this->state = state;
}

LEVEL_DIFFICULTY Level::getDifficulty() const {
    return difficulty;
}

u32 Level::getNumber() const {
    return number;
}

Player& Level::getPlayer() {
    return player;
}

const Player& Level::getPlayer() const {
    return player;
}

Camera& Level::getCamera() {
    return camera;
}

const Camera& Level::getCamera() const {
    return camera;
}

Multiplier& Level::getMultiplier() {
    return multiplier;
}

const Multiplier& Level::getMultiplier() const {
    return multiplier;
}

particle::ParticleManager& Level::getParticleManager() {
    return particlemanager;
}

const particle::ParticleManager& Level::getParticleManager() const {
    return particlemanager;
}

void Level::run() {
    Timer::run();
    player.run();
    multiplier.run();
}

void Level::pause() {
    Timer::pause();
    player.pause();
    multiplier.pause();
}

void Level::update() {
    Timer::update();
    // All four run once playing: a failure found by the movement still lets this frame's win test win.
    if (state == LEVEL_PLAYING) {
        HandlePlayer();
        HandleMap();
        HandleCamera();
        HandleMultiplier();
    }
    HandleQuads();
    HandleEruption();
    HandleParticles();
    HandleRockets();
    HandleItems();
}

void Level::draw() {
    DrawBackground();
    DrawMap();
    DrawQuads();
    if (state != LEVEL_SCENE_FAILURE)
        DrawPlayer();
    if (state != LEVEL_SCENE_INTRO)
        DrawCursor();
    DrawRockets();
    DrawItems();
    DrawParticles();
}

// ---------------------------------------------------------------- cells and joining

u32 Level::getTile(unsigned x, unsigned y) const {
    return tilelayer == nullptr ? 0 : tilelayer->getTile(x, y);
}

void Level::setTile(unsigned x, unsigned y, unsigned value) {
    if (tilelayer == nullptr || x >= getWidth() || y >= getHeight())
        return;
    const bool was = tilelayer->getTile(x, y) != 0;
    tilelayer->setTile(x, y, value);
    if (!was && value != 0)
        ++rowtiles[y];
    else if (was && value == 0)
        --rowtiles[y];
}

u32 Level::getRowTileCount(s64 y) const {
    return y >= 0 && static_cast<u64>(y) < rowtiles.size() ? rowtiles[y] : 0;
}

bool Level::isTile(int x, int y) const {
    return tiles().isTile(x, y);
}

void Level::AppendTile(unsigned x, unsigned y) {
    tiles().appendTile(x, y, QUAD_TILE_ID);
}

TileRules<Level> Level::tiles() {
    return TileRules<Level>(*this);
}

TileRules<const Level> Level::tiles() const {
    return TileRules<const Level>(*this);
}

// ---------------------------------------------------------------- block clearing and scoring

geo::Rect<int, int> Level::RemoveTileBlock(unsigned stx, unsigned sty) {
    return tiles().removeTileBlock(stx, sty);
}

u32 Level::ScoreEffect(const geo::Rect<int, int>& block) {
    const u32 n = block.width * block.height;
    const double points =
        multiplier.getFactor() * (static_cast<double>(n) * n * SCORE_SIZE_FACTOR + SCORE_PER_TILE * n);
    return geo::coordinate_cast<u32>(points);
}

void Level::SpecialEffect(const geo::Rect<int, int>& block, unsigned points) {
    const u32 n = block.width * block.height;
    if (n == 0)
        return;
    for (int t = ITEM_BOMB; t < ITEM_TYPE_END; ++t) {
        const ITEM_TYPE type = static_cast<ITEM_TYPE>(t);
        if (n >= ITEM_REQUIRED_DESTRUCTION[type] && player.getItemCount(type) < ITEM_COUNT_LIMIT[type]) {
            itemlist.push_back(
                new Item(type, geo::Point<double>(block.x + block.width / 2, block.y + block.height / 2)));
            break;
        }
    }
    desthalt_until = getTicks() + geo::coordinate_cast<u32>(std::min(n * DESTHALT_PER_TILE, DESTHALT_MAX));
    if (n >= MULTIPLIER_MIN_DESTRUCTION)
        multiplier.setFilling(multiplier.getFilling() + points / multiplier.getFactor());
}

void Level::GraphicEffect(const geo::Rect<int, int>& block, unsigned) {
    std::vector<geo::Point<int>> cells;
    for (int c = block.x; c < block.x + block.width; ++c)
        for (int r = block.y; r < block.y + block.height; ++r)
            cells.push_back(geo::Point<int>(c, r));
    explodeCells(cells);
    const u64 n = cells.size();
    if (n > 0)
        eruption_until =
            getTicks() + static_cast<u32>(std::min<u64>(n * ERUPTION_TIME_PER_TILE, ERUPTION_TIME_MAX));
}

void Level::AudioEffect(unsigned count) {
    if (count == 0)
        return;
    if (count >= SFX_BLOCK_EXPLOSION_MINIMUM[1])
        media::sfx::block_explosion[2].play();
    else if (count >= SFX_BLOCK_EXPLOSION_MINIMUM[0])
        media::sfx::block_explosion[1].play();
    else
        media::sfx::block_explosion[0].play();
}

void Level::AudioEffect(const geo::Rect<int, int>& block) {
    AudioEffect(block.width * block.height);
}

void Level::explodeTile(unsigned x, unsigned y, u32 count) {
    const double tw = getTileWidth();
    const double th = getTileHeight();
    particlemanager.genExplosionRect(
        geo::Rect<int, int>(whole(x * tw), whole(y * th), getTileWidth(), getTileHeight()), count,
        util::Random<double>(PARTICLES_SPEED_MIN, PARTICLES_SPEED_MAX),
        util::Random<int>(PARTICLES_DURATION_MIN, PARTICLES_DURATION_MAX), 0);
}

void Level::explodeCells(const std::vector<geo::Point<int>>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const u32 count = particleShare(i, cells.size(), EXPLOSION_PARTICLES_MAX);
        // A cell that the bound leaves without particles draws no random values either; short of the
        // bound every cell explodes as it always has, even at no particles a tile.
        if (count > 0 || PARTICLES_PER_TILE == 0)
            explodeTile(cells[i].x, cells[i].y, count);
    }
}

// ---------------------------------------------------------------- the player

void Level::HandlePlayer() {
    player.update();
    HandlePlayerMovement();
    HandlePlayerAction();
}

void Level::HandlePlayerMovement() {
    const u32 clock = getTicks();
    double d = 0;
    if (isHeld(input::BUTTON_UP)) {
        d = -getPerSecond(speed + PLAYER_BUTTON_UP_EXTRA_SPEED);
    } else {
        d = -getPerSecond(speed);
        if (clock <= stop_until)
            d = 0;
        if (clock <= desthalt_until)
            d = 0;
    }

    // Rows outside the map hold no tile, so the test keeps to those inside it.
    const s64 top = whole(camera.getY());
    const s64 first = std::max<s64>(top + 2, 0);
    const s64 end = std::min<s64>(top + whole(map_tile_range_y), getHeight());
    bool tiles_in_view = false;
    for (s64 r = first; r < end && !tiles_in_view; ++r)
        tiles_in_view = getRowTileCount(r) != 0;
    if (!tiles_in_view)
        d = -getPerSecond(NO_TILES_IN_SCREEN_SPEED);

    // One explosion and one shake for each tile of the rows reached; past what the sound pool holds, an
    // explosion would only take the channel of one started in this frame.
    u32 explosions = 0;
    while (d != 0) {
        const double step = stepOf(d);
        player.incY(step);
        for (u32 n = getRowTileCount(whole(player.getY() - BORDER_OFFSET)); n > 0; --n) {
            state = LEVEL_SCENE_FAILURE;
            erupt(ERUPTION_TIME_FAILURE);
            if (explosions < audio::SoundPlayer::PLAY_POOL_MAX) {
                media::sfx::player_explosion.play();
                ++explosions;
            }
        }
        d -= step;
    }
}

void Level::HandlePlayerAction() {
    const geo::Point<double> muzzle(player.getTargetX(), player.getY() - BORDER_OFFSET);
    if (isPressed(input::BUTTON_B)) {
        quadlist.push_back(new Quad(muzzle));
        player.setState(PLAYER_SHOOTING);
        media::gfx::player::shooting.reset();
        media::sfx::shot.play();
    }
    if (player.getState() == PLAYER_SHOOTING && media::gfx::player::shooting.getLoopCount() != 0)
        player.setState(PLAYER_NORMAL);

    if (isPressed(input::BUTTON_L) && player.getItemCount(ITEM_BOMB) > 0) {
        // Signed, so that a player above the map destroys nothing.
        const s64 yr = whole(player.getY());
        const s64 lo = yr >= map_tile_range_y + 1 ? yr - whole(map_tile_range_y) - 1 : 0;
        // One bomb, one share of particles, however many figures it meets.
        std::vector<geo::Point<int>> destroyed;
        for (u32 c = 0; c < getWidth(); ++c)
            for (s64 r = lo; r <= yr; ++r)
                if (isTile(c, r))
                    score = saturatedSum(score, destroyFigure(c, r, destroyed));
        explodeCells(destroyed);
        player.removeItem(ITEM_BOMB);
        media::sfx::item_bomb.play();
    }
    if (isPressed(input::BUTTON_Y) && player.getItemCount(ITEM_STOP) > 0) {
        stop_until = getTicks() + STOP_TIME;
        player.removeItem(ITEM_STOP);
        media::sfx::item_stop.play();
    }
    if (isPressed(input::BUTTON_X) && player.getItemCount(ITEM_ROCKET) > 0) {
        rocketlist.push_back(new Rocket(muzzle));
        player.removeItem(ITEM_ROCKET);
        media::sfx::item_rocket.play();
    }
    if (isPressed(input::BUTTON_A) && player.getItemCount(ITEM_RAPIDFIRE) > 0) {
        rapidfire_until = getTicks() + RAPIDFIRE_TIME;
        player.removeItem(ITEM_RAPIDFIRE);
        media::sfx::item_rapidfire.play();
    }
}

// ---------------------------------------------------------------- quads, rockets, items, eruptions

void Level::HandleQuads() {
    for (util::WalkIterator<std::list<Quad*>> at(quadlist.begin()); at != quadlist.end(); ++at)
        if (HandleQuadMovement(*at))
            util::list_erase_and_delete(quadlist, at);
}

bool Level::HandleQuadMovement(Quad* quad) {
    const double rate = getTicks() <= rapidfire_until ? speed + QUAD_RAPIDFIRE_SPEED : speed + QUAD_SPEED;
    const double d = -getPerSecond(rate);
    if (d == 0)
        return false;
    // The row the quad stands in is tested before it leaves it, so that the row it was made in, or a tile
    // that has come since the last frame, is never passed.
    if (HandleQuadMapInteraction(quad))
        return true;
    quad->incY(stepOf(d));
    if (HandleQuadMapInteraction(quad))
        return true;
    const double th = getTileHeight();
    return th * (quad->getY() - camera.getY()) + getTileHeight() / 2 < 0;
}

bool Level::HandleQuadMapInteraction(Quad* quad) {
    const int c = whole(quad->getX());
    const int own = whole(quad->getY());
    int r = whole(quad->getY() - 0.5);
    // While the advance stands a column can grow down into the row where quads are made: a quad inside
    // it, or under a foot that already fills the cell below the hit, joins the column's foot instead, so
    // that it never passes a tile nor writes into one.
    if (isTile(c, own))
        r = own;
    else if (!isTile(c, r))
        return false;
    while (isTile(c, r + 1))
        ++r;
    AppendTile(c, r + 1);
    const geo::Rect<int, int> block = RemoveTileBlock(c, r + 1);
    const u32 points = ScoreEffect(block);
    SpecialEffect(block, points);
    GraphicEffect(block, points);
    AudioEffect(block);
    score = saturatedSum(score, points);
    return true;
}

void Level::HandleRockets() {
    const double th = getTileHeight();
    const double half = Rocket::getHeight() / 2;
    for (util::WalkIterator<std::list<Rocket*>> at(rocketlist.begin()); at != rocketlist.end(); ++at) {
        Rocket& rocket = **at;
        rocket.update();
        double d = -getPerSecond(speed + ROCKET_SPEED);
        while (d != 0) {
            const double step = stepOf(d);
            rocket.incY(step);
            const int r = whole(rocket.getY() - half / th);
            if (isTile(rocket.getColumn(), r)) {
                const u32 n = recursiveDestroyTiles(rocket.getColumn(), r);
                util::list_erase_and_delete(rocketlist, at);
                AudioEffect(n);
                break;
            }
            if (th * (rocket.getY() - camera.getY()) + half < 0) {
                util::list_erase_and_delete(rocketlist, at);
                break;
            }
            d -= step;
        }
    }
}

void Level::HandleItems() {
    for (util::WalkIterator<std::list<Item*>> at(itemlist.begin()); at != itemlist.end(); ++at) {
        Item& item = **at;
        const bool beside = std::abs(static_cast<s64>(whole(player.getX())) - whole(item.getX())) <= 1;
        double d = getPerSecond(player.isItemFastcollect() && beside ? ITEM_FASTCOLLECT_SPEED : ITEM_SPEED);
        while (d != 0) {
            const double step = stepOf(d);
            item.incY(step);
            if (item.getY() - 0.5 > camera.getY() + map_tile_range_y) {
                util::list_erase_and_delete(itemlist, at);
                break;
            }
            if (std::abs(item.getX() - player.getTargetX()) <= 1 &&
                BORDER_OFFSET > player.getY() - item.getY()) {
                player.addItem(item.getType());
                util::list_erase_and_delete(itemlist, at);
                break;
            }
            d -= step;
        }
    }
}

u32 Level::recursiveDestroyTiles(unsigned x, unsigned y) {
    std::vector<geo::Point<int>> destroyed;
    const u32 count = destroyFigure(x, y, destroyed);
    explodeCells(destroyed);
    return count;
}

// The walk draws no random value, so the explosions may wait until it ends.
u32 Level::destroyFigure(unsigned x, unsigned y, std::vector<geo::Point<int>>& destroyed) {
    return tiles().destroyFigure(x, y, [&](int c, int r) {
        destroyed.push_back(geo::Point<int>(c, r));
        erupt(ERUPTION_TIME_PER_TILE);
    });
}

void Level::erupt(unsigned ms) {
    const u32 clock = getTicks();
    const u64 until = static_cast<u64>(std::max(eruption_until, clock)) + ms;
    eruption_until = until - clock > ERUPTION_TIME_MAX ? clock + ERUPTION_TIME_MAX : static_cast<u32>(until);
}

void Level::HandleEruption() {
    const u32 clock = getTicks();
    if (clock > eruption_until)
        return;
    const double m = static_cast<double>(eruption_until - clock) / ERUPTION_TIME_MAX * ERUPTION_OFFSET_MAX;
    const double a = util::Random<double>(geo::FULL_TURN);
    camera.setOffset(geo::Vector<double>(std::cos(a) * m, -std::sin(a) * m));
}

void Level::HandleMap() {
    if (handlemap_lastcheck.x != -1 && getTile(handlemap_lastcheck.x, handlemap_lastcheck.y) != 0)
        return;
    for (u32 r = 0; r < getHeight(); ++r) {
        if (getRowTileCount(r) == 0)
            continue;
        for (u32 c = 0; c < getWidth(); ++c)
            if (getTile(c, r) != 0) {
                handlemap_lastcheck = geo::Point<int>(c, r);
                return;
            }
    }
    state = LEVEL_SCENE_SUCCESS;
    player.setState(PLAYER_NORMAL);
}

void Level::HandleCamera() {
    camera.setPosition(geo::Point<double>(0, player.getY() - map_tile_range_y));
}

void Level::HandleParticles() {
    const double tw = getTileWidth();
    const double th = getTileHeight();
    const geo::Rect<int, int> view(whole(tw * (camera.getX() - ERUPTION_OFFSET_MAX)),
                                   whole(th * (camera.getY() - ERUPTION_OFFSET_MAX)),
                                   whole(tw * (getWidth() + 2 * ERUPTION_OFFSET_MAX)),
                                   whole(MAP_RANGE_Y + th * 2 * ERUPTION_OFFSET_MAX));
    particlemanager.setLivingArea(false, view);
    particlemanager.update();
}

void Level::HandleMultiplier() {
    multiplier.update();
}

// ---------------------------------------------------------------- drawing

void Level::DrawBackground() {
    const geo::Point<int> scroll = scrollOf(*this, camera);
    const double bgH = background.getHeight();
    const double mapH = static_cast<double>(getHeight()) * getTileHeight();
    // The map-pixel row of the view's bottom edge; the sums in double, so that none can overflow.
    const double R = static_cast<double>(scroll.y) + MAP_RANGE_Y;
    const double x = static_cast<double>(scroll.x) + MAP_MIDDLE_X;
    const double y = static_cast<double>(background.getHeight() / 2 + MAP_START_Y) -
                     std::trunc((bgH - MAP_RANGE_Y) / mapH * R);
    background.drawByCenter(geo::Point<int>(whole(x), whole(y)), nullptr);
}

void Level::DrawMap() {
    const int mapW = whole(static_cast<double>(getWidth()) * getTileWidth());
    drawByCorner(
        geo::Rect<int, int>(static_cast<int>(MAP_MIDDLE_X) - mapW / 2, MAP_START_Y, mapW, MAP_RANGE_Y),
        scrollOf(*this, camera), nullptr);
}

void Level::DrawQuads() {
    drawObjects(quadlist, *this, camera, [](const Quad&) -> gfx::Animation& { return media::gfx::quad; });
}

void Level::DrawPlayer() {
    const double tw = getTileWidth();
    const double th = getTileHeight();
    const int x = whole(tw * (player.getX() - getWidth() / 2.0) + MAP_MIDDLE_X + getTileWidth() / 2 -
                        tw * camera.getX());
    const int y = whole(th * (player.getY() - camera.getY() + PLAYER_OFFSET));
    gfx::Animation& animation =
        player.getState() == PLAYER_SHOOTING ? media::gfx::player::shooting : media::gfx::player::normal;
    animation.drawByCenter(geo::Point<int>(x, y), nullptr);
}

void Level::DrawCursor() {
    const double tw = getTileWidth();
    const double th = getTileHeight();
    const u32 tx = player.getTargetX();
    // Signed: the success scene flies the player above row 0.
    const s64 yr = whole(player.getY());
    const s64 lo = yr >= map_tile_range_y + 1 ? yr - whole(map_tile_range_y) : 0;
    const double cx = tx * tw + getTileWidth() / 2 + MAP_MIDDLE_X - whole(getWidth() * tw) / 2;
    const int x = whole(cx - tw * camera.getX());
    int y = whole(getTileHeight() / 2 + MAP_START_Y - th * camera.getOffset().y);
    for (s64 r = yr; r >= lo; --r)
        if (isTile(tx, r)) {
            y = whole(MAP_START_Y - th * (camera.getY() - (r + 1)) + getTileHeight() / 2);
            break;
        }
    media::gfx::cursor.drawByCenter(geo::Point<int>(x, y), nullptr);
}

void Level::DrawRockets() {
    drawObjects(rocketlist, *this, camera,
                [](const Rocket&) -> gfx::Animation& { return media::gfx::rocket; });
}

void Level::DrawItems() {
    drawObjects(itemlist, *this, camera,
                [](const Item& item) -> gfx::Animation& { return media::gfx::item[item.getType()]; });
}

void Level::DrawParticles() {
    particlemanager.drawByCorner(
        geo::Rect<int, int>(GUI_VIEWPORT_X, GUI_VIEWPORT_Y, GUI_VIEWPORT_WIDTH, GUI_VIEWPORT_HEIGHT),
        scrollOf(*this, camera), nullptr);
}
