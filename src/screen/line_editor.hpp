#pragma once
// The line being typed at a prompt: its characters, the cursor among them,
// and what each editing key does to them. It knows nothing of the screen;
// it tells the console from which character on the line looks different.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bluedot {

// The longest line the prompt takes, in characters (a command never needs
// more than a few words). Keys typed beyond it are ignored; the limit keeps
// every redraw within a screen.
inline constexpr std::size_t kLongestLine = 1000;

// The command lines typed so far in this game, oldest first.
class History {
public:
    // Empty lines are not worth recalling.
    void add(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

class LineEditor {
public:
    enum class Outcome { Editing, Submitted, Ended };
    static constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);

    // With a history, Up and Down recall its lines; without, they do nothing.
    explicit LineEditor(const History* history = nullptr);

    Outcome press(std::string_view key);

    // The line as its bytes, and how many bytes each of its characters takes
    // (a UTF-8 character 1 to 4), in turn.
    const std::string& text() const { return text_; }
    const std::vector<unsigned char>& lengths() const { return lengths_; }
    std::size_t size() const { return lengths_.size(); }
    std::size_t cursor() const { return cursor_; }
    // Where a character begins in text(); size() gives the text's end.
    std::size_t byte_of(std::size_t index) const;
    // The first character shown differently since the last call (characters
    // from there on changed, or moved), or kUnchanged.
    std::size_t take_change();

private:
    void erase_word();
    enum class Recall { Older, Newer };
    void recall(Recall way);
    void insert(std::string_view key);
    void move_cursor(std::size_t to);
    void erase(std::size_t from, std::size_t to);
    void replace_with(const std::string& line);
    void changed_at(std::size_t index);

    const History* history_;
    // One piece of text, so that a character typed in the middle moves bytes
    // and not strings, and the line is shown again in a few long writes.
    std::string text_;
    std::vector<unsigned char> lengths_;
    std::size_t cursor_ = 0;
    std::size_t cursor_byte_ = 0;  // where the cursor's character begins in text_
    std::size_t changed_from_ = kUnchanged;
    // Recall: the history line shown (lines().size() for the line being
    // typed), and that line, kept while older ones are shown.
    std::size_t recalled_ = static_cast<std::size_t>(-1);
    std::string draft_;
};

}  // namespace bluedot
