#include "framework/geo/coordinate_cast.h"

#include <ostream>

namespace geo {

template <typename T> Point<T>::Point() : x(0), y(0) {}

template <typename T> Point<T>::Point(T x, T y) : x(x), y(y) {}

template <typename T> void Point<T>::load(T x, T y) {
    this->x = x;
    this->y = y;
}

template <typename T> void Point<T>::clear() {
    load(0, 0);
}

template <typename T> T Point<T>::getX() const {
    return x;
}

template <typename T> T Point<T>::getY() const {
    return y;
}

template <typename T> void Point<T>::setX(T x) {
    this->x = x;
}

template <typename T> void Point<T>::setY(T y) {
    this->y = y;
}

template <typename T> void Point<T>::incX(T dx) {
    x += dx;
}

template <typename T> void Point<T>::incY(T dy) {
    y += dy;
}

template <typename T> void Point<T>::decX(T dx) {
    x -= dx;
}

template <typename T> void Point<T>::decY(T dy) {
    y -= dy;
}

template <typename T> template <typename V> Point<T>::operator Point<V>() const {
    return Point<V>(coordinate_cast<V>(x), coordinate_cast<V>(y));
}

template <typename T> bool operator==(const Point<T>& a, const Point<T>& b) {
    return a.x == b.x && a.y == b.y;
}

template <typename T> bool operator!=(const Point<T>& a, const Point<T>& b) {
    return !(a == b);
}

template <typename T> std::ostream& operator<<(std::ostream& out, const Point<T>& point) {
    return out << "(" << point.x << ", " << point.y << ")";
}

} // namespace geo
