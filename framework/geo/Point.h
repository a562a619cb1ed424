#ifndef FRAMEWORK_GEO_POINT_H
#define FRAMEWORK_GEO_POINT_H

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

} // namespace geo

#include "framework/geo/Point.tpp"

#endif
