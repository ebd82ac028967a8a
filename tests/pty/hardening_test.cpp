// The real game under bad keys, the end of its input and signals, on a
// pseudo-terminal and from pipes. Every case starts the game afresh in a
// working directory of its own (with a saved game where the case needs one)
// and runs in a process of its own beside the others, because the game's
// pauses are real seconds. Every wait has its limit.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <climits>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/credits.hpp"
#include "pty_session.hpp"
#include "vt_screen.hpp"
#include "screen/line_editor.hpp"

namespace {

using pty_test::Options;
using pty_test::PtySession;
using vt::Screen;
using Clock = std::chrono::steady_clock;

const char* const kProgram = BLUEDOT_PROGRAM;
const std::string kReset = "\x1b[0m";
const std::string kLeft = "\x1b[D", kRightSs3 = "\x1bOC", kUp = "\x1b[A", kDownSs3 = "\x1bOB";
const std::string kF1 = "\x1bOP", kF5 = "\x1b[15~", kAltX = "\x1bx", kEscape = "\x1b";
const std::string kCtrlD = "\x04", kCtrlU = "\x15";
constexpr int kColumns = 80;

// Bytes as a test message can show them.
std::string printable(std::string_view bytes, std::size_t last = 300) {
    if (bytes.size() > last) bytes = bytes.substr(bytes.size() - last);
    std::string text;
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        }
    }
    return text;
}

