#include "framework/util/replace_file.h"

#include "framework/exception/Exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace util {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
const int LINK_LIMIT = 40;
// mkstemp fills in the six X.
const char* const TEMPORARY_SUFFIX = ".save-";
const std::size_t RANDOM_LENGTH = 6;

exception::Exception failure(const char* what, const Path& path, int error) {
    return exception::Exception() << what << path << ": '" << std::strerror(error) << "'";
}

// The file a chain of links ends at, which need not exist yet; the file itself when it is no link.
std::string throughLinks(const Path& path) {
    fs::path file = static_cast<std::string>(path);
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error)))
            return file.string();
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            throw failure("Couldn't open file ", path, error.value());
        if (hops == LINK_LIMIT)
            throw failure("Couldn't open file ", path, ELOOP);
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
}

bool isTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + TEMPORARY_SUFFIX;
    if (name.size() != prefix.size() + RANDOM_LENGTH || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A save killed between making its temporary file and renaming it leaves the file behind; without this
// they would pile up. Only names this function makes are touched.
void removeLeftovers(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    const std::string base = fs::path(file).filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (isTemporaryOf(it->path().filename().string(), base) && it->is_regular_file(error) &&
            !it->is_symlink(error))
            fs::remove(it->path(), error);
    }
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Once the rename is done the new file is in place; syncing its folder only makes the rename itself
// outlast a power cut, so a failure here is no failure of the save.
void syncFolder(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The room for the whole text is taken before the first byte of the old one is overwritten, so a full
// disk refuses the save with the old file whole; only a failure of the disk itself in mid-write can cost
// the old text, which is why this is the fallback and not the way.
void writeInPlace(const std::string& text, const std::string& file, const Path& path) {
    const int fd = ::open(file.c_str(), O_WRONLY);
    if (fd < 0)
        throw failure("Couldn't open file ", path, errno);
    const off_t size = static_cast<off_t>(text.size());
    int error = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
    if (error == 0 && !(writeAll(fd, text) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw failure("Couldn't write file ", path, error);
}

} // namespace

void string_replace_file(const std::string& string, const Path& path) {
    const std::string file = throughLinks(path);
    // A file that is there but cannot be written (a folder, a file made read-only) is refused, not
    // replaced; without blocking, should it be a pipe.
    bool regular = false;
    const int existing = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
    if (existing >= 0) {
        struct stat info;
        regular = ::fstat(existing, &info) == 0 && S_ISREG(info.st_mode);
        ::close(existing);
    } else if (errno != ENOENT) {
        throw failure("Couldn't open file ", path, errno);
    }
    removeLeftovers(file);
    std::string temporary = file + TEMPORARY_SUFFIX + std::string(RANDOM_LENGTH, 'X');
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        if (!regular)
            throw failure("Couldn't open file ", path, errno);
        writeInPlace(string, file, path);
        return;
    }
    // mkstemp makes the file private to its owner; the file it replaces should be as readable as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, string) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), file.c_str()) == 0) {
        syncFolder(file);
        return;
    }
    if (written)
        error = errno;
    ::unlink(temporary.c_str());
    throw failure("Couldn't write file ", path, error);
}

} // namespace util
