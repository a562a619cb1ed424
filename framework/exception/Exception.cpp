/*
 * Holds an error message in a string stream. Copying reads the other's text out and writes it into
 * this stream, as streams themselves cannot be copied.
 */
#include "framework/exception/Exception.h"

namespace exception {

Exception::Exception() {}

Exception::Exception(const Exception& other) {
    description << other.getDescription();
}

Exception::~Exception() {}

Exception& Exception::operator=(const Exception& other) {
    if (this != &other) {
        const std::string text = other.getDescription();
        description.str(std::string());
        // Resets any failure flags so the write that follows takes effect.
        description.clear();
        description << text;
    }
    return *this;
}

Exception& Exception::operator<<(const char* text) {
    if (text != nullptr)
        description << text;
    return *this;
}

std::string Exception::getDescription() const {
    return description.str();
}

} // namespace exception
