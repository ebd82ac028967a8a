#pragma once
// Save files in the current folder, through the Win32 file calls: names in
// UTF-8 made UTF-16, bytes written as they are (the lines keep their CR LF,
// as on every other system), and a save put over the earlier one by a move
// that replaces it and writes through. Names Windows reads as devices or
// paths are refused, and so are names too long for the current folder. The
// transcript's file is opened for each addition to its end.

#include <windows.h>

#include "files/files.hpp"

namespace bluedot {

// An error as the player reads it: "Disk full" for a full disk, a short name
// for the usual ones, else the system's own words.
std::string windows_error_text(DWORD error);

class WindowsFiles : public Files {
public:
    std::optional<std::string> read_file(const std::string& name) override;
    FileError append(const std::string& name, std::string_view bytes) override;
    void remove(const std::string& name) override;
    bool refuses_name(std::string_view name) const override;
    // What the path limit leaves in the current folder.
    NameLimit name_limit() const override;

protected:
    FileError write_new(const std::string& name, const std::vector<std::string>& pieces) override;
    FileError rename(const std::string& from, const std::string& to) override;
};

}  // namespace bluedot
