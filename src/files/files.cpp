#include "files/files.hpp"

namespace bluedot {

FileError replace_file(Files& files, const std::string& name, const std::vector<std::string>& pieces) {
    const std::string temporary = name + ".tmp";
    if (FileError error = files.create(temporary)) return error;
    FileError error;
    for (const std::string& piece : pieces) {
        error = files.write(piece);
        if (error) break;
    }
    if (!error) error = files.sync();
    if (error) {
        files.close();  // the write's error is the one that counts
        files.remove(temporary);
        return error;
    }
    if ((error = files.close()) || (error = files.rename(temporary, name))) {
        files.remove(temporary);
        return error;
    }
    return std::nullopt;
}

}  // namespace bluedot
