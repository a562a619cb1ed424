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

} // namespace geo
