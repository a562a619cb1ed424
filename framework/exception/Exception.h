#ifndef FRAMEWORK_EXCEPTION_EXCEPTION_H
#define FRAMEWORK_EXCEPTION_EXCEPTION_H

#include <sstream>
#include <string>

namespace exception {

// The one error type: its message is streamed in piece by piece and read back whole.
class Exception {
public:
    Exception();
    Exception(const Exception& other);
    ~Exception();

    Exception& operator=(const Exception& other);

    template <typename T> Exception& operator<<(const T& value);
    // A null C string (an SDL error text gone missing) writes nothing rather than failing the stream.
    Exception& operator<<(const char* text);

    std::string getDescription() const;

private:
    std::stringstream description;
};

} // namespace exception

#include "framework/exception/Exception.tpp"

#endif
