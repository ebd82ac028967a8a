#pragma once
// The game's only way to files: the save file in the current directory.
// One small layer, so that tests can run on files held in memory and make
// any step of a save fail.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bluedot {

// The outcome of one file step: empty when it worked, else the error's text
// as the player should read it ("Disk full", "Permission denied", ...).
using FileError = std::optional<std::string>;

class Files {
public:
    virtual ~Files() = default;

    // The whole content of a file; empty optional when there is no such file
    // (or it cannot be read).
    virtual std::optional<std::string> read_file(const std::string& name) = 0;

    // Writing goes through one open file at a time: create (or replace) it,
    // write pieces, make them durable, close it.
    virtual FileError create(const std::string& name) = 0;
    virtual FileError write(std::string_view bytes) = 0;
    virtual FileError sync() = 0;
    virtual FileError close() = 0;

    // Put a file in the place of another, in one step.
    virtual FileError rename(const std::string& from, const std::string& to) = 0;
    // Remove a file if it is there; a failure here is not reported.
    virtual void remove(const std::string& name) = 0;

    // True when this system reads the name as something other than a file
    // of its own in the current directory (a device, say), so the player is
    // asked for another. Asked only of names that are plain file names.
    virtual bool refuses_name(std::string_view /*name*/) const { return false; }
};

// Where the transcript goes: a file opened for appending.
class Appender {
public:
    virtual ~Appender() = default;
    virtual FileError append(std::string_view bytes) = 0;
};

// Writes a file whole or not at all: the pieces go, one write each, into
// "<name>.tmp", which is synced, closed and then renamed over the name. When
// any step fails, the temporary file is removed, a file already under the
// name is left exactly as it was, and the step's error is returned.
FileError replace_file(Files& files, const std::string& name, const std::vector<std::string>& pieces);

}  // namespace bluedot