std::string repeat(const std::string& key, std::size_t times) {
    std::string keys;
    for (std::size_t i = 0; i < times; ++i) keys += key;
    return keys;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// ---- Cases side by side -------------------------------------------------------

// What a case found wrong, sent to the test as soon as it is found, so that a
// case that runs out of time still tells how far it got.
class Notes {
public:
    explicit Notes(int fd) : fd_(fd) {}
    bool check(bool held, const std::string& what) {
        ++checks_;
        if (!held) dprintf(fd_, "%s\n", what.c_str());
        return held;
    }
    void finish() const { dprintf(fd_, "checks %d\n", checks_); }

private:
    int fd_;
    int checks_ = 0;
};

struct Case {
    std::string name;
    std::function<void(Notes&)> run;
};

struct Verdict {
    std::string name;
    std::string said;  // everything the case sent
    bool finished = false;
    double seconds = 0;  // how long it ran
    bool held() const { return finished && said.rfind("checks ", 0) == 0; }
};

// Runs the cases in child processes, this many at a time, all within the
// time given; a case still running then is killed and counts as failed.
std::vector<Verdict> run_side_by_side(const std::vector<Case>& cases, double seconds, std::size_t at_once = 24) {
    struct Running {
        pid_t pid;
        int fd;
        std::size_t index;
        Clock::time_point started;
    };
    std::vector<Verdict> verdicts(cases.size());
    std::vector<Running> running;
    std::size_t next = 0;
    const auto give_up = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto take_in = [&](const Running& r) {
        char bytes[4096];
        ssize_t n = 0;
        while ((n = read(r.fd, bytes, sizeof bytes)) > 0) verdicts[r.index].said.append(bytes, static_cast<std::size_t>(n));
    };
    while (next < cases.size() || !running.empty()) {
        while (next < cases.size() && running.size() < at_once && Clock::now() < give_up) {
            verdicts[next].name = cases[next].name;
            int fds[2] = {-1, -1};
            if (!pty_test::pipe_closed_on_exec(fds)) break;
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                for (const Running& r : running) close(r.fd);
                // A game that is gone must not take its writer with it.
                signal(SIGPIPE, SIG_IGN);
                Notes notes(fds[1]);
                try {
                    cases[next].run(notes);
                } catch (const std::exception& error) {
                    notes.check(false, std::string("the case threw: ") + error.what());
                }
                notes.finish();
                _exit(0);
            }
            close(fds[1]);
            fcntl(fds[0], F_SETFL, O_NONBLOCK);
            running.push_back({pid, fds[0], next, Clock::now()});
            ++next;
        }
        if (Clock::now() >= give_up) {
            for (const Running& r : running) {
                kill(r.pid, SIGKILL);
                waitpid(r.pid, nullptr, 0);
                take_in(r);
                close(r.fd);
            }
            running.clear();
            break;
        }
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back(pollfd{r.fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 50);
        for (std::size_t i = running.size(); i-- > 0;) {
            take_in(running[i]);
            if (waitpid(running[i].pid, nullptr, WNOHANG) != running[i].pid) continue;
            take_in(running[i]);
            close(running[i].fd);
            verdicts[running[i].index].finished = true;
            verdicts[running[i].index].seconds = std::chrono::duration<double>(Clock::now() - running[i].started).count();
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return verdicts;
}

// Every case must have held; the figure goes to the test's output.
void expect_all_held(const std::vector<Verdict>& verdicts, const char* what) {
    std::size_t held = 0;
    const Verdict* slowest = nullptr;
    for (const Verdict& v : verdicts) {
        if (slowest == nullptr || v.seconds > slowest->seconds) slowest = &v;
        if (v.held()) {
            ++held;
            continue;
        }
        ADD_FAILURE() << v.name << (v.finished ? "" : " (did not finish in time)") << ":\n" << v.said;
    }
    std::printf("%s: %zu of %zu held", what, held, verdicts.size());
    if (slowest != nullptr) std::printf(" (the slowest, %.1f s: %s)", slowest->seconds, slowest->name.c_str());
    std::printf("\n");
}

// ---- A saved game and a working directory ----------------------------------------

std::string number_line(int value) { return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " "; }

// The 69 lines of a game saved by Sam the cool at the start of a new game;
// the changes replace lines by their number (counted from 1).
std::string saved_game(const std::map<int, int>& changes = {}) {
    std::vector<std::string> lines;
    for (int value : {0, 0, 0, 1, 150, 150, 25, 25, 0, 0, 0, 0, 0, 1, 50, 0, 0, 0, 0, 0, 9, 25, 46}) lines.push_back(number_line(value));
    lines.push_back("Sam");
    lines.push_back("cool");
    lines.push_back(number_line(0));
    for (int value : {99,   99,   99, 99, 99, 99, 49, 1025, 20, 12, 1023, 42, 50, 24, 45,   9,    10,   19,   11,  20,  24, 9,
                      34,   5,    5,  8,  49, 6,  6,  7,    23, 14, 14,   50, 25, 40, 19,   50,   1026, 1036, 1036, 1036, 22})
        lines.push_back(number_line(value));
    for (const auto& [line, value] : changes) lines[static_cast<std::size_t>(line - 1)] = number_line(value);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

constexpr int kLineStoned = 1, kLineHitPoints = 5, kLineMaxHitPoints = 6, kLineWielding = 11, kLineTurnCount = 16, kLineHour = 21,
              kLineRoom = 23, kLineFirstLocation = 27;
constexpr int kRockRow = 15, kWielded = 105;

const std::map<int, int> kAtThePayPhones = {{kLineRoom, 1}};
// In Center Court with the Jock, the rock in hand (it fells him at the first
// hit), stoned (the clip unloaded fells him too: two rolls in five end the
// fight) and more hit points than any fight can take.
const std::map<int, int> kBesideTheJock = {{kLineStoned, 1},
                                           {kLineRoom, 14},
                                           {kLineWielding, 1},
                                           {kLineFirstLocation + kRockRow - 1, kWielded},
                                           {kLineHitPoints, 30000},
                                           {kLineMaxHitPoints, 30000}};
// The last command of the day: the next turn strikes six and the mall closes.
const std::map<int, int> kBeforeClosing = {{kLineHour, 5}, {kLineTurnCount, 59}};

// A directory of the case's own to play in, with Sam's saved game.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& save) {
        char name[] = "/tmp/bluedot-hardening-XXXXXX";
        if (mkdtemp(name) == nullptr) return;
        path_ = name;
        std::ofstream(path_ / "Sam.sav", std::ios::binary) << save;
        if (chdir(name) != 0) path_.clear();
    }
    ~WorkingDirectory() {
        if (path_.empty()) return;
        if (chdir("/") != 0) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path path_;
};

// ---- What the screen shows -------------------------------------------------------

std::size_t cells_of(const std::string& row) {
    std::size_t cells = 0;
    for (const unsigned char c : row) cells += (c & 0xC0) != 0x80 ? 1 : 0;
    return cells;
}

// The screen's rows, each filled out to 80 columns and joined, so that a line
// wrapped at column 80 reads as one text again. The screen is tall enough to
// keep everything since the last clear.
std::string screen_text(const std::string& output) {
    Screen screen(kColumns, 600);
    screen.write(output);
    std::string text;
    for (const std::string& row : screen.rows()) {
        text += row;
        text.append(static_cast<std::size_t>(kColumns) - std::min<std::size_t>(cells_of(row), kColumns), ' ');
    }
    return text;
}

// Printable characters and whole UTF-8 characters only, no control of any
// kind (C1 included).
bool plain_text(std::string_view row) {
    for (std::size_t i = 0; i < row.size();) {
        const auto lead = static_cast<unsigned char>(row[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7f) return false;
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > row.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(row[i + k]) & 0xC0) != 0x80) return false;
        if (lead == 0xC2 && static_cast<unsigned char>(row[i + 1]) < 0xA0) return false;
        i += length;
    }
    return true;
}

// ---- The game, driven ---------------------------------------------------------------

class Play {
public:
    explicit Play(Notes& notes, Options options = {}) : notes_(notes), game_(kProgram, options) {}

    Notes& notes() { return notes_; }
    PtySession& session() { return game_; }
    void type(std::string_view keys) { game_.type(keys); }
    // Keys one piece after another, a moment apart (a lone Escape needs its
    // moment to be taken as a key of its own).
    void type_pieces(const std::vector<std::string>& pieces) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) game_.collect(0.3);
            game_.type(pieces[i]);
        }
    }
    bool see(std::string_view text, double seconds = 15.0) {
        if (game_.expect(text, seconds)) return true;
        return notes_.check(false, "never saw \"" + printable(text) + "\"; after the last text seen came: " +
                                       printable(game_.output_since_mark()));
    }
    bool shows(const std::string& text) {
        return notes_.check(screen_text(game_.output()).find(text) != std::string::npos,
                            "the screen does not show \"" + printable(text) + "\"");
    }

    // The three pages of the introduction, a key each.
    bool introduction() {
        for (int page = 0; page < 3; ++page) {
            if (!see("*** Press any key ***")) return false;
            type(" ");
        }
        return true;
    }
    bool saved_game_question() { return introduction() && see("Are you playing a saved game? ") && see(":"); }
    // After a room display: the exits line closes with ">", then comes the
    // command prompt ">".
    bool command_prompt() { return see("Obvious exits: ") && see(">", 5.0) && see(">", 5.0); }
    // One step further from where the game got to: the keys typed, then the
    // text that answers them.
    bool then(bool got_there, std::string_view keys, std::string_view text, double seconds = 15.0) {
        if (!got_there) return false;
        type(keys);
        return see(text, seconds);
    }
    bool loader() { return then(saved_game_question(), "y\r", "Enter your name? "); }
    bool load_sam() { return then(true, "Sam\r", "Done.") && command_prompt(); }
    bool loaded() { return loader() && load_sam(); }
    bool new_game_name() { return then(saved_game_question(), "n\r", "Alright, what is your name, man?"); }
    bool title() { return then(new_game_name(), "Sam\r", "weird, pimp, cool, etc.):"); }
    bool phone() { return then(loaded(), "dial number\r", "Enter number to dial (area code first):"); }
    bool dealer() { return then(phone(), "9287654321\r", "What do you say back? "); }
    bool final_statistics() { return then(loader(), "Sam\r", "Your final stats were:", 20.0) && see("THE END"); }

    // Play goes on: the score answers with the player's name and title.
    bool answers_score(const std::string& name, const std::string& alignment, double seconds = 15.0) {
        type("score\r");
        return see("Your alignment puts you in the category of " + alignment + ".", seconds) &&
               shows("You are " + name + " the cool!");
    }
    // Nothing on the screen but text the game meant to show.
    bool clean_screen() {
        Screen screen(kColumns, 600);
        screen.write(game_.output());
        bool clean = notes_.check(screen.unknown() == 0, "a control byte or sequence the game should not send reached the screen");
        for (const std::string& row : screen.rows())
            clean = notes_.check(plain_text(row), "a row shows stray bytes: " + printable(row)) && clean;
        return clean;
    }
    // Ctrl-D on an empty line: the game is over within a second and the
    // terminal is as it was.
    bool ends_at_ctrl_d() {
        type(kCtrlD);
        return ends_cleanly();
    }
    bool ends_cleanly(double seconds = 1.0) {
        const auto ending = game_.wait_exit(seconds);
        if (!notes_.check(ending.has_value(), "still running after " + std::to_string(seconds) + " s")) return false;
        const bool held = notes_.check(ending->exited && ending->status == 0, "ended by signal or with status " + std::to_string(ending->status));
        return notes_.check(pty_test::same_modes(game_.modes(), game_.initial_modes()), "the terminal's modes were not given back") && held;
    }

