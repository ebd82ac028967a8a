#pragma once
// Files in the current directory, through POSIX calls.

#include "files/files.hpp"

namespace bluedot {

// An error as the player reads it: "Disk full" for a full disk, else the
// system's own words.
std::string posix_error_text(int error);

class PosixFiles : public Files {
public:
    std::optional<std::string> read_file(const std::string& name) override;
    FileError append(const std::string& name, std::string_view bytes) override;
    void remove(const std::string& name) override;

protected:
    FileError write_new(const std::string& name, const std::vector<std::string>& pieces) override;
    FileError rename(const std::string& from, const std::string& to) override;
};

}  // namespace bluedot
