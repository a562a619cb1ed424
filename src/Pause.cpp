/*
 * Holds the pause box's highlighted choice, starting at PAUSE_CONTINUE, moves it with the up and
 * down buttons and gives the box's size from its graphic's first frame.
 */
#include "src/Pause.h"

#include "framework/input/Input.h"
#include "src/config.h"
#include "src/media.h"

Pause::Pause() : selection(PAUSE_CONTINUE) {}

Pause::~Pause() {}

u32 Pause::getSelection() const {
    return selection;
}

void Pause::update() {
    if (input::Input::isButtonPressed(input::BUTTON_UP) && selection > 0)
        --selection;
    // The selection is unsigned, so this holds only at 0: down moves from the first choice to the
    // second and no further.
    if (input::Input::isButtonPressed(input::BUTTON_DOWN) && selection <= 0)
        ++selection;
}

int Pause::getBoxWidth() {
    return media::gfx::pause::box.getFirstFrameWidth();
}

int Pause::getBoxHeight() {
    return media::gfx::pause::box.getFirstFrameHeight();
}
