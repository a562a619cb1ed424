#ifndef HARNESS_TEMPDIR_H
#define HARNESS_TEMPDIR_H

#include <cstdint>
#include <string>

namespace test {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    // The full name of `name` inside the folder; "a/b.txt" names b.txt in the subfolder a.
    std::string file(const std::string& name) const;
    // Writes `content` to `name`, making any subfolders it names; returns the full name.
    std::string write(const std::string& name, const std::string& content) const;
    // Writes `head`, then extends the file with a hole to `size` bytes (no shorter than the head): a file
    // of any size that takes no room and reads as zeros past its head.
    std::string writeSparse(const std::string& name, const std::string& head, std::uintmax_t size) const;

private:
    std::string root;
};

} // namespace test

#endif
