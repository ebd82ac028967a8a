#pragma once
// A front end of the screen layer without a platform: keys arrive at given
// moments of a clock that only moves when the console waits, and every byte
// sent is kept and shown on an 80-column screen. Time costs nothing, so a
// test of a five-second pause takes no time at all.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "screen/stream_console.hpp"
#include "vt_screen.hpp"

namespace screen_test {

struct Arrival {
    std::int64_t at_ms;
    std::string bytes;
};

class FakeFrontEnd : public bluedot::StreamConsole {
public:
    struct Options {
        bool keyboard = true;
        bool control_sequences = true;
        bool colours = true;
        // Lines typed at the terminal's own line editing, which echoes them.
        bool lines_echoed = false;
        bool plain = false;
    };

    FakeFrontEnd() : FakeFrontEnd(Options{}) {}
    explicit FakeFrontEnd(const Options& options) {
        Setup setup;
        setup.keyboard = options.keyboard;
        setup.style.control_sequences = options.control_sequences;
        setup.style.colours = options.colours;
        setup.lines_echoed = options.lines_echoed;
        setup.plain = options.plain;
        setup.style.line_end = options.keyboard ? "\r\n" : "\n";
        set_up(setup);
    }

    // Bytes that arrive at a moment (milliseconds from the start).
    void arrive(std::int64_t at_ms, std::string bytes) { arrivals_.push_back({at_ms, std::move(bytes)}); }
    // Bytes the player types the moment a text reaches the screen (however
    // late the game then gets to its wait).
    void arrive_when_shown(std::string text, std::string bytes) {
        shown_trigger_ = std::move(text);
        shown_bytes_ = std::move(bytes);
    }
    // After the last arrival nobody can type any more.
    void end_input() { input_ends_ = true; }

    std::int64_t now() const { return now_ms_; }
    const std::string& sent() {
        flush();
        return sent_;
    }
    // The screen the sent bytes make, with everything written so far sent.
    vt::Screen screen(int columns = 80, int rows = 25) {
        flush();
        vt::Screen screen(columns, rows);
        screen.write(sent_);
        return screen;
    }
    void close() { close_screen(); }

private:
    Ready wait_for(bool input, bool clock, int moment_ms) override {
        const bool key_due = input && !arrivals_.empty();
        const bool ended_now = input && arrivals_.empty() && input_ends_;
        if (ended_now) return Ready::Input;
        std::int64_t until = -1;
        Ready why = Ready::Moment;
        if (moment_ms >= 0) until = now_ms_ + moment_ms;
        if (clock && armed_ && (until < 0 || deadline_ms_ <= until)) {
            until = deadline_ms_;
            why = Ready::Clock;
        }
        if (key_due && (until < 0 || arrivals_.front().at_ms <= until)) {
            now_ms_ = std::max(now_ms_, arrivals_.front().at_ms);
            return Ready::Input;
        }
        if (until < 0) throw std::logic_error("the console waits for ever: nothing can wake it");
        now_ms_ = std::max(now_ms_, until);
        return why;
    }
    void arm_clock(int seconds) override {
        armed_ = true;
        deadline_ms_ = now_ms_ + 1000LL * seconds;
    }
    void disarm_clock() override { armed_ = false; }
    Read read_input(std::string& bytes) override {
        if (!arrivals_.empty() && arrivals_.front().at_ms <= now_ms_) {
            bytes += arrivals_.front().bytes;
            arrivals_.pop_front();
            return Read::Bytes;
        }
        if (arrivals_.empty() && input_ends_) return Read::Ended;
        return Read::Nothing;
    }
    bool send(std::string_view bytes) override {
        sent_ += bytes;
        if (!shown_trigger_.empty() && sent_.find(shown_trigger_) != std::string::npos) {
            arrivals_.push_front({now_ms_, std::move(shown_bytes_)});
            shown_trigger_.clear();
        }
        return true;
    }

    std::deque<Arrival> arrivals_;
    bool input_ends_ = false;
    std::int64_t now_ms_ = 0;
    bool armed_ = false;
    std::int64_t deadline_ms_ = 0;
    std::string sent_;
    std::string shown_trigger_;
    std::string shown_bytes_;
};

}  // namespace screen_test
