#pragma once
// One program on a pseudo-terminal of 80 x 25, seen from outside: every read
// from the terminal is kept with the moment it arrived, so the gaps in the
// output (the pauses) and the answer to a key can be timed to the read.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point from, Clock::time_point to);

// What the kernel says a running process has used so far.
struct CpuUse {
    double cpu_seconds = 0;  // time on a processor (user and system)
    long wakeups = 0;        // context switches, voluntary or not
    bool known = false;
};

class PtySession {
public:
    // Starts the program (argv[0] is its path) in the directory `dir`.
    PtySession(const std::vector<std::string>& argv, const std::string& dir);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point launched() const { return launched_; }
    const std::string& output() const { return output_; }
    bool ended() const { return ended_; }

    // Reads until `text` shows at or after `from`; the index of its first
    // byte, or nothing when the program ended or the time ran out first.
    std::optional<std::size_t> expect(std::string_view text, std::size_t from, double timeout);
    // Reads until the program closes the terminal; false when time ran out.
    bool expect_end(double timeout);
    // Goes on reading (and timing) for this long.
    void idle(double seconds);
    // Types keys; the moment they were written.
    Clock::time_point send(std::string_view keys);

    // When the byte at `index` arrived.
    Clock::time_point arrival(std::size_t index) const;
    // The first read after `moment` that brought anything but line ends
    // (a terminal that echoes typed keys sends those back at once; they are
    // not the program's answer). Nothing when there is none yet.
    std::optional<Clock::time_point> first_answer_after(Clock::time_point moment) const;
    // The longest silence between the read that brought byte `first` and the
    // read that brought byte `last` (or the end of the program when `last` is
    // npos): the pause between them, as the screen shows it.
    double longest_silence(std::size_t first, std::size_t last) const;

    CpuUse cpu() const;
    // Ends the program if it still runs, and waits for it.
    void finish();

private:
    bool read_until(Clock::time_point deadline);

    struct Arrival {
        Clock::time_point at;
        std::size_t size_after;  // the output's size once this read was in
    };

    pid_t pid_ = -1;
    int master_ = -1;
    Clock::time_point launched_;
    std::string output_;
    std::vector<Arrival> arrivals_;
    bool ended_ = false;
    bool reaped_ = false;
};

}  // namespace bench
