/*
 * Counts frames against its own Timer: frameFinished updates the timer, and once a window of at
 * least 1000 ms has passed it turns that window's frame count into a rate and opens the next
 * window.
 */
#include "framework/etc/FpsCounter.h"

FpsCounter::FpsCounter() {
    start();
}

FpsCounter::~FpsCounter() {}

void FpsCounter::start() {
    timer.update();
    lastsecondticks = timer.getTicks();
    thissecondframes = 0;
    totalframes = 0;
    fps = -1.0;
}

void FpsCounter::frameFinished() {
    timer.update();
    ++thissecondframes;
    ++totalframes;
    const u32 window = timer.getTicks() - lastsecondticks;
    if (window < 1000)
        return;
    fps = thissecondframes * 1000.0 / window;
    lastsecondticks = timer.getTicks();
    thissecondframes = 0;
}

double FpsCounter::getFps() const {
    return fps;
}

double FpsCounter::getAverageFps() const {
    return totalframes / (timer.getElapsed() / 1000.0);
}
