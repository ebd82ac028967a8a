/*
 * Cuts piped bytes into lines and hands them out one at a time, oldest first. Chunks may break
 * anywhere: a line's start waits in partial_ until its newline comes or the input ends. Decoding
 * happens only when a line is taken out.
 */
#include "screen/piped_lines.hpp"

#include "screen/key_decoder.hpp"
#include "screen/line_editor.hpp"

namespace bluedot {
namespace {

// A piped line passes through the same decoding as typed keys: control
// characters, escape sequences and broken UTF-8 never reach the game.
std::string typed_characters(std::string_view bytes) {
    KeyDecoder decoder;
    KeyQueue keys;
    decoder.feed(bytes, keys);
    // Without this a trailing half sequence would stay in the decoder; a lone Escape queued here
    // is then skipped as no text.
    decoder.settle(keys);
    std::string line;
    std::size_t characters = 0;
    for (const std::string& key : keys) {
        if (!is_text_key(key) || characters == kLongestLine) continue;
        line += key;
        ++characters;
    }
    return line;
}

}  // namespace

void PipedLines::take(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\n') {
            if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
            lines_.push_back(std::move(partial_));
            partial_.clear();
            ++arrived_;
        } else if (partial_.size() < line_bytes_) {
            partial_ += c;
        }
    }
}

void PipedLines::end() {
    ended_ = true;
    // A last line without a newline is still queued, but arrived_ does not count it.
    if (!partial_.empty()) lines_.push_back(std::move(partial_));
    partial_.clear();
}

std::optional<std::string> PipedLines::next() {
    if (lines_.empty()) return std::nullopt;
    std::string line = typed_characters(lines_.front());
    lines_.pop_front();
    return line;
}

}  // namespace bluedot
