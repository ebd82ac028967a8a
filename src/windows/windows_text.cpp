/*
 * Converts between UTF-8 and UTF-16 with two system calls each way: the first measures, the second
 * fills a string of exactly that length.
 */
#include "windows/windows_text.hpp"

#include <windows.h>

namespace bluedot::windows {

std::wstring widen(std::string_view utf8, bool mend) {
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const DWORD flags = mend ? 0 : MB_ERR_INVALID_CHARS;
    // The explicit size keeps a terminating null out of the count: the two bytes of "é" give
    // length 1.
    const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return std::string();
    const int size = static_cast<int>(utf16.size());
    // A lone surrogate makes this 0 instead of being replaced, so the whole result is empty.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace bluedot::windows
