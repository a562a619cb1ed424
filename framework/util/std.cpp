/*
 * Reads whole files into memory through one descriptor and writes text back to them. readBounded
 * does the work for every reader. It opens the file, checks with fstat that it is a regular file
 * within size_max, and reads into a buffer sized from that check. It reports a file that is not
 * there through an Absence value instead of throwing. file_to_bytes turns each absence into its
 * own exception, file_to_bytes_if_present turns it into an empty optional, and file_to_string
 * builds on the latter.
 */
#include "framework/util/std.h"

#include "framework/util/string.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace util {

// Two indices walk one buffer, and out never passes in, so each byte is read before it can be
// overwritten. For "a\r\nb\rc" the CR LF pair and the lone CR each write one LF, giving "a\nb\nc".
void string_wrap_newlines(std::string& text) {
    std::string::size_type out = 0;
    for (std::string::size_type in = 0; in < text.size(); ++in) {
        const char c = text[in];
        text[out++] = c == '\r' ? '\n' : c;
        if (c == '\r' && in + 1 < text.size() && text[in + 1] == '\n')
            ++in;
    }
    text.resize(out);
}

std::string file_to_string(const Path& path, u64 size_max) {
    // Missing, unopenable and non-regular files all give an empty optional here, so each one
    // reports as "No such file". Only an oversized file or a failed read throws its own message.
    std::optional<FileBytes> read = file_to_bytes_if_present(path, size_max);
    if (!read)
        throw exception::Exception() << "No such file " << path;
    std::string& text = read->bytes;
    const std::string::size_type nul = text.find('\0');
    if (nul != std::string::npos)
        text.erase(nul);
    string_wrap_newlines(text);
    return std::move(text);
}

void string_to_file(const std::string& string, const Path& path) {
    std::ofstream file(static_cast<std::string>(path), std::ios::out | std::ios::trunc);
    if (!file.is_open())
        throw exception::Exception() << "Couldn't open file " << path;
    file << string;
    // Closing flushes the buffer, and a flush that fails (a full disk, for example) sets failbit,
    // so the check has to come after close.
    file.close();
    if (file.fail())
        throw exception::Exception() << "Couldn't write file " << path;
}

bool FileIdentity::operator<(const FileIdentity& other) const {
    // Compares device first, then inode. This is a strict ordering, so identities can key a
    // std::map or std::set.
    return std::tie(device, inode) < std::tie(other.device, other.inode);
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
}

Descriptor::Descriptor(int fd) : fd(fd) {}

Descriptor::~Descriptor() {
    if (fd >= 0)
        ::close(fd);
}

namespace {

// Why a file gave no bytes.
enum class Absence { NONE, MISSING, UNOPENABLE, NOT_REGULAR };

// The read of file_to_bytes up to the refusals that tell a file is not there, which it leaves to the
// caller in `absence` (and the reason of a failed open in `error`).
FileBytes readBounded(const Path& path, u64 size_max, std::size_t spare, Absence& absence, int& error) {
    const std::string name = path;
    absence = Absence::NONE;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    FileBytes read;
    if (file.fd < 0) {
        // errno is taken at once, before any other call can change it. An empty name counts as
        // missing whatever errno says.
        error = errno;
        absence = error == ENOENT || name.empty() ? Absence::MISSING : Absence::UNOPENABLE;
        return read;
    }
    struct stat info = {};
    // fstat on the open descriptor, not stat on the name, so the file that is checked is the one
    // that is read even if the path is renamed meanwhile. A failed fstat counts as not regular.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        absence = Absence::NOT_REGULAR;
        return read;
    }
    const u64 size = static_cast<u64>(info.st_size);
    // The size is checked before anything is allocated, so an oversized file costs no memory. This
    // throws even for file_to_bytes_if_present.
    if (size > size_max)
        throw exception::Exception() << path << " is " << size << " bytes, more than " << size_max;
    read.identity.device = static_cast<u64>(info.st_dev);
    read.identity.inode = static_cast<u64>(info.st_ino);
    // Leaves room for `spare` more bytes, so padding appended later does not move the buffer.
    read.bytes.reserve(static_cast<std::string::size_type>(size) + spare);
    read.bytes.resize(static_cast<std::string::size_type>(size));
    std::string::size_type done = 0;
    while (done < read.bytes.size()) {
        // read may return fewer bytes than asked for. The loop keeps going, retries a call
        // interrupted by a signal, and stops early at end of file.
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

} // namespace

FileBytes file_to_bytes(const Path& path, u64 size_max) {
    Absence absence = Absence::NONE;
    int error = 0;
    FileBytes read = readBounded(path, size_max, 0, absence, error);
    switch (absence) {
    case Absence::NONE:
        break;
    case Absence::MISSING:
        throw exception::Exception() << "No such file " << path;
    case Absence::UNOPENABLE:
        throw exception::Exception() << "Couldn't open file " << path << ": '" << std::strerror(error) << "'";
    case Absence::NOT_REGULAR:
        throw exception::Exception() << path << " is not a regular file";
    }
    return read;
}

std::optional<FileBytes> file_to_bytes_if_present(const Path& path, u64 size_max, std::size_t spare) {
    Absence absence = Absence::NONE;
    int error = 0;
    FileBytes read = readBounded(path, size_max, spare, absence, error);
    if (absence != Absence::NONE)
        return std::nullopt;
    return read;
}

} // namespace util
