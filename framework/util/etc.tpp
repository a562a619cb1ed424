namespace util {

template <typename T> s8 sgn(const T& t) {
    if (t < 0)
        return -1;
    if (t == 0)
        return 0;
    return 1;
}

template <typename T> const T& abs_min(const T& t1, const T& t2) {
    return std::abs(t2) >= std::abs(t1) ? t1 : t2;
}

} // namespace util
