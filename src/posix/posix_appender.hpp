#pragma once
// The transcript's file on a POSIX system: opened once for appending, so an
// earlier transcript under the name is kept and the new game follows it.

#include <string>

#include "files/files.hpp"

namespace bluedot {

class PosixAppender : public Appender {
public:
    // Opens (or creates) the file; opened() says whether that worked and
    // error() why not.
    explicit PosixAppender(const std::string& path);
    ~PosixAppender() override;
    PosixAppender(const PosixAppender&) = delete;
    PosixAppender& operator=(const PosixAppender&) = delete;

    bool opened() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    FileError append(std::string_view bytes) override;

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace bluedot
