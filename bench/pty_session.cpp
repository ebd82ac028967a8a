/*
 * Runs a program on a pseudo-terminal of its own and records what it writes together with the time
 * of each read that brought something, so that it can be timed from outside. The waiting calls all
 * take in output through one reader, which appends to the text and to the list of arrivals. The
 * timing calls only look through that record, so a text must have been waited for before its index
 * can be timed. Positions are byte indexes into everything written since the launch. A session
 * that goes out of scope kills its program if it is still running.
 */
#include "pty_session.hpp"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Taken before the fork, so a start-up time includes creating the process and loading the
    // program.
    launched_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (::chdir(dir.c_str()) != 0) _exit(126);
        ::setenv("TERM", "xterm-256color", 0);
        ::execv(args[0], args.data());
        _exit(127);
    }
}

PtySession::~PtySession() {
    finish();
    if (master_ >= 0) ::close(master_);
}

void PtySession::finish() {
    if (reaped_ || pid_ <= 0) return;
    // A program that has closed its terminal is left to exit by itself; any other is killed, or
    // the wait below could last for ever.
    if (!ended_) ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

// Takes in at most one read. True means something was recorded, be it bytes or the end; false
// means the deadline passed, poll failed or the program had already ended.
bool PtySession::read_until(Clock::time_point deadline) {
    if (ended_) return false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) return false;
        pollfd p{master_, POLLIN, 0};
        // The time left is cut to whole milliseconds, so one is added: with 0.4 ms to go, poll
        // waits 1 ms instead of returning at once.
        const int ready = ::poll(&p, 1, static_cast<int>(left) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        const Clock::time_point now = Clock::now();
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            // EIO: the program has closed its side; the end counts as an
            // arrival, the first thing after its last pause.
            ended_ = true;
            // The end adds no bytes, so its size equals that of the arrival before. arrival()
            // therefore never picks it for an index, while longest_silence() up to npos does reach
            // it.
            arrivals_.push_back({now, output_.size()});
            return true;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        arrivals_.push_back({now, output_.size()});
        return true;
    }
}

std::optional<std::size_t> PtySession::expect(std::string_view text, std::size_t from, double timeout) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    for (;;) {
        // Searches before reading, so a text that is already there is found without waiting.
        const std::size_t at = output_.find(text, from);
        if (at != std::string::npos) return at;
        if (!read_until(deadline)) return std::nullopt;
    }
}

bool PtySession::expect_end(double timeout) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    while (!ended_)
        if (!read_until(deadline)) return ended_;
    return true;
}

void PtySession::idle(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        // After the end read_until() returns at once, and the loop would spin; the rest of the
        // time is slept instead.
        if (!read_until(deadline) && ended_) {
            ::usleep(static_cast<useconds_t>(std::max(0.0, seconds_between(Clock::now(), deadline)) * 1e6));
            return;
        }
    }
}

Clock::time_point PtySession::send(std::string_view keys) {
    // Taken before the write, so an answer cannot seem to come before its key.
    const Clock::time_point at = Clock::now();
    std::size_t done = 0;
    while (done < keys.size()) {
        const ssize_t n = ::write(master_, keys.data() + done, keys.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return at;
}

Clock::time_point PtySession::arrival(std::size_t index) const {
    // With arrivals ending at sizes 10 and 25, index 9 belongs to the first and index 10 to the
    // second.
    for (const Arrival& a : arrivals_)
        if (a.size_after > index) return a.at;
    return arrivals_.empty() ? launched_ : arrivals_.back().at;
}

std::optional<Clock::time_point> PtySession::first_answer_after(Clock::time_point moment) const {
    std::size_t begin = 0;
    for (const Arrival& a : arrivals_) {
        if (a.at >= moment) {
            // Only the bytes this arrival brought. One with nothing but line breaks, such as an
            // echoed Enter, is passed over.
            for (std::size_t i = begin; i < a.size_after; ++i)
                if (output_[i] != '\r' && output_[i] != '\n') return a.at;
        }
        begin = a.size_after;
    }
    return std::nullopt;
}

double PtySession::longest_silence(std::size_t first, std::size_t last) const {
    // The list's size means "not found yet"; if it stays so, the loop below does nothing and the
    // result is 0.
    std::size_t from = arrivals_.size();
    std::size_t to = arrivals_.empty() ? 0 : arrivals_.size() - 1;
    for (std::size_t i = 0; i < arrivals_.size(); ++i) {
        if (from == arrivals_.size() && arrivals_[i].size_after > first) from = i;
        if (last != std::string::npos && arrivals_[i].size_after > last) {
            to = i;
            break;
        }
    }
    // The longest single gap, not the sum, so a text split over several reads does not lengthen
    // the pause.
    double longest = 0;
    for (std::size_t i = from; i < to; ++i)
        longest = std::max(longest, seconds_between(arrivals_[i].at, arrivals_[i + 1].at));
    return longest;
}

CpuUse PtySession::cpu() const {
    CpuUse use;
    const std::string base = "/proc/" + std::to_string(pid_);
    std::ifstream schedstat(base + "/schedstat");
    long long on_cpu_ns = 0;
    if (schedstat >> on_cpu_ns) {
        use.cpu_seconds = static_cast<double>(on_cpu_ns) / 1e9;
        use.known = true;
    } else {
        // No scheduler statistics: fall back to utime + stime, in clock ticks.
        std::ifstream stat(base + "/stat");
        std::string line;
        std::getline(stat, line);
        // The name in parentheses may itself hold spaces or brackets, so fields are counted from
        // the last ")". The first after it is field 3.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) return use;
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; fields >> field; ++i) {
            if (i == 14) utime = std::atoll(field.c_str());
            if (i == 15) {
                stime = std::atoll(field.c_str());
                break;
            }
        }
        use.cpu_seconds = static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
        use.known = true;
    }
    std::ifstream status(base + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        // Both kinds are added up: 12 voluntary and 3 involuntary switches give 15.
        if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            status >> value;
            use.wakeups += value;
        }
    }
    return use;
}

}  // namespace bench
