/*
 * Keeps files in the browser's storage by handing names and bytes to the page's JavaScript.
 * Reading takes two calls, one for the size and one to copy into a buffer made to fit; writing
 * goes through store, which turns the page's outcome number into a FileError, empty on success.
 * Appending and renaming are built from those same steps.
 */
#include "web/browser_files.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "web/page_contract.hpp"

// clang-format off
EM_JS(int, page_stored_size, (const char* name, int length), {
    return Module.page.storedSize(HEAPU8.slice(name, name + length));
});
// The page writes straight into the program's memory at the given address, so the caller must
// first have made room for the full stored size.
EM_JS(void, page_stored_copy, (const char* name, int length, char* to), {
    Module.page.storedCopy(HEAPU8.slice(name, name + length), HEAPU8, to);
});
// Lengths travel with the pointers, so zero bytes in a save are kept; slice hands the page copies,
// not views of the program's memory.
EM_JS(int, page_store, (const char* name, int length, const char* bytes, int size), {
    return Module.page.store(HEAPU8.slice(name, name + length), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, page_unstore, (const char* name, int length), {
    Module.page.unstore(HEAPU8.slice(name, name + length));
});
// clang-format on

namespace bluedot {
namespace {

int length_of(const std::string& text) { return static_cast<int>(text.size()); }

FileError store(const std::string& name, const std::string& bytes) {
    const int outcome = page_store(name.data(), length_of(name), bytes.data(), length_of(bytes));
    if (outcome == page::kStored) return std::nullopt;
    if (outcome == page::kStorageFull) return "Browser storage full";
    if (outcome == page::kStorageOff) return "Browser storage is switched off";
    return "Browser storage refused the write";
}

}  // namespace

std::optional<std::string> BrowserFiles::read_file(const std::string& name) {
    const int size = page_stored_size(name.data(), length_of(name));
    // A negative size means nothing is stored under the name, while 0 is an empty file and gives
    // an empty string.
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0) page_stored_copy(name.data(), length_of(name), bytes.data());
    return bytes;
}

// The pieces make one stored value, which lands whole or not at all.
FileError BrowserFiles::write_new(const std::string& name, const std::vector<std::string>& pieces) {
    std::string bytes;
    for (const std::string& piece : pieces) bytes += piece;
    return store(name, bytes);
}

FileError BrowserFiles::append(const std::string& name, std::string_view bytes) {
    // A missing file counts as empty, so the first append creates it.
    return store(name, read_file(name).value_or("") + std::string(bytes));
}

FileError BrowserFiles::rename(const std::string& from, const std::string& to) {
    const std::optional<std::string> bytes = read_file(from);
    if (!bytes) return "No such file or directory";
    // The old name goes only after the copy is stored; if the store fails, the bytes are still
    // under it.
    if (FileError error = store(to, *bytes)) return error;
    remove(from);
    return std::nullopt;
}

void BrowserFiles::remove(const std::string& name) { page_unstore(name.data(), length_of(name)); }

}  // namespace bluedot
