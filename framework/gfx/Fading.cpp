/*
 * Moves an alpha between 0 and 255 over a duration measured on the inherited timer's clock. load
 * stamps the start with the current clock reading. Each update() advances the timer, then moves
 * alpha toward its target by the share of the remaining distance that the timer's period covers.
 * Once the duration has passed, update() snaps alpha to the end value.
 */
#include "framework/gfx/Fading.h"

#include "framework/geo/coordinate_cast.h"

namespace gfx {

Fading::Fading() {
    init();
}

Fading::Fading(u32 ticks, FADE_TYPE type) {
    init();
    load(ticks, type);
}

Fading::Fading(const Fading& fading) : Timer() {
    init();
    load(fading);
}

Fading& Fading::operator=(const Fading& fading) {
    load(fading);
    return *this;
}

void Fading::init() {
    alpha = 255;
    ticks = 0;
    start = 0;
    type = FADE_OUT;
}

void Fading::load(u32 ticks, FADE_TYPE type) {
    clear();
    start = Timer::getTicks();
    this->ticks = ticks;
    this->type = type;
    // A fade-in starts fully transparent and a fade-out fully opaque; FADE_NOT starts at 0.
    alpha = type == FADE_OUT ? 255 : 0;
}

void Fading::load(const Fading& fading) {
    if (&fading == this)
        return;
    Timer::load(fading);
    start = fading.start;
    ticks = fading.ticks;
    type = fading.type;
    alpha = fading.alpha;
}

void Fading::clear() {
    Timer::clear();
    init();
}

u32 Fading::getTicks() const {
    return ticks;
}

void Fading::setTicks(u32 ticks) {
    this->ticks = ticks;
}

u32 Fading::getRemainingTicks() const {
    return start + ticks - Timer::getTicks();
}

void Fading::setRemainingTicks(u32 ticks) {
    // The time already elapsed is kept and the requested time is added: with 300 ticks elapsed and
    // 200 asked for, the duration becomes 500.
    this->ticks = (Timer::getTicks() - start) + ticks;
}

FADE_TYPE Fading::getType() const {
    return type;
}

void Fading::setType(FADE_TYPE type) {
    if (isDone())
        forceStart(type);
    else
        this->type = type;
}

double Fading::getAlpha() const {
    return alpha;
}

void Fading::setAlpha(double alpha) {
    this->alpha = alpha;
}

bool Fading::isDone() const {
    return type == FADE_NOT || Timer::getTicks() >= start + ticks;
}

void Fading::update() {
    Timer::update();
    const u32 end = start + ticks;
    const u32 clock = Timer::getTicks();
    if (clock >= end) {
        if (type == FADE_IN)
            alpha = 255;
        else if (type == FADE_OUT)
            alpha = 0;
        return;
    }
    // Each step covers period / remaining of the distance still to go.
    const u32 remaining = end - clock;
    const double period = getPeriod();
    if (type == FADE_IN)
        alpha = alpha + period * ((255 - alpha) / remaining);
    else if (type == FADE_OUT)
        alpha = alpha - period * (alpha / remaining);
    // A period longer than the time left overshoots: a fade-out with period 20 and 10 ticks left
    // would reach -alpha.
    if (alpha > 255)
        alpha = 255;
    else if (alpha < 0)
        alpha = 0;
}

void Fading::forceStart(FADE_TYPE type) {
    this->type = type;
    start = Timer::getTicks();
    if (type == FADE_IN)
        alpha = 0;
    else if (type == FADE_OUT)
        alpha = 255;
}

u8 Fading::getAlphaByte() const {
    return geo::coordinate_cast<u8>(alpha);
}

} // namespace gfx
