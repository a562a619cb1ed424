#ifndef FRAMEWORK_UTIL_STD_H
#define FRAMEWORK_UTIL_STD_H

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/util/file_bounds.h"

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace util {

// CR LF and lone CR become LF, in place: a large text is held once, not twice.
void string_wrap_newlines(std::string& text);

// The whole file with LF line ends only, cut at its first NUL byte. Anything that is not a regular,
// readable file fails with "No such file ", a file above `size_max` bytes as file_to_bytes refuses it.
// The bounds of the kinds of file are in framework/util/file_bounds.h.
std::string file_to_string(const Path& path, u64 size_max);
// Replaces the file's text; a write that does not reach the file throws instead of passing silently.
void string_to_file(const std::string& string, const Path& path);

// A file itself, whatever path names it: two spellings of one file, or a link and its target, are equal.
struct FileIdentity {
    u64 device = 0;
    u64 inode = 0;

    bool operator<(const FileIdentity& other) const;
    bool operator==(const FileIdentity& other) const;
};

// A file descriptor closed on every way out of the function that holds it; -1 holds none.
class Descriptor {
public:
    explicit Descriptor(int fd);
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int fd;
};

struct FileBytes {
    std::string bytes;
    FileIdentity identity;
};

// The whole file, byte for byte, read through one descriptor: what was checked is what is read, and a
// pipe or a device is refused before anything can block on it. Refuses a missing file ("No such file "),
// one that does not open ("Couldn't open file P: 'reason'"), anything but a regular file ("P is not a
// regular file") and a file above `size_max` bytes ("P is N bytes, more than M").
FileBytes file_to_bytes(const Path& path, u64 size_max);
// The same read for readers that name a file that is not there in their own words: nothing for what
// file_to_bytes refuses as missing, not opening or not a regular file. The bytes have room for `spare` more,
// so that a reader that appends to them does not move them.
std::optional<FileBytes> file_to_bytes_if_present(const Path& path, u64 size_max, std::size_t spare = 0);

// An iterator of a list or vector for walks that erase as they go. An erase leaves it just before the
// element that followed, a position the container's own iterator lacks when that element is the first;
// one increment then reaches it. Start a walk from begin() and test against end() as usual.
template <typename Container> class WalkIterator {
public:
    typedef typename Container::iterator Iterator;

    WalkIterator(Iterator position);

    // Not valid right after an erase, before the next increment.
    typename Container::reference operator*() const;
    WalkIterator& operator++();
    bool operator==(const Iterator& other) const;
    bool operator!=(const Iterator& other) const;

    // Removes the element the iterator stands on and returns it; for the erase helpers below.
    typename Container::value_type erase(Container& container);

private:
    Iterator position;
    // Stands just before `position` rather than on it.
    bool before;
};

// Containers of owned pointers; a null element is skipped (or copied as null).
template <typename T> void list_delete_all_and_clear(std::list<T*>& list);
template <typename T> void vector_delete_all_and_clear(std::vector<T*>& vector);
template <typename K, typename T> void map_delete_all_and_clear(std::map<K, T*>& map);
template <typename T> void list_erase_and_delete(std::list<T*>& list, WalkIterator<std::list<T*>>& iterator);
template <typename T>
void vector_erase_and_delete(std::vector<T*>& vector, WalkIterator<std::vector<T*>>& iterator);
// Deep copies through T's copy constructor; the copy owns its new elements.
template <typename T> std::list<T*> list_copy(const std::list<T*>& list);
template <typename T> std::vector<T*> vector_copy(const std::vector<T*>& vector);
template <typename K, typename T> std::map<K, T*> map_copy(const std::map<K, T*>& map);

} // namespace util

#include "framework/util/std.tpp"

#endif
