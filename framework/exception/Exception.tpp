#include <type_traits>

namespace exception {

template <typename T> Exception& Exception::operator<<(const T& value) {
    // SDL hands its error texts out as plain char*, which would bypass the null guard of const char*.
    if constexpr (std::is_pointer<T>::value && std::is_convertible<T, const char*>::value)
        return *this << static_cast<const char*>(value);
    else {
        description << value;
        return *this;
    }
}

} // namespace exception
