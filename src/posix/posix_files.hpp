#pragma once
// Files in the current directory, through POSIX calls.

#include "files/files.hpp"

namespace bluedot {

// An error as the player reads it: "Disk full" for a full disk, else the
// system's own words.
std::string posix_error_text(int error);

class PosixFiles : public Files {
public:
    // A folder of the name, or a file that cannot be read, is no file.
    std::optional<std::string> read_file(const std::string& name) override;
    // O_APPEND: every write goes to the end, whatever else writes there.
    FileError append(const std::string& name, std::string_view bytes) override;
    void remove(const std::string& name) override;

protected:
    // The pieces written, then fsync before the close.
    FileError write_new(const std::string& name, const std::vector<std::string>& pieces) override;
    // rename(2) puts the new file in the old one's place in one step.
    FileError rename(const std::string& from, const std::string& to) override;
};

}  // namespace bluedot
