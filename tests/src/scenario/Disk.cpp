// The disk as the scenario runner's game sees it, wrapped at link time: SCENARIO_DISK set to
//   readonly   a read-only file system: no file can be made or opened for writing
//   nonew      a folder that refuses new files: no temporary file can be made, but a file that is there
//              may be written
//   full       a full disk: nothing more can be written to a file
// makes the game's own file calls fail the way the system would. Unset, every call goes through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool disk(const char* kind) {
    const char* set = std::getenv("SCENARIO_DISK");
    return set != nullptr && std::strcmp(set, kind) == 0;
}

bool isFile(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_mkstemp(char* pattern);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_posix_fallocate(int fd, off_t offset, off_t length);

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (disk("readonly") && ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0)) {
        errno = EROFS;
        return -1;
    }
    return __real_open(path, flags, mode);
}

int __wrap_mkstemp(char* pattern) {
    if (disk("readonly") || disk("nonew")) {
        errno = disk("readonly") ? EROFS : EACCES;
        return -1;
    }
    return __real_mkstemp(pattern);
}

// Pipes (the driver's pulse) and terminals still take what they are sent.
ssize_t __wrap_write(int fd, const void* data, size_t size) {
    if (disk("full") && isFile(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return __real_write(fd, data, size);
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    return disk("full") ? ENOSPC : __real_posix_fallocate(fd, offset, length);
}

} // extern "C"
