#ifndef SRC_MULTIPLIER_H
#define SRC_MULTIPLIER_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"

// The score multiplier: a bar that cleared blocks fill and that drains on the timer base's clock. Each
// overflow raises the factor; an empty bar drops it back to 1.
class Multiplier : public Timer {
public:
    Multiplier();

    u32 getFactor() const;
    void setFactor(unsigned factor);

    double getFilling() const;
    double getRelativeFilling() const;
    void setFilling(double v);
    void setRelativeFilling(double r);

    // One frame of decay.
    void update();
    // The bar filled to `rel_filling` (0 to 1), onto the screen.
    void draw(double rel_filling) const;

    // Frame 0 of the bar's animation, which the media loader guarantees.
    static u32 getWidth();

private:
    u32 factor;
    double filling;
};

#endif
