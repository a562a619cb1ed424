namespace util {

namespace detail {

template <typename Container> void delete_all_and_clear(Container& container) {
    for (typename Container::value_type element : container)
        delete element;
    container.clear();
}

template <typename T> T* copy_of(const T* element) {
    return element != nullptr ? new T(*element) : nullptr;
}

// Each slot is made before its copy, so a copy that throws leaves no object without an owner.
template <typename Container> Container sequence_copy(const Container& source) {
    Container copy;
    try {
        for (typename Container::value_type element : source) {
            copy.push_back(nullptr);
            copy.back() = copy_of(element);
        }
    } catch (...) {
        delete_all_and_clear(copy);
        throw;
    }
    return copy;
}

} // namespace detail

template <typename Container>
WalkIterator<Container>::WalkIterator(Iterator position) : position(position), before(false) {}

template <typename Container> typename Container::reference WalkIterator<Container>::operator*() const {
    return *position;
}

template <typename Container> WalkIterator<Container>& WalkIterator<Container>::operator++() {
    if (before)
        before = false;
    else
        ++position;
    return *this;
}

template <typename Container> bool WalkIterator<Container>::operator==(const Iterator& other) const {
    return !before && position == other;
}

template <typename Container> bool WalkIterator<Container>::operator!=(const Iterator& other) const {
    return !(*this == other);
}

template <typename Container>
typename Container::value_type WalkIterator<Container>::erase(Container& container) {
    if (before || position == container.end())
        throw exception::Exception() << "No element to erase";
    const typename Container::value_type element = *position;
    position = container.erase(position);
    before = true;
    return element;
}

template <typename T> void list_delete_all_and_clear(std::list<T*>& list) {
    detail::delete_all_and_clear(list);
}

template <typename T> void vector_delete_all_and_clear(std::vector<T*>& vector) {
    detail::delete_all_and_clear(vector);
}

template <typename K, typename T> void map_delete_all_and_clear(std::map<K, T*>& map) {
    for (const typename std::map<K, T*>::value_type& entry : map)
        delete entry.second;
    map.clear();
}

template <typename T> void list_erase_and_delete(std::list<T*>& list, WalkIterator<std::list<T*>>& iterator) {
    delete iterator.erase(list);
}

template <typename T>
void vector_erase_and_delete(std::vector<T*>& vector, WalkIterator<std::vector<T*>>& iterator) {
    delete iterator.erase(vector);
}

template <typename T> std::list<T*> list_copy(const std::list<T*>& list) {
    return detail::sequence_copy(list);
}

template <typename T> std::vector<T*> vector_copy(const std::vector<T*>& vector) {
    return detail::sequence_copy(vector);
}

template <typename K, typename T> std::map<K, T*> map_copy(const std::map<K, T*>& map) {
    std::map<K, T*> copy;
    try {
        for (const typename std::map<K, T*>::value_type& entry : map)
            copy.emplace_hint(copy.end(), entry.first, nullptr)->second = detail::copy_of(entry.second);
    } catch (...) {
        map_delete_all_and_clear(copy);
        throw;
    }
    return copy;
}

} // namespace util
