#include "harness/DiskFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <iterator>

namespace {

struct Armed {
    bool set;
    test::DiskFault fault;
    // The calls, or for writes the bytes, that have gone through since the fault was set.
    uint32_t passed;
};

Armed armed[static_cast<int>(test::DiskCall::COUNT)] = {};

Armed& of(test::DiskCall call) {
    return armed[static_cast<int>(call)];
}

// Whether this call fails, counting the calls that went through.
bool fails(test::DiskCall call) {
    Armed& a = of(call);
    if (!a.set)
        return false;
    if (a.passed < a.fault.allowed) {
        ++a.passed;
        return false;
    }
    errno = a.fault.error;
    return true;
}

bool isFile(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

namespace test {

void failDisk(const DiskFault& fault) {
    of(fault.call) = {true, fault, 0};
}

void healDisk() {
    std::fill(std::begin(armed), std::end(armed), Armed{});
}

} // namespace test

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_mkstemp(char* pattern);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_posix_fallocate(int fd, off_t offset, off_t length);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0;
    if ((writes || !of(test::DiskCall::OPEN).fault.writes_only) && fails(test::DiskCall::OPEN))
        return -1;
    return __real_open(path, flags, mode);
}

int __wrap_mkstemp(char* pattern) {
    return fails(test::DiskCall::MKSTEMP) ? -1 : __real_mkstemp(pattern);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    Armed& a = of(test::DiskCall::WRITE);
    if (!a.set || !isFile(fd))
        return __real_write(fd, data, size);
    if (a.passed >= a.fault.allowed) {
        errno = a.fault.error;
        return -1;
    }
    const ssize_t done = __real_write(fd, data, std::min<size_t>(size, a.fault.allowed - a.passed));
    if (done > 0)
        a.passed += static_cast<uint32_t>(done);
    return done;
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    const Armed& a = of(test::DiskCall::FALLOCATE);
    if (a.set && offset + length > off_t(a.fault.allowed))
        return a.fault.error;
    return __real_posix_fallocate(fd, offset, length);
}

int __wrap_fsync(int fd) {
    return fails(test::DiskCall::FSYNC) ? -1 : __real_fsync(fd);
}

// Closed all the same, as a close that reports a failure still frees the descriptor.
int __wrap_close(int fd) {
    const int closed = __real_close(fd);
    return fails(test::DiskCall::CLOSE) ? -1 : closed;
}

int __wrap_rename(const char* from, const char* to) {
    return fails(test::DiskCall::RENAME) ? -1 : __real_rename(from, to);
}

} // extern "C"
