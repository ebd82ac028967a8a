#pragma once
// A program under wine in a console of its own: a tmux session 80 columns
// (unless asked otherwise) by 25 lines on a server of its own, keys sent as a player types them, and the
// screen read back with its colours. Every wait has its limit; the session
// ends with the object.

#include <string>
#include <vector>

#include "vt_screen.hpp"

namespace wine_test {

class TmuxConsole {
public:
    // Runs the shell command line in a new console, in the folder given.
    TmuxConsole(const std::string& command, const std::string& folder, int columns = 80);
    ~TmuxConsole();
    TmuxConsole(const TmuxConsole&) = delete;
    TmuxConsole& operator=(const TmuxConsole&) = delete;

    // Keys by tmux's names ("Enter", "Left", "C-c"), and text typed as it is.
    void keys(const std::vector<std::string>& names);
    void type(const std::string& text);

    // The screen as it is now: its rows and their colours (the console's own
    // text colour counts as the game's light grey).
    vt::Screen screen() const;
    // The rows as plain text, joined by line ends.
    std::string text() const;
    // Waits until the text is on the screen; false when it did not come in
    // time.
    bool wait_for(const std::string& text, double seconds) const;
    // The window's title, as the program last set it (tmux's pane title).
    std::string title() const;

private:
    std::string run(const std::vector<std::string>& arguments) const;
    void await_terminal_taken();
    std::string server_;
    bool taken_ = false;
};

// The line a program started by a TmuxConsole prints once it has ended.
std::string ended_line(int status);

// A new empty folder for one game (removed by the destructor).
class Folder {
public:
    Folder();
    ~Folder();
    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

// The shell command that runs a Windows program under wine with the
// arguments given, in the build's own wine prefix.
std::string under_wine(const std::string& program, const std::string& arguments = "");

}  // namespace wine_test
