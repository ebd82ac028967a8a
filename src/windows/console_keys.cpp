#include "windows/console_keys.hpp"

#include "screen/key_decoder.hpp"
#include "windows/windows_text.hpp"

namespace bluedot::windows {
namespace {

// Keys that type no character, as xterm sends them; "" for any other key.
std::string_view sequence_of(WORD key) {
    switch (key) {
        case VK_UP: return keys::kUp;
        case VK_DOWN: return keys::kDown;
        case VK_RIGHT: return keys::kRight;
        case VK_LEFT: return keys::kLeft;
        case VK_HOME: return keys::kHome;
        case VK_END: return keys::kEnd;
        case VK_INSERT: return keys::kInsert;
        case VK_DELETE: return keys::kDelete;
        case VK_PRIOR: return keys::kPageUp;
        case VK_NEXT: return keys::kPageDown;
        case VK_ESCAPE: return keys::kEscape;
        default: break;
    }
    if (key >= VK_F1 && key <= VK_F12) return keys::kFunction[key - VK_F1];
    return {};
}

// Held with other keys, never a key of their own.
bool is_modifier(WORD key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LSHIFT:
        case VK_RSHIFT:
        case VK_LCONTROL:
        case VK_RCONTROL:
        case VK_LMENU:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL: return true;
        default: return false;
    }
}

}  // namespace

void ConsoleKeys::take(const KEY_EVENT_RECORD& key, std::string& bytes) {
    const wchar_t unit = key.uChar.UnicodeChar;
    // A character typed as Alt and its number on the keypad comes when Alt
    // is let go.
    const bool typed_with_alt_held = !key.bKeyDown && key.wVirtualKeyCode == VK_MENU && unit != 0;
    if (!key.bKeyDown && !typed_with_alt_held) return;
    // AltGr is Ctrl and Alt together: its characters are plain characters.
    const DWORD state = key.dwControlKeyState;
    const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0 &&
                     (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) == 0 && !typed_with_alt_held;
    const WORD repeats = key.wRepeatCount > 0 ? key.wRepeatCount : 1;
    for (WORD i = 0; i < repeats; ++i) {
        if (unit != 0) {
            character(unit, alt, bytes);
        } else if (alt && key.wVirtualKeyCode >= VK_NUMPAD0 && key.wVirtualKeyCode <= VK_NUMPAD9) {
            // The digits of a character's number, typed with Alt held.
        } else if (const std::string_view sequence = sequence_of(key.wVirtualKeyCode); !sequence.empty()) {
            bytes += sequence;
        } else if (!is_modifier(key.wVirtualKeyCode)) {
            // Any other key still is a key: it ends a pause or a key wait,
            // and the line editor passes over it.
            bytes += "\x1b[" + std::to_string(key.wVirtualKeyCode) + ";9~";
        }
    }
}

void ConsoleKeys::character(wchar_t unit, bool alt, std::string& bytes) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_half_ = unit;
        return;
    }
    std::wstring text;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high_half_ == 0) return;  // half a character is none
        text = {high_half_, unit};
    } else {
        text = unit;
    }
    high_half_ = 0;
    if (alt) bytes += keys::kEscape;
    bytes += text.size() == 1 && unit < 0x80 ? std::string(1, static_cast<char>(unit)) : narrow(text);
}

}  // namespace bluedot::windows
