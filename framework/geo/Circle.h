#ifndef FRAMEWORK_GEO_CIRCLE_H
#define FRAMEWORK_GEO_CIRCLE_H

namespace geo {

// A circle by its centre.
template <typename T, typename U> class Circle {
public:
    T x;
    T y;
    U radius;

    Circle();
    Circle(T x, T y, U radius);

    T getX() const;
    T getY() const;
    U getRadius() const;
};

typedef Circle<int, int> IntCircle;
typedef Circle<double, double> FloatCircle;

} // namespace geo

#include "framework/geo/Circle.tpp"

#endif
