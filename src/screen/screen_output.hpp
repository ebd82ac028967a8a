#pragma once
// What the game shows, as the bytes a screen of ECMA-48 control sequences
// takes: the hard wrap after the 80th column, the colours (sent only when a
// character is written in colours other than the last ones sent), clearing,
// and the line being typed, drawn again across the wrap as it is edited.
// It knows no platform: a front end takes the bytes and sends them on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "screen/line_editor.hpp"

namespace bluedot {

class ShownLines;

class ScreenOutput {
public:
    struct Style {
        // The output is a screen: clearing and the line editor's cursor
        // moves may be written. Else only text and line ends go out.
        bool control_sequences = false;
        // Colour sequences may be written (a screen, and no NO_COLOR).
        bool colours = false;
        // A line end: "\r\n" where the screen's own output processing is
        // off (a raw terminal, a browser terminal, the Windows console).
        std::string_view line_end = "\n";
    };

    void set_style(const Style& style) { style_ = style; }
    const Style& style() const { return style_; }
    // Every line shown and typed, in its colours, to a record of its own (the
    // transcript, the plain text, the page's log), from now on.
    void add_listener(ShownLines* listener) { listeners_.push_back(listener); }
    void remove_listener(ShownLines* listener);

    void set_colour(Colour foreground) { colour_ = colour_number(foreground); }
    void set_colours(Colour foreground, Colour background);
    void clear();
    void write_text(std::string_view text);
    void end_line();
    // Columns filled on the cursor's line, 0..80.
    int column() const { return column_; }

    // The bytes written since the last take.
    const std::string& pending() const { return bytes_; }
    // Those bytes, swapped into `into` (emptied first): both strings keep
    // their room, so that the echo of every key takes no new buffer.
    void take_into(std::string& into) {
        into.clear();
        into.swap(bytes_);
    }
    // Text the front end sends as it is (its own control sequences).
    void append_raw(std::string_view bytes) { bytes_ += bytes; }
    // The screen's colours may have been changed behind the game's back (a
    // stop and a continue): the next character sends its colours again.
    void forget_shown_colours() { shown_colours_ = -1; }
    // A line of the console's own (in the given colour) on a line of its
    // own, under the cursor's line, which is then shown again as it was: a
    // notice at a prompt that was already shown.
    void interject(std::string_view line, Colour colour);
    // Giving the screen back: the cursor on a line of its own, the screen's
    // own colours.
    void close();

    // The line being typed at a prompt. Input begins where the prompt left
    // the cursor (on a new line if the prompt filled its line).
    void begin_edit();
    // Brings the screen up to date with the editor: from the first changed
    // character on, everything is written again and the rest erased.
    void show_edit(LineEditor& editor);
    // Enter (or the end of input): the whole line shown, then the line ends.
    void finish_edit(LineEditor& editor);
    // Back on whatever line the screen was left at: the prompt and the line
    // so far are shown again from the left.
    void reshow_edit();
    // A line the terminal's own line editing showed as it was typed, and
    // ended: in the transcript and the shown lines as typed, wrapped where
    // the screen wraps, and the cursor on the next line, without a byte
    // written for it.
    void echoed_line(std::string_view line);

private:
    // Where the cursor is while a line is edited, counted from the first
    // screen line of the input; column 80 is the moment after the 80th
    // character, before the line has wrapped.
    struct EditView {
        int start = 0;
        int row = 0;
        int column = 0;
        std::size_t shown = 0;    // characters on the screen
        bool redraw_all = false;  // the screen lost the line: show it all again
    };

    void show_colour();
    void move_to(int row, int column);
    void move_after(int characters);
    // The typed characters in the transcript and the shown lines, wrapped
    // where the screen wrapped them.
    void note_typed(std::string_view typed);
    // A line end in the screen's own record, its bytes aside.
    void note_line_end();

    Style style_;
    std::vector<ShownLines*> listeners_;
    bool wrapping_ = false;  // the line ends because the screen wraps
    std::string bytes_;
    int colour_ = colour_number(kFirstColour);
    int background_ = 0;
    int shown_colours_ = -1;  // background * 16 + foreground last sent (-1: none yet)
    int column_ = 0;
    // What the cursor's line shows so far, colours included, and the colours
    // in force where it began: a prompt can be shown again after a stop.
    std::string row_;
    int row_colours_ = -1;
    EditView view_;
    std::string prompt_;
    int prompt_colours_ = -1;
    int prompt_shown_ = -1;
};

}  // namespace bluedot
