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

// Writes the whole text; false, with errno set, when a write fails. `done` counts the bytes that went out.
bool writeAll(int fd, const std::string& text, std::size_t& done) {
    done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// After a failed write in place, as much of the old text as the disk still takes: its length always (the
// reserved room had grown the file), its bytes where new ones went over them.
void restore(int fd, const std::string& old, std::size_t overwritten) {
    const int error = errno;
    std::size_t done = 0;
    if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && overwritten > 0 &&
        ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, old, done))
        ::fsync(fd);
    errno = error;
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
// disk refuses the save with the old file whole; a failure after that puts the old text back, which only
// a disk that keeps failing can prevent: that is why this is the fallback and not the way.
void writeInPlace(const std::string& text, const std::string& file, const Path& path) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0)
        throw failure("Couldn't open file ", path, errno);
    std::string old;
    if (!(readAll(fd, old) && ::lseek(fd, 0, SEEK_SET) == 0)) {
        const int error = errno;
        ::close(fd);
        throw failure("Couldn't write file ", path, error);
    }
    const off_t size = static_cast<off_t>(text.size());
    int error = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
    std::size_t done = 0;
    if (error == 0 && !(writeAll(fd, text, done) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0))
        error = errno;
    if (error != 0)
        restore(fd, old, done);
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
    std::size_t done = 0;
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, string, done) && ::fsync(fd) == 0;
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
