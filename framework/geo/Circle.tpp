#include <ostream>

namespace geo {

template <typename T, typename U> Circle<T, U>::Circle() : x(0), y(0), radius(0) {}

template <typename T, typename U> Circle<T, U>::Circle(T x, T y, U radius) : x(x), y(y), radius(radius) {}

template <typename T, typename U> T Circle<T, U>::getX() const {
    return x;
}

template <typename T, typename U> T Circle<T, U>::getY() const {
    return y;
}

template <typename T, typename U> U Circle<T, U>::getRadius() const {
    return radius;
}

template <typename T, typename U> bool operator==(const Circle<T, U>& a, const Circle<T, U>& b) {
    return a.x == b.x && a.y == b.y && a.radius == b.radius;
}

template <typename T, typename U> bool operator!=(const Circle<T, U>& a, const Circle<T, U>& b) {
    return !(a == b);
}

template <typename T, typename U> std::ostream& operator<<(std::ostream& out, const Circle<T, U>& circle) {
    return out << "(" << circle.x << ", " << circle.y << ", " << circle.radius << ")";
}

} // namespace geo
