#ifndef FRAMEWORK_EXCEPTION_WITH_PREFIX_H
#define FRAMEWORK_EXCEPTION_WITH_PREFIX_H

#include <string>

namespace exception {

// Runs `body` and returns what it returns. An exception::Exception it throws is thrown again as a new one
// with `prefix` before its message and `suffix` after it, so that each layer names what it was doing.
// Anything else is a fault, not a failure of ours, and passes as it is.
template <typename Body>
auto with_prefix(const std::string& prefix, Body body, const std::string& suffix = "") -> decltype(body());

} // namespace exception

#include "framework/exception/with_prefix.tpp"

#endif
