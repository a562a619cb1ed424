#ifndef TESTS_SRC_CONFIGKEYS_H
#define TESTS_SRC_CONFIGKEYS_H

#include "src/config.h"

#include <string>
#include <type_traits>
#include <vector>

namespace config_test {

enum class KeyType { INTEGER, REAL, TEXT };

struct Key {
    std::string name;
    KeyType type;
};

template <typename T> constexpr KeyType typeOf() {
    return std::is_same<T, u32>::value      ? KeyType::INTEGER
           : std::is_same<T, double>::value ? KeyType::REAL
                                            : KeyType::TEXT;
}

// Every key the game reads, in the order config::load reads them, from the one list it reads them by.
inline std::vector<Key> allKeys() {
    std::vector<Key> keys;
#define CONFIG_KEY(type, name, limit) keys.push_back({#name, typeOf<type>()});
#define CONFIG_ARRAY(type, name, count, limit)                                                               \
    for (int i = 0; i < static_cast<int>(count); ++i)                                                        \
        keys.push_back({#name "[" + std::to_string(i) + "]", typeOf<type>()});
#include "src/config_keys.h"
#undef CONFIG_KEY
#undef CONFIG_ARRAY
    return keys;
}

} // namespace config_test

#endif
