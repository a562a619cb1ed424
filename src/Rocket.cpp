/*
 * Holds a rocket's firing column, truncated from its start x, and swings x around that column on
 * its own timer.
 */
#include "src/Rocket.h"

#include "src/config.h"
#include "src/media.h"

#include <cmath>

Rocket::Rocket(const geo::Point<double>& position)
    : geo::Point<double>(position), column(static_cast<u32>(position.x)) {}

u32 Rocket::getColumn() const {
    return column;
}

void Rocket::update() {
    timer.update();
    // At an elapsed time of 0 the sine is 0, so x sits exactly on the column: a rocket made at x
    // 2.7 is drawn at 2 after its first update.
    x = column + std::sin(static_cast<double>(timer.getElapsed()) / ROCKET_CURVE_TIME_DIVIDOR) /
                     ROCKET_CURVE_SIN_DIVIDOR;
}

u32 Rocket::getHeight() {
    return media::gfx::rocket.getFirstFrameHeight();
}
