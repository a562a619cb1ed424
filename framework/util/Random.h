#ifndef FRAMEWORK_UTIL_RANDOM_H
#define FRAMEWORK_UTIL_RANDOM_H

#include "framework/exception/Exception.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace util {

// A value drawn with rand() from `min` up to `max`, which is only drawn when it equals `min`. The generator
// is never seeded, so every run draws the same sequence.
template <typename T> class Random {
public:
    // double only: the bounds 0 and `max`, not compared.
    explicit Random(T max);
    Random(T min, T max);
    ~Random();

    void load(T min, T max);
    void load(T max);

    T getNewValue() const;
    T genNewValue();
    operator T() const;

private:
    void init();

    T min;
    T max;
    T value;
};

typedef Random<int> IntRandom;
typedef Random<double> FloatRandom;

} // namespace util

#include "framework/util/Random.tpp"

#endif
