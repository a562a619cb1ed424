#ifndef TESTS_SUPPORT_MESSAGES_H
#define TESTS_SUPPORT_MESSAGES_H

#include "framework/exception/Exception.h"

#include <string>

namespace test {

constexpr const char* NO_EXCEPTION = "<no exception>";

// Runs `action` and returns the description of the exception::Exception it throws, or NO_EXCEPTION.
template <typename Action> std::string messageOf(Action&& action) {
    try {
        action();
    } catch (const exception::Exception& e) {
        return e.getDescription();
    }
    return NO_EXCEPTION;
}

} // namespace test

#endif
