#include "screen/line_editor.hpp"

#include <algorithm>
#include <array>

#include "screen/key_decoder.hpp"

namespace bluedot {
namespace {

// What a key does to the line.
enum class Action : unsigned char {
    None, Type, Enter, DeleteOrEnd, Left, Right, Home, End, Up, Down, Backspace, Delete, EraseAll, EraseToEnd, EraseWord
};

struct KeyAction {
    std::string_view key;
    Action action;
};

// The keys that type no character. Terminals differ in what they send for
// some; every common form is taken. Ctrl-D deletes as Delete does, and on an
// empty line ends the input.
constexpr KeyAction kKeyActions[] = {
    {keys::kEnter, Action::Enter},        {keys::kCtrlD, Action::DeleteOrEnd},
    {keys::kLeft, Action::Left},          {keys::kLeftSs3, Action::Left},     {keys::kCtrlB, Action::Left},
    {keys::kRight, Action::Right},        {keys::kRightSs3, Action::Right},   {keys::kCtrlF, Action::Right},
    {keys::kHome, Action::Home},          {keys::kHomeSs3, Action::Home},     {keys::kHomeVt220, Action::Home},
    {keys::kHomeRxvt, Action::Home},      {keys::kCtrlA, Action::Home},       {keys::kEnd, Action::End},
    {keys::kEndSs3, Action::End},         {keys::kEndVt220, Action::End},     {keys::kEndRxvt, Action::End},
    {keys::kCtrlE, Action::End},          {keys::kUp, Action::Up},            {keys::kUpSs3, Action::Up},
    {keys::kCtrlP, Action::Up},           {keys::kDown, Action::Down},        {keys::kDownSs3, Action::Down},
    {keys::kCtrlN, Action::Down},         {keys::kBackspace, Action::Backspace}, {keys::kDelete, Action::Delete},
    {keys::kCtrlU, Action::EraseAll},   {keys::kCtrlK, Action::EraseToEnd},
    {keys::kCtrlW, Action::EraseWord},
};

// Every key of one byte by that byte, so that most keys are looked up at
// once rather than compared with every form of every key.
std::array<Action, 128> single_byte_actions() {
    std::array<Action, 128> actions{};
    for (std::size_t byte = 0; byte < actions.size(); ++byte)
        if (is_text_key(std::string(1, static_cast<char>(byte)))) actions[byte] = Action::Type;
    for (const KeyAction& entry : kKeyActions)
        if (entry.key.size() == 1) actions[static_cast<unsigned char>(entry.key[0])] = entry.action;
    return actions;
}

const std::array<Action, 128> kSingleByte = single_byte_actions();

Action action_of(std::string_view key) {
    if (key.size() == 1) {
        const auto byte = static_cast<unsigned char>(key[0]);
        return byte < kSingleByte.size() ? kSingleByte[byte] : Action::None;
    }
    if (is_text_key(key)) return Action::Type;
    for (const KeyAction& entry : kKeyActions)
        if (entry.key == key) return entry.action;
    return Action::None;
}

// How many bytes each character of a text takes (a UTF-8 character whole).
std::vector<unsigned char> character_lengths(const std::string& text) {
    std::vector<unsigned char> lengths;
    lengths.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        lengths.push_back(static_cast<unsigned char>(length));
        i += length;
    }
    return lengths;
}

}  // namespace

void History::add(const std::string& line) {
    if (!line.empty()) lines_.push_back(line);
}

// Room for a command of a few words from the start: a line that grew a
// character at a time would take a new buffer at 1, 2, 4, 8... characters.
constexpr std::size_t kRoomAtStart = 64;

LineEditor::LineEditor(const History* history) : history_(history) {
    text_.reserve(kRoomAtStart);
    lengths_.reserve(kRoomAtStart);
}

std::size_t LineEditor::byte_of(std::size_t index) const {
    if (index == 0) return 0;
    if (index >= size()) return text_.size();
    // Counted from the cursor, where the editing is.
    std::size_t byte = cursor_byte_;
    for (std::size_t i = cursor_; i < index; ++i) byte += lengths_[i];
    for (std::size_t i = index; i < cursor_; ++i) byte -= lengths_[i];
    return byte;
}

