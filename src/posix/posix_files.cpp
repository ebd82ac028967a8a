#include "posix/posix_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bluedot {

std::string posix_error_text(int error) {
    if (error == ENOSPC) return "Disk full";
    return std::strerror(error);
}

std::optional<std::string> PosixFiles::read_file(const std::string& name) {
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
    if (std::rename(from.c_str(), to.c_str()) != 0) return posix_error_text(errno);
    return std::nullopt;
}

void PosixFiles::remove(const std::string& name) { ::unlink(name.c_str()); }

}  // namespace bluedot
