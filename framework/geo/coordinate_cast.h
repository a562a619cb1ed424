#ifndef FRAMEWORK_GEO_COORDINATE_CAST_H
#define FRAMEWORK_GEO_COORDINATE_CAST_H

namespace geo {

// Every conversion between coordinate types goes through here: a double becomes a whole number truncated
// toward zero, held to the target's range (NaN gives 0) so that a far-off position is never undefined
// behaviour; every other conversion is the language's own.
template <typename To, typename From> To coordinate_cast(From value);

} // namespace geo

#include "framework/geo/coordinate_cast.tpp"

#endif
