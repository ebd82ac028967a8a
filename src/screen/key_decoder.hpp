#pragma once
// The bytes a terminal sends, cut into keys: one printable character or one
// whole UTF-8 character, Enter, Backspace, a control key, or the whole escape
// sequence of an arrow or function key. A lone Escape looks like the start of
// a sequence; the console tells them apart by waiting a moment for more
// bytes and then calling settle().

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
inline constexpr std::string_view kCtrlN = "\x0e";
inline constexpr std::string_view kCtrlP = "\x10";
inline constexpr std::string_view kCtrlW = "\x17";

// The keys that type no character, in the forms xterm sends: what the line
// editor looks for, and what a front end without a terminal (the Windows
// console's key events) turns such keys into.
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kRight = "\x1b[C";
inline constexpr std::string_view kLeft = "\x1b[D";
inline constexpr std::string_view kHome = "\x1b[H";
inline constexpr std::string_view kEnd = "\x1b[F";
inline constexpr std::string_view kInsert = "\x1b[2~";
inline constexpr std::string_view kDelete = "\x1b[3~";
inline constexpr std::string_view kPageUp = "\x1b[5~";
inline constexpr std::string_view kPageDown = "\x1b[6~";
// F1 to F12.
inline constexpr std::string_view kFunction[12] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                                   "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                                   "\x1b[20~", "\x1b[21~", "\x1b[23~", "\x1b[24~"};

// Other terminals send some of the same keys otherwise; these are taken as
// well: the SS3 forms of the arrows, Home and End (xterm in its application
// cursor mode), the VT220 forms of Home and End, and rxvt's.
inline constexpr std::string_view kUpSs3 = "\x1bOA";
inline constexpr std::string_view kDownSs3 = "\x1bOB";
inline constexpr std::string_view kRightSs3 = "\x1bOC";
inline constexpr std::string_view kLeftSs3 = "\x1bOD";
inline constexpr std::string_view kHomeSs3 = "\x1bOH";
inline constexpr std::string_view kEndSs3 = "\x1bOF";
inline constexpr std::string_view kHomeVt220 = "\x1b[1~";
inline constexpr std::string_view kEndVt220 = "\x1b[4~";
inline constexpr std::string_view kHomeRxvt = "\x1b[7~";
inline constexpr std::string_view kEndRxvt = "\x1b[8~";
}  // namespace keys

// True for a key that types a character: a printable ASCII character or a
// UTF-8 character that is not a C1 control.
bool is_text_key(std::string_view key);

// Keys in the order they came, taken from the front. The keyboard's queue
// fills and empties at every few keys all through a game: this one keeps its
// room as it does (a deque gives back and takes again a block every few
// keys), and keeps the keys taken only until the queue is empty or they are
// half of it.
class KeyQueue {
public:
    bool empty() const { return taken_ == keys_.size(); }
    std::size_t size() const { return keys_.size() - taken_; }
    std::string& front() { return keys_[taken_]; }
    const std::string& front() const { return keys_[taken_]; }
    const std::string& back() const { return keys_.back(); }
    std::vector<std::string>::const_iterator begin() const { return keys_.begin() + static_cast<std::ptrdiff_t>(taken_); }
    std::vector<std::string>::const_iterator end() const { return keys_.end(); }

    void push_back(std::string key) { keys_.push_back(std::move(key)); }
    void push_back(std::string_view key) { keys_.emplace_back(key); }
    void pop_back() {
        keys_.pop_back();
        if (empty()) clear();
    }
    void pop_front();
    void clear() {
        keys_.clear();
        taken_ = 0;
    }

private:
    std::vector<std::string> keys_;
    std::size_t taken_ = 0;  // keys_ before this have been taken
};

class KeyDecoder {
public:
    // Cut the bytes into keys; whole keys join the back of the queue, an
    // unfinished one waits for the next bytes.
    void feed(std::string_view bytes, KeyQueue& queue);
    // An escape sequence or a UTF-8 character has begun and not ended.
    bool pending() const { return !partial_.empty(); }
    // No more bytes came: a lone Escape (or the start of a sequence) becomes
    // a key of its own; half a UTF-8 character is dropped.
    void settle(KeyQueue& queue);

private:
    void feed_byte(unsigned char byte, KeyQueue& queue);
    void start(unsigned char byte, KeyQueue& queue);
    void continue_escape(unsigned char byte, KeyQueue& queue);
    void continue_character(unsigned char byte, KeyQueue& queue);
    void finish(KeyQueue& queue);

    std::string partial_;
    std::size_t needed_ = 0;  // the length of the UTF-8 character begun
};

}  // namespace bluedot
