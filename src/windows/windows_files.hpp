#pragma once
// Save files in the current folder, through the Win32 file calls: names in
// UTF-8 made UTF-16, bytes written as they are (the lines keep their CR LF,
// as on every other system), and a save put over the earlier one by a move
// that replaces it and writes through. Names Windows reads as devices or
// paths are refused.

#include <windows.h>

#include "files/files.hpp"

namespace bluedot {

// An error as the player reads it: "Disk full" for a full disk, a short name
// for the usual ones, else the system's own words.
std::string windows_error_text(DWORD error);
// Every byte to the file, however many writes it takes.
FileError windows_write_all(HANDLE file, std::string_view bytes);

class WindowsFiles : public Files {
public:
    WindowsFiles() = default;
    ~WindowsFiles() override;
    WindowsFiles(const WindowsFiles&) = delete;
    WindowsFiles& operator=(const WindowsFiles&) = delete;

    std::optional<std::string> read_file(const std::string& name) override;
    FileError create(const std::string& name) override;
    FileError write(std::string_view bytes) override;
    FileError sync() override;
    FileError close() override;
    FileError rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    bool refuses_name(std::string_view name) const override;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace bluedot