private:
    Notes& notes_;
    PtySession game_;
};

// ---- Bad keys at every kind of prompt ----------------------------------------------

struct BadInput {
    std::string what;
    std::vector<std::string> pieces;  // typed one after another, a moment apart
    std::string line;                 // what the prompt takes from them
};

// The bad inputs around one prompt's answer: the long line begins with the
// head, the blanks stand between the two words, every other input wraps the
// answer in keys that must not change it.
std::vector<BadInput> bad_inputs(const std::string& answer, const std::string& head, const std::string& first, const std::string& second) {
    const std::string long_line = head + std::string(100000 - head.size(), 'x');
    const std::string rest = answer.substr(1);
    const std::string blanks = first + std::string(30, ' ') + second;
    return {
        {"a line of 100,000 characters", {long_line + "\r"}, long_line.substr(0, bluedot::kLongestLine)},
        {"30 blanks between two words", {blanks + "\r"}, blanks},
        // A stray continuation byte, a UTF-16 surrogate, a lead byte cut off
        // by an ASCII byte, bytes no UTF-8 has, and a character cut off by Enter.
        {"invalid UTF-8", {"\x80" + answer.substr(0, 1) + "\xed\xa0\x80" + rest + "\xc3" "\xf8\xfe\xe2\x82\r"}, answer},
        {"arrow keys", {rest + repeat(kLeft, rest.size()) + answer.substr(0, 1) + repeat(kRightSs3, rest.size()) + kUp + kDownSs3 + "\r"}, answer},
        {"F1 and F5", {kF1 + answer + kF5 + "\r"}, answer},
        {"Alt-x", {kAltX + answer + "\r"}, answer},
        {"a lone Escape", {kEscape, answer + "\r"}, answer},
        {"Ctrl-D mid-line", {answer + "z" + kLeft + kCtrlD + kCtrlD + "\r"}, answer},
    };
}

