/*
 * Gathers the shown text in memory; flush appends it to the file until a write fails.
 */
#include "screen/transcript.hpp"

namespace bluedot {

void Transcript::put(std::string_view character, int, bool) {
    if (!stopped_) pending_ += character;
}

void Transcript::line_end(bool) {
    if (stopped_) return;
    while (!pending_.empty() && pending_.back() == ' ') pending_.pop_back();
    // The newline also stops the next line's trimming, so blank lines survive.
    pending_ += '\n';
}

std::optional<std::string> Transcript::flush() {
    if (stopped_ || pending_.empty()) return std::nullopt;
    const FileError error = files_.append(name_, pending_);
    // Emptied even when the write failed: that text is not tried again.
    pending_.clear();
    if (!error) return std::nullopt;
    stopped_ = true;
    return "The transcript could not be written (" + *error + "); it stops here.";
}

}  // namespace bluedot
