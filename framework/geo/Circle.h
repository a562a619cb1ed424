#ifndef FRAMEWORK_GEO_CIRCLE_H
#define FRAMEWORK_GEO_CIRCLE_H

#include <iosfwd>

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

template <typename T, typename U> bool operator==(const Circle<T, U>& a, const Circle<T, U>& b);
template <typename T, typename U> bool operator!=(const Circle<T, U>& a, const Circle<T, U>& b);
// As (x, y, radius), so that a failing comparison in a test shows the whole circle.
template <typename T, typename U> std::ostream& operator<<(std::ostream& out, const Circle<T, U>& circle);

} // namespace geo

#include "framework/geo/Circle.tpp"

#endif