// Every bad-input case ends the same way: the score answers, the screen is
// clean, and Ctrl-D ends the game with the terminal as it was.
void goes_on(Play& play, const std::string& name = "Sam", const std::string& alignment = "Lawful") {
    if (!play.answers_score(name, alignment)) return;
    play.clean_screen();
    play.ends_at_ctrl_d();
}

// The bad input typed at the prompt, the game's answer seen, and the line as
// the prompt took it shown after the prompt's text.
bool typed_at(Play& play, const BadInput& input, const std::string& answer, const std::string& prompt) {
    play.type_pieces(input.pieces);
    return play.see(answer, 20.0) && play.shows(prompt + input.line + " ");
}

void at_key_wait(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.see("*** Press any key ***")) return;
    play.type_pieces(input.pieces);
    // The first three keys end the pages; the rest are typed at the question.
    if (!play.see("The only way you can afford a copy") || !play.see("Are you playing a saved game? ", 20.0)) return;
    play.type(kCtrlU + "y\r");
    if (!play.see("Enter your name? ") || !play.load_sam()) return;
    goes_on(play);
}

void at_saved_game_question(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.saved_game_question()) return;
    play.type_pieces(input.pieces);
    if (input.line != "y") {
        // Only "y" and "n" count: the question again.
        if (!play.see("Are you playing a saved game? ", 20.0) || !play.see(":")) return;
        play.type("y\r");
    }
    if (!play.see("Enter your name? ", 20.0)) return;
    play.shows("Are you playing a saved game? (y/n):" + input.line + " ");
    if (!play.load_sam()) return;
    goes_on(play);
}

// The name is the save file's name, and a save writes "<name>.sav.tmp"
// first: a name that makes that longer than a file name may be is no name.
bool too_long_for_a_save(const std::string& name) { return name.size() + std::string(".sav.tmp").size() > NAME_MAX; }

// The refusal of a name too long for a save, seen after the prompt's text
// and the name as the prompt took it; the prompt comes again.
bool refused_as_too_long(Play& play, const BadInput& input, const std::string& prompt) {
    return play.see("That name can't be a save file name, man! Try another.", 20.0) &&
           play.shows(prompt + input.line + " ") && play.see(prompt);
}

void at_name(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.new_game_name()) return;
    const std::string prompt = "Alright, what is your name, man?";
    std::string name = input.line;
    if (too_long_for_a_save(name)) {
        play.type_pieces(input.pieces);
        if (!refused_as_too_long(play, input, prompt)) return;
        name = "Sam";
        play.type(name + "\r");
        if (!play.see("weird, pimp, cool, etc.):", 20.0)) return;
    } else if (!typed_at(play, input, "weird, pimp, cool, etc.):", prompt)) {
        return;
    }
    play.type("cool\r");
    if (!play.see("Outside Speaksville Mall (in a parking lot)", 20.0) || !play.command_prompt()) return;
    if (!play.answers_score(name, "lawful")) return;
    play.type("save\r");
    if (!play.see("Saving " + name + "...") || !play.see("Done.")) return;
    std::ifstream saved(name + ".sav", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    notes.check(count_of(text, "\r\n") == 69 && text.find(name + "\r\n") != std::string::npos,
                "the save file does not hold the name on its 69 lines");
    goes_on(play, name, "lawful");
}

