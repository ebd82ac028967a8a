#pragma once
// The game's only way to files: the saves in the current directory and the
// transcript. One small layer, so that tests can run on files held in memory
// and make any step of a save fail.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bluedot {

// How long a file name a system takes, and how it counts: in bytes of
// UTF-8 (a POSIX file system's 255) or in UTF-16 code units (Windows).
struct NameLimit {
    enum class Unit { Bytes, Utf16 };
    std::size_t longest = 255;
    Unit unit = Unit::Bytes;
};

// The outcome of one file step: empty when it worked, else the error's text
// as the player should read it ("Disk full", "Permission denied", ...).
using FileError = std::optional<std::string>;

class Files {
public:
    virtual ~Files() = default;

    // The whole content of a file; empty optional when there is no such file
    // (or it cannot be read).
    virtual std::optional<std::string> read_file(const std::string& name) = 0;

    // Writes a file whole or not at all: the pieces go, one write each, into
    // its temporary file (temporary_name), which is made durable, closed and then renamed over the
    // name. When any step fails, the temporary file is removed, a file
    // already under the name is left exactly as it was, and the step's
    // error is returned.
    FileError replace_file(const std::string& name, const std::vector<std::string>& pieces);

    // Adds the bytes at the end of the file, which is made when it is not
    // there: the transcript's way, so an earlier transcript under the name is
    // kept. Nothing to add still opens the file, to learn whether it can be
    // written.
    virtual FileError append(const std::string& name, std::string_view bytes) = 0;

    // Remove a file if it is there; a failure here is not reported.
    virtual void remove(const std::string& name) = 0;

    // True when this system reads the name as something other than a file
    // of its own in the current directory (a device, say), so the player is
    // asked for another. Asked only of names that are plain file names.
    virtual bool refuses_name(std::string_view /*name*/) const { return false; }
    // The longest name a file in the current directory may have here: that
    // of the usual POSIX file systems unless the system says otherwise.
    virtual NameLimit name_limit() const { return {}; }

protected:
    // The steps of replace_file that differ by system. A new file (or one
    // emptied) under the name, the pieces written one write each, made
    // durable and closed; the first error is returned, and the file is
    // closed whatever failed.
    virtual FileError write_new(const std::string& name, const std::vector<std::string>& pieces) = 0;
    // Put a file in the place of another, in one step.
    virtual FileError rename(const std::string& from, const std::string& to) = 0;
};

// The name replace_file writes first, "<name>.tmp", before it takes the
// name's place.
std::string temporary_name(const std::string& name);

}  // namespace bluedot
