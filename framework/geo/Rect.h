#ifndef FRAMEWORK_GEO_RECT_H
#define FRAMEWORK_GEO_RECT_H

#include <iosfwd>

namespace geo {

template <typename T> class Vector;

// An axis-aligned rectangle by its top-left corner: it covers x to x + width - 1 and y to y + height - 1.
template <typename T, typename U> class Rect {
public:
    T x;
    T y;
    U width;
    U height;

    Rect();
    Rect(T x, T y, U width, U height);

    template <typename V, typename W> void load(const Rect<V, W>& rect);
    void load(T x, T y, U width, U height);
    void clear();

    T getX() const;
    T getY() const;
    U getWidth() const;
    U getHeight() const;
    void setX(T x);
    void setY(T y);
    void setWidth(U width);
    void setHeight(U height);

    void incX(T dx);
    void incY(T dy);
    void decX(T dx);
    void decY(T dy);

    template <typename V> Rect& operator+=(const Vector<V>& vector);
    template <typename V> Rect& operator-=(const Vector<V>& vector);
    template <typename V> Rect operator+(const Vector<V>& vector) const;
    template <typename V> Rect operator-(const Vector<V>& vector) const;

    // The intersection, newly allocated for the caller to delete, or null when the two only touch or miss.
    template <typename V, typename W> Rect* getCutRectByCorner(const Rect<V, W>& rect) const;
    // Containment with coinciding edges allowed.
    template <typename V, typename W> bool isCoveringByCorner(const Rect<V, W>& rect) const;
    // Strict overlap: touching edges or corners do not collide, and an empty rectangle collides with nothing.
    template <typename V, typename W> bool isCollisionByCorner(const Rect<V, W>& rect) const;
};

typedef Rect<int, int> IntRect;
typedef Rect<double, double> FloatRect;
typedef Rect<int, double> IntFloatRect;

template <typename T, typename U> bool operator==(const Rect<T, U>& a, const Rect<T, U>& b);
template <typename T, typename U> bool operator!=(const Rect<T, U>& a, const Rect<T, U>& b);
// As (x, y, width, height), so that a failing comparison in a test shows the whole rectangle.
template <typename T, typename U> std::ostream& operator<<(std::ostream& out, const Rect<T, U>& rect);

} // namespace geo

#include "framework/geo/Rect.tpp"

#endif
