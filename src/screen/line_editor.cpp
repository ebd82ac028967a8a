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
    // Every key either types, ends the line, edits, moves the cursor,
    // recalls, or means nothing to a line and is passed over.
    switch (action_of(key)) {
    case Action::Type:
        insert(std::string(key));
        break;
    case Action::Enter:
        return Outcome::Submitted;
    case Action::None:
        break;
    case Action::Left:
        if (cursor_ > 0) --cursor_;
        break;
    case Action::Right:
        if (cursor_ < characters_.size()) ++cursor_;
        break;
    case Action::Home:
        cursor_ = 0;
        break;
    case Action::End:
        cursor_ = characters_.size();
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
        if (characters_.empty()) return Outcome::Ended;
        [[fallthrough]];
    case Action::Delete:
        if (cursor_ < characters_.size()) erase(cursor_, cursor_ + 1);
        break;
    case Action::EraseAll:
        erase(0, characters_.size());
        break;
    case Action::EraseToEnd:
        erase(cursor_, characters_.size());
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
    while (start > 0 && is_blank(characters_[start - 1])) --start;
    while (start > 0 && !is_blank(characters_[start - 1])) --start;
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
