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

PosixFiles::~PosixFiles() {
    if (fd_ >= 0) ::close(fd_);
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

FileError PosixFiles::create(const std::string& name) {
    if (fd_ >= 0) return posix_error_text(EMFILE);
    if (name_too_long(name)) return posix_error_text(ENAMETOOLONG);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return posix_error_text(errno);
    return std::nullopt;
}

FileError posix_write_all(int fd, std::string_view bytes) {
    if (fd < 0) return posix_error_text(EBADF);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return posix_error_text(errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

FileError PosixFiles::write(std::string_view bytes) { return posix_write_all(fd_, bytes); }

FileError PosixFiles::sync() {
    if (fd_ < 0) return posix_error_text(EBADF);
    if (::fsync(fd_) != 0) return posix_error_text(errno);
    return std::nullopt;
}

FileError PosixFiles::close() {
    if (fd_ < 0) return posix_error_text(EBADF);
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) return posix_error_text(errno);
    return std::nullopt;
}

FileError PosixFiles::rename(const std::string& from, const std::string& to) {
    if (name_too_long(from) || name_too_long(to)) return posix_error_text(ENAMETOOLONG);
    if (std::rename(from.c_str(), to.c_str()) != 0) return posix_error_text(errno);
    return std::nullopt;
}

void PosixFiles::remove(const std::string& name) { ::unlink(name.c_str()); }

}  // namespace bluedot
