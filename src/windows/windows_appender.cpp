/*
 * Opens one file for appending when constructed, keeps the handle for later appends and closes it
 * when destroyed; a failed open leaves the handle invalid and the reason in error_.
 */
#include "windows/windows_appender.hpp"

#include "windows/windows_files.hpp"
#include "windows/windows_text.hpp"

namespace bluedot {

WindowsAppender::WindowsAppender(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    // An empty path and invalid UTF-8 both come back empty, so CreateFileW is never asked.
    if (wide.empty()) {
        error_ = windows_error_text(ERROR_INVALID_NAME);
        return;
    }
    // FILE_APPEND_DATA alone: every write goes to the end, whatever else
    // writes to the file.
    file_ = CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) error_ = windows_error_text(GetLastError());
}

WindowsAppender::~WindowsAppender() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

FileError WindowsAppender::append(std::string_view bytes) { return windows_write_all(file_, bytes); }

}  // namespace bluedot
