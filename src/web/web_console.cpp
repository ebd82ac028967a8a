#include "web/web_console.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "web/page_numbers.hpp"

// -1 from page_ready: the wait would have to sleep.
// clang-format off
EM_JS(int, page_ready, (int input, int clock, int moment_ms), {
    return Module.page.ready(input, clock, moment_ms);
});
EM_ASYNC_JS(int, page_sleep, (int input, int clock, int moment_ms), {
    return await Module.page.sleep(input, clock, moment_ms);
});
EM_JS(void, page_arm_clock, (int seconds), { Module.page.armClock(seconds); });
EM_JS(void, page_disarm_clock, (), { Module.page.disarmClock(); });
EM_JS(int, page_take_keys, (char* to, int room), {
    return Module.page.takeKeys(HEAPU8, to, room);
});
EM_JS(void, page_write, (const char* bytes, int length), {
    Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, page_log_line, (const char* runs, int length, int finished), {
    Module.page.logLine(HEAPU8.subarray(runs, runs + length), finished !== 0);
});
EM_JS(void, page_log_cleared, (), { Module.page.logCleared(); });
EM_JS(void, page_add_text, (const char* bytes, int length), {
    Module.page.addText(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, page_waits_for, (const char* what), { Module.page.waitsFor(UTF8ToString(what)); });
EM_JS(void, page_command_read, (const char* bytes, int length), {
    Module.page.commandRead(UTF8ToString(bytes, length));
});
EM_JS(void, page_new_game, (), { Module.page.newGame(); });
EM_JS(void, page_game_begins, (double seed, int seeded), { Module.page.gameBegins(seed, seeded !== 0); });
EM_JS(void, page_game_over, (), { Module.page.gameOver(); });
EM_JS(int, page_asked_seed_length, (), {
    const asked = Module.page.askedSeed();
    return asked === null ? -1 : lengthBytesUTF8(asked);
});
EM_JS(void, page_asked_seed, (char* to, int room), {
    stringToUTF8(Module.page.askedSeed(), to, room);
});
EM_JS(void, page_refuse_seed, (const char* asked), { Module.page.refuseSeed(UTF8ToString(asked)); });
EM_JS(double, page_fresh_seed, (), { return Module.page.freshSeed(); });
// clang-format on

namespace bluedot {
namespace {

// How much of the page's key queue one read takes.
constexpr int kReadChunk = 4096;
// In the runs sent to the log: a byte 1..16 starts text shown in colour
// byte - 1; kTypedRun and such a byte start text the player typed. Control
// characters never reach the screen, so no text byte is below a blank.
constexpr char kTypedRun = 0x1f;

}  // namespace

WebConsole::WebConsole()
    : wake_input_(page_number("wake", "input")), wake_clock_(page_number("wake", "clock")) {
    Setup setup;
    setup.keyboard = true;
    setup.style.control_sequences = true;
    setup.style.colours = true;
    // xterm.js, like a raw terminal, moves down on a line feed only.
    setup.style.line_end = "\r\n";
    set_up(setup);
    set_shown_lines(this);
    set_transcript(&text_);
}

void WebConsole::start_new_game() {
    forget_history();
    page_new_game();
}

void WebConsole::game_begins(std::uint32_t seed, bool seeded) { page_game_begins(seed, seeded ? 1 : 0); }

void WebConsole::game_over() { page_game_over(); }

// ---- What the game waits for ----------------------------------------------------
// The page's reading view has no screen to type into: it must know whether
// a key is taken as it comes, read as part of a line, or ends a pause.

std::optional<std::string> WebConsole::read_line(std::string_view prompt, bool question_mark) {
    page_waits_for("line");
    std::optional<std::string> line = StreamConsole::read_line(prompt, question_mark);
    page_waits_for("nothing");
    return line;
}

std::optional<std::string> WebConsole::read_command_line() {
    page_waits_for("command");
    std::optional<std::string> line = StreamConsole::read_command_line();
    // The page's own recall (the reading view's Up) learns it too.
    if (line) page_command_read(line->data(), static_cast<int>(line->size()));
    page_waits_for("nothing");
    return line;
}

void WebConsole::pause(int seconds) {
    page_waits_for("pause");
    StreamConsole::pause(seconds);
    page_waits_for("nothing");
}

std::optional<std::string> WebConsole::wait_key() {
    page_waits_for("key");
    std::optional<std::string> key = StreamConsole::wait_key();
    page_waits_for("nothing");
    return key;
}

// A wait that needs no sleep (a key already queued, a deadline passed, a
// look of no length) is answered at once, without unwinding the game.
WebConsole::Ready WebConsole::wait_for(bool input, bool clock, int moment_ms) {
    int ready = page_ready(input, clock, moment_ms);
    if (ready < 0) ready = page_sleep(input, clock, moment_ms);
    if (ready == wake_input_) return Ready::Input;
    if (ready == wake_clock_) return Ready::Clock;
    return Ready::Moment;
}

void WebConsole::arm_clock(int seconds) { page_arm_clock(seconds); }

void WebConsole::disarm_clock() { page_disarm_clock(); }

// A page's keyboard never ends: there is always someone who may type.
WebConsole::Read WebConsole::read_input(std::string& bytes) {
    char chunk[kReadChunk];
    const int n = page_take_keys(chunk, kReadChunk);
    if (n <= 0) return Read::Nothing;
    bytes.append(chunk, static_cast<std::size_t>(n));
    return Read::Bytes;
}

// The screen's bytes go out before every wait: so does the line still being
// written, so that what the game waits after is in the log.
bool WebConsole::send(std::string_view bytes) {
    page_write(bytes.data(), static_cast<int>(bytes.size()));
    if (!line_.empty()) log_line(false);
    text_.flush();
    std::string& text = text_files_.text;
    if (!text.empty()) page_add_text(text.data(), static_cast<int>(text.size()));
    text.clear();
    return true;
}

// ---- The log's lines ------------------------------------------------------------

void WebConsole::put(std::string_view character, int colour, bool typed) {
    colour_ = colour;
    typed_ = typed;
    const int run = typed ? 16 + colour : colour;
    if (run != run_) {
        if (typed) line_ += kTypedRun;
        line_ += static_cast<char>(colour + 1);
        run_ = run;
    }
    line_ += character;
}

// The blanks that end a line are not worth keeping: a room text fills its
// lines with them so the screen wraps where it should. Where the screen
// wraps, the line goes on after one blank (some words of the room texts
// touch across the 80th column).
void WebConsole::line_end(bool wrapped) {
    while (!line_.empty() && line_.back() == ' ') line_.pop_back();
    if (!wrapped) return log_line(true);
    put(" ", colour_, typed_);
}

void WebConsole::cleared() { page_log_cleared(); }

void WebConsole::log_line(bool finished) {
    page_log_line(line_.data(), static_cast<int>(line_.size()), finished ? 1 : 0);
    line_.clear();
    run_ = -1;
}

// ---- Seeds ------------------------------------------------------------------------

std::optional<std::string> asked_seed() {
    const int length = page_asked_seed_length();
    if (length < 0) return std::nullopt;
    std::string asked(static_cast<std::size_t>(length) + 1, '\0');
    page_asked_seed(asked.data(), length + 1);
    asked.resize(static_cast<std::size_t>(length));
    return asked;
}

void refuse_seed(const std::string& asked) { page_refuse_seed(asked.c_str()); }

std::uint32_t fresh_seed() { return static_cast<std::uint32_t>(page_fresh_seed()); }

}  // namespace bluedot
