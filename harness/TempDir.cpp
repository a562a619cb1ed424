/*
 * Creates a uniquely named folder with mkdtemp at construction and removes it recursively at
 * destruction. Errors are ignored there, so the destructor never throws. write and writeSparse
 * place files below the folder through file().
 */
#include "harness/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer becomes the
    // folder's real name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    root = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::file(const std::string& name) const {
    return root + "/" + name;
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
    const std::filesystem::path full = file(name);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
    // Flushing makes a failed write show up here as an exception, instead of being lost when the
    // stream closes.
    if (!out.flush())
        throw std::runtime_error("cannot write " + full.string());
    return full.string();
}

std::string TempDir::writeSparse(const std::string& name, const std::string& head,
                                 std::uintmax_t size) const {
    std::string full = write(name, head);
    // The max keeps the head whole: a size below the head's length leaves the file at the head's
    // length instead of cutting it.
    std::filesystem::resize_file(full, std::max<std::uintmax_t>(size, head.size()));
    return full;
}

} // namespace test
