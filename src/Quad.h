#ifndef SRC_QUAD_H
#define SRC_QUAD_H

#include "framework/geo/Point.h"

// A shot block in flight, at its position in tiles.
class Quad : public geo::Point<double> {
public:
    explicit Quad(const geo::Point<double>& position);
};

#endif