void at_loaders_name(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.loader()) return;
    play.type_pieces(input.pieces);
    if (too_long_for_a_save(input.line)) {
        // Asked again; a good name then loads.
        if (!refused_as_too_long(play, input, "Enter your name? ")) return;
        play.type("Sam\r");
        if (!play.see("Done.", 20.0) || !play.command_prompt()) return;
        goes_on(play);
        return;
    }
    if (input.line == "Sam") {
        // Seen before the screen is cleared for the saved room.
        if (!play.see("Done.", 20.0) || !play.shows("Enter your name? Sam ") || !play.command_prompt()) return;
        goes_on(play);
        return;
    }
    // No such saved game: the orderly stop, and the program ends at a key.
    if (!play.see("File not found", 20.0) || !play.see("Hit any key to return to system")) return;
    play.shows("Enter your name? " + input.line + " ");
    play.clean_screen();
    play.type(" ");
    play.ends_cleanly();
}

void at_command_prompt(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.loaded()) return;
    // The long line has no blank and is no command; get with thirty blanks
    // before its noun finds no noun.
    const std::string reply = input.line == "score"                    ? "Your alignment puts you in the category of Lawful."
                              : input.line.find(' ') != std::string::npos ? "You can't do that here."
                                                                           : "I don't understand you.";
    if (typed_at(play, input, reply, ">")) goes_on(play);
}

void at_phone_number(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.phone()) return;
    // Every one of these numbers has a 7 in its fourth place: the dealer.
    if (!typed_at(play, input, "What do you say back? ", "Enter number to dial (area code first):")) return;
    notes.check(play.session().output().find("Invalid area code") == std::string::npos, "the area code was refused");
    play.type("no\r");
    if (!play.see("Damn!")) return;
    goes_on(play);
}

void at_dealers_question(Notes& notes, const BadInput& input) {
    Play play(notes);
    if (!play.dealer()) return;
    play.type_pieces(input.pieces);
    if (input.line == "yes") {
        if (!play.see("Good. Did you wack Sally yet?", 20.0) || !play.see("What do you say back? ")) return;
        play.shows("FUCK! What do you say back? yes ");
        play.type("no\r");
        if (!play.see("Don't call back until the job's done.")) return;
    } else {
        if (!play.see("Who is this? How'd you get my number?", 20.0)) return;
        play.shows("FUCK! What do you say back? " + input.line + " ");
        if (!play.see("Damn!")) return;
    }
    goes_on(play);
}

TEST(Hardening, BadKeysAtEveryKindOfPrompt) {
    struct PromptKind {
        const char* what;
        void (*run)(Notes&, const BadInput&);
        std::map<int, int> save;
        std::vector<BadInput> inputs;
    };
    const PromptKind prompts[] = {
        {"the introduction's key wait", at_key_wait, {}, bad_inputs("abcd", "", "ab", "cd")},
        {"the saved-game question", at_saved_game_question, {}, bad_inputs("y", "", "y", "n")},
        {"the name", at_name, {}, bad_inputs("Sam", "", "Sam", "Smith")},
        {"the loader's name", at_loaders_name, {}, bad_inputs("Sam", "", "Sam", "Smith")},
        {"the command prompt", at_command_prompt, {}, bad_inputs("score", "", "get", "dog")},
        {"the phone's number", at_phone_number, kAtThePayPhones, bad_inputs("9287654321", "9287", "9287", "654321")},
        {"the dealer's question", at_dealers_question, kAtThePayPhones, bad_inputs("yes", "", "yes", "sir")},
    };
    std::vector<Case> cases;
    for (const PromptKind& prompt : prompts) {
        for (const BadInput& input : prompt.inputs) {
            const auto run = prompt.run;
            const std::string save = saved_game(prompt.save);
            cases.push_back({input.what + " at " + prompt.what, [run, input, save](Notes& notes) {
                                 WorkingDirectory directory(save);
                                 run(notes, input);
                             }});
        }
    }
    expect_all_held(run_side_by_side(cases, 100.0), "bad keys at a prompt");
}

// ---- The end of input at every kind of prompt -------------------------------------

enum class Way { Pipe, CtrlD, HangUp };

struct EndPrompt {
    const char* what;
    std::map<int, int> save;
    std::function<bool(Play&)> reach;  // on the terminal
    std::string piped;                 // the lines that reach it from a pipe
    std::string shown;                 // the prompt, shown once and only once
    bool key_wait;                     // Ctrl-D is a key there like any other
};

// The game's output as lines of plain text (to a pipe it sends no control
// sequence and no byte of its own but the line end).
bool plain_lines(Notes& notes, const std::string& output) {
    std::size_t start = 0;
    bool plain = true;
    for (std::size_t end = output.find('\n'); start < output.size(); end = output.find('\n', start)) {
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        plain = notes.check(plain_text(line), "a line that is not plain text: " + printable(line)) && plain;
        start = end + 1;
    }
    return plain;
}

