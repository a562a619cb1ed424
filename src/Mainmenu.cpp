#include "src/Mainmenu.h"

#include "framework/geo/Point.h"
#include "framework/geo/coordinate_cast.h"
#include "framework/input/Input.h"
#include "framework/util/etc.h"
#include "src/Highscore.h"
#include "src/Slide.h"
#include "src/config.h"
#include "src/media.h"

namespace {

const s32 HOWTO_IDLE = -1;
const u32 HOWTO_PAGES = 2;

bool pressed(input::BUTTON button) {
    return input::Input::isButtonPressed(button);
}

// Positions are worked out in double and drawn at whole pixels; far-off values from the configuration are
// held to the range of int, where the blit clips them anyway.
geo::Point<int> at(double x, double y) {
    return geo::Point<int>(geo::coordinate_cast<int>(x), geo::coordinate_cast<int>(y));
}

} // namespace

Mainmenu::Mainmenu() {
    clear();
}

Mainmenu::~Mainmenu() {}

void Mainmenu::clear() {
    mainselection = MAINMENU_START;
    subselection = MAINMENU_EASY;
    sub_selected = false;
    howto_selected = false;
    selection_done = false;
    block_offset = 0;
    howto_offset = 0;
    howto_shown = HOWTO_IDLE;
}

u32 Mainmenu::getMainSelection() const {
    return mainselection;
}

u32 Mainmenu::getSubSelection() const {
    return subselection;
}

bool Mainmenu::isSelectionDone() const {
    return selection_done;
}

void Mainmenu::update() {
    timer.update();

    if (sub_selected) {
        if (pressed(input::BUTTON_RIGHT) && subselection < MAINMENU_SUB_END - 1)
            ++subselection;
        if (pressed(input::BUTTON_LEFT) && subselection > 0)
            --subselection;
        if (pressed(input::BUTTON_X)) {
            sub_selected = false;
            media::sfx::deny.play();
        }
        if (pressed(input::BUTTON_B)) {
            selection_done = true;
            media::sfx::accept.play();
        }
    } else if (!howto_selected) {
        if (pressed(input::BUTTON_RIGHT) && mainselection < MAINMENU_MAIN_END - 1)
            ++mainselection;
        if (pressed(input::BUTTON_LEFT) && mainselection > 0)
            --mainselection;
        if (pressed(input::BUTTON_B)) {
            if (mainselection == MAINMENU_START) {
                sub_selected = true;
                media::sfx::accept.play();
            } else if (mainselection == MAINMENU_HOWTO) {
                howto_selected = true;
                howto_shown = 0;
                howto_offset = 0;
                media::sfx::accept.play();
            } else {
                selection_done = true;
            }
        }
    }

    // The step is bounded by what is left, so even a long frame stops exactly on the target.
    const double target =
        sub_selected && mainselection == MAINMENU_START ? -static_cast<s32>(MAINMENU_BLOCK_OFFSET) : 0.0;
    const double remainder = target - block_offset;
    const double step = util::sgn(remainder) * timer.getPerSecond(static_cast<double>(MAINMENU_BLOCK_SPEED));
    block_offset += util::abs_min(remainder, step);

    // Page howto_shown slides to howto_shown + 1: the first two rest there until B, the last leaves.
    // A slide that rounding stops ends all the same, or the pages would never take B again.
    if (howto_shown != HOWTO_IDLE) {
        Slide page(howto_offset, static_cast<double>(howto_shown + 1), MAINMENU_HOWTO_SPEED);
        const bool arrived = page.step(timer);
        howto_offset = arrived ? page.getTarget() : page.getValue();
        if (arrived && howto_shown == 2) {
            howto_offset = 0;
            howto_shown = HOWTO_IDLE;
            howto_selected = false;
        } else if (arrived && pressed(input::BUTTON_B)) {
            ++howto_shown;
        }
    }
}

void Mainmenu::draw(Highscore& highscore) {
    namespace menu = media::gfx::mainmenu;
    menu::background.drawByCorner(geo::Point<int>(0, 0), nullptr);
    menu::title.drawByCenter(geo::Point<int>(MAINMENU_TITLE_X, MAINMENU_TITLE_Y), nullptr);
    for (u32 i = 0; i < MAINMENU_MAIN_END; ++i)
        menu::SDL_main[i][mainselection == i ? 1 : 0].drawByCenter(
            at(MAINMENU_MAIN_X[i] + block_offset, MAINMENU_MAIN_Y), nullptr);
    for (u32 i = 0; i < MAINMENU_SUB_END; ++i)
        menu::sub[i][subselection == i ? 1 : 0].drawByCenter(
            at(static_cast<double>(MAINMENU_BLOCK_OFFSET) + MAINMENU_SUB_X[i] + block_offset, MAINMENU_SUB_Y),
            nullptr);
    highscore.draw();
    for (u32 i = 0; i < HOWTO_PAGES; ++i)
        menu::howto[i].drawByCorner(at(0, SCREEN_HEIGHT * (howto_offset - i - 1)), nullptr);
}
