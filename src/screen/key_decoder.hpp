#pragma once
// The bytes a terminal sends, cut into keys: one printable character or one
// whole UTF-8 character, Enter, Backspace, a control key, or the whole escape
// sequence of an arrow or function key. A lone Escape looks like the start of
// a sequence; the console tells them apart by waiting a moment for more
// bytes and then calling settle().

#include <deque>
#include <string>
#include <string_view>

namespace bluedot {

namespace keys {
// Enter arrives as CR (or LF from Ctrl-J); both are queued as this.
inline constexpr std::string_view kEnter = "\r";
// DEL from most terminals, BS (Ctrl-H) from some; both are queued as this.
inline constexpr std::string_view kBackspace = "\x7f";
inline constexpr std::string_view kEscape = "\x1b";
inline constexpr std::string_view kCtrlA = "\x01";
inline constexpr std::string_view kCtrlB = "\x02";
inline constexpr std::string_view kCtrlD = "\x04";
inline constexpr std::string_view kCtrlE = "\x05";
inline constexpr std::string_view kCtrlF = "\x06";
inline constexpr std::string_view kCtrlK = "\x0b";
inline constexpr std::string_view kCtrlU = "\x15";
inline constexpr std::string_view kCtrlW = "\x17";
}  // namespace keys

// True for a key that types a character: a printable ASCII character or a
// UTF-8 character that is not a C1 control.
bool is_text_key(std::string_view key);

class KeyDecoder {
public:
    // Cut the bytes into keys; whole keys join the back of the queue, an
    // unfinished one waits for the next bytes.
    void feed(std::string_view bytes, std::deque<std::string>& queue);
    // An escape sequence or a UTF-8 character has begun and not ended.
    bool pending() const { return !partial_.empty(); }
    // No more bytes came: a lone Escape (or the start of a sequence) becomes
    // a key of its own; half a UTF-8 character is dropped.
    void settle(std::deque<std::string>& queue);

private:
    void feed_byte(unsigned char byte, std::deque<std::string>& queue);
    void start(unsigned char byte, std::deque<std::string>& queue);
    void continue_escape(unsigned char byte, std::deque<std::string>& queue);
    void continue_character(unsigned char byte, std::deque<std::string>& queue);
    void finish(std::deque<std::string>& queue);

    std::string partial_;
    std::size_t needed_ = 0;  // the length of the UTF-8 character begun
};

}  // namespace bluedot
