#pragma once
// Files held in memory: where each game of the game for programs keeps its
// saves (many games in one process, none touching the disk), and the files
// of the tests, the fuzzers and the soak. Any step of a write can be made to
// fail, to show that a failed save loses nothing.

#include <functional>
#include <map>
#include <string>

#include "files/files.hpp"

namespace bluedot {

class MemoryFiles : public Files {
public:
    std::optional<std::string> read_file(const std::string& name) override;
    FileError append(const std::string& name, std::string_view bytes) override;
    void remove(const std::string& name) override;

    // The files by name, for a test to set up and look at.
    std::map<std::string, std::string> files;

    // Called before every step with its name ("create", "write", "sync",
    // "close", "rename" for a save, "append" for the transcript) and what it
    // is about; an error it returns makes the step fail with that text.
    std::function<FileError(const std::string& step, const std::string& what)> fault;

protected:
    FileError write_new(const std::string& name, const std::vector<std::string>& pieces) override;
    FileError rename(const std::string& from, const std::string& to) override;

private:
    FileError check(const std::string& step, const std::string& what);
};

}  // namespace bluedot