void LineEditor::move_cursor(std::size_t to) {
    cursor_byte_ = byte_of(to);
    cursor_ = to;
}

std::size_t LineEditor::take_change() {
    const std::size_t from = changed_from_;
    changed_from_ = kUnchanged;
    return from;
}

LineEditor::Outcome LineEditor::press(std::string_view key) {
    // Every key either types, ends the line, edits, moves the cursor,
    // recalls, or means nothing to a line and is passed over.
    switch (action_of(key)) {
    case Action::Type:
        insert(key);
        break;
    case Action::Enter:
        return Outcome::Submitted;
    case Action::None:
        break;
    case Action::Left:
        if (cursor_ > 0) move_cursor(cursor_ - 1);
        break;
    case Action::Right:
        if (cursor_ < size()) move_cursor(cursor_ + 1);
        break;
    case Action::Home:
        move_cursor(0);
        break;
    case Action::End:
        move_cursor(size());
        break;
    case Action::Up:
        recall(Recall::Older);
        break;
    case Action::Down:
        recall(Recall::Newer);
        break;
    case Action::Backspace:
        if (cursor_ > 0) erase(cursor_ - 1, cursor_);
        break;
    case Action::DeleteOrEnd:
        if (lengths_.empty()) return Outcome::Ended;
        [[fallthrough]];
    case Action::Delete:
        if (cursor_ < size()) erase(cursor_, cursor_ + 1);
        break;
    case Action::EraseAll:
        erase(0, size());
        break;
    case Action::EraseToEnd:
        erase(cursor_, size());
        break;
    case Action::EraseWord:
        erase_word();
        break;
    }
    return Outcome::Editing;
}

// The word before the cursor, and the blanks between it and the cursor.
void LineEditor::erase_word() {
    std::size_t start = cursor_;
    std::size_t byte = cursor_byte_;
    auto blank_before = [&] { return lengths_[start - 1] == 1 && text_[byte - 1] == ' '; };
    while (start > 0 && blank_before()) {
        --start;
        --byte;
    }
    while (start > 0 && !blank_before()) byte -= lengths_[--start];
    erase(start, cursor_);
}

void LineEditor::recall(Recall way) {
    if (history_ == nullptr) return;
    const std::vector<std::string>& lines = history_->lines();
    if (recalled_ > lines.size()) recalled_ = lines.size();
    if (way == Recall::Older && recalled_ > 0) {
        if (recalled_ == lines.size()) draft_ = text();
        --recalled_;
        replace_with(lines[recalled_]);
    } else if (way == Recall::Newer && recalled_ < lines.size()) {
        ++recalled_;
        replace_with(recalled_ == lines.size() ? draft_ : lines[recalled_]);
    }
}

void LineEditor::insert(std::string_view key) {
    if (size() >= kLongestLine) return;
    text_.insert(cursor_byte_, key);
    lengths_.insert(lengths_.begin() + static_cast<std::ptrdiff_t>(cursor_), static_cast<unsigned char>(key.size()));
    changed_at(cursor_);
    ++cursor_;
    cursor_byte_ += key.size();
}

void LineEditor::erase(std::size_t from, std::size_t to) {
    if (from >= to) return;
    const std::size_t first = byte_of(from);
    text_.erase(first, byte_of(to) - first);
    lengths_.erase(lengths_.begin() + static_cast<std::ptrdiff_t>(from), lengths_.begin() + static_cast<std::ptrdiff_t>(to));
    cursor_ = from;
    cursor_byte_ = first;
    changed_at(from);
}

void LineEditor::replace_with(const std::string& line) {
    text_ = line;
    lengths_ = character_lengths(text_);
    if (size() > kLongestLine) {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < kLongestLine; ++i) bytes += lengths_[i];
        lengths_.resize(kLongestLine);
        text_.resize(bytes);
    }
    cursor_ = size();
    cursor_byte_ = text_.size();
    changed_at(0);
}

void LineEditor::changed_at(std::size_t index) { changed_from_ = std::min(changed_from_, index); }

}  // namespace bluedot
