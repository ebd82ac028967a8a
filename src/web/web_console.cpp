#include "web/web_console.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "web/page_contract.hpp"

// The page's clock is performance.now(), in milliseconds; an `until` of -1
// is no limit. -1 from page_ready: the wait would have to sleep.
// clang-format off
EM_JS(double, page_now, (), { return performance.now(); });
EM_JS(int, page_ready, (int input, double until_ms), {
    return Module.page.ready(input, until_ms);
});
EM_ASYNC_JS(int, page_sleep, (int input, double until_ms), {
    return await Module.page.sleep(input, until_ms);
});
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

}  // namespace

WebConsole::WebConsole() {
    add_listener(&front_end());
    set_transcript(front_end().transcript());
}

void WebConsole::start_new_game() {
    forget_history();
    front_end().start_new_game();
}

FrontEnd::Setup WebFrontEnd::setup() const {
    Setup setup;
    setup.keyboard = true;
    setup.style.control_sequences = true;
    setup.style.colours = true;
    // xterm.js, like a raw terminal, moves down on a line feed only.
    setup.style.line_end = "\r\n";
    return setup;
}

void WebFrontEnd::start_new_game() { page_new_game(); }

void WebConsole::game_begins(std::uint32_t seed, bool seeded) { page_game_begins(seed, seeded ? 1 : 0); }

void WebConsole::game_over() { page_game_over(); }

std::optional<std::string> WebConsole::read_command_line() {
    std::optional<std::string> line = StreamConsole::read_command_line();
    // The page's own recall (the reading view's Up) learns it too.
    if (line) page_command_read(line->data(), static_cast<int>(line->size()));
    return line;
}

// The page's reading view has no screen to type into: it must know whether
// a key is taken as it comes, read as part of a line, or ends a pause.
void WebFrontEnd::waiting_for(Awaited what) { page_waits_for(std::string(page::name_of(what)).c_str()); }

WebFrontEnd::Nanos WebFrontEnd::now() { return static_cast<Nanos>(page_now() * kNanosPerMilli); }

// A wait that needs no sleep (a key already queued, its time come) is
// answered at once, without unwinding the game.
WebFrontEnd::Woke WebFrontEnd::wait_until(bool input, std::optional<Nanos> until) {
    const double until_ms = until ? static_cast<double>(*until) / kNanosPerMilli : -1;
    int woke = page_ready(input ? 1 : 0, until_ms);
    if (woke < 0) woke = page_sleep(input ? 1 : 0, until_ms);
    return woke == page::kWokeOnInput ? Woke::Input : Woke::Time;
}

// A page's keyboard never ends: there is always someone who may type.
WebFrontEnd::Read WebFrontEnd::read(std::string& bytes) {
    char chunk[kReadChunk];
    const int n = page_take_keys(chunk, kReadChunk);
    if (n <= 0) return Read::Nothing;
    bytes.append(chunk, static_cast<std::size_t>(n));
    return Read::Bytes;
}

// The screen's bytes go out before every wait: so does the line still being
// written, so that what the game waits after is in the log.
bool WebFrontEnd::write(std::string_view bytes) {
    page_write(bytes.data(), static_cast<int>(bytes.size()));
    if (!line_.empty()) log_line(false);
    text_.flush();
    std::string& text = text_files_.text;
    if (!text.empty()) page_add_text(text.data(), static_cast<int>(text.size()));
    text.clear();
    return true;
}

// ---- The log's lines ------------------------------------------------------------

void WebFrontEnd::put(std::string_view character, int colour, bool typed) {
    colour_ = colour;
    typed_ = typed;
    const int run = typed ? 16 + colour : colour;
    if (run != run_) {
        if (typed) line_ += static_cast<char>(page::kTypedRun);
        line_ += static_cast<char>(page::kFirstColourMarker + colour);
        run_ = run;
    }
    line_ += character;
}

// The blanks that end a line are not worth keeping: a room text fills its
// lines with them so the screen wraps where it should. Where the screen
// wraps, the line goes on after one blank (some words of the room texts
// touch across the 80th column).
void WebFrontEnd::line_end(bool wrapped) {
    while (!line_.empty() && line_.back() == ' ') line_.pop_back();
    if (!wrapped) return log_line(true);
    put(" ", colour_, typed_);
}

void WebFrontEnd::cleared() { page_log_cleared(); }

void WebFrontEnd::log_line(bool finished) {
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
