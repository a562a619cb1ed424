#ifndef SRC_CAMERA_H
#define SRC_CAMERA_H

#include "framework/geo/Point.h"
#include "framework/geo/Vector.h"

// The level's view in tiles: its top-left position plus the screen-shake offset.
class Camera {
public:
    Camera();

    const geo::Point<double>& getPosition() const;
    void setPosition(const geo::Point<double>& position);
    const geo::Vector<double>& getOffset() const;
    void setOffset(const geo::Vector<double>& offset);

    // The shaken view, which drawing and every test against the view use.
    double getX() const;
    double getY() const;

private:
    geo::Point<double> position;
    geo::Vector<double> offset;
};

#endif
