#include "framework/exception/Exception.h"

namespace exception {

template <typename Body>
auto with_prefix(const std::string& prefix, Body body, const std::string& suffix) -> decltype(body()) {
    try {
        return body();
    } catch (const Exception& e) {
        throw Exception() << prefix << e.getDescription() << suffix;
    }
}

} // namespace exception
