#include "web/web_console.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The page's answers to a wait, in the order of StreamConsole::Ready; -1
// from page_ready: the wait would have to sleep.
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
EM_JS(double, page_seed_value, (), { return Module.page.seed; });
// clang-format on

namespace bluedot {
namespace {

// How much of the page's key queue one read takes.
constexpr int kReadChunk = 4096;

}  // namespace

WebConsole::WebConsole() {
    Setup setup;
    setup.keyboard = true;
    setup.style.control_sequences = true;
    setup.style.colours = true;
    // xterm.js, like a raw terminal, moves down on a line feed only.
    setup.style.line_end = "\r\n";
    set_up(setup);
}

// A wait that needs no sleep (a key already queued, a deadline passed, a
// look of no length) is answered at once, without unwinding the game.
WebConsole::Ready WebConsole::wait_for(bool input, bool clock, int moment_ms) {
    int ready = page_ready(input, clock, moment_ms);
    if (ready < 0) ready = page_sleep(input, clock, moment_ms);
    return static_cast<Ready>(ready);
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

bool WebConsole::send(std::string_view bytes) {
    page_write(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

std::uint32_t page_seed() { return static_cast<std::uint32_t>(page_seed_value()); }

}  // namespace bluedot
