#include "screen/plain_text.hpp"

namespace bluedot {
namespace {

// Long enough to be seen as a break between two screens, short enough to be
// heard quickly ("dash" twenty times is what a screen reader may say).
constexpr std::string_view kClearLine = "--------------------";

void drop_end_blanks(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

void PlainText::put(std::string_view character, int, bool) {
    if (echoing_) return;
    // The blank of a wrap already stands between the two parts.
    if (joined_ && character == " ") return;
    joined_ = false;
    line_ += character;
}

void PlainText::line_end(bool wrapped) {
    if (echoing_) return;
    drop_end_blanks(line_);
    if (wrapped) {
        // Nothing before the wrap but blanks: no blank to add.
        if (line_.empty() && !line_open_) return;
        line_ += ' ';
        joined_ = true;
        return;
    }
    ready_ += line_;
    ready_ += line_end_;
    line_.clear();
    line_open_ = false;
    joined_ = false;
}

void PlainText::cleared() {
    if (echoing_) return;
    // The screen ends an open line before it clears; this is for safety only.
    if (!line_.empty() || line_open_) line_end(false);
    ready_ += line_end_;
    ready_ += kClearLine;
    ready_ += line_end_;
}

void PlainText::end_echo() {
    echoing_ = false;
    line_.clear();
    line_open_ = false;
    joined_ = false;
}

std::string PlainText::take() {
    std::string bytes;
    bytes.swap(ready_);
    if (!line_.empty()) {
        bytes += line_;
        line_.clear();
        line_open_ = true;
    }
    return bytes;
}

}  // namespace bluedot
