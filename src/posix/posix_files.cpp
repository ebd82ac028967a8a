#include "posix/posix_files.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bluedot {
namespace {

// A file's own name longer than the system's longest is refused here, as
// the kernel would: emscripten's file system under node cuts it short
// instead, and would save under another name.
bool name_too_long(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.size() - (slash == std::string::npos ? 0 : slash + 1) > NAME_MAX;
}

}  // namespace

std::string posix_error_text(int error) {
    if (error == ENOSPC) return "Disk full";
    // In the words of every build, whatever the C library calls it.
    if (error == ENAMETOOLONG) return "File name too long";
    return std::strerror(error);
}

std::optional<std::string> PosixFiles::read_file(const std::string& name) {
    if (name_too_long(name)) return std::nullopt;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Not a file that can be read (a folder of that name, ...): as
            // good as no file at all, never a short one.
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

namespace {

// Every byte to the descriptor, however many writes it takes.
FileError write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return posix_error_text(errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// Closes the descriptor; the first error of the steps before, else the
// close's own.
FileError close_after(int fd, FileError error) {
    if (::close(fd) != 0 && !error) return posix_error_text(errno);
    return error;
}

}  // namespace

FileError PosixFiles::write_new(const std::string& name, const std::vector<std::string>& pieces) {
    if (name_too_long(name)) return posix_error_text(ENAMETOOLONG);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return posix_error_text(errno);
    FileError error;
    for (const std::string& piece : pieces)
        if ((error = write_all(fd, piece))) break;
    if (!error && ::fsync(fd) != 0) error = posix_error_text(errno);
    return close_after(fd, error);
}

FileError PosixFiles::append(const std::string& name, std::string_view bytes) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return posix_error_text(errno);
    return close_after(fd, write_all(fd, bytes));
}

FileError PosixFiles::rename(const std::string& from, const std::string& to) {
    if (name_too_long(from) || name_too_long(to)) return posix_error_text(ENAMETOOLONG);
    if (std::rename(from.c_str(), to.c_str()) != 0) return posix_error_text(errno);
    return std::nullopt;
}

void PosixFiles::remove(const std::string& name) { ::unlink(name.c_str()); }

}  // namespace bluedot
