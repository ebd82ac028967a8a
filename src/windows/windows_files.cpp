#include "windows/windows_files.hpp"

#include "files/file_names.hpp"
#include "windows/windows_text.hpp"

namespace bluedot {
namespace {

// One WriteFile takes at most this many bytes.
constexpr DWORD kLargestWrite = 1 << 20;

FileError last_error() { return windows_error_text(GetLastError()); }

// The error of a step that made or moved a file under this name. A name too
// long for the folder is "not found" to wine, which keeps files on a Unix
// file system of 255 bytes a name, and may be so to Windows of a path past
// its limit: the player is told what it is.
FileError name_error(const std::string& name, NameLimit limit) {
    DWORD error = GetLastError();
    const bool unfound = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
    if (unfound && (name.size() > NameLimit{}.longest || name_length(name, limit.unit) > limit.longest))
        error = ERROR_FILENAME_EXCED_RANGE;
    return windows_error_text(error);
}

// The system's words for an error, without the full stop and line end it
// puts after them.
std::string system_text(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words(text != nullptr ? text : L"", length);
    if (text != nullptr) LocalFree(text);
    while (!words.empty() && (words.back() == L'.' || words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '))
        words.pop_back();
    std::string utf8 = windows::narrow(words);
    if (utf8.empty()) return "Windows error " + std::to_string(error);
    return utf8;
}

}  // namespace

std::string windows_error_text(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "Disk full";
        case ERROR_ACCESS_DENIED: return "Access denied";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return "The file is in use by another program";
        case ERROR_WRITE_PROTECT: return "Write protected";
        case ERROR_FILE_NOT_FOUND: return "File not found";
        case ERROR_PATH_NOT_FOUND: return "Path not found";
        case ERROR_INVALID_NAME: return "Not a file name Windows takes";
        case ERROR_FILENAME_EXCED_RANGE: return "File name too long";
        default: return system_text(error);
    }
}

std::optional<std::string> WindowsFiles::read_file(const std::string& name) {
    const std::wstring wide = windows::widen(name);
    if (wide.empty()) return std::nullopt;
    // A folder of that name does not open without backup semantics: as good
    // as no file at all.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    char chunk[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            // Never a short file: a file that cannot be read is no file.
            CloseHandle(file);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(chunk, got);
    }
    CloseHandle(file);
    return content;
}

namespace {

// Every byte to the file, however many writes it takes; bytes go to the file
// as they are: Windows calls know no text mode.
FileError write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD size = bytes.size() < kLargestWrite ? static_cast<DWORD>(bytes.size()) : kLargestWrite;
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), size, &written, nullptr)) return last_error();
        if (written == 0) return windows_error_text(ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
    return std::nullopt;
}

// Closes the file; the first error of the steps before, else the close's own.
FileError close_after(HANDLE file, FileError error) {
    if (!CloseHandle(file) && !error) return last_error();
    return error;
}

}  // namespace

FileError WindowsFiles::write_new(const std::string& name, const std::vector<std::string>& pieces) {
    const std::wstring wide = windows::widen(name);
    if (wide.empty()) return windows_error_text(ERROR_INVALID_NAME);
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return name_error(name, name_limit());
    FileError error;
    for (const std::string& piece : pieces)
        if ((error = write_all(file, piece))) break;
    if (!error && !FlushFileBuffers(file)) error = last_error();
    return close_after(file, error);
}

// FILE_APPEND_DATA alone: every write goes to the end, whatever else writes
// to the file.
FileError WindowsFiles::append(const std::string& name, std::string_view bytes) {
    const std::wstring wide = windows::widen(name);
    if (wide.empty()) return windows_error_text(ERROR_INVALID_NAME);
    const HANDLE file = CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return last_error();
    return close_after(file, write_all(file, bytes));
}

// The new save takes the old one's place in one step, and the move is on the
// disk before it is reported done.
FileError WindowsFiles::rename(const std::string& from, const std::string& to) {
    const std::wstring source = windows::widen(from);
    const std::wstring target = windows::widen(to);
    if (source.empty() || target.empty()) return windows_error_text(ERROR_INVALID_NAME);
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return name_error(to, name_limit());
    return std::nullopt;
}

void WindowsFiles::remove(const std::string& name) {
    const std::wstring wide = windows::widen(name);
    if (!wide.empty()) DeleteFileW(wide.c_str());
}

bool WindowsFiles::refuses_name(std::string_view name) const { return windows_refuses_name(name); }

NameLimit WindowsFiles::name_limit() const {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    // A folder that cannot be told leaves the whole path for the name.
    folder.resize(length < folder.size() ? length : 0);
    return windows_name_limit(windows::narrow(folder));
}

}  // namespace bluedot
