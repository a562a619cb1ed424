#ifndef FRAMEWORK_GFX_FADING_H
#define FRAMEWORK_GFX_FADING_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"

namespace gfx {

enum FADE_TYPE { FADE_NOT = 0, FADE_IN = 1, FADE_OUT = 2 };

// An alpha that runs to 255 (fade in) or to 0 (fade out) over a duration of its own clock, so pausing the
// timer freezes the fading.
class Fading : public Timer {
public:
    Fading();
    Fading(u32 ticks, FADE_TYPE type);
    Fading(const Fading& fading);

    Fading& operator=(const Fading& fading);

    void load(u32 ticks, FADE_TYPE type);
    void load(const Fading& fading);
    void clear();

    // The duration; the timer's clock reading is Timer::getTicks().
    u32 getTicks() const;
    void setTicks(u32 ticks);
    // Wraps to a large number once the fading is over; isDone() is the test for the end.
    u32 getRemainingTicks() const;
    void setRemainingTicks(u32 ticks);
    FADE_TYPE getType() const;
    // A running fading only turns its direction; a finished one starts again.
    void setType(FADE_TYPE type);
    double getAlpha() const;
    void setAlpha(double alpha);

    bool isDone() const;
    void update();
    // Starts from the clock reading of the last update, keeping the duration.
    void forceStart(FADE_TYPE type);

protected:
    // The alpha as drawing takes it: truncated toward zero and held to 0..255.
    u8 getAlphaByte() const;

private:
    void init();

    double alpha;
    u32 ticks;
    u32 start;
    FADE_TYPE type;
};

} // namespace gfx

#endif
