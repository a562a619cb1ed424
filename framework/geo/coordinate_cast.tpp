#include <cmath>
#include <limits>
#include <type_traits>

namespace geo {

template <typename To, typename From> To coordinate_cast(From value) {
    if constexpr (std::is_integral<To>::value && std::is_floating_point<From>::value) {
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<From>(std::numeric_limits<To>::min()))
            return std::numeric_limits<To>::min();
        if (value >= static_cast<From>(std::numeric_limits<To>::max()))
            return std::numeric_limits<To>::max();
    }
    return static_cast<To>(value);
}

} // namespace geo
