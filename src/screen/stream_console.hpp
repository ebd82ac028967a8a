#pragma once
// The console the game sees, on any screen that takes bytes with ECMA-48
// control sequences and any keyboard that gives bytes: the 80-column hard
// wrap and the colours (ScreenOutput), the key queue with the rules of
// pauses and key waits, the line editor with recall at the command prompt,
// and input read as lines from a pipe or a file. A front end (the terminal,
// the browser page, the Windows console) only moves bytes and waits: the
// console holds it through the small FrontEnd interface.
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
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "screen/front_end.hpp"
#include "screen/key_decoder.hpp"
#include "screen/line_editor.hpp"
#include "screen/piped_lines.hpp"
#include "screen/plain_text.hpp"
#include "screen/screen_output.hpp"

namespace bluedot {

class Transcript;

// The words of a text in lines of at most `width` columns (a word wider than
// that is cut where the line ends).
std::vector<std::string> fit_words(std::string_view text, int width);

class StreamConsole : public Console {
public:
    // On the front end's screen and keyboard, set up as it says; the front
    // end outlives the console.
    explicit StreamConsole(FrontEnd& front_end);
    // The screen is closed and given back (restore), if it was not before.
    ~StreamConsole() override;
    StreamConsole(const StreamConsole&) = delete;
    StreamConsole& operator=(const StreamConsole&) = delete;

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
    void warn_if_narrow();
    // A copy of the game in plain text from now on (nullptr: none).
    void set_transcript(Transcript* transcript);
    // Every line shown, in its colours, to a record of the front end's own
    // as well (the browser page's log).
    void add_listener(ShownLines* listener) { screen_.add_listener(listener); }
    // A new game on the same screen: the command lines typed so far are not
    // offered for recall any more.
    void forget_history();
    // Everything written so far sent on its way.
    void flush();
    // The cursor on a line of its own, the screen's own colours, all sent,
    // and the front end's screen and keyboard given back as they were found.
    // Harmless to call twice.
    void restore();
    // Columns filled on the cursor's line, 0..80.
    int shown_column() const { return screen_.column(); }
    // Input that had ended comes again (a game held at a wait by the end of
    // its input, and given the next line).
    void input_goes_on() { ended_ = false; }

private:
    using Nanos = FrontEnd::Nanos;
    enum class Ready { Input, Clock, Moment, Signal };
    enum class Wake { Key, Time, Ended, Continued };

    // What one wait of the front end waits for: input, the pause's deadline,
    // a moment of so many milliseconds; named by what it is for.
    struct Wait {
        bool input = false;
        bool clock = false;
        int moment_ms = -1;  // -1: no moment
        // Only what is there already: a wait of no length.
        static Wait look() { return {true, false, 0}; }
        // Input, however long it takes.
        static Wait input_only() { return {true, false, -1}; }
        // Input, or the end of a moment.
        static Wait input_within(int ms) { return {true, false, ms}; }
        // The pause's deadline, or input before it when `input`.
        static Wait clock_or_input(bool input) { return {input, true, -1}; }
        // A key, the pause's deadline when `timed`, the moment (-1: none)
        // after a lone Escape.
        static Wait key(bool timed, int moment_ms) { return {true, timed, moment_ms}; }
    };

    // The front end's wait, the pause's clock reckoned here, with its
    // interruptions taken care of: a signal may mean a continue, a failure
    // ends the input (both come back as Signal).
    Ready await(Wait wait);
    // The front end was interrupted by a signal: a stop and continue may lie
    // behind it (took_continue says so).
    void after_signal();
    void at_prompt();

    // The input, of one of two kinds: keys one by one from a keyboard, or
    // lines (from a pipe, a file, the terminal's own line editing). What the
    // game asks of it comes once the console has shown the prompt (if any)
    // and sent the transcript on its way.
    class Input {
    public:
        explicit Input(StreamConsole& console) : console_(console) {}
        virtual ~Input() = default;
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

        virtual void pause(int seconds) = 0;
        virtual std::string poll_key() = 0;
        virtual std::optional<std::string> wait_key() = 0;
        virtual std::optional<std::string> read_line() = 0;
        virtual std::optional<std::string> read_command_line() = 0;

    protected:
        // The pause's deadline, `seconds` from now, for the waits that ask for it.
        void arm_clock(int seconds);
        void disarm_clock();

        StreamConsole& console_;
    };

    // Keys one by one from a keyboard: the key queue, the lone Escape, the line
    // editor and the recall of command lines.
    class Keyboard : public Input {
    public:
        using Input::Input;

        void pause(int seconds) override;
        std::string poll_key() override;
        std::optional<std::string> wait_key() override;
        std::optional<std::string> read_line() override { return edit_line(nullptr); }
        std::optional<std::string> read_command_line() override;
        void forget_history() { history_ = History{}; }

    private:
        void read_keys();
        void drain(bool settle);
        Wake wait_for_key(bool timed, bool until_continued = false);
        void push_keys(std::string_view bytes);
        void settle_keys();
        std::optional<std::string> edit_line(const History* history);

        KeyDecoder decoder_;
        KeyQueue keys_;
        std::uint64_t keys_arrived_ = 0;
        History history_;
    };

    // Lines from a pipe or a file, echoed as if typed, or typed at the terminal's
    // own line editing, which shows them itself; each line stands for one key at
    // a key wait.
    class Lines : public Input {
    public:
        explicit Lines(StreamConsole& console);

        void pause(int seconds) override;
        std::string poll_key() override { return std::string(); }
        std::optional<std::string> wait_key() override;
        std::optional<std::string> read_line() override;
        std::optional<std::string> read_command_line() override { return read_line(); }

    private:
        bool echoed() const { return console_.setup_.lines_echoed; }
        bool read_more(bool wait);
        // What was typed ahead at the terminal's own line editing, taken in.
        void take_typed_ahead();
        std::optional<std::string> next_line();
        std::optional<std::string> next_echoed_line(bool show_typed_ahead);
        // A line the terminal showed as it was typed: in the record, not sent.
        void note_echoed(std::string_view line);

        PipedLines piped_;
    };

    FrontEnd& front_;
    const FrontEnd::Setup setup_;  // lines_echoed only without a keyboard
    ScreenOutput screen_;
    std::string sending_;  // the screen's bytes as they go to the front end
    Transcript* transcript_ = nullptr;
    bool restored_ = false;
    bool output_broken_ = false;
    bool ended_ = false;      // nobody can type any more
    bool continued_ = false;  // stopped and continued since the last look
    std::optional<Nanos> deadline_;  // the pause's, while one runs
    std::optional<PlainText> plain_;
    Keyboard keyboard_;
    Lines lines_;
    Input* input_;  // one of the two; lines once the screen is given back
};

// A console together with the front end it runs on, for a program or a test
// that makes one of each: the front end is made first and given back last.
template <class Front>
class FrontEndHeld {
protected:
    template <class... Arguments>
    explicit FrontEndHeld(Arguments&&... arguments) : front_end_(std::forward<Arguments>(arguments)...) {}
    Front front_end_;
};

template <class Front>
class ConsoleOn : private FrontEndHeld<Front>, public StreamConsole {
public:
    template <class... Arguments>
    explicit ConsoleOn(Arguments&&... arguments)
        : FrontEndHeld<Front>(std::forward<Arguments>(arguments)...), StreamConsole(this->front_end_) {}
    Front& front_end() { return this->front_end_; }
};

}  // namespace bluedot
