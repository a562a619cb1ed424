#ifndef FRAMEWORK_UTIL_ETC_H
#define FRAMEWORK_UTIL_ETC_H

#include "framework/etc/int.h"

#include <cmath>

namespace util {

// -1, 0 or 1; negative zero counts as 0 and a NaN as 1.
template <typename T> s8 sgn(const T& t);
// The argument nearer to zero: t1 on a tie, t2 when either is a NaN.
template <typename T> const T& abs_min(const T& t1, const T& t2);

} // namespace util

#include "framework/util/etc.tpp"

#endif
