template <typename T> T Timer::getPerSecond(const T& val) const {
    return val * period / 1000;
}
