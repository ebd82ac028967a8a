#pragma once
// The save files in the browser's own storage (localStorage, under a prefix
// of the game's), byte for byte as the terminal game writes them to disk.
//
// Each localStorage write lands whole or not at all, so a save keeps the
// terminal's order of steps: the new save is written whole under
// "<name>.tmp", then put in the place of the old one (the
// rename). A full storage (as some private windows keep it, with no room
// at all) or a storage switched off makes one of those steps fail, and the
// earlier save stays exactly as it was.

#include <string>

#include "files/files.hpp"

namespace bluedot {

class BrowserFiles : public Files {
public:
    // The stored value read, and stored again with the bytes after it.
    FileError append(const std::string& name, std::string_view bytes) override;
    std::optional<std::string> read_file(const std::string& name) override;
    void remove(const std::string& name) override;

protected:
    // A copy under the new name, then the old one removed.
    FileError rename(const std::string& from, const std::string& to) override;
    // The pieces stored as one value: the step that a full storage fails.
    FileError write_new(const std::string& name, const std::vector<std::string>& pieces) override;
};

}  // namespace bluedot
