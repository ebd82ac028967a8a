#include "files/memory_files.hpp"

namespace bluedot {

FileError MemoryFiles::check(const std::string& step, const std::string& what) {
    return fault ? fault(step, what) : std::nullopt;
}

std::optional<std::string> MemoryFiles::read_file(const std::string& name) {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
}

// The steps of a file on a disk, one by one, so that any of them can fail;
// the file is closed after a failed write or sync too.
FileError MemoryFiles::write_new(const std::string& name, const std::vector<std::string>& pieces) {
    if (auto error = check("create", name)) return error;
    std::string& file = files[name];
    file.clear();
    FileError error;
    for (const std::string& piece : pieces) {
        if ((error = check("write", piece))) break;
        file += piece;
    }
    if (!error) error = check("sync", name);
    const FileError closed = check("close", name);
    return error ? error : closed;
}

FileError MemoryFiles::append(const std::string& name, std::string_view bytes) {
    if (auto error = check("append", name)) return error;
    files[name] += bytes;
    return std::nullopt;
}

FileError MemoryFiles::rename(const std::string& from, const std::string& to) {
    const auto found = files.find(from);
    if (found == files.end()) return "No such file or directory";
    if (auto error = check("rename", from + " " + to)) return error;
    std::string content = std::move(found->second);
    files.erase(found);
    files[to] = std::move(content);
    return std::nullopt;
}

void MemoryFiles::remove(const std::string& name) { files.erase(name); }

}  // namespace bluedot