// The terminal hangs up: the game ends within a second, at the end of its
// input or by the hang-up signal.
bool ends_at_hang_up(Play& play) {
    play.session().hang_up();
    const auto ending = play.session().wait_exit(1.0);
    if (!play.notes().check(ending.has_value(), "still running a second after the hang-up")) return false;
    return play.notes().check((ending->exited && ending->status == 0) || (!ending->exited && ending->status == SIGHUP),
                              "ended with status " + std::to_string(ending->status));
}

void ends_at(Notes& notes, const EndPrompt& prompt, Way way) {
    Options piped;
    piped.input_from_pipe = way == Way::Pipe;
    Play play(notes, piped);
    PtySession& game = play.session();
    if (way == Way::Pipe) {
        play.type(prompt.piped);
        game.close_input();
        if (!play.ends_cleanly()) return;
    } else {
        if (!prompt.reach(play)) return;
        // Nobody is left to restore the terminal for after a hang-up.
        if (way == Way::HangUp) {
            ends_at_hang_up(play);
            return;
        }
        if (prompt.key_wait && prompt.shown == "*** Press any key ***") {
            // Any key ends a page, Ctrl-D too; play goes on.
            play.type(kCtrlD);
            if (!play.see("The only way you can afford a copy")) return;
            play.type("  ");
            if (!play.see("Are you playing a saved game? ") || !play.see(":")) return;
            play.type(kCtrlD);
            play.ends_cleanly();
            return;
        }
        if (!play.ends_at_ctrl_d()) return;
    }
    game.collect(0.05);
    notes.check(count_of(game.output(), prompt.shown) == 1,
                "\"" + prompt.shown + "\" shown " + std::to_string(count_of(game.output(), prompt.shown)) + " times");
}

const std::string kPages = "\n\n\n";

TEST(Hardening, TheEndOfInputAtEveryKindOfPrompt) {
    const auto first_page = [](Play& play) { return play.see("*** Press any key ***"); };
    const EndPrompt prompts[] = {
        {"the introduction's key wait", {}, first_page, "", "*** Press any key ***", true},
        {"the saved-game question", {}, &Play::saved_game_question, kPages, "Are you playing a saved game? ", false},
        {"the name", {}, &Play::new_game_name, kPages + "n\n", "Alright, what is your name, man?", false},
        {"the title", {}, &Play::title, kPages + "n\nSam\n", "weird, pimp, cool, etc.):", false},
        {"the command prompt", {}, &Play::loaded, kPages + "y\nSam\n", "Obvious exits: ", false},
        {"the loader's name", {}, &Play::loader, kPages + "y\n", "Enter your name? ", false},
        {"the phone's number", kAtThePayPhones, &Play::phone, kPages + "y\nSam\ndial number\n",
         "Enter number to dial (area code first):", false},
        {"the dealer's question", kAtThePayPhones, &Play::dealer, kPages + "y\nSam\ndial number\n9287654321\n",
         "What do you say back? ", false},
        {"the key wait after a saved game is not found", {}, [](Play& play) {
             if (!play.loader()) return false;
             play.type("Nobody\r");
             return play.see("Hit any key to return to system");
         }, kPages + "y\nNobody\n", "File not found", true},
        {"the final statistics' pause", kBeforeClosing, &Play::final_statistics, kPages + "y\nSam\n", "Your final stats were:",
         false},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::Pipe, "a pipe's end"}, {Way::CtrlD, "Ctrl-D on the terminal"}, {Way::HangUp, "the terminal's hang-up"}};
    std::vector<Case> cases;
    for (const EndPrompt& prompt : prompts) {
        for (const auto& [way, how] : ways) {
            const std::string save = saved_game(prompt.save);
            cases.push_back({std::string(how) + " at " + prompt.what, [&prompt, way = way, save](Notes& notes) {
                                 WorkingDirectory directory(save);
                                 ends_at(notes, prompt, way);
                             }});
        }
    }
    expect_all_held(run_side_by_side(cases, 60.0), "the end of input at a prompt");
}

// ---- The end of the final statistics -------------------------------------------------

