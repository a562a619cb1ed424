#ifndef FRAMEWORK_ETC_FPSCOUNTER_H
#define FRAMEWORK_ETC_FPSCOUNTER_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"

// Counts finished frames: the rate of the last window of at least one second, and the average since the
// counter was made.
class FpsCounter {
public:
    FpsCounter();
    ~FpsCounter();

    // Restarts the counts and the current window, not the timer.
    void start();
    // Called once at the end of every frame; the frame that closes a window counts in it.
    void frameFinished();

    // -1.0 until a window has closed.
    double getFps() const;
    double getAverageFps() const;

private:
    Timer timer;
    u32 lastsecondticks;
    u32 thissecondframes;
    u32 totalframes;
    double fps;
};

#endif
