#include "framework/etc/Timer.h"

#include <SDL_timer.h>

Timer::Timer() {
    init();
}

Timer::Timer(const Timer& timer) {
    init();
    load(timer);
}

Timer::~Timer() {}

Timer& Timer::operator=(const Timer& timer) {
    load(timer);
    return *this;
}

void Timer::load(const Timer& timer) {
    start = timer.start;
    period = timer.period;
    ticks = timer.ticks;
    lastupdate = timer.lastupdate;
    pausedticks = timer.pausedticks;
    lastpauseupdate = timer.lastpauseupdate;
    paused = timer.paused;
}

void Timer::init() {
    const u32 now = SDL_GetTicks();
    start = now;
    period = 0;
    ticks = now;
    lastupdate = now;
    pausedticks = 0;
    lastpauseupdate = 0;
    paused = false;
}

void Timer::reset() {
    init();
}

void Timer::clear() {
    reset();
}

void Timer::update() {
    const u32 now = SDL_GetTicks();
    update(now);
    // Paused, the clock is read again rather than reusing `now`, on purpose: a tick that passes between the
    // two readings is not counted as paused, so the frozen clock moves on by it.
    if (paused)
        lastpauseupdate = SDL_GetTicks() - pausedticks;
}

void Timer::update(u32 now) {
    if (paused) {
        // Everything since the last reading becomes paused time: the own clock keeps reading lastpauseupdate.
        pausedticks = now - lastpauseupdate;
        period = 0;
        // lastpauseupdate already equals now - pausedticks: with one reading the frozen clock stays put.
        return;
    }
    // SDL restarts its counter at 0 when it starts up, so a timer made before then sees a reading below its
    // last one (the own clock at the last update plus the paused offset). That fall is taken as paused time:
    // the update measures nothing and the own clock does not run backwards.
    if (now < lastupdate + pausedticks)
        pausedticks = now - lastupdate;
    ticks = now - pausedticks;
    period = ticks - lastupdate;
    lastupdate = ticks;
}

void Timer::pause() {
    if (paused)
        return;
    paused = true;
    lastpauseupdate = ticks;
}

void Timer::run() {
    update();
    paused = false;
}

bool Timer::isPaused() const {
    return paused;
}

u32 Timer::getStart() const {
    return start;
}

u32 Timer::getPeriod() const {
    return period;
}

u32 Timer::getTicks() const {
    return ticks;
}

u32 Timer::getElapsed() const {
    return ticks - start;
}

u32 Timer::getGlobalTicks() {
    return SDL_GetTicks();
}

double Timer::getPerSecond(double val) const {
    return val * static_cast<double>(period) / 1000.0;
}

geo::Vector<double> Timer::getPerSecond(const geo::Vector<double>& val) const {
    return val * static_cast<double>(period) / 1000;
}
