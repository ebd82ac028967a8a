#pragma once
// The console the game sees, on any screen that takes bytes with ECMA-48
// control sequences and any keyboard that gives bytes: the 80-column hard
// wrap and the colours (ScreenOutput), the key queue with the rules of
// pauses and key waits, the line editor with recall at the command prompt,
// and input read as lines from a pipe or a file. A front end (the terminal,
// the browser page, the Windows console) only moves bytes and waits: it
// implements the few hooks below.
//
// With a keyboard, keys join the console's own queue; a pause ends at the
// first key that arrives after it began and leaves that key queued. Without
// one (a pipe, a file), lines are read as they come and echoed, each line
// stands for one key at a key wait, and once the input has ended there is
// nobody left to pace the game for. Lines typed at the terminal's own line
// editing are read the same way, but the terminal has shown them already,
// and the Enter that ends one cuts a pause short.
//
// In plain mode the bytes sent are the game's text alone (PlainText), not
// the screen's.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "screen/key_decoder.hpp"
#include "screen/line_editor.hpp"
#include "screen/plain_text.hpp"
#include "screen/screen_output.hpp"

namespace bluedot {

class Transcript;

// The words of a text in lines of at most `width` columns (a word wider than
// that is cut where the line ends).
std::vector<std::string> fit_words(std::string_view text, int width);

class StreamConsole : public Console {
public:
    void set_text_mode() override {}
    void set_colour(Colour foreground) override { screen_.set_colour(foreground); }
    void set_colours(Colour foreground, Colour background) override { screen_.set_colours(foreground, background); }
    void clear_screen() override { screen_.clear(); }
    void print_line(std::string_view text) override;
    void print_inline(std::string_view text) override;
    std::optional<std::string> read_line(std::string_view prompt, bool question_mark) override;
    std::optional<std::string> read_command_line() override;
    void pause(int seconds) override;
    std::string poll_key() override;
    std::optional<std::string> wait_key() override;

    // A screen narrower than the game's 80 columns breaks its layout: say so,
    // laid out for the screen's own width, and wait for a key before play.
    // The screen is called what the player calls it ("terminal", "console").
    void warn_if_narrow(int width, std::string_view screen = "terminal");
    // A copy of the game in plain text from now on (nullptr: none).
    void set_transcript(Transcript* transcript);

protected:
    // How the front end's screen and keyboard are set up.
    struct Setup {
        bool keyboard = false;  // keys one by one (else lines from a pipe or a file)
        // The lines are typed at the terminal's own line editing (canonical
        // mode, a console's line input), which shows them as they are typed.
        bool lines_echoed = false;
        // The game's text alone, each line once: no colour, no control
        // sequence (whatever the style says), a clear as a line of dashes.
        bool plain = false;
        ScreenOutput::Style style;
    };
    void set_up(const Setup& setup);
    bool keyboard() const { return keyboard_; }
    // Columns filled on the cursor's line, 0..80.
    int shown_column() const { return screen_.column(); }
    // The cursor on a line of its own, the screen's own colours, all sent.
    void close_screen();
    // The front end was interrupted by a signal: a stop and continue may lie
    // behind it (took_continue says so).
    void after_signal();
    void flush();
    // The lines shown, in their colours, to a record of the front end's own.
    void set_shown_lines(ShownLines* lines) { screen_.set_shown_lines(lines); }
    // A new game on the same screen: the command lines typed so far are not
    // offered for recall any more.
    void forget_history() { history_ = History{}; }
    // Input that had ended comes again (a game held at a wait by the end of
    // its input, and given the next line).
    void input_goes_on() { ended_ = false; }

    // ---- What a front end implements --------------------------------------
    enum class Ready { Input, Clock, Moment, Signal, Failed };
    // Waits for input (when asked), the pause's deadline (when asked and
    // armed) or moment_ms milliseconds (-1: no limit), whichever comes first.
    // Signal: interrupted; Failed: no input can come any more.
    virtual Ready wait_for(bool input, bool clock, int moment_ms) = 0;
    // The pause's deadline, seconds from now; disarm forgets it.
    virtual void arm_clock(int seconds) = 0;
    virtual void disarm_clock() = 0;
    // One read of what the input holds, appended to `bytes`. Nothing: no
    // bytes now (a key release, say); Ended: no input will ever come again.
    enum class Read { Bytes, Nothing, Interrupted, Ended };
    virtual Read read_input(std::string& bytes) = 0;
    // Sends every byte; false when nobody reads the output any more.
    virtual bool send(std::string_view bytes) = 0;
    // True once after the game was stopped and continued (Ctrl-Z, fg).
    virtual bool took_continue() { return false; }

private:
    enum class Wake { Key, Time, Ended, Continued };

    // The front end's wait, with its interruptions taken care of: a signal
    // may mean a continue, a failure ends the input (both come back as
    // Signal).
    Ready await(bool input, bool clock, int moment_ms);

    // Keys.
    void read_keys();
    void drain(bool settle);
    Wake wait_for_key(bool timed, bool until_continued = false);
    void push_keys(std::string_view bytes);
    void settle_keys();
    // Line input.
    std::optional<std::string> edit_line(const History* history);
    void at_prompt();
    // Lines from a pipe or a file.
    std::optional<std::string> next_piped_line();
    bool read_piped(bool wait);
    void pause_piped(int seconds);
    std::optional<std::string> next_echoed_line(bool show_typed_ahead);
    // A line the terminal showed as it was typed: in the record, not sent.
    void note_echoed(std::string_view line);

    ScreenOutput screen_;
    Transcript* transcript_ = nullptr;
    bool keyboard_ = false;
    bool output_broken_ = false;
    bool ended_ = false;      // nobody can type any more
    bool continued_ = false;  // stopped and continued since the last look
    KeyDecoder decoder_;
    std::deque<std::string> keys_;
    std::uint64_t keys_arrived_ = 0;
    std::deque<std::string> piped_lines_;
    std::uint64_t piped_lines_arrived_ = 0;
    std::string piped_partial_;
    bool lines_echoed_ = false;
    std::optional<PlainText> plain_;
    History history_;
};

}  // namespace bluedot
