#pragma once
// Files in the current directory, through POSIX calls.

#include "files/files.hpp"

namespace bluedot {

// An error as the player reads it: "Disk full" for a full disk, else the
// system's own words.
std::string posix_error_text(int error);
// Every byte to the descriptor, however many writes it takes.
FileError posix_write_all(int fd, std::string_view bytes);

class PosixFiles : public Files {
public:
    ~PosixFiles() override;
    std::optional<std::string> read_file(const std::string& name) override;
    FileError create(const std::string& name) override;
    FileError write(std::string_view bytes) override;
    FileError sync() override;
    FileError close() override;
    FileError rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;

private:
    int fd_ = -1;
};

}  // namespace bluedot