// The statistics stay on the screen for a pause of 5 seconds, as quit's thanks
// do, and then the program ends; a key cuts the pause short. Nothing typed
// then is taken as a command, and nothing is printed after the contact.
TEST(Hardening, TheFinalStatisticsEndTheProgramAfterAPause) {
    struct Ending {
        const char* what;
        std::string typed;
        double at_least;  // seconds from the contact to the end
        double at_most;
    };
    const Ending endings[] = {
        {"with no key", "", 4.8, 6.5},
        {"at a key", " ", 0.0, 1.0},
        {"at a command typed in the pause", "score\r", 0.0, 1.0},
    };
    std::vector<Case> cases;
    for (const Ending& way : endings) {
        cases.push_back({std::string("the statistics end ") + way.what, [&way](Notes& notes) {
                             WorkingDirectory directory(saved_game(kBeforeClosing));
                             Play play(notes);
                             if (!play.final_statistics() || !play.see(bluedot::kContactAddress)) return;
                             const auto shown = Clock::now();
                             play.session().collect(0.2);
                             play.type(way.typed);
                             const auto ending = play.session().wait_exit(way.at_most + 1.0);
                             if (!notes.check(ending.has_value(), "still running after the pause")) return;
                             const double seconds = std::chrono::duration<double>(Clock::now() - shown).count();
                             notes.check(seconds >= way.at_least && seconds <= way.at_most,
                                         "ended " + std::to_string(seconds) + " s after the contact");
                             notes.check(ending->exited && ending->status == 0, "ended with status " + std::to_string(ending->status));
                             notes.check(pty_test::same_modes(play.session().modes(), play.session().initial_modes()),
                                         "the terminal's modes were not given back");
                             play.session().collect(0.05);
                             // After the contact: its line end and the colours given back.
                             notes.check(play.session().output_since_mark() == "\r\n" + kReset,
                                         "printed after the contact: " + printable(play.session().output_since_mark()));
                         }});
    }
    expect_all_held(run_side_by_side(cases, 30.0), "the end of the final statistics");
}

// ---- Signals -------------------------------------------------------------------------

struct Place {
    const char* what;
    std::map<int, int> save;
    bool loaded;          // the saved game is loaded first
    std::string typed;    // then this is typed
    std::string seen;     // and this shows
    // After a stop: what is typed so that the score answers.
    std::string then_typed;
};

// The game got there, and a moment later is well inside the pause or the
// line.
bool reach(Play& play, const Place& place) {
    if (place.loaded && !play.loaded()) return false;
    if (!play.then(true, place.typed, place.seen)) return false;
    play.session().collect(0.2);
    return true;
}

bool ends_with_reset(Play& play, const char* when) {
    play.session().collect(0.05);
    const std::string& output = play.session().output();
    return play.notes().check(output.size() >= kReset.size() && output.compare(output.size() - kReset.size(), kReset.size(), kReset) == 0,
                              std::string("the terminal's colours were not given back ") + when + ": " + printable(output, 40));
}

bool ends_ended_by(Play& play, int signal_number) {
    Notes& notes = play.notes();
    PtySession& game = play.session();
    game.send_signal(signal_number);
    const auto ending = game.wait_exit(2.0);
    if (!notes.check(ending.has_value(), "still running after the signal")) return false;
    notes.check(!ending->exited && ending->status == signal_number,
                std::string(ending->exited ? "exited with " : "ended by signal ") + std::to_string(ending->status));
    notes.check(pty_test::same_modes(game.modes(), game.initial_modes()), "the terminal's modes were not given back");
    ends_with_reset(play, "at the end");
    return play.clean_screen();
}

// The seed of the games stopped and continued. With it, the stop and the
// fight with the Jock to its end take 9.3 s on a quiet machine, nearly all
// of it the fight's own pauses: the fight's 60 s bound is six times that.
const char* const kFightSeed = "1";

bool stops_and_goes_on(Play& play, const Place& place) {
    Notes& notes = play.notes();
    PtySession& game = play.session();
    game.send_signal(SIGTSTP);
    if (!notes.check(game.wait_stopped(5.0), "did not stop")) return false;
    notes.check(pty_test::same_modes(game.modes(), game.initial_modes()), "the terminal's modes were not given back while stopped");
    ends_with_reset(play, "while stopped");
    game.send_signal(SIGCONT);
    if (!notes.check(game.wait_continued(5.0), "did not go on")) return false;
    bool raw = false;
    for (int i = 0; i < 100 && !raw; ++i) {
        game.collect(0.02);
        raw = pty_test::raw_modes(game.modes());
    }
    notes.check(raw, "not in raw mode again after the continue");
    play.type(place.then_typed);
    // A fight goes on to its end first, a few seconds an exchange.
    if (!play.see("Your alignment puts you in the category of Lawful.", 60.0) || !play.shows("You are Sam the cool!")) return false;
    // A stoned player may hop around for three pauses before the prompt;
    // the end of input is typed at the prompt itself.
    if (!play.see(">", 15.0)) return false;
    play.clean_screen();
    return play.ends_at_ctrl_d();
}

