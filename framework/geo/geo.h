#ifndef FRAMEWORK_GEO_GEO_H
#define FRAMEWORK_GEO_GEO_H

#include "framework/geo/Point.h"
#include "framework/geo/Vector.h"

namespace geo {

// A full turn, in radians.
inline constexpr double FULL_TURN = 6.283185307179586;

template <typename T> Vector<T> point_to_vector(const Point<T>& point);
template <typename T> Point<T> vector_to_point(const Vector<T>& vector);

// A point moved by a vector keeps the point's type; mixed sums are computed in double, then truncated.
template <typename T, typename V> Point<T> operator+(const Point<T>& point, const Vector<V>& vector);
template <typename T, typename V> Point<T> operator-(const Point<T>& point, const Vector<V>& vector);
template <typename T, typename V> Point<T>& operator+=(Point<T>& point, const Vector<V>& vector);

// The vector from point2 to point1.
template <typename T> Vector<T> operator-(const Point<T>& point1, const Point<T>& point2);

} // namespace geo

#include "framework/geo/geo.tpp"

#endif
