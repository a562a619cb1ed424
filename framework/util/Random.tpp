namespace util {

template <typename T> Random<T>::Random(T max) {
    init();
    load(max);
}

template <typename T> Random<T>::Random(T min, T max) {
    init();
    load(min, max);
}

template <typename T> Random<T>::~Random() {}

template <typename T> void Random<T>::init() {
    min = 0;
    max = 0;
    value = 0;
}

template <typename T> void Random<T>::load(T min, T max) {
    if (min > max)
        throw exception::Exception() << "min(' " << min << " ') is forced to be <= than max(' " << max
                                     << " ')";
    this->min = min;
    this->max = max;
    genNewValue();
}

template <typename T> void Random<T>::load(T max) {
    static_assert(std::is_same<T, double>::value, "only a double range may be given by its upper bound");
    min = 0;
    this->max = max;
    genNewValue();
}

// The span is taken in double, which holds the difference of any two ints exactly where an int may
// overflow; the remainder of a whole number by a whole span is whole, so the int result is exact.
template <typename T> T Random<T>::getNewValue() const {
    const double span = static_cast<double>(max) - static_cast<double>(min);
    if (span == 0.0)
        return min;
    return static_cast<T>(min + std::fmod(static_cast<double>(std::rand()), span));
}

template <typename T> T Random<T>::genNewValue() {
    return value = getNewValue();
}

template <typename T> Random<T>::operator T() const {
    return value;
}

} // namespace util
