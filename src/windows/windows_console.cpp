#include "windows/windows_console.hpp"

#include <algorithm>
#include <vector>

#include "screen/escapes.hpp"
#include "windows/windows_text.hpp"

namespace bluedot {
namespace {

constexpr DWORD kReadChunk = 4096;
// Events read in one go.
constexpr DWORD kEventsAtOnce = 128;
// How often a pipe that cannot be waited on is looked at during a pause.
constexpr DWORD kPipeLookMs = 10;

// What the game changed and gives back: the modes of both ends and the
// colours of the console's text. Kept where the handler of Ctrl-C and the
// closing of the window can reach it; the lock keeps the game's own output
// from coming after the console was given back.
struct Held {
    SRWLOCK lock = SRWLOCK_INIT;
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    bool in_changed = false;
    bool out_changed = false;
    DWORD in_mode = 0;
    DWORD out_mode = 0;
    WORD attributes = 0;
    bool given_back = false;
};
Held held;

// The colours and modes as they were; called with the lock held.
void give_back() {
    if (held.given_back) return;
    held.given_back = true;
    if (held.out_changed) {
        SetConsoleTextAttribute(held.out, held.attributes);
        SetConsoleMode(held.out, held.out_mode);
    }
    if (held.in_changed) SetConsoleMode(held.in, held.in_mode);
}

// The cursor on a line of its own, for whatever the console shows next;
// called with the lock held, before the modes are given back.
void end_the_line() {
    if (!held.out_changed || held.given_back) return;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(held.out, &info) || info.dwCursorPosition.X == 0) return;
    DWORD written = 0;
    WriteConsoleW(held.out, L"\r\n", 2, &written, nullptr);
}

// Ctrl-C, Ctrl-Break, the window closed, the user logging off: the console
// is given back and the game's output stops for good. Ctrl-C and Ctrl-Break
// end the game as Windows ends any console program they stop, with
// STATUS_CONTROL_C_EXIT, after the line the cursor was on; at once, as a
// signal would, with nothing of the game's left to run. The rest the system
// ends the way it always does.
BOOL WINAPI on_console_event(DWORD event) {
    AcquireSRWLockExclusive(&held.lock);
    const bool interrupted = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    if (interrupted) end_the_line();
    give_back();
    if (!interrupted) return FALSE;
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

bool is_console(HANDLE handle, DWORD& mode) {
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

WORD attributes_of(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) return FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    return info.wAttributes;
}

}  // namespace

WindowsFrontEnd::WindowsFrontEnd(HANDLE input, HANDLE output, bool colours, bool plain)
    : in_(input), out_(output), plain_(plain), screen_(output, attributes_of(output)) {
    DWORD in_mode = 0;
    DWORD out_mode = 0;
    const bool console_input = is_console(in_, in_mode);
    console_output_ = is_console(out_, out_mode);
    held.in = in_;
    held.out = out_;
    held.in_changed = held.out_changed = held.given_back = false;
    if (console_output_) {
        held.attributes = attributes_of(out_);
        held.out_mode = out_mode;
        held.out_changed = true;
        // The game breaks its lines after the 80th column itself: the
        // console's own wrap there would add an empty line after every full
        // one. (On a console narrower than that the screen turns the wrap
        // on again, so that nothing is lost.) Plain text is lines of any
        // length, which the console wraps as it always does.
        if (!plain_)
            SetConsoleMode(out_, (out_mode | ENABLE_PROCESSED_OUTPUT) & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT |
                                                                                          ENABLE_VIRTUAL_TERMINAL_PROCESSING));
    }
    if (console_input) {
        held.in_mode = in_mode;
        held.in_changed = true;
        const DWORD own = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT |
                          ENABLE_VIRTUAL_TERMINAL_INPUT;
        if (console_output_ && !plain_) {
            // Keys one by one, nothing echoed by the console; Ctrl-C stays
            // the system's, as every console user expects.
            source_ = Source::Keys;
            SetConsoleMode(in_, (in_mode & ~own) | ENABLE_PROCESSED_INPUT);
        } else {
            // The game's output goes to a file, or is plain: the console's
            // own line editing, its lines read as from a pipe.
            source_ = Source::ConsoleLines;
            SetConsoleMode(in_, (in_mode & ~own) | ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
        }
    } else {
        source_ = GetFileType(in_) == FILE_TYPE_PIPE ? Source::Pipe : Source::File;
    }
    if (console_input || console_output_) SetConsoleCtrlHandler(on_console_event, TRUE);

    setup_.keyboard = source_ == Source::Keys;
    // The console shows what is typed at it; the game's copy of a line goes
    // only to an output that is not the console.
    setup_.lines_echoed = source_ == Source::ConsoleLines && console_output_;
    setup_.plain = plain_;
    setup_.style.control_sequences = console_output_;
    setup_.style.colours = console_output_ && colours;
    setup_.style.line_end = console_output_ ? escapes::kLineEnd : escapes::kLineFeed;
}

WindowsFrontEnd::~WindowsFrontEnd() { restore(); }

void WindowsFrontEnd::restore() {
    if (restored_) return;
    restored_ = true;
    AcquireSRWLockExclusive(&held.lock);
    give_back();
    ReleaseSRWLockExclusive(&held.lock);
    SetConsoleCtrlHandler(on_console_event, FALSE);
}

int WindowsFrontEnd::width() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!console_output_ || !GetConsoleScreenBufferInfo(out_, &info)) return 0;
    return info.dwSize.X;
}

