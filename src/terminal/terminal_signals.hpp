#pragma once
// The signals that end or stop the game while it holds the terminal. Their
// handlers do only what is safe in a handler (tcsetattr, write, sigaction,
// raise): give the terminal its modes and colours back, then let the signal
// do what it would have done. Nothing is drawn there; the console learns of
// a continue through took_continue() and puts its colour back itself.

#include <termios.h>

namespace bluedot::terminal_signals {

// Take charge: on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGTSTP the modes in
// `original` go back to input_fd (when `raw` is given) and the colours are
// reset on output_fd (when it is not -1); on SIGCONT the modes in `raw` are
// set again. Signals that were ignored when the game started stay ignored.
void hold(int input_fd, int output_fd, const termios* original, const termios* raw);
// Stop putting raw mode back (the console is restoring the terminal) and
// give every signal the action it had before hold().
void release();
// True once after the game was stopped and continued.
bool took_continue();

}  // namespace bluedot::terminal_signals
