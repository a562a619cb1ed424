#ifndef FRAMEWORK_ETC_TIMER_H
#define FRAMEWORK_ETC_TIMER_H

#include "framework/etc/int.h"
#include "framework/geo/Vector.h"

// A pausable millisecond stopwatch on SDL's tick counter. Its own clock runs with the counter but stands
// still while the timer is paused; all arithmetic wraps modulo 2^32.
class Timer {
public:
    Timer();
    Timer(const Timer& timer);
    ~Timer();

    Timer& operator=(const Timer& timer);
    void load(const Timer& timer);

    void init();
    void reset();
    void clear();

    // Called by the owner once per frame.
    void update();
    // As update(), with SDL's tick count `now` read once by a caller that updates many timers in a frame.
    void update(u32 now);
    void pause();
    void run();
    bool isPaused() const;

    u32 getStart() const;
    u32 getPeriod() const;
    u32 getTicks() const;
    u32 getElapsed() const;
    static u32 getGlobalTicks();

    // `val` scaled to the last period: val * period / 1000, in double precision whatever number type the
    // caller holds, so that neither an unsigned nor a whole-number value truncates or wraps.
    double getPerSecond(double val) const;
    geo::Vector<double> getPerSecond(const geo::Vector<double>& val) const;

private:
    u32 start;
    u32 period;
    u32 ticks;
    u32 lastupdate;
    u32 pausedticks;
    u32 lastpauseupdate;
    bool paused;
};

#endif
