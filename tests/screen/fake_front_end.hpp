#pragma once
// A front end of the screen layer without a platform: keys arrive at given
// moments of a clock that only moves when the console waits, and every byte
// sent is kept and shown on an 80-column screen. Time costs nothing, so a
// test of a five-second pause takes no time at all.

#include <cstdint>
#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "screen/stream_console.hpp"
#include "vt_screen.hpp"

namespace screen_test {

struct Arrival {
    std::int64_t at_ms;
    std::string bytes;
};

struct FakeOptions {
    bool keyboard = true;
    bool control_sequences = true;
    bool colours = true;
    // Lines typed at the terminal's own line editing, which echoes them.
    bool lines_echoed = false;
    bool plain = false;
};

// The front end itself: its clock in milliseconds, kept as the screen
// layer's nanoseconds.
class FakeScreen : public bluedot::FrontEnd {
public:
    explicit FakeScreen(const FakeOptions& options) {
        setup_.keyboard = options.keyboard;
        setup_.style.control_sequences = options.control_sequences;
        setup_.style.colours = options.colours;
        setup_.lines_echoed = options.lines_echoed;
        setup_.plain = options.plain;
        setup_.style.line_end = options.keyboard ? "\r\n" : "\n";
    }

    Setup setup() const override { return setup_; }
    Nanos now() override { return now_ms_ * kNanosPerMilli; }
    Woke wait_until(bool input, std::optional<Nanos> until_ns) override {
        const bool key_due = input && !arrivals_.empty();
        const bool ended_now = input && arrivals_.empty() && input_ends_;
        if (ended_now) return Woke::Input;
        // Rounded up to whole milliseconds, so that a wait never ends early.
        const std::int64_t until = until_ns ? (*until_ns + kNanosPerMilli - 1) / kNanosPerMilli : -1;
        if (key_due && (until < 0 || arrivals_.front().at_ms <= until)) {
            now_ms_ = std::max(now_ms_, arrivals_.front().at_ms);
            return Woke::Input;
        }
        if (until < 0) throw std::logic_error("the console waits for ever: nothing can wake it");
        now_ms_ = std::max(now_ms_, until);
        return Woke::Time;
    }
    Read read(std::string& bytes) override {
        if (!arrivals_.empty() && arrivals_.front().at_ms <= now_ms_) {
            bytes += arrivals_.front().bytes;
            arrivals_.pop_front();
            return Read::Bytes;
        }
        if (arrivals_.empty() && input_ends_) return Read::Ended;
        return Read::Nothing;
    }
    bool write(std::string_view bytes) override {
        if (shown_on_ != nullptr) {
            shown_on_->write(bytes);
            return true;
        }
        sent_ += bytes;
        if (!shown_trigger_.empty() && sent_.find(shown_trigger_) != std::string::npos) {
            arrivals_.push_front({now_ms_, std::move(shown_bytes_)});
            shown_trigger_.clear();
        }
        return true;
    }
    int width() override { return width_; }

    std::deque<Arrival> arrivals_;
    bool input_ends_ = false;
    std::int64_t now_ms_ = 0;
    std::string sent_;
    vt::Screen* shown_on_ = nullptr;  // takes the bytes sent instead of sent_
    std::string shown_trigger_;
    std::string shown_bytes_;
    int width_ = 80;

private:
    static constexpr Nanos kNanosPerMilli = 1000000;
    Setup setup_;
};

class FakeFrontEnd : public bluedot::ConsoleOn<FakeScreen> {
public:
    using Options = FakeOptions;

    FakeFrontEnd() : FakeFrontEnd(Options{}) {}
    explicit FakeFrontEnd(const Options& options) : ConsoleOn<FakeScreen>(options) {}

    // Bytes that arrive at a moment (milliseconds from the start).
    void arrive(std::int64_t at_ms, std::string bytes) { front_end().arrivals_.push_back({at_ms, std::move(bytes)}); }
    // Bytes the player types the moment a text reaches the screen (however
    // late the game then gets to its wait).
    void arrive_when_shown(std::string text, std::string bytes) {
        front_end().shown_trigger_ = std::move(text);
        front_end().shown_bytes_ = std::move(bytes);
    }
    // After the last arrival nobody can type any more.
    void end_input() { front_end().input_ends_ = true; }
    // Every byte sent from now on goes straight to this screen and is not
    // kept (nor looked at for arrive_when_shown): a long run of keys sends
    // more than is worth keeping.
    void show_on(vt::Screen* screen) { front_end().shown_on_ = screen; }
    // The screen's columns, as the narrow notice asks for them.
    void set_width(int columns) { front_end().width_ = columns; }

    std::int64_t now() { return front_end().now_ms_; }
    const std::string& sent() {
        flush();
        return front_end().sent_;
    }
    // The screen the sent bytes make, with everything written so far sent.
    vt::Screen screen(int columns = 80, int rows = 25) {
        flush();
        vt::Screen screen(columns, rows);
        screen.write(front_end().sent_);
        return screen;
    }
    void close() { restore(); }
};

}  // namespace screen_test
