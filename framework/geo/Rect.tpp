#include "framework/geo/coordinate_cast.h"

#include <algorithm>
#include <ostream>
#include <type_traits>

namespace geo {

template <typename T, typename U> Rect<T, U>::Rect() : x(0), y(0), width(0), height(0) {}

template <typename T, typename U>
Rect<T, U>::Rect(T x, T y, U width, U height) : x(x), y(y), width(width), height(height) {}

template <typename T, typename U>
template <typename V, typename W>
void Rect<T, U>::load(const Rect<V, W>& rect) {
    if (static_cast<const void*>(&rect) == static_cast<const void*>(this))
        return;
    load(coordinate_cast<T>(rect.x), coordinate_cast<T>(rect.y), coordinate_cast<U>(rect.width),
         coordinate_cast<U>(rect.height));
}

template <typename T, typename U> void Rect<T, U>::load(T x, T y, U width, U height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
}

template <typename T, typename U> void Rect<T, U>::clear() {
    load(0, 0, 0, 0);
}

template <typename T, typename U> T Rect<T, U>::getX() const {
    return x;
}

template <typename T, typename U> T Rect<T, U>::getY() const {
    return y;
}

template <typename T, typename U> U Rect<T, U>::getWidth() const {
    return width;
}

template <typename T, typename U> U Rect<T, U>::getHeight() const {
    return height;
}

template <typename T, typename U> void Rect<T, U>::setX(T x) {
    this->x = x;
}

template <typename T, typename U> void Rect<T, U>::setY(T y) {
    this->y = y;
}

template <typename T, typename U> void Rect<T, U>::setWidth(U width) {
    this->width = width;
}

template <typename T, typename U> void Rect<T, U>::setHeight(U height) {
    this->height = height;
}

template <typename T, typename U> void Rect<T, U>::incX(T dx) {
    x += dx;
}

template <typename T, typename U> void Rect<T, U>::incY(T dy) {
    y += dy;
}

template <typename T, typename U> void Rect<T, U>::decX(T dx) {
    x -= dx;
}

template <typename T, typename U> void Rect<T, U>::decY(T dy) {
    y -= dy;
}

template <typename T, typename U>
template <typename V>
Rect<T, U>& Rect<T, U>::operator+=(const Vector<V>& vector) {
    x = coordinate_cast<T>(x + vector.x);
    y = coordinate_cast<T>(y + vector.y);
    return *this;
}

template <typename T, typename U>
template <typename V>
Rect<T, U>& Rect<T, U>::operator-=(const Vector<V>& vector) {
    x = coordinate_cast<T>(x - vector.x);
    y = coordinate_cast<T>(y - vector.y);
    return *this;
}

template <typename T, typename U>
template <typename V>
Rect<T, U> Rect<T, U>::operator+(const Vector<V>& vector) const {
    Rect moved(*this);
    return moved += vector;
}

template <typename T, typename U>
template <typename V>
Rect<T, U> Rect<T, U>::operator-(const Vector<V>& vector) const {
    Rect moved(*this);
    return moved -= vector;
}

template <typename T, typename U>
template <typename V, typename W>
Rect<T, U>* Rect<T, U>::getCutRectByCorner(const Rect<V, W>& rect) const {
    typedef typename std::common_type<T, U, V, W>::type C;
    const C left = std::max<C>(x, rect.x);
    const C top = std::max<C>(y, rect.y);
    const C right = std::min<C>(x + width, rect.x + rect.width);
    const C bottom = std::min<C>(y + height, rect.y + rect.height);
    if (left < right && top < bottom)
        return new Rect(coordinate_cast<T>(left), coordinate_cast<T>(top), coordinate_cast<U>(right - left),
                        coordinate_cast<U>(bottom - top));
    return nullptr;
}

template <typename T, typename U>
template <typename V, typename W>
bool Rect<T, U>::isCoveringByCorner(const Rect<V, W>& rect) const {
    return x <= rect.x && y <= rect.y && x + width >= rect.x + rect.width &&
           y + height >= rect.y + rect.height;
}

template <typename T, typename U>
template <typename V, typename W>
bool Rect<T, U>::isCollisionByCorner(const Rect<V, W>& rect) const {
    if (width == 0 || height == 0 || rect.width == 0 || rect.height == 0)
        return false;
    typedef typename std::common_type<T, U, V, W>::type C;
    const C left = std::min<C>(x, rect.x);
    const C top = std::min<C>(y, rect.y);
    const C boxwidth = std::max<C>(x + width, rect.x + rect.width) - left;
    const C boxheight = std::max<C>(y + height, rect.y + rect.height) - top;
    return boxwidth < static_cast<C>(width) + rect.width && boxheight < static_cast<C>(height) + rect.height;
}

template <typename T, typename U> bool operator==(const Rect<T, U>& a, const Rect<T, U>& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

template <typename T, typename U> bool operator!=(const Rect<T, U>& a, const Rect<T, U>& b) {
    return !(a == b);
}

template <typename T, typename U> std::ostream& operator<<(std::ostream& out, const Rect<T, U>& rect) {
    return out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

} // namespace geo
