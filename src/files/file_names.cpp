/*
 * Decides whether a player's name can be used for a save file. refused_as_save_name joins three
 * tests: the name must be plain, must not be one the Files object turns down, and must leave room
 * for the suffixes added to it. Lengths are counted in the unit of the NameLimit in hand, so the
 * same test serves byte and UTF-16 limits. Nothing here keeps state between calls.
 */
#include "files/file_names.hpp"

namespace bluedot {

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The devices every Windows program reaches by these names in any folder.
bool is_windows_device(std::string_view stem) {
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (same_letters(stem, device)) return true;
    const std::string_view port = stem.substr(0, 3);
    if (!same_letters(port, "COM") && !same_letters(port, "LPT")) return false;
    // The port letters have matched, so the stem holds at least three characters and substr cannot
    // throw.
    const std::string_view number = stem.substr(3);
    // Ports 1 to 9, and 1 to 3 written with the superscript digits.
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    return number == "\xc2\xb9" || number == "\xc2\xb2" || number == "\xc2\xb3";
}

}  // namespace

bool windows_refuses_name(std::string_view name) {
    if (name.find_first_of("\\:*?\"<>|") != std::string_view::npos) return true;
    if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return true;
    // A device stays a device before any extension, and blanks before the
    // dot are dropped.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    // By now "con .txt" has been cut down to "con".
    return is_windows_device(stem);
}

std::string save_file_name(std::string_view player_name) { return std::string(player_name) + std::string(kSaveSuffix); }

std::size_t name_length(std::string_view utf8, NameLimit::Unit unit) {
    if (unit == NameLimit::Unit::Bytes) return utf8.size();
    std::size_t units = 0;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing; a lead byte from 0xF0 up opens a four-byte character,
        // which takes a surrogate pair.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

bool too_long_for_a_save(std::string_view player_name, NameLimit limit) {
    // The two suffixes add 8, so a limit of 255 leaves 247 for the player's name.
    return name_length(temporary_name(save_file_name(player_name)), limit.unit) > limit.longest;
}

NameLimit windows_name_limit(std::string_view folder) {
    constexpr std::size_t kLongestPath = 259;
    constexpr std::size_t kLongestName = 255;
    const std::size_t before = name_length(folder, NameLimit::Unit::Utf16) +
                               (folder.empty() || folder.back() == '\\' ? 0 : 1);
    // A folder of 100 units without a final backslash leaves 158; when nothing is left the result
    // is 0, as the unsigned subtraction would wrap round.
    const std::size_t left = before < kLongestPath ? kLongestPath - before : 0;
    return {left < kLongestName ? left : kLongestName, NameLimit::Unit::Utf16};
}

bool refused_as_save_name(std::string_view player_name, const Files& files) {
    // The plain test comes first because refuses_name is to be asked only about plain names.
    return !is_plain_file_name(player_name) || files.refuses_name(player_name) ||
           too_long_for_a_save(player_name, files.name_limit());
}

}  // namespace bluedot
