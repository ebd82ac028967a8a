// How the game's console holds up against what this machine can do at best.
// Every figure is set beside a floor measured in the same run: a bare program
// doing only the one thing (a clock_nanosleep, a wake from poll(), a line and
// out), or the plain style for the funky one. Prints one table and writes it
// to bench/RESULTS.md with the machine and the date.
//
//   bluedot_bench [--program PATH] [--results PATH] [--pause5-runs N] [--quick]
//                 [--only start-up|pauses|keys|funky|game]
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/credits.hpp"
#include "pty_session.hpp"

namespace {

using bench::Clock;
using bench::PtySession;
using bench::seconds_between;

// NaN stands for a figure that could not be measured. figure() and ratio() test for it with isnan,
// since NaN compares unequal even to itself, and show a dash.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// main() fills this before any measurement starts. Arguments are applied from left to right, so
// --quick sets pause5_runs to 1 and a later --pause5-runs overrides it.
struct Options {
    std::string program = BLUEDOT_PROGRAM;
    std::string results = BLUEDOT_BENCH_RESULTS;
    int pause1_runs = 20;
    int pause5_runs = 5;
    int key_runs = 50;
    int start_runs = 20;
    int games = 20;
    std::string only;
};

// A set of samples; the worst is the largest.
struct Samples {
    // Times are kept in seconds, whatever unit the row shows; figure() does the scaling. Counts,
    // bytes and KiB are stored as they are.
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    std::size_t size() const { return values.size(); }
    // Sorts a copy, so the samples keep the order they were taken in. An even count gives the mean
    // of the middle two: 1, 2, 3 and 10 give 2.5. No samples give kNone.
    double median() const {
        if (values.empty()) return kNone;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double worst() const { return values.empty() ? kNone : *std::max_element(values.begin(), values.end()); }
};

// One line of the report. The unit is more than a label: figure() chooses the scale and the number
// of decimals by comparing this text. An empty floor_name means the measure has no floor.
struct Row {
    std::string measure;
    std::string unit;
    std::string runs;
    Samples game;
    Samples floor;
    std::string floor_name;
};

// Rows appear in the report in the order they are pushed, and each is pushed as a copy, so a row
// must be complete by then.
std::vector<Row> table;
std::vector<std::string> notes;
std::string scratch_dir;

// Shown twice: at once on stderr, so that a long run tells of trouble as it happens, and again
// below the table in the report.
void note(const std::string& text) {
    notes.push_back(text);
    std::cerr << "bench: " << text << "\n";
}

// The last 160 bytes at most, with escape, carriage return and line feed spelled out, so that the
// game's colour and cursor sequences do not act on the reader's terminal and the note stays on one
// line.
std::string tail_of(const std::string& output) {
    std::string tail = output.substr(output.size() > 160 ? output.size() - 160 : 0);
    std::string shown;
    for (char c : tail) {
        if (c == '\x1b') shown += "\\e";
        else if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else shown += c;
    }
    return shown;
}

// --- the game on a pseudo-terminal -----------------------------------------

// Through the title's three key waits, a new game named Bench the cool, to
// the first command prompt. The index just after the prompt, or nothing.
std::optional<std::size_t> to_first_prompt(PtySession& game) {
    // Each search starts from where the one before matched, which ties the texts to their order on
    // the screen. The first one that fails to come in time ends the whole walk with nothing.
    std::size_t at = 0;
    for (int page = 0; page < 3; ++page) {
        const auto key = game.expect("*** Press any key ***", at, 15);
        if (!key) return std::nullopt;
        // One past the match, or the next search would find the same "Press any key" again and
        // send Enter before the next page is up.
        at = *key + 1;
        game.send("\r");
    }
    const auto question = game.expect("Are you playing a saved game? ", at, 15);
    if (!question) return std::nullopt;
    const auto colon = game.expect(":", *question, 5);
    if (!colon) return std::nullopt;
    game.send("n\r");
    const auto name = game.expect("what is your name, man?", *colon, 5);
    if (!name) return std::nullopt;
    game.send("Bench\r");
    const auto title = game.expect("etc.):", *name, 5);
    if (!title) return std::nullopt;
    game.send("cool\r");
    const auto hint = game.expect("Type 'toggle'", *title, 20);
    if (!hint) return std::nullopt;
    // Searched for only from the hint on, so that a ">" printed earlier is not taken for the
    // prompt.
    const auto prompt = game.expect(">", *hint, 5);
    if (!prompt) return std::nullopt;
    return *prompt + 1;
}

// These must match the game's output byte for byte. Their lengths matter too: start + size - 1 is
// the index of a text's last byte, where the silence after it begins.
constexpr std::string_view kNoPhone = "Find a pay phone, man!";
constexpr std::string_view kFoodCourt = "Check by the food court...";
constexpr std::string_view kNotUnderstood = "I don't understand you.";

Options options;

std::vector<std::string> game_command() { return {options.program}; }
// Takes the arguments by value and puts the floor program's path in front, as argv[0], which is
// also the path the child executes: {"sleep", "5", "1"} becomes path, sleep, 5, 1.
std::vector<std::string> floor_command(std::vector<std::string> args) {
    args.insert(args.begin(), BLUEDOT_BENCH_FLOOR);
    return args;
}

// Pause 1, seen from outside: "dial number" away from the pay phones prints
// its refusal, pause 1, "Check by the food court...", pause 1, the prompt.
// Two samples per command; the overrun is the silence less the second asked.
void pause1_of_game(PtySession& game, std::size_t& at, Samples& overrun, int samples) {
    // Counts samples, not commands: 20 samples take ten commands. An odd number would end one
    // above what was asked.
    while (static_cast<int>(overrun.size()) < samples) {
        // Only output from here on is searched, or the answers to the previous "dial number" would
        // match at once.
        at = game.output().size();
        game.send("dial number\r");
        const auto refusal = game.expect(kNoPhone, at, 10);
        // Once one text is missing, the searches after it are skipped and stay empty, so a single
        // test of the prompt covers all three.
        const auto court = refusal ? game.expect(kFoodCourt, *refusal, 10) : std::nullopt;
        const auto prompt = court ? game.expect(">", *court, 10) : std::nullopt;
        if (!prompt) {
            note("pause 1: the game did not answer \"dial number\" as expected; output ends \"" +
                 tail_of(game.output()) + "\"");
            return;
        }
        // From the read with the refusal's last byte to the read with the first byte of the next
        // line. A silence of 1.002 s is stored as 0.002 and shown as 2.000 ms.
        overrun.add(game.longest_silence(*refusal + kNoPhone.size() - 1, *court) - 1.0);
        overrun.add(game.longest_silence(*court + kFoodCourt.size() - 1, *prompt) - 1.0);
        at = *prompt + 1;
    }
}

// A key during each of the two pauses of "dial number": from the key to the
// game's next output. The two keys are Enter, so they come back as two empty
// command lines, each answered "I don't understand you.".
void key_wake_of_game(PtySession& game, std::size_t at, Samples& wake, int samples) {
    // One round gives a sample for each of the two pauses. Any text that fails to come leaves the
    // loop, and the check below it reports the shortfall.
    while (static_cast<int>(wake.size()) < samples) {
        at = game.output().size();
        game.send("dial number\r");
        const auto refusal = game.expect(kNoPhone, at, 10);
        if (!refusal) break;
        // Lets the game get into its pause and takes in whatever trails the refusal, while most of
        // the second is still to run. The key then falls inside the pause, and the next text is an
        // answer to it.
        game.idle(0.15);
        const Clock::time_point first_key = game.send("\r");
        const auto court = game.expect(kFoodCourt, *refusal, 10);
        if (!court) break;
        wake.add(seconds_between(first_key, game.arrival(*court)));
        game.idle(0.15);
        const Clock::time_point second_key = game.send("\r");
        const auto first_answer = game.expect(kNotUnderstood, *court, 10);
        // One past the first answer, because both Enters get the same reply and the search would
        // otherwise find the first one twice.
        const auto second_answer =
            first_answer ? game.expect(kNotUnderstood, *first_answer + 1, 10) : std::nullopt;
        // Both empty command lines must be used up before the next round, or their answers would
        // mix with those of the next "dial number".
        const auto prompt = second_answer ? game.expect(">", *second_answer, 10) : std::nullopt;
        if (!prompt) break;
        // The output after the second pause is not one fixed text, so this takes the first read
        // after the key that holds more than line breaks.
        const auto answer = game.first_answer_after(second_key);
        if (answer) wake.add(seconds_between(second_key, *answer));
    }
    if (static_cast<int>(wake.size()) < samples)
        note("key wake: the game stopped answering as expected; output ends \"" + tail_of(game.output()) + "\"");
}

// The counters run from the program's start, so only the difference of two readings tells what was
// used between them. If either reading failed, the result is kNone, not a misleading 0.
double cpu_used(const bench::CpuUse& before, const bench::CpuUse& after) {
    return before.known && after.known ? after.cpu_seconds - before.cpu_seconds : kNone;
}
double wakeups(const bench::CpuUse& before, const bench::CpuUse& after) {
    return before.known && after.known ? static_cast<double>(after.wakeups - before.wakeups) : kNone;
}

// What a program uses while it waits: from `settle` seconds on, for `seconds`.
void use_while_waiting(PtySession& program, double settle, double seconds, Samples& cpu, Samples& wake) {
    // The settling time keeps the work of writing the last output and going to sleep out of the
    // first reading. idle() goes on reading the terminal meanwhile, but in this process, so it is
    // not charged to the program measured.
    program.idle(settle);
    const bench::CpuUse before = program.cpu();
    program.idle(seconds);
    const bench::CpuUse after = program.cpu();
    cpu.add(cpu_used(before, after));
    wake.add(wakeups(before, after));
}

// "quit": the thanks, the contact, pause 5, the end of the program. The CPU
// is read 0.1 s into the pause and 4.5 s later.
void quit_game(PtySession& game, Samples& overrun, Samples& cpu, Samples& wake) {
    const std::size_t at = game.output().size();
    game.send("quit\r");
    // Taken from the game's own header, so the text waited for here and the one compiled into the
    // game share one source.
    const std::string_view contact = bluedot::kContactAddress;
    const auto last = game.expect(contact, at, 10);
    if (!last) {
        note("quit: no contact line; output ends \"" + tail_of(game.output()) + "\"");
        return;
    }
    // The second reading comes 4.6 s into the pause, before its 5 s are over, so the work of
    // shutting down is not counted.
    use_while_waiting(game, 0.1, 4.5, cpu, wake);
    if (!game.expect_end(10)) {
        note("quit: the game did not end within 10 s of its pause 5");
        return;
    }
    // With npos the search for silence runs to the last arrival. After expect_end() that is the
    // end of the program, which is what follows pause 5 when the game prints nothing more.
    overrun.add(game.longest_silence(*last + contact.size() - 1, std::string::npos) - 5.0);
}

// Counts the samples actually taken, so a measurement that broke off early shows it: "12 / 20" is
// 12 from the game and 20 from the floor.
std::string runs_of(const Row& row) {
    return std::to_string(row.game.size()) + " / " + std::to_string(row.floor.size());
}

// --- children that are not on a terminal -------------------------------------

struct ChildRun {
    std::string out;
    // The peak resident size, which Linux gives in KiB in ru_maxrss.
    long max_rss_kib = 0;
    // True only if the child was started, ended by itself and returned 0. Callers must look at it
    // before they trust the output.
    bool ok = false;
};

// Runs a program to its end with its standard output on a pipe. This process blocks meanwhile,
// without a time limit. A failed pipe() or fork() comes back as a run that is not ok.
ChildRun run_child(const std::vector<std::string>& argv) {
    ChildRun run;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        // The child leaves by _exit, not exit, so that it neither flushes output buffers copied
        // from the parent nor runs the parent's exit handlers. 126 and 127 follow the shell's
        // habit for a command that could not be run or found.
        if (::chdir(scratch_dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        _exit(127);
    }
    ::close(pipe_fds[1]);
    char buffer[4096];
    // Read to the end before waiting: a child that fills the pipe would block and never exit. The
    // end comes only because the parent has closed its own copy of the writing side.
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, because it also hands back the resource use of this one child.
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        run.max_rss_kib = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return run;
}

// --- the measurements --------------------------------------------------------

void measure_pauses() {
    // The samples of both pause rows are overruns in seconds, with the time asked already taken
    // off.
    Row pause1{"pause 1: longer than asked", "ms", "", {}, {}, "clock_nanosleep"};
    Row pause5{"pause 5: longer than asked", "ms", "", {}, {}, "clock_nanosleep"};
    Row cpu_pause{"CPU during pause 5 (4.5 s of it)", "ms", "", {}, {}, "clock_nanosleep"};
    Row wake_pause{"wake-ups during pause 5 (4.5 s of it)", "count", "", {}, {}, "clock_nanosleep"};
    Row cpu_prompt{"CPU at the prompt, 5 s", "ms", "1", {}, {}, "blocked poll()"};
    Row wake_prompt{"wake-ups at the prompt, 5 s", "count", "1", {}, {}, "blocked poll()"};

    std::cerr << "bench: floors of the pauses\n";
    {
        PtySession floor(floor_command({"sleep", "1", std::to_string(options.pause1_runs)}), scratch_dir);
        std::size_t at = 0;
        for (int i = 0; i < options.pause1_runs; ++i) {
            const auto before = floor.expect("before", at, 10);
            const auto after = before ? floor.expect("after", *before, 10) : std::nullopt;
            if (!after) break;
            // "before" has six letters, so its last byte is at index + 5.
            pause1.floor.add(floor.longest_silence(*before + 5, *after) - 1.0);
            at = *after + 1;
        }
    }
    // The game's pause 5 is the last thing before it ends, so each floor is
    // a program of its own that sleeps once, writes and ends: a program that
    // goes on to exit keeps its processor a little longer, and its last bytes
    // come out of the pseudo-terminal that much later.
    for (int i = 0; i < options.pause5_runs; ++i) {
        PtySession floor(floor_command({"sleep", "5", "1"}), scratch_dir);
        const auto before = floor.expect("before", 0, 10);
        if (!before) break;
        // The same 0.1 s and 4.5 s as in quit_game(), so that the two sides of the row compare
        // like with like.
        use_while_waiting(floor, 0.1, 4.5, cpu_pause.floor, wake_pause.floor);
        const auto after = floor.expect("after", *before, 10);
        if (!after) break;
        pause5.floor.add(floor.longest_silence(*before + 5, *after) - 5.0);
    }

    for (int run = 0; run < options.pause5_runs; ++run) {
        std::cerr << "bench: game " << run + 1 << " of " << options.pause5_runs << " for the pauses\n";
        PtySession game(game_command(), scratch_dir);
        auto at = to_first_prompt(game);
        if (!at) {
            note("the game did not reach its first prompt; output ends \"" + tail_of(game.output()) + "\"");
            // The samples taken so far are kept and the rows are still printed, with the smaller
            // number of runs.
            break;
        }
        // Pause 1 and the prompt can be measured again and again in one game, so the first game
        // does it all. Pause 5 ends the game, so every sample of it needs a new one.
        if (run == 0) {
            pause1_of_game(game, *at, pause1.game, options.pause1_runs);
            use_while_waiting(game, 0.2, 5.0, cpu_prompt.game, wake_prompt.game);
        }
        quit_game(game, pause5.game, cpu_pause.game, wake_pause.game);
    }

    pause1.runs = runs_of(pause1);
    pause5.runs = runs_of(pause5);
    // use_while_waiting() adds to both rows together, so one count holds for both.
    cpu_pause.runs = wake_pause.runs = runs_of(cpu_pause);
    table.push_back(pause1);
    table.push_back(pause5);
    table.push_back(cpu_pause);
    table.push_back(wake_pause);
    // The prompt's floor: the bare program waiting in poll() for its first key.
    {
        PtySession floor(floor_command({"keys", "1"}), scratch_dir);
        // "ready" is written just before the floor blocks in poll() without a timeout. The "x"
        // afterwards uses up its single round and lets it exit by itself.
        if (floor.expect("ready", 0, 10)) {
            use_while_waiting(floor, 0.2, 5.0, cpu_prompt.floor, wake_prompt.floor);
            floor.send("x");
            floor.expect_end(5);
        }
    }
    table.push_back(cpu_prompt);
    table.push_back(wake_prompt);
}

void measure_key_wake() {
    Row wake{"key wake: key to next output", "ms", "", {}, {}, "poll() and one byte"};
    std::cerr << "bench: key wake\n";
    {
        PtySession floor(floor_command({"keys", std::to_string(options.key_runs)}), scratch_dir);
        std::size_t at = 0;
        for (int i = 0; i < options.key_runs; ++i) {
            const auto ready = floor.expect("ready", at, 10);
            if (!ready) break;
            // The same wait before the key as in the game, so that both programs are asleep when
            // it comes.
            floor.idle(0.15);
            const Clock::time_point key = floor.send("x");
            const auto answer = floor.expect("K", *ready, 10);
            if (!answer) break;
            // Timed from just before the key is written to the read that brought the answer, so
            // the terminal's delivery both ways is included, as it is for the game.
            wake.floor.add(seconds_between(key, floor.arrival(*answer)));
            at = *answer + 1;
        }
    }
    {
        PtySession game(game_command(), scratch_dir);
        if (const auto at = to_first_prompt(game)) key_wake_of_game(game, *at, wake.game, options.key_runs);
        else note("key wake: the game did not reach its first prompt");
    }
    wake.runs = runs_of(wake);
    table.push_back(wake);
}

void measure_start_up() {
    Row start{"start-up: launch to title", "ms", "", {}, {}, "print a line, exit"};
    std::cerr << "bench: start-up\n";
    // Floor and game take turns, so a change in the machine's load during the run falls on both.
    // The inner block ends the floor's session before the game is launched.
    for (int i = 0; i < options.start_runs; ++i) {
        {
            PtySession floor(floor_command({"hello"}), scratch_dir);
            if (const auto line = floor.expect("Blue Dot Markdown", 0, 10))
                start.floor.add(seconds_between(floor.launched(), floor.arrival(*line)));
        }
        // The game is still running when its title has come; the session's destructor kills it at
        // the end of each round.
        PtySession game(game_command(), scratch_dir);
        if (const auto title = game.expect("Blue Dot Markdown", 0, 10))
            start.game.add(seconds_between(game.launched(), game.arrival(*title)));
    }
    start.runs = runs_of(start);
    table.push_back(start);
}

void measure_funky() {
    std::cerr << "bench: funky display\n";
    const ChildRun run = run_child({BLUEDOT_BENCH_FUNKY});
    std::istringstream in(run.out);
    int room = 0, displays = 0;
    std::size_t characters = 0;
    long plain_bytes = 0, funky_bytes = 0;
    double plain = 0, funky = 0;
    // The order must match what the measuring program prints: room, characters, bytes plain and
    // funky, seconds plain and funky, displays. A missing or malformed field fails the whole line,
    // and no row is added.
    if (!run.ok || !(in >> room >> characters >> plain_bytes >> funky_bytes >> plain >> funky >> displays)) {
        note("funky display: the measuring program failed");
        return;
    }
    Row time{"funky room description: time to show", "µs", "", {}, {}, "plain style"};
    // Already a mean over all displays, so the row holds one sample on each side, and its median
    // and worst are the same.
    time.game.add(funky);
    time.floor.add(plain);
    time.runs = "mean of " + std::to_string(displays);
    Row bytes{"funky room description: bytes written", "bytes", "1", {}, {}, "plain style"};
    bytes.game.add(static_cast<double>(funky_bytes));
    bytes.floor.add(static_cast<double>(plain_bytes));
    table.push_back(time);
    table.push_back(bytes);
    note("the longest room description is room " + std::to_string(room) + ", " + std::to_string(characters) +
         " characters");
}

void measure_whole_game() {
    std::cerr << "bench: whole games\n";
    const ChildRun run = run_child({BLUEDOT_BENCH_GAME, std::to_string(options.games)});
    // The smallest program at hand, run the same way, gives the memory that any process here
    // needs.
    const ChildRun hello = run_child(floor_command({"hello"}));
    std::istringstream in(run.out);
    int games = 0, closed = 0;
    double seconds = 0;
    std::size_t prompts = 0;
    // Read in the order games, seconds, command lines, closed. The seconds are taken as those of
    // one game: 300 command lines in 0.05 s would give 6000 per second.
    if (!run.ok || !(in >> games >> seconds >> prompts >> closed)) {
        note("whole game: the scripted game failed");
        return;
    }
    // No floor name and no floor samples: the report shows dashes in those columns and for the
    // ratios.
    Row speed{"whole game: commands per second", "1/s", "median of " + std::to_string(games), {}, {}, ""};
    speed.game.add(static_cast<double>(prompts) / seconds);
    Row memory{"whole game: peak memory", "KiB", "1", {}, {}, "print a line, exit"};
    // The peak of the whole child process, not of a single game.
    memory.game.add(static_cast<double>(run.max_rss_kib));
    memory.floor.add(static_cast<double>(hello.max_rss_kib));
    table.push_back(speed);
    table.push_back(memory);
    note("whole game: " + std::to_string(prompts) + " command lines played, " +
         (closed ? "ended by the mall's closing" : "NOT ended by the mall's closing") + "; " +
         std::to_string(seconds * 1e3) + " ms per game");
}

// --- the report ------------------------------------------------------------------

std::string figure(double value, const std::string& unit) {
    if (std::isnan(value)) return "—";
    char text[64];
    // Only times are scaled: 0.001234 in a "ms" row gives "1.234". The units of whole things are
    // printed without decimals.
    double shown = value;
    if (unit == "ms") shown = value * 1e3;
    if (unit == "µs") shown = value * 1e6;
    if (unit == "count" || unit == "bytes" || unit == "KiB" || unit == "1/s")
        std::snprintf(text, sizeof text, "%.0f", shown);
    else
        std::snprintf(text, sizeof text, "%.3f", shown);
    return text;
}

std::string ratio(double game, double floor) {
    if (std::isnan(game) || std::isnan(floor)) return "—";
    // Kept apart from the division, which would give infinity or NaN. Wake-ups can well be 0 on
    // both sides, and that counts as equal.
    if (floor == 0) return game == 0 ? "1.00 (both 0)" : "— (floor 0)";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", game / floor);
    return text;
}

// What a shell command prints, without the line end. Empty if the command could not be started or
// printed nothing, which the caller takes as "not known".
std::string read_command(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::string report() {
    std::ostringstream out;
    std::string model = "unknown";
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) {
            // The line reads "model name", a tab, a colon, a space and the name, so the name
            // starts two past the colon. The entry is repeated for each processor; the first is
            // enough.
            model = line.substr(line.find(':') + 2);
            break;
        }
    utsname system{};
    ::uname(&system);
    char date[64];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M %Z", std::localtime(&now));

    out << "# Benchmark results\n\n";
    out << "- Date: " << date << "\n";
    out << "- Machine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " processors (nproc), " << model << ", "
        << system.sysname << " " << system.release << "\n";
    out << "- Program: `" << options.program << "`\n";
    // The last commit that touched src/terminal, not the newest of all, since the console is what
    // is measured. Git's errors are thrown away; outside a repository the result is empty and the
    // line is left out.
    const std::string commit = read_command("git -C '" BLUEDOT_SOURCE_DIR "' log -1 --format='%h %s' -- src/terminal 2>/dev/null");
    if (!commit.empty()) out << "- Terminal console at: " << commit << "\n";
    out << "\nEach figure beside a floor measured in the same run on the same machine. Pauses and keys are timed "
           "from outside, on a pseudo-terminal of 80 x 25, from the read that brought the last byte before to the "
           "read that brought the first byte after; the terminal's own delivery of both ends is in every figure, "
           "so a pause can even look a fraction of a millisecond shorter than asked. Ratio = bluedot / floor; "
           "runs = bluedot / floor.\n\n";
    out << "| measure | unit | runs | bluedot median | bluedot worst | floor | floor median | floor worst | ratio median | ratio worst |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|\n";
    // The worst ratio divides the worst of one side by the worst of the other; the two need not
    // come from the same run.
    for (const Row& row : table) {
        out << "| " << row.measure << " | " << row.unit << " | " << row.runs << " | " << figure(row.game.median(), row.unit)
            << " | " << figure(row.game.worst(), row.unit) << " | " << (row.floor_name.empty() ? "—" : row.floor_name)
            << " | " << figure(row.floor.median(), row.unit) << " | " << figure(row.floor.worst(), row.unit) << " | "
            << ratio(row.game.median(), row.floor.median()) << " | " << ratio(row.game.worst(), row.floor.worst())
            << " |\n";
    }
    out << "\n";
    for (const std::string& n : notes) out << "- " << n << "\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value fails the test on argc and falls through to the usage
        // message and exit code 2.
        if (arg == "--program" && i + 1 < argc) options.program = argv[++i];
        else if (arg == "--results" && i + 1 < argc) options.results = argv[++i];
        else if (arg == "--only" && i + 1 < argc) options.only = argv[++i];
        else if (arg == "--pause5-runs" && i + 1 < argc) options.pause5_runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--quick") {
            options.pause1_runs = 4;
            options.pause5_runs = 1;
            options.key_runs = 6;
            options.start_runs = 3;
            options.games = 3;
        } else {
            std::cerr << "usage: bluedot_bench [--program PATH] [--results PATH] [--pause5-runs N] [--quick]\n"
                         "                     [--only start-up|pauses|keys|funky|game]\n";
            return 2;
        }
    }
    // A writable array, because mkdtemp() puts the real name in place of the X's.
    char pattern[] = "/tmp/bluedot-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    // Must be set before any measurement, since every child changes to this directory before it
    // starts its program.
    scratch_dir = pattern;
    if (options.pause5_runs < options.pause1_runs)
        note("pause 5 has " + std::to_string(options.pause5_runs) + " runs (each needs a new game), pause 1 has " +
             std::to_string(options.pause1_runs));

    // The names are those --only accepts, and the order here is the order of the rows in the
    // report.
    const std::pair<const char*, void (*)()> parts[] = {{"start-up", measure_start_up}, {"pauses", measure_pauses},
                                                         {"keys", measure_key_wake},     {"funky", measure_funky},
                                                         {"game", measure_whole_game}};
    for (const auto& [name, measure] : parts)
        if (options.only.empty() || options.only == name) measure();

    const std::string text = report();
    std::cout << text;
    std::ofstream(options.results) << text;
    std::cerr << "bench: written to " << options.results << "\n";
    ::rmdir(scratch_dir.c_str());
    return 0;
}
