/*
 * A shot block is only its tile position, copied at construction.
 */
#include "src/Quad.h"

Quad::Quad(const geo::Point<double>& position) : geo::Point<double>(position) {}
