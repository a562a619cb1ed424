// Draws the game's screens from the shipped data into BMP files, so the art can be judged in place without
// playing: the splash screens, the main menu and its difficulty row, the how-to pages, the first easy
// level as its play begins, and the pause box over it. Placement only; nothing moves.
//
// Run from the repository root: screenshots <output folder>

#include "src/config.h"
#include "src/media.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/font/TtfLabel.h"
#include "framework/framework/framework.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Frame.h"
#include "framework/gfx/gfx.h"
#include "framework/tmx/base/Layer.h"
#include "framework/tmx/base/Properties.h"
#include "framework/tmx/base/TileLayer.h"
#include "framework/tmx/render/Map.h"
#include "framework/util/string.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using Point = geo::Point<int>;

// Where a position computed in doubles lands on the screen: truncated toward zero, as the game draws.
int px(double value) {
    return static_cast<int>(value);
}

class Shooter {
public:
    explicit Shooter(const std::string& folder) : folder(folder) {}

    // The screen as it stands, then a black screen for the next picture.
    void save(const std::string& name) const {
        const std::string file = folder + "/" + name + ".bmp";
        if (SDL_SaveBMP(SDL_GetVideoSurface(), file.c_str()) != 0)
            throw exception::Exception() << "Couldn't write " << file << ": " << SDL_GetError();
        std::cout << file << std::endl;
        gfx::flip(true);
    }

private:
    std::string folder;
};

void drawMainmenu(double block_offset) {
    namespace menu = media::gfx::mainmenu;
    menu::background.drawByCorner(Point(0, 0), nullptr);
    menu::title.drawByCenter(Point(MAINMENU_TITLE_X, MAINMENU_TITLE_Y), nullptr);
    for (u32 i = 0; i < MAINMENU_MAIN_END; ++i)
        menu::SDL_main[i][i == MAINMENU_START ? 1 : 0].drawByCenter(
            Point(px(MAINMENU_MAIN_X[i] + block_offset), MAINMENU_MAIN_Y), nullptr);
    for (u32 i = 0; i < MAINMENU_SUB_END; ++i)
        menu::sub[i][i == MAINMENU_EASY ? 1 : 0].drawByCenter(
            Point(px(MAINMENU_BLOCK_OFFSET + MAINMENU_SUB_X[i] + block_offset), MAINMENU_SUB_Y), nullptr);
}

// The first easy level with the camera where loading puts it and the player where play holds it: on the
// bottom edge of the view, in the middle column.
class LevelView {
public:
    LevelView() {
        const Path path("dat/level/easy_" + util::integer_to_string(static_cast<s32>(DEBUG_STARTLEVEL)) +
                        ".tmx");
        map.load(path);
        if (map.getLayerCount() != 1 ||
            tmx::base::layer_cast<tmx::base::TileLayer>(map.getLayer(0)) == nullptr)
            throw exception::Exception() << path << " has not exactly one tile layer";
        tw = map.getTileWidth();
        th = map.getTileHeight();
        mapW = static_cast<int>(map.getWidth() * tw);
        mapH = static_cast<int>(map.getHeight() * th);
        range = static_cast<double>(MAP_RANGE_Y) / th;
        camY = map.getHeight() - range + PLAYER_OFFSET;
        column = map.getWidth() / 2;
        playerY = camY + range;
        if (map.getProperties().hasValue("background")) {
            background.load(
                path.getDirectory().plus(Path(map.getProperties().getValue("background")), Path::RELATIVE));
            background.setTransparencyActive(false);
        }
    }

    void draw() {
        drawBackground();
        map.drawByCorner(geo::Rect<int, int>(MAP_MIDDLE_X - mapW / 2, MAP_START_Y, mapW, MAP_RANGE_Y),
                         Point(0, px(th * camY)), nullptr);
        media::gfx::player::normal.drawByCenter(
            Point(px(tw * (column - map.getWidth() / 2.0) + MAP_MIDDLE_X + tw / 2),
                  px(th * (playerY - camY + PLAYER_OFFSET))),
            nullptr);
        drawCursor();
        drawGui();
    }

private:
    void drawBackground() const {
        if (background.getHeight() == 0)
            return;
        const int bgH = static_cast<int>(background.getHeight());
        const int bottom = px(th * camY) + static_cast<int>(MAP_RANGE_Y);
        const int y = bgH / 2 + static_cast<int>(MAP_START_Y) -
                      px(static_cast<double>(bgH - static_cast<int>(MAP_RANGE_Y)) / mapH * bottom);
        background.drawByCenter(Point(MAP_MIDDLE_X, y), nullptr);
    }

    // On the cell below the lowest tile within the view of the player's column, else on the view's top row.
    void drawCursor() const {
        const tmx::base::TileLayer& layer =
            *tmx::base::layer_cast<tmx::base::TileLayer>(map.getLayerConst(0));
        const u32 row = static_cast<u32>(playerY);
        const u32 lowest = row >= range + 1 ? row - static_cast<u32>(range) : 0;
        const int x = static_cast<int>(column * tw + tw / 2 + MAP_MIDDLE_X) - mapW / 2;
        int y = px(th / 2 + MAP_START_Y);
        for (u32 r = row + 1; r-- > lowest;) {
            if (layer.getTile(column, r) != 0) {
                y = px(MAP_START_Y - th * (camY - (r + 1)) + th / 2);
                break;
            }
        }
        media::gfx::cursor.drawByCenter(Point(x, y), nullptr);
    }

