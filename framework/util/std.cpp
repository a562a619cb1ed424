#include "framework/util/std.h"

#include "framework/util/string.h"

#include <fstream>

namespace util {

std::string file_to_string(const Path& path) {
    std::ifstream file;
    if (path.exists())
        file.open(static_cast<std::string>(path), std::ios::binary | std::ios::ate);
    const std::streamoff size = file.is_open() ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0)
        throw exception::Exception() << "No such file " << path;
    file.seekg(0);
    std::string text(static_cast<std::string::size_type>(size), '\0');
    file.read(&text[0], size);
    // A file that shrank or failed while being read keeps only the bytes that arrived.
    text.resize(static_cast<std::string::size_type>(file.gcount()));
    const std::string::size_type nul = text.find('\0');
    if (nul != std::string::npos)
        text.erase(nul);
    // In place, as string_wrap_newlines would: a large file is held once, not twice.
    std::string::size_type out = 0;
    for (std::string::size_type in = 0; in < text.size(); ++in) {
        const char c = text[in];
        text[out++] = c == '\r' ? '\n' : c;
        if (c == '\r' && in + 1 < text.size() && text[in + 1] == '\n')
            ++in;
    }
    text.resize(out);
    return text;
}

void string_to_file(const std::string& string, const Path& path) {
    std::ofstream file(static_cast<std::string>(path), std::ios::out | std::ios::trunc);
    if (!file.is_open())
        throw exception::Exception() << "Couldn't open file " << path;
    file << string;
    file.close();
    if (file.fail())
        throw exception::Exception() << "Couldn't write file " << path;
}

} // namespace util
