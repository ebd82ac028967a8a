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

FileError MemoryFiles::create(const std::string& name) {
    if (open_) return "Too many open files";
    if (auto error = check("create", name)) return error;
    files[name].clear();
    open_name_ = name;
    open_ = true;
    return std::nullopt;
}

FileError MemoryFiles::write(std::string_view bytes) {
    if (!open_) return "Bad file descriptor";
    if (auto error = check("write", std::string(bytes))) return error;
    files[open_name_] += bytes;
    return std::nullopt;
}

FileError MemoryFiles::sync() {
    if (!open_) return "Bad file descriptor";
    return check("sync", open_name_);
}

FileError MemoryFiles::close() {
    if (!open_) return "Bad file descriptor";
    open_ = false;
    return check("close", open_name_);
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
