#include "framework/geo/coordinate_cast.h"

namespace geo {

template <typename T> Vector<T> point_to_vector(const Point<T>& point) {
    return Vector<T>(point.x, point.y);
}

template <typename T> Point<T> vector_to_point(const Vector<T>& vector) {
    return Point<T>(vector.x, vector.y);
}

template <typename T, typename V> Point<T> operator+(const Point<T>& point, const Vector<V>& vector) {
    return Point<T>(coordinate_cast<T>(point.x + vector.x), coordinate_cast<T>(point.y + vector.y));
}

template <typename T, typename V> Point<T> operator-(const Point<T>& point, const Vector<V>& vector) {
    return Point<T>(coordinate_cast<T>(point.x - vector.x), coordinate_cast<T>(point.y - vector.y));
}

template <typename T, typename V> Point<T>& operator+=(Point<T>& point, const Vector<V>& vector) {
    point = point + vector;
    return point;
}

template <typename T> Vector<T> operator-(const Point<T>& point1, const Point<T>& point2) {
    return Vector<T>(point1.x - point2.x, point1.y - point2.y);
}

} // namespace geo
