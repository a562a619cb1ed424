#ifndef FRAMEWORK_GEO_VECTOR_H
#define FRAMEWORK_GEO_VECTOR_H

#include <iosfwd>

namespace geo {

// A displacement or a velocity, y growing downward as on the screen.
template <typename T> class Vector {
public:
    T x;
    T y;

    Vector();
    Vector(T x, T y);

    template <typename V> void load(const Vector<V>& vector);
    void load(T x, T y);
    void clear();

    T getX() const;
    T getY() const;
    void setX(T x);
    void setY(T y);

    template <typename V> Vector& operator+=(const Vector<V>& vector);
    template <typename V> Vector operator-(const Vector<V>& vector) const;
    template <typename F> Vector operator*(F factor) const;
    // Whole-number components divide truncating toward zero.
    template <typename D> Vector operator/(D divider) const;

    // Whole-number components take the others truncated toward zero.
    template <typename V> operator Vector<V>() const;

    // Radians counter-clockwise from the positive x axis as seen on the screen, in (-pi, pi].
    double getDirection() const;
};

typedef Vector<int> IntVector;
typedef Vector<double> FloatVector;

template <typename T> bool operator==(const Vector<T>& a, const Vector<T>& b);
template <typename T> bool operator!=(const Vector<T>& a, const Vector<T>& b);
// As (x, y), so that a failing comparison in a test shows the whole vector.
template <typename T> std::ostream& operator<<(std::ostream& out, const Vector<T>& vector);

} // namespace geo

#include "framework/geo/Vector.tpp"

#endif
