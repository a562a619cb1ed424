/*
 * Fails the wrapped file calls as the armed fault describes, and passes every other call on to the
 * real one. fails() counts calls of the armed kind in `calls`, lets the first `allowed` through,
 * then sets errno and fails each one after. Writes count bytes in `written` instead. arm() resets
 * both counters, so counting starts at the arming. disarm() stops every failure, because
 * Call::NONE matches no wrapped call.
 */
#include "fuzz/faults.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>

namespace {

fuzz::Fault armed = {fuzz::Call::NONE, 0, 0, false};
uint32_t calls = 0;
uint32_t written = 0;

// Whether this call of `call` fails, counting the calls of the armed kind.
bool fails(fuzz::Call call) {
    if (armed.call != call)
        return false;
    if (calls < armed.allowed) {
        ++calls;
        return false;
    }
    errno = armed.error;
    return true;
}

} // namespace

namespace fuzz {

void arm(const Fault& fault) {
    armed = fault;
    calls = 0;
    written = 0;
}

void disarm() {
    armed = {Call::NONE, 0, 0, false};
}

} // namespace fuzz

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
    // The variadic mode is read only when these flags say one was passed.
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (fails(fuzz::Call::OPEN))
        return -1;
    return __real_open(path, flags, mode);
}

int __wrap_mkstemp(char* pattern) {
    // This is checked before any counting, so every mkstemp fails whichever kind is armed.
    if (armed.no_new_files) {
        errno = EACCES;
        return -1;
    }
    return fails(fuzz::Call::MKSTEMP) ? -1 : __real_mkstemp(pattern);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    if (armed.call != fuzz::Call::WRITE)
        return __real_write(fd, data, size);
    // With allowed 32, writes of 20 and 20 write 20 and then 12, and the third write fails.
    if (written >= armed.allowed) {
        errno = armed.error;
        return -1;
    }
    const ssize_t done = __real_write(fd, data, std::min<size_t>(size, armed.allowed - written));
    if (done > 0)
        written += static_cast<uint32_t>(done);
    return done;
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    // Returns the error number rather than setting errno. It refuses a reservation that ends past
    // the byte budget: allowed 32, offset 0 and length 64 give ENOSPC.
    if (armed.call == fuzz::Call::WRITE && armed.error == ENOSPC && offset + length > off_t(armed.allowed))
        return ENOSPC;
    return __real_posix_fallocate(fd, offset, length);
}

int __wrap_fsync(int fd) {
    return fails(fuzz::Call::FSYNC) ? -1 : __real_fsync(fd);
}

// Closed all the same, as a close that reports a failure still frees the descriptor.
int __wrap_close(int fd) {
    const int closed = __real_close(fd);
    return fails(fuzz::Call::CLOSE) ? -1 : closed;
}

int __wrap_rename(const char* from, const char* to) {
    return fails(fuzz::Call::RENAME) ? -1 : __real_rename(from, to);
}
}
