#ifndef SRC_SLIDE_H
#define SRC_SLIDE_H

class Timer;

// A value that slides toward a target at a speed per second, one step for each period of a clock, and
// stops exactly on the target, never past it. Rounding can keep a distance from closing however long a
// slide runs: a step that underflows to 0, a step lost beside the value, a value that moves while its
// distance to the target does not. So a step in which time passed but the distance did not close ends the
// slide as well, with the value where that step left it. A step that moves a value moves it by at least
// half of itself, so a slide lasts at most about twice its distance over its speed, or ends at the first
// step rounding stops it.
class Slide {
public:
    Slide(double value, double target, double speed);

    // One step of the clock's last period. True once the slide is over: the value is on its target, or the
    // step did not bring it closer. A period of 0 moves nothing and does not end the slide.
    bool step(const Timer& clock);

    double getValue() const;
    double getTarget() const;
    void setSpeed(double speed);

    // Whether a distance, measured before and after a frame of `clock`, still closes: a frame in which no
    // time passed cannot stall it. The rule of every slide, for distances that something else closes.
    static bool isClosing(double before, double after, const Timer& clock);

private:
    double value;
    double target;
    double speed;
};

#endif
