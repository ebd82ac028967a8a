#pragma once
// What the screen layer needs of a front end (the terminal, the Windows
// console, the browser page, a test's own): a clock, a wait, a read, a write,
// the screen's width, and the screen given back. Everything else (the pause's
// deadline, the keys, the line editor, the lines from a pipe) is the stream
// console's, written once for all of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/screen_output.hpp"

namespace bluedot {

// What the game waits for, told to a front end that shows it (the page's
// reading view, which has no screen to type into).
enum class Awaited { Nothing, Pause, Key, Line, Command };

class FrontEnd {
public:
    // Nanoseconds on a clock that only goes forward.
    using Nanos = std::int64_t;
    static constexpr Nanos kNanosPerMilli = 1000000;
    static constexpr Nanos kNanosPerSecond = 1000 * kNanosPerMilli;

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

    // What a wait woke on. Early: nothing, before its time (a front end that
    // only looks now and then); Signal: interrupted; Failed: no input can
    // come any more.
    enum class Woke { Input, Time, Early, Signal, Failed };
    // One read of what the input holds, appended to `bytes`. Nothing: no
    // bytes now (a key release, say); Ended: no input will ever come again.
    enum class Read { Bytes, Nothing, Interrupted, Ended };

    virtual ~FrontEnd() = default;

    virtual Setup setup() const = 0;
    virtual Nanos now() = 0;
    // Waits for input (when asked) or until the time `until` on now()'s
    // clock (none: no limit), whichever comes first; input that is there
    // counts even when the time has come.
    virtual Woke wait_until(bool input, std::optional<Nanos> until) = 0;
    virtual Read read(std::string& bytes) = 0;
    // Sends every byte; false when nobody reads the output any more.
    virtual bool write(std::string_view bytes) = 0;
    // The screen's columns (0: not a screen, or it cannot tell), and what the
    // player calls it.
    virtual int width() { return 0; }
    virtual std::string_view screen_name() const { return "terminal"; }
    // The screen and keyboard as they were found; called once, after the
    // console has closed its screen.
    virtual void restore() {}
    // True once after the game was stopped and continued (Ctrl-Z, fg).
    virtual bool took_continue() { return false; }
    // What the game waits for from now on.
    virtual void waiting_for(Awaited) {}
};

}  // namespace bluedot
