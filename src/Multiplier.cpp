#include "src/Multiplier.h"

#include "framework/geo/Rect.h"
#include "framework/gfx/Frame.h"
#include "src/config.h"
#include "src/media.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a bar restarts after an overflow: whole units of filling.
double restartFilling() {
    return std::trunc(MULTIPLIER_MAX_FILLING * MULTIPLIER_INIT_FILLING);
}

// The whole bars in v, as many as taking one bar off at a time until less than one is left would count:
// the quotient, corrected by one where its rounding passed a whole number. Exact while v is below 2^53,
// where v less a whole number of bars is exact, which holds for every value play sets.
double wholeBars(double v, double bar) {
    double bars = std::floor(v / bar);
    if (bars * bar > v)
        bars -= 1;
    else if (v - bars * bar >= bar)
        bars += 1;
    return bars;
}

const gfx::Frame& barFrame() {
    return media::gfx::gui::multiplier.getFrame(0);
}

} // namespace

Multiplier::Multiplier() : factor(1), filling(0) {}

u32 Multiplier::getFactor() const {
    return factor;
}

void Multiplier::setFactor(unsigned factor) {
    this->factor = std::min<u32>(factor, MULTIPLIER_MAX_FACTOR);
}

double Multiplier::getFilling() const {
    return filling;
}

double Multiplier::getRelativeFilling() const {
    return filling / MULTIPLIER_MAX_FILLING;
}

void Multiplier::setFilling(double v) {
    const double max = MULTIPLIER_MAX_FILLING;
    const bool overflow = v >= max;
    filling = v;
    // One rise for each whole bar, in one step, up to the maximum factor.
    if (overflow && factor < MULTIPLIER_MAX_FACTOR) {
        const u32 room = MULTIPLIER_MAX_FACTOR - factor;
        const double bars = wholeBars(v, max);
        factor += bars < room ? static_cast<u32>(bars) : room;
    }
    if (overflow)
        filling = restartFilling();
    if (filling <= 0) {
        filling = 0;
        factor = 1;
    }
    if (overflow)
        filling = restartFilling();
}

void Multiplier::setRelativeFilling(double r) {
    setFilling(MULTIPLIER_MAX_FILLING * r);
}

void Multiplier::update() {
    Timer::update();
    const double rate = std::min(MULTIPLIER_DECREASE_SPEED_MAX,
                                 factor * MULTIPLIER_DECREASE_SPEED_FACTOR + MULTIPLIER_DECREASE_SPEED_BASE);
    setFilling(filling - getPerSecond(rate) * MULTIPLIER_MAX_FILLING);
}

void Multiplier::draw(double rel_filling) const {
    const int w = static_cast<int>(getWidth() * rel_filling);
    const int h = barFrame().getHeight();
    media::gfx::gui::multiplier.drawByCorner(geo::Point<int>(MULTIPLIER_BAR_X, MULTIPLIER_BAR_Y),
                                             geo::Rect<int, int>(0, 0, w, h), nullptr);
}

u32 Multiplier::getWidth() {
    return barFrame().getWidth();
}