bool WindowsFrontEnd::write(std::string_view bytes) {
    AcquireSRWLockExclusive(&held.lock);
    bool sent = true;
    if (console_output_ && plain_) {
        sent = !held.given_back && screen_.write_text(bytes);
    } else if (console_output_) {
        sent = !held.given_back && screen_.show(bytes);
    } else {
        while (sent && !bytes.empty()) {
            const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
            DWORD written = 0;
            // A pipe whose reader is gone, a full disk: nobody reads any more.
            sent = WriteFile(out_, bytes.data(), size, &written, nullptr) != 0 && written > 0;
            bytes.remove_prefix(written);
        }
    }
    ReleaseSRWLockExclusive(&held.lock);
    return sent;
}

// ---- Waiting ----------------------------------------------------------------

WindowsFrontEnd::Nanos WindowsFrontEnd::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

bool WindowsFrontEnd::pipe_ready() const {
    DWORD waiting = 0;
    // A pipe that cannot be looked into (wine's pipes from a Unix shell) is
    // taken as ready: the next read waits for its bytes.
    if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &waiting, nullptr)) return true;
    return waiting > 0;
}

bool WindowsFrontEnd::line_ready() const {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(in_, &waiting) || waiting == 0) return false;
    std::vector<INPUT_RECORD> events(waiting);
    DWORD got = 0;
    if (!PeekConsoleInputW(in_, events.data(), waiting, &got)) return false;
    for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& event = events[i];
        if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown &&
            event.Event.KeyEvent.wVirtualKeyCode == VK_RETURN)
            return true;
    }
    return false;
}

WindowsFrontEnd::Woke WindowsFrontEnd::wait_until(bool input, std::optional<Nanos> until_ns) {
    const Clock::time_point now = Clock::now();
    const bool limited = until_ns.has_value();
    const Clock::time_point until{std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(until_ns.value_or(0)))};
    // Milliseconds left, rounded up, so that a pause never ends early; input
    // that is there counts even when no time is left.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    const DWORD timeout = limited ? static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1)) : INFINITE;
    if (input && source_ == Source::ConsoleLines && console_output_ && limited) {
        // The console's line input on the console it shows: the Enter that
        // ends a line ends a pause, as at a terminal's own line editing (the
        // input handle wakes for every event, so it is looked at now and then).
        if (line_ready()) return Woke::Input;
        Sleep(std::min(timeout, kPipeLookMs));
        if (line_ready()) return Woke::Input;
        return Clock::now() >= until ? Woke::Time : Woke::Early;
    }
    if (!input || source_ == Source::ConsoleLines) {
        // A console's lines are read only when the game asks for one: a key
        // typed there ends no pause, and the read waits for Enter.
        if (input && !limited) return Woke::Input;
        if (timeout == INFINITE) return Woke::Failed;
        Sleep(timeout);
        return Clock::now() >= until ? Woke::Time : Woke::Early;
    }
    if (source_ == Source::File || (source_ == Source::Pipe && (!limited || pipe_ready()))) return Woke::Input;
    if (source_ == Source::Pipe) {
        // A pipe cannot be waited on: look again now and then until it is
        // time.
        Sleep(std::min(timeout, kPipeLookMs));
        if (pipe_ready()) return Woke::Input;
        return Clock::now() >= until ? Woke::Time : Woke::Early;
    }
    switch (WaitForSingleObject(in_, timeout)) {
        case WAIT_OBJECT_0: return Woke::Input;
        case WAIT_TIMEOUT: return Clock::now() >= until ? Woke::Time : Woke::Early;
        default: return Woke::Failed;
    }
}

// ---- Reading ----------------------------------------------------------------

WindowsFrontEnd::Read WindowsFrontEnd::read(std::string& bytes) {
    switch (source_) {
        case Source::Keys: return read_keys(bytes);
        case Source::ConsoleLines: return read_console_line(bytes);
        default: return read_stream(bytes);
    }
}

// Every event waiting; only key presses give bytes (releases, focus, the
// mouse and the window's size give none, and so end no pause).
WindowsFrontEnd::Read WindowsFrontEnd::read_keys(std::string& bytes) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(in_, &waiting)) return Read::Ended;
    if (waiting == 0) return Read::Nothing;
    INPUT_RECORD events[kEventsAtOnce];
    DWORD got = 0;
    if (!ReadConsoleInputW(in_, events, std::min(waiting, kEventsAtOnce), &got)) return Read::Ended;
    const std::size_t before = bytes.size();
    for (DWORD i = 0; i < got; ++i)
        if (events[i].EventType == KEY_EVENT) keys_.take(events[i].Event.KeyEvent, bytes);
    return bytes.size() > before ? Read::Bytes : Read::Nothing;
}

// A line of the console's own line editing; Ctrl-Z at its start is the end
// of input, as everywhere in a Windows console.
WindowsFrontEnd::Read WindowsFrontEnd::read_console_line(std::string& bytes) {
    wchar_t line[kReadChunk];
    DWORD got = 0;
    if (!ReadConsoleW(in_, line, kReadChunk, &got, nullptr) || got == 0 || line[0] == L'\x1a') return Read::Ended;
    bytes += windows::narrow(std::wstring_view(line, got));
    return Read::Bytes;
}

WindowsFrontEnd::Read WindowsFrontEnd::read_stream(std::string& bytes) {
    char chunk[kReadChunk];
    DWORD got = 0;
    // The end of a file, a pipe whose writer is gone, or an error: no input
    // will ever come again.
    if (!ReadFile(in_, chunk, kReadChunk, &got, nullptr) || got == 0) return Read::Ended;
    bytes.append(chunk, got);
    return Read::Bytes;
}

}  // namespace bluedot
