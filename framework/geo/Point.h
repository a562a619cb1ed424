#ifndef FRAMEWORK_GEO_POINT_H
#define FRAMEWORK_GEO_POINT_H

#include <iosfwd>

namespace geo {

// A position, y growing downward as on the screen.
template <typename T> class Point {
public:
    T x;
    T y;

    Point();
    Point(T x, T y);

    void load(T x, T y);
    void clear();

    T getX() const;
    T getY() const;
    void setX(T x);
    void setY(T y);

    void incX(T dx);
    void incY(T dy);
    void decX(T dx);
    void decY(T dy);

    // Whole-number coordinates take the others truncated toward zero.
    template <typename V> operator Point<V>() const;
};

typedef Point<int> IntPoint;
typedef Point<double> FloatPoint;

template <typename T> bool operator==(const Point<T>& a, const Point<T>& b);
template <typename T> bool operator!=(const Point<T>& a, const Point<T>& b);
// As (x, y), so that a failing comparison in a test shows the whole point.
template <typename T> std::ostream& operator<<(std::ostream& out, const Point<T>& point);

} // namespace geo

#include "framework/geo/Point.tpp"

#endif
