#include "framework/util/std.h"

#include "framework/util/string.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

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

bool FileIdentity::operator<(const FileIdentity& other) const {
    return std::tie(device, inode) < std::tie(other.device, other.inode);
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
}

namespace {

// Closes the descriptor on every way out of the read.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd;
};

} // namespace

FileBytes file_to_bytes(const Path& path, u64 size_max) {
    const std::string name = path;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno == ENOENT || name.empty())
            throw exception::Exception() << "No such file " << path;
        throw exception::Exception() << "Couldn't open file " << path << ": '" << std::strerror(errno) << "'";
    }
    struct stat info = {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw exception::Exception() << path << " is not a regular file";
    const u64 size = static_cast<u64>(info.st_size);
    if (size > size_max)
        throw exception::Exception() << path << " is " << size << " bytes, more than " << size_max;
    FileBytes read;
    read.identity.device = static_cast<u64>(info.st_dev);
    read.identity.inode = static_cast<u64>(info.st_ino);
    read.bytes.resize(static_cast<std::string::size_type>(size));
    std::string::size_type done = 0;
    while (done < read.bytes.size()) {
        const ssize_t got = ::read(file.fd, &read.bytes[done], read.bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw exception::Exception()
                << "Couldn't read file " << path << ": '" << std::strerror(errno) << "'";
        if (got == 0)
            break;
        done += static_cast<std::string::size_type>(got);
    }
    // A file that shrank while being read keeps only the bytes that arrived; one that grew keeps its
    // checked size.
    read.bytes.resize(done);
    return read;
}

} // namespace util