    // A fresh run's display: score 0, no items, factor 1; the bar half full so that its art shows.
    void drawGui() const {
        media::gfx::gui::left.drawByCorner(Point(GUI_LEFT_X, GUI_LEFT_Y), nullptr);
        media::gfx::gui::right.drawByCorner(Point(GUI_RIGHT_X, GUI_RIGHT_Y), nullptr);
        media::gfx::gui::border.drawByCenter(
            Point(MAP_MIDDLE_X, px(MAP_RANGE_Y + MAP_START_Y - th * BORDER_OFFSET)), nullptr);

        const gfx::Color white(255, 255, 255, 255);
        for (u32 i = 0; i < ITEM_TYPE_END; ++i)
            drawRightAligned(media::font::item_count, "0", white, ITEM_COUNT_RIGHT_X,
                             ITEM_COUNT_START_Y + i * ITEM_COUNT_STEP_Y);
        font::TtfLabel zeros(&media::font::score, std::string(SCORE_DIGIT_COUNT - 1, '0'),
                             gfx::Color(128, 128, 128, 255), font::TTF_SOLID);
        zeros.drawByCorner(Point(SCORE_X, SCORE_Y), nullptr);
        font::TtfLabel digits(&media::font::score, "0", white, font::TTF_SOLID);
        digits.drawByCorner(Point(SCORE_X + zeros.getWidth(), SCORE_Y), nullptr);

        const gfx::Frame& bar = media::gfx::gui::multiplier.getFrameConst(0);
        media::gfx::gui::multiplier.drawByCorner(Point(MULTIPLIER_BAR_X, MULTIPLIER_BAR_Y),
                                                 geo::Rect<int, int>(0, 0, bar.width / 2, bar.height),
                                                 nullptr);
        drawRightAligned(media::font::multiplier, "1", white, MULTIPLIER_FACTOR_RIGHT_X, MULTIPLIER_FACTOR_Y);
    }

    static void drawRightAligned(const font::TtfFont& font, const std::string& text, const gfx::Color& color,
                                 int right, int y) {
        font::TtfLabel label(&font, text, color, font::TTF_SOLID);
        label.render();
        label.drawByCorner(Point(right - static_cast<int>(label.getWidth()), y), nullptr);
    }

    tmx::render::Map map;
    gfx::Bmp background;
    u32 tw = 0;
    u32 th = 0;
    int mapW = 0;
    int mapH = 0;
    double range = 0;
    double camY = 0;
    u32 column = 0;
    double playerY = 0;
};

// Continue highlighted, as every level's first pause shows it.
void drawPause() {
    namespace pause = media::gfx::pause;
    pause::box.drawByCenter(Point(PAUSE_BOX_MIDDLE_X, PAUSE_BOX_MIDDLE_Y), nullptr);
    int y = static_cast<int>(PAUSE_BOX_MIDDLE_Y) - pause::box.getCurrentFrameConst().height / 2 +
            static_cast<int>(PAUSE_BOX_FIRST_Y);
    for (u32 s = 0; s < PAUSE_SELECTION_END; ++s) {
        gfx::Animation& choice = pause::selection[s][s == PAUSE_CONTINUE ? 1 : 0];
        choice.drawByCenter(Point(PAUSE_BOX_MIDDLE_X, y), nullptr);
        y += choice.getCurrentFrameConst().height + static_cast<int>(PAUSE_BOX_DISTANCE_Y);
    }
}

void shoot(const Shooter& shooter) {
    for (u32 i = 0; i < 2; ++i) {
        media::gfx::splash::splash[i].drawByCorner(Point(0, 0), nullptr);
        shooter.save("splash_" + util::integer_to_string(static_cast<s32>(i)));
    }

    drawMainmenu(0);
    shooter.save("mainmenu");
    drawMainmenu(-static_cast<double>(MAINMENU_BLOCK_OFFSET));
    shooter.save("mainmenu_difficulty");
    for (u32 i = 0; i < 2; ++i) {
        drawMainmenu(0);
        media::gfx::mainmenu::howto[i].drawByCorner(Point(0, 0), nullptr);
        shooter.save("howto_" + util::integer_to_string(static_cast<s32>(i)));
    }

    LevelView level;
    level.draw();
    shooter.save("level");
    level.draw();
    drawPause();
    shooter.save("pause");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " <output folder>" << std::endl;
        return 2;
    }
    // Headless unless told otherwise; the media load needs audio as much as video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        std::filesystem::create_directories(argv[1]);
        orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, FULLSCREEN, false);
        config::load();
        media::load();
        shoot(Shooter(argv[1]));
        media::free();
        orvex::close();
    } catch (const exception::Exception& e) {
        std::cerr << "Error: " << e.getDescription() << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
