#pragma once
// The transcript's file on Windows: opened once for appending (a name in
// UTF-8 made UTF-16), so an earlier transcript under the name is kept and
// the new game follows it.

#include <windows.h>

#include <string>

#include "files/files.hpp"

namespace bluedot {

class WindowsAppender : public Appender {
public:
    // Opens (or creates) the file; opened() says whether that worked and
    // error() why not.
    explicit WindowsAppender(const std::string& path);
    ~WindowsAppender() override;
    WindowsAppender(const WindowsAppender&) = delete;
    WindowsAppender& operator=(const WindowsAppender&) = delete;

    bool opened() const { return file_ != INVALID_HANDLE_VALUE; }
    const std::string& error() const { return error_; }
    FileError append(std::string_view bytes) override;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string error_;
};

}  // namespace bluedot
