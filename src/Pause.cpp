#include "src/Pause.h"

#include "framework/gfx/Frame.h"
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
    if (input::Input::isButtonPressed(input::BUTTON_DOWN) && selection <= 0)
        ++selection;
}

int Pause::getBoxWidth() {
    const gfx::Animation& box = media::gfx::pause::box;
    return box.getFrameCount() == 0 ? 0 : box.getFrameConst(0).width;
}

int Pause::getBoxHeight() {
    const gfx::Animation& box = media::gfx::pause::box;
    return box.getFrameCount() == 0 ? 0 : box.getFrameConst(0).height;
}
