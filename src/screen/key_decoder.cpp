#include "screen/key_decoder.hpp"

namespace bluedot {
namespace {

constexpr unsigned char kEsc = static_cast<unsigned char>(keys::kEscape[0]);
// A sequence longer than this is not one a terminal sends for a key: it is
// cut off and queued as one unknown key, so no byte stream can grow it.
constexpr std::size_t kLongestSequence = 32;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts with this byte; 0 for a byte
// that cannot start one (continuation bytes, overlong C0/C1, F5..FF).
std::size_t utf8_length(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

// The second byte is narrower after some lead bytes: this keeps out overlong
// forms, UTF-16 surrogates and code points above U+10FFFF.
bool valid_second(unsigned char lead, unsigned char byte) {
    if (lead == 0xE0) return byte >= 0xA0 && byte <= 0xBF;
    if (lead == 0xED) return byte >= 0x80 && byte <= 0x9F;
    if (lead == 0xF0) return byte >= 0x90 && byte <= 0xBF;
    if (lead == 0xF4) return byte >= 0x80 && byte <= 0x8F;
    return is_continuation(byte);
}

}  // namespace

void KeyQueue::pop_front() {
    // Taken keys are dropped at once only when there are a few of them.
    constexpr std::size_t kFewTaken = 16;
    ++taken_;
    if (empty()) {
        clear();
    } else if (taken_ >= kFewTaken && taken_ * 2 >= keys_.size()) {
        // A queue that never empties drops what it has taken now and then.
        keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(taken_));
        taken_ = 0;
    }
}

bool is_text_key(std::string_view key) {
    if (key.size() == 1) return key[0] >= 0x20 && key[0] < 0x7f;
    if (key.size() < 2 || key[0] == kEsc) return false;
    // U+0080..U+009F are controls, written C2 80..C2 9F.
    const auto lead = static_cast<unsigned char>(key[0]);
    const auto second = static_cast<unsigned char>(key[1]);
    return !(lead == 0xC2 && second < 0xA0);
}

void KeyDecoder::feed(std::string_view bytes, KeyQueue& queue) {
    for (char c : bytes) feed_byte(static_cast<unsigned char>(c), queue);
}

void KeyDecoder::feed_byte(unsigned char byte, KeyQueue& queue) {
    if (partial_.empty()) return start(byte, queue);
    if (static_cast<unsigned char>(partial_[0]) == kEsc) return continue_escape(byte, queue);
    continue_character(byte, queue);
}

void KeyDecoder::start(unsigned char byte, KeyQueue& queue) {
    if (byte == '\r' || byte == '\n') {
        queue.push_back(keys::kEnter);
    } else if (byte == 0x7f || byte == 0x08) {
        queue.push_back(keys::kBackspace);
    } else if (byte == kEsc) {
        partial_.assign(1, static_cast<char>(byte));
    } else if (byte < 0x80) {
        queue.push_back(std::string(1, static_cast<char>(byte)));
    } else if (const std::size_t length = utf8_length(byte); length != 0) {
        partial_.assign(1, static_cast<char>(byte));
        needed_ = length;
    }
    // Any other byte cannot begin a character: it is dropped.
}

void KeyDecoder::continue_escape(unsigned char byte, KeyQueue& queue) {
    if (partial_.size() == 1) {
        if (byte == '[' || byte == 'O') {
            partial_ += static_cast<char>(byte);
            return;
        }
        if (byte == kEsc || byte >= 0x80) {
            // Escape, then something that is no part of a sequence.
            queue.push_back(keys::kEscape);
            partial_.clear();
            return start(byte, queue);
        }
        // Escape and one character: an Alt combination.
        partial_ += static_cast<char>(byte);
        return finish(queue);
    }
    if (partial_[1] == 'O' || partial_ == "\x1b[[") {
        // SS3 keys, and the Linux console's "ESC [ [ A" function keys, end
        // with the next byte.
        partial_ += static_cast<char>(byte);
        return finish(queue);
    }
    if (byte < 0x20 || byte >= 0x7f) {
        // Not a byte of a control sequence: the sequence so far is a key of
        // its own, and this byte starts anew.
        finish(queue);
        return start(byte, queue);
    }
    partial_ += static_cast<char>(byte);
    const bool final_byte = byte >= 0x40 && !(partial_.size() == 3 && byte == '[');
    if (final_byte || partial_.size() >= kLongestSequence) finish(queue);
}

void KeyDecoder::continue_character(unsigned char byte, KeyQueue& queue) {
    const auto lead = static_cast<unsigned char>(partial_[0]);
    const bool fits = partial_.size() == 1 ? valid_second(lead, byte) : is_continuation(byte);
    if (!fits) {
        // A broken character is dropped; the byte that broke it starts anew.
        partial_.clear();
        return start(byte, queue);
    }
    partial_ += static_cast<char>(byte);
    if (partial_.size() == needed_) finish(queue);
}

void KeyDecoder::finish(KeyQueue& queue) {
    queue.push_back(std::move(partial_));
    partial_.clear();
}

void KeyDecoder::settle(KeyQueue& queue) {
    if (partial_.empty()) return;
    if (static_cast<unsigned char>(partial_[0]) == kEsc) return finish(queue);
    partial_.clear();
}

}  // namespace bluedot
