#ifndef SRC_ROCKET_H
#define SRC_ROCKET_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"

// A rocket in flight. It hits in the column it was fired in; its x only swings around that column.
class Rocket : public geo::Point<double> {
public:
    explicit Rocket(const geo::Point<double>& position);

    u32 getColumn() const;
    void update();

    // Frame 0 of the rocket animation; 0 without frames.
    static u32 getHeight();

private:
    Timer timer;
    u32 column;
};

#endif
