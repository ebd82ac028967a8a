#include "files/files.hpp"

namespace bluedot {

FileError Files::replace_file(const std::string& name, const std::vector<std::string>& pieces) {
    const std::string temporary = name + ".tmp";
    FileError error = write_new(temporary, pieces);
    if (!error) error = rename(temporary, name);
    if (error) remove(temporary);
    return error;
}

}  // namespace bluedot
