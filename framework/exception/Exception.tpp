namespace exception {

template <typename T> Exception& Exception::operator<<(const T& value) {
    description << value;
    return *this;
}

} // namespace exception
