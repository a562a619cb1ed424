#include "framework/geo/coordinate_cast.h"

#include <cmath>
#include <ostream>

namespace geo {

template <typename T> Vector<T>::Vector() : x(0), y(0) {}

template <typename T> Vector<T>::Vector(T x, T y) : x(x), y(y) {}

template <typename T> template <typename V> void Vector<T>::load(const Vector<V>& vector) {
    if (static_cast<const void*>(&vector) == static_cast<const void*>(this))
        return;
    x = coordinate_cast<T>(vector.x);
    y = coordinate_cast<T>(vector.y);
}

template <typename T> void Vector<T>::load(T x, T y) {
    this->x = x;
    this->y = y;
}

template <typename T> void Vector<T>::clear() {
    load(0, 0);
}

template <typename T> T Vector<T>::getX() const {
    return x;
}

template <typename T> T Vector<T>::getY() const {
    return y;
}

template <typename T> void Vector<T>::setX(T x) {
    this->x = x;
}

template <typename T> void Vector<T>::setY(T y) {
    this->y = y;
}

template <typename T> template <typename V> Vector<T>& Vector<T>::operator+=(const Vector<V>& vector) {
    x = coordinate_cast<T>(x + vector.x);
    y = coordinate_cast<T>(y + vector.y);
    return *this;
}

template <typename T> template <typename V> Vector<T> Vector<T>::operator-(const Vector<V>& vector) const {
    return Vector(coordinate_cast<T>(x - vector.x), coordinate_cast<T>(y - vector.y));
}

template <typename T> template <typename F> Vector<T> Vector<T>::operator*(F factor) const {
    return Vector(coordinate_cast<T>(x * factor), coordinate_cast<T>(y * factor));
}

template <typename T> template <typename D> Vector<T> Vector<T>::operator/(D divider) const {
    return Vector(coordinate_cast<T>(x / divider), coordinate_cast<T>(y / divider));
}

template <typename T> template <typename V> Vector<T>::operator Vector<V>() const {
    return Vector<V>(coordinate_cast<V>(x), coordinate_cast<V>(y));
}

template <typename T> double Vector<T>::getDirection() const {
    // A negated 0 would be -0.0, which turns the angle of the negative x axis from pi into -pi.
    const double up = y == 0 ? 0.0 : -static_cast<double>(y);
    return std::atan2(up, static_cast<double>(x));
}

template <typename T> bool operator==(const Vector<T>& a, const Vector<T>& b) {
    return a.x == b.x && a.y == b.y;
}

template <typename T> bool operator!=(const Vector<T>& a, const Vector<T>& b) {
    return !(a == b);
}

template <typename T> std::ostream& operator<<(std::ostream& out, const Vector<T>& vector) {
    return out << "(" << vector.x << ", " << vector.y << ")";
}

} // namespace geo
