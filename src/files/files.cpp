/*
 * Replaces a file by way of a temporary one, built on the write, rename and remove steps each
 * system supplies.
 */
#include "files/files.hpp"

namespace bluedot {

std::string temporary_name(const std::string& name) { return name + ".tmp"; }

FileError Files::replace_file(const std::string& name, const std::vector<std::string>& pieces) {
    const std::string temporary = temporary_name(name);
    FileError error = write_new(temporary, pieces);
    if (!error) error = rename(temporary, name);
    // Covers a failed rename as well as a failed write.
    if (error) remove(temporary);
    return error;
}

}  // namespace bluedot
