#pragma once
// The console on Windows: the console's own input events and
// WaitForSingleObject under the shared screen layer; what the layer shows
// goes to the screen buffer through the console's own calls (ConsoleScreen).
//
// In a console (input and output both) keys are read one by one as events;
// otherwise lines are read as they come (from a pipe, a file, or a console
// whose output goes to a file) and echoed, and no control sequence is written
// to an output that is not a console. Ctrl-C, Ctrl-Break and closing the
// window give the console back as it was found, as the end of the game does.
//
// In plain mode the game's text alone is written, each line once, and a
// console at both ends keeps its own line input and echo, and its own wrap.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "screen/stream_console.hpp"
#include "windows/console_keys.hpp"
#include "windows/console_screen.hpp"

namespace bluedot {

class WindowsFrontEnd : public FrontEnd {
public:
    // colours: false when the player asked for none (NO_COLOR); plain: the
    // text alone (--plain).
    WindowsFrontEnd(HANDLE input, HANDLE output, bool colours = true, bool plain = false);
    ~WindowsFrontEnd() override;
    WindowsFrontEnd(const WindowsFrontEnd&) = delete;
    WindowsFrontEnd& operator=(const WindowsFrontEnd&) = delete;

    Setup setup() const override { return setup_; }
    Nanos now() override;
    Woke wait_until(bool input, std::optional<Nanos> until) override;
    Read read(std::string& bytes) override;
    bool write(std::string_view bytes) override;
    // The console's columns, when the output is one.
    int width() override;
    std::string_view screen_name() const override { return "console"; }
    // Gives the console back as it was found; harmless to call twice.
    void restore() override;

private:
    using Clock = std::chrono::steady_clock;
    // Where the input comes from.
    enum class Source { Keys, ConsoleLines, Pipe, File };

    Read read_keys(std::string& bytes);
    Read read_console_line(std::string& bytes);
    Read read_stream(std::string& bytes);
    // True when the pipe holds bytes or has ended (or cannot say).
    bool pipe_ready() const;
    // True when the console's line input holds a whole line: a key press of
    // Enter is among the events not read yet.
    bool line_ready() const;

    HANDLE in_;
    HANDLE out_;
    Source source_ = Source::File;
    bool console_output_ = false;
    bool plain_ = false;
    bool restored_ = false;
    windows::ConsoleKeys keys_;
    windows::ConsoleScreen screen_;
    Setup setup_;
};

}  // namespace bluedot