TEST(Hardening, SignalsDuringPausesLineInputAndFights) {
    const Place places[] = {
        // Three keys for the pages, the saved game, and the score typed
        // during the loading.
        {"the introduction's key wait", {}, false, "", "*** Press any key ***", "   y\rSam\rscore\r"},
        // Quit's pause ends the game, so nothing is typed after a stop there.
        {"quit's pause", {}, true, "quit\r", "Thanks for playing! :)", ""},
        {"help's pauses", {}, true, "help\r", "Help commands", "score\r"},
        {"line input", {}, true, "sc", "sc", "ore\r"},
        {"a fight's pauses", kBesideTheJock, true, "kill jock\r", "You are fighting Jock...", "score\r"},
    };
    std::vector<Case> cases;
    for (const Place& place : places) {
        const std::string save = saved_game(place.save);
        const auto in_place = [&place, save](std::function<void(Play&)> then) {
            return [&place, save, then](Notes& notes) {
                WorkingDirectory directory(save);
                // Seeded, so that the fight is the same fight every run: unseeded,
                // now and then it drew misses enough to outlast any bound.
                Options seeded;
                seeded.arguments = {"--seed", kFightSeed};
                Play play(notes, seeded);
                if (reach(play, place)) then(play);
            };
        };
        if (!place.then_typed.empty())
            cases.push_back({std::string("SIGTSTP and SIGCONT during ") + place.what,
                             in_place([&place](Play& play) { stops_and_goes_on(play, place); })});
        for (const auto& [signal_number, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}})
            cases.push_back({std::string(name) + " during " + place.what,
                             in_place([signal_number = signal_number](Play& play) { ends_ended_by(play, signal_number); })});
        cases.push_back({std::string("the terminal's hang-up during ") + place.what, in_place(ends_at_hang_up)});
    }
    expect_all_held(run_side_by_side(cases, 90.0), "signals");
}

// ---- Piped games -----------------------------------------------------------------------

Options both_piped() {
    Options piped;
    piped.input_from_pipe = true;
    piped.output_to_pipe = true;
    return piped;
}

TEST(Hardening, PipedGamesFromEndToEnd) {
    const std::vector<Case> cases = {
        {"a walkthrough whose last line has no line end", [](Notes& notes) {
             WorkingDirectory directory(saved_game());
             Play play(notes, both_piped());
             play.type(kPages + "n\nSam\ncool\nn\nscore");
             play.session().close_input();
             if (!play.ends_cleanly(5.0)) return;
             play.session().collect(0.05);
             const std::string& output = play.session().output();
             notes.check(output.find(">n\nYou move North...") != std::string::npos, "the move north is missing");
             notes.check(output.find(">score\nYou are Sam the cool!\n") != std::string::npos, "the last line was not played");
             notes.check(output.find("Your alignment puts you in the category of lawful.\n") != std::string::npos, "the score is cut short");
             plain_lines(notes, output);
         }},
        {"a pipe that delivers nothing at all", [](Notes& notes) {
             WorkingDirectory directory(saved_game());
             Play play(notes, both_piped());
             play.session().close_input();
             if (!play.ends_cleanly()) return;
             play.session().collect(0.05);
             const std::string& output = play.session().output();
             notes.check(output.find("Blue Dot Markdown\n") != std::string::npos, "no title");
             notes.check(count_of(output, "*** Press any key ***") == 1, "the first page's key wait is not the last thing shown");
             notes.check(output.find("The only way you can afford") == std::string::npos, "a page was passed with no key");
             plain_lines(notes, output);
         }},
        {"bad bytes in piped lines", [](Notes& notes) {
             WorkingDirectory directory(saved_game());
             Play play(notes, both_piped());
             // A long line, function keys around the answer (with a CR LF
             // line end), broken UTF-8 in the name, an arrow and Ctrl-D in a
             // command, and thirty blanks in the last line, which has no end.
             play.type(kPages + std::string(100000, 'x') + "\n" + kF1 + "n" + kF5 + "\r\n" + "\x80S\xed\xa0\x80" "am\xe2\x82\n" + "cool\n" + "sc" +
                       kUp + kCtrlD + "ore\n" + "get" + std::string(30, ' ') + "dog");
             play.session().close_input();
             if (!play.ends_cleanly(10.0)) return;
             play.session().collect(0.05);
             const std::string& output = play.session().output();
             notes.check(count_of(output, "Are you playing a saved game? ") == 2, "the long line was not asked again");
             notes.check(output.find("Alright, what is your name, man?Sam\n") != std::string::npos, "the name did not come through as Sam");
             notes.check(output.find(">score\nYou are Sam the cool!\n") != std::string::npos, "the score did not answer");
             notes.check(output.find("You can't do that here.") != std::string::npos, "the blanks' line did not find its verb alone");
             plain_lines(notes, output);
         }},
    };
    expect_all_held(run_side_by_side(cases, 30.0), "piped games");
}

}  // namespace
