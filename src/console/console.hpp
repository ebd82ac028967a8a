#pragma once
// The one door through which the game talks to the player: an 80-column
// colour text screen and a keyboard. The game core sees only this interface;
// the screen layer's StreamConsole implements it under every front end (the
// terminal, the browser, the Windows console), and ScriptedConsole for tests.

#include <optional>
#include <string>
#include <string_view>

namespace bluedot {

// Every screen line is this wide; the console wraps after the 80th column
// itself, so the room texts break where they were composed to break.
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// The sixteen colours of the game's palette, by their numbers 0..15: the
// eight plain ones, then their bright forms in the same order.
enum class Colour : int {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};
inline constexpr int colour_number(Colour c) { return static_cast<int>(c); }
// The colour a screen writes in until the game sets one.
inline constexpr Colour kFirstColour = Colour::LightGrey;

// What a line input asks for, told just before it: a front end for programs
// says what the game waits for.
enum class Asked { Line, YesNo, Name, Number };

class Console {
public:
    virtual ~Console() = default;

    // Switch to the 80 x 25 colour text screen; called once at start-up.
    virtual void set_text_mode() = 0;
    // The foreground of everything written from now on.
    virtual void set_colour(Colour foreground) = 0;
    // Foreground as above; the background keeps the lowest three bits of its
    // number (the game always passes dark grey, 8, which therefore means
    // black).
    virtual void set_colours(Colour foreground, Colour background) = 0;
    // Blank the screen in the current colours and home the cursor.
    virtual void clear_screen() = 0;
    // Write the text at the cursor, then end the line.
    virtual void print_line(std::string_view text) = 0;
    // Write the text and leave the cursor after it.
    virtual void print_inline(std::string_view text) = 0;
    // Line input: the prompt inline, then "? " when asked for, then the typed
    // line with blanks at both ends dropped. Keys already queued are taken
    // first. Empty optional: the input has ended (nobody can type any more).
    virtual std::optional<std::string> read_line(std::string_view prompt, bool question_mark) = 0;
    // The line input of the command prompt: the same as read_line with no
    // prompt, but a console may offer the earlier command lines of this game
    // for recall here (and only here).
    virtual std::optional<std::string> read_command_line() { return read_line("", false); }
    // The next line input asks for this; a console may let it go unheeded.
    virtual void will_ask(Asked /*what*/) {}
    // Wait whole seconds, or until a key pressed after the pause began; that
    // key stays queued for the next input.
    virtual void pause(int seconds) = 0;
    // The oldest queued key, or "" when none is waiting. Never waits.
    virtual std::string poll_key() = 0;
    // Wait for a key and consume it. Empty optional: the input has ended.
    virtual std::optional<std::string> wait_key() = 0;
};

// A number as the game prints it beside text: a blank or a minus sign, the
// digits of its magnitude, then one blank ("-5 ", " 0 ", " 150 ").
std::string format_number(double value);

// Blanks at both ends of a typed line are dropped; nothing else changes.
// Every console's line input ends with it.
std::string trim_blanks(std::string_view text);

}  // namespace bluedot
