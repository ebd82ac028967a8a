#include "screen/line_editor.hpp"

#include <algorithm>
#include <initializer_list>

#include "screen/key_decoder.hpp"

namespace bluedot {
namespace {

bool is_one_of(std::string_view key, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

// Terminals differ in what they send for these keys; every common form is
// taken.
bool is_left(std::string_view key) { return is_one_of(key, {keys::kLeft, keys::kLeftSs3, keys::kCtrlB}); }
bool is_right(std::string_view key) { return is_one_of(key, {keys::kRight, keys::kRightSs3, keys::kCtrlF}); }
bool is_home(std::string_view key) {
    return is_one_of(key, {keys::kHome, keys::kHomeSs3, keys::kHomeVt220, keys::kHomeRxvt, keys::kCtrlA});
}
bool is_end(std::string_view key) {
    return is_one_of(key, {keys::kEnd, keys::kEndSs3, keys::kEndVt220, keys::kEndRxvt, keys::kCtrlE});
}
bool is_up(std::string_view key) { return is_one_of(key, {keys::kUp, keys::kUpSs3, keys::kCtrlP}); }
bool is_down(std::string_view key) { return is_one_of(key, {keys::kDown, keys::kDownSs3, keys::kCtrlN}); }
bool is_delete(std::string_view key) { return key == keys::kDelete; }

bool is_blank(const std::string& character) { return character == " "; }

std::vector<std::string> split_characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace

void History::add(const std::string& line) {
    if (!line.empty()) lines_.push_back(line);
}

std::string LineEditor::text() const {
    std::string joined;
    for (const std::string& character : characters_) joined += character;
    return joined;
}

std::size_t LineEditor::take_change() {
    const std::size_t from = changed_from_;
    changed_from_ = kUnchanged;
    return from;
}

LineEditor::Outcome LineEditor::press(std::string_view key) {
    if (key == keys::kEnter) return Outcome::Submitted;
    if (key == keys::kCtrlD && characters_.empty()) return Outcome::Ended;
    if (is_text_key(key)) {
        insert(std::string(key));
        return Outcome::Editing;
    }
    // Everything else either edits, moves the cursor, recalls, or means
    // nothing to a line and is passed over.
    if (!edit(key) && !move(key)) recall(key);
    return Outcome::Editing;
}

bool LineEditor::edit(std::string_view key) {
    if (key == keys::kBackspace) {
        if (cursor_ > 0) erase(cursor_ - 1, cursor_);
    } else if (is_delete(key) || key == keys::kCtrlD) {
        if (cursor_ < characters_.size()) erase(cursor_, cursor_ + 1);
    } else if (key == keys::kCtrlU) {
        erase(0, characters_.size());
    } else if (key == keys::kCtrlK) {
        erase(cursor_, characters_.size());
    } else if (key == keys::kCtrlW) {
        // The word before the cursor, and the blanks between it and the cursor.
        std::size_t start = cursor_;
        while (start > 0 && is_blank(characters_[start - 1])) --start;
        while (start > 0 && !is_blank(characters_[start - 1])) --start;
        erase(start, cursor_);
    } else {
        return false;
    }
    return true;
}

bool LineEditor::move(std::string_view key) {
    if (is_left(key)) {
        if (cursor_ > 0) --cursor_;
    } else if (is_right(key)) {
        if (cursor_ < characters_.size()) ++cursor_;
    } else if (is_home(key)) {
        cursor_ = 0;
    } else if (is_end(key)) {
        cursor_ = characters_.size();
    } else {
        return false;
    }
    return true;
}

bool LineEditor::recall(std::string_view key) {
    if (history_ == nullptr || (!is_up(key) && !is_down(key))) return false;
    const std::vector<std::string>& lines = history_->lines();
    if (recalled_ > lines.size()) recalled_ = lines.size();
    if (is_up(key) && recalled_ > 0) {
        if (recalled_ == lines.size()) draft_ = text();
        --recalled_;
        replace_with(lines[recalled_]);
    } else if (is_down(key) && recalled_ < lines.size()) {
        ++recalled_;
        replace_with(recalled_ == lines.size() ? draft_ : lines[recalled_]);
    }
    return true;
}

void LineEditor::insert(std::string key) {
    if (characters_.size() >= kLongestLine) return;
    characters_.insert(characters_.begin() + static_cast<std::ptrdiff_t>(cursor_), std::move(key));
    changed_at(cursor_);
    ++cursor_;
}

void LineEditor::erase(std::size_t from, std::size_t to) {
    if (from >= to) return;
    characters_.erase(characters_.begin() + static_cast<std::ptrdiff_t>(from),
                      characters_.begin() + static_cast<std::ptrdiff_t>(to));
    cursor_ = from;
    changed_at(from);
}

void LineEditor::replace_with(const std::string& line) {
    characters_ = split_characters(line);
    if (characters_.size() > kLongestLine) characters_.resize(kLongestLine);
    cursor_ = characters_.size();
    changed_at(0);
}

void LineEditor::changed_at(std::size_t index) { changed_from_ = std::min(changed_from_, index); }

}  // namespace bluedot
