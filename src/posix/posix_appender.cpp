/*
 * Holds one descriptor open from construction to destruction, so the transcript is added to
 * without reopening the file.
 */
#include "posix/posix_appender.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "posix/posix_files.hpp"

namespace bluedot {

PosixAppender::PosixAppender(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // errno is read straight after the failed open, before another call can change it.
    if (fd_ < 0) error_ = posix_error_text(errno);
}

PosixAppender::~PosixAppender() {
    if (fd_ >= 0) ::close(fd_);
}

FileError PosixAppender::append(std::string_view bytes) { return posix_write_all(fd_, bytes); }

}  // namespace bluedot
