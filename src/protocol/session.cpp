#include "protocol/session.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/credits.hpp"
#include "files/memory_files.hpp"
#include "screen/stream_console.hpp"
#include "screen/transcript.hpp"
#include "startup/save_format.hpp"
#include "startup/startup.hpp"
#include "turn/invariants.hpp"
#include "turn/parser.hpp"
#include "turn/turn_loop.hpp"

namespace bluedot {
namespace {

// The transcript's text, kept for the next step instead of a file.
class TextFiles : public Files {
public:
    std::string text;
    bool muted = false;
    std::optional<std::string> read_file(const std::string&) override { return std::nullopt; }
    FileError append(const std::string&, std::string_view bytes) override {
        if (!muted) text += bytes;
        return std::nullopt;
    }
    void remove(const std::string&) override {}

protected:
    FileError write_new(const std::string&, const std::vector<std::string>&) override { return "Not a file"; }
    FileError rename(const std::string&, const std::string&) override { return "Not a file"; }
};

// The screen layer as a pipe's game sees it, with lines given one at a time
// and nothing waited for: a pause is noted and over at once. When the game
// asks for a line it has not been given, its input ends: every wait of the
// game answers that by ending play at once, before anything more is shown or
// changed, so play stops there with the game as it stood at the wait, to be
// taken up again from the hold.
class HeldLines : public FrontEnd {
public:
    TextFiles text;
    std::vector<std::string> lines;
    std::size_t next = 0;
    std::size_t unseen = 0;
    bool ended_at_wait = false;

    Setup setup() const override {
        Setup setup;
        setup.style.line_end = "\n";
        return setup;
    }
    Nanos now() override { return clock_; }
    // Time is not waited out here: the clock is at a pause's end the moment
    // it is waited for, before any line is read.
    Woke wait_until(bool input, std::optional<Nanos> until) override {
        if (until && *until > clock_) {
            clock_ = *until;
            return Woke::Time;
        }
        if (input && next < lines.size()) return Woke::Input;
        if (until || !input) return Woke::Time;
        return Woke::Input;  // read tells the input has ended
    }
    Read read(std::string& bytes) override {
        if (next == lines.size()) {
            ended_at_wait = true;
            return Read::Ended;
        }
        bytes += lines[next];
        bytes += '\n';
        ++next;
        // From the new line on, everything is shown.
        if (next > unseen) text.muted = false;
        return Read::Bytes;
    }
    bool write(std::string_view) override { return true; }

private:
    Nanos clock_ = 0;
};

class HeldConsole : public ConsoleOn<HeldLines> {
public:
    HeldConsole() : transcript_(held().text, "text") { set_transcript(&transcript_); }
    // The transcript goes before the console closes its screen.
    ~HeldConsole() override { set_transcript(nullptr); }
    HeldConsole(const HeldConsole&) = delete;
    HeldConsole& operator=(const HeldConsole&) = delete;

    // The lines to give, the first `unseen` of them played again unseen, and
    // what comes before the first of the others unseen too; all of it shown
    // when asked.
    void give(std::vector<std::string> lines, std::size_t unseen, bool shown = false) {
        HeldLines& held_lines = held();
        held_lines.lines = std::move(lines);
        held_lines.next = 0;
        held_lines.unseen = unseen;
        held_lines.text.muted = !shown;
        held_lines.ended_at_wait = false;
        input_goes_on();
    }
    void mute() { held().text.muted = true; }
    // Play stopped at a wait for a line not given (else the game is over).
    bool ended_at_wait() { return held().ended_at_wait; }
    std::string take_text() { return std::exchange(held().text.text, {}); }
    std::vector<int> take_pauses() { return std::exchange(pauses_, {}); }
    Waiting waiting() const { return waiting_; }
    int column() const { return shown_column(); }
    void finish() { transcript_.flush(); }

    void will_ask(Asked what) override { asked_ = what; }
    std::optional<std::string> read_line(std::string_view prompt, bool question_mark) override {
        waiting_ = waiting_for(asked_);
        asked_ = Asked::Line;
        return StreamConsole::read_line(prompt, question_mark);
    }
    std::optional<std::string> read_command_line() override {
        waiting_ = Waiting::Command;
        asked_ = Asked::Line;
        return StreamConsole::read_line("", false);
    }
    std::optional<std::string> wait_key() override {
        waiting_ = Waiting::Key;
        return StreamConsole::wait_key();
    }
    void pause(int seconds) override {
        if (seconds > 0 && !held().text.muted && !held().ended_at_wait) pauses_.push_back(seconds);
        StreamConsole::pause(seconds);
    }

private:
    HeldLines& held() { return front_end(); }
    static Waiting waiting_for(Asked asked) {
        switch (asked) {
        case Asked::YesNo: return Waiting::YesNo;
        case Asked::Name: return Waiting::Name;
        case Asked::Number: return Waiting::Number;
        case Asked::Line: break;
        }
        return Waiting::Line;
    }

    Transcript transcript_;
    std::vector<int> pauses_;
    Asked asked_ = Asked::Line;
    Waiting waiting_ = Waiting::Nothing;
};

// The game's console, passed on to the one it is played on now: a game
// taken up again gets a new console (a screen as it stood at the hold) and
// keeps its world.
class Relay : public Console {
public:
    HeldConsole* to = nullptr;
    void set_text_mode() override { to->set_text_mode(); }
    void set_colour(Colour foreground) override { to->set_colour(foreground); }
    void set_colours(Colour foreground, Colour background) override { to->set_colours(foreground, background); }
    void clear_screen() override { to->clear_screen(); }
    void print_line(std::string_view text) override { to->print_line(text); }
    void print_inline(std::string_view text) override { to->print_inline(text); }
    std::optional<std::string> read_line(std::string_view prompt, bool question_mark) override {
        return to->read_line(prompt, question_mark);
    }
    std::optional<std::string> read_command_line() override { return to->read_command_line(); }
    void will_ask(Asked what) override { to->will_ask(what); }
    void pause(int seconds) override { to->pause(seconds); }
    std::string poll_key() override { return to->poll_key(); }
    std::optional<std::string> wait_key() override { return to->wait_key(); }
};

// Where a held game takes up again: from its start, or at its command
// prompt, or nowhere (it is over).
enum class From { Start, Prompt, Over };

struct Hold {
    From from = From::Start;
    GameState state;
    std::mt19937 chance;
    std::string exits_label{kExitsLabel};
    int column = 0;
    bool won = false;
};

// ---- The snapshot's text -------------------------------------------------------

constexpr std::string_view kSnapshotMark = "bluedot-snapshot-1";
// More lines typed since the prompt than this is no game a snapshot keeps.
constexpr std::size_t kMostHeldLines = 4096;

// Every field of the state: those that go by a name, then the table of
// where each thing is and the words of the last command.
template <class State, class Visit>
void every_field(State& s, Visit&& visit) {
    for_each_field(s, [&visit](std::string_view, auto& field, FieldKind) { visit(field); });
    for (auto& place : s.object_location) visit(place);
    for (auto& word : s.command.words) visit(word);
    visit(s.command.word_count);
}

// Each field as its length, a colon and its text.
class FieldWriter {
public:
    std::string out;
    void text(std::string_view value) {
        out += std::to_string(value.size());
        out += ':';
        out += value;
    }
    void operator()(const std::string& value) { text(value); }
    void operator()(double value) {
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.17g", value);
        text(digits);
    }
    void operator()(int16_t value) { text(std::to_string(value)); }
    void operator()(int value) { text(std::to_string(value)); }
};

class FieldReader {
public:
    explicit FieldReader(std::string_view in) : in_(in) {}
    bool ok = true;
    bool done() const { return in_.empty(); }
    std::string_view text() {
        std::size_t length = 0;
        std::size_t at = 0;
        while (at < in_.size() && at < 8 && in_[at] >= '0' && in_[at] <= '9')
            length = length * 10 + static_cast<std::size_t>(in_[at++] - '0');
        if (at == 0 || at >= in_.size() || in_[at] != ':' || in_.size() - at - 1 < length) {
            ok = false;
            in_ = {};
            return {};
        }
        const std::string_view value = in_.substr(at + 1, length);
        in_.remove_prefix(at + 1 + length);
        return value;
    }
    void operator()(std::string& value) { value = std::string(text()); }
    void operator()(double& value) {
        const std::string digits(text());
        char* end = nullptr;
        value = std::strtod(digits.c_str(), &end);
        if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value)) ok = false;
    }
    void operator()(int16_t& value) {
        long long whole = 0;
        if (whole_number(whole) && whole >= -32768 && whole <= 32767) value = static_cast<int16_t>(whole);
        else ok = false;
    }
    void operator()(int& value) {
        long long whole = 0;
        if (whole_number(whole) && whole >= -1000000 && whole <= 1000000) value = static_cast<int>(whole);
        else ok = false;
    }

private:
    bool whole_number(long long& whole) {
        const std::string digits(text());
        char* end = nullptr;
        whole = std::strtoll(digits.c_str(), &end, 10);
        return !digits.empty() && end == digits.c_str() + digits.size();
    }
    std::string_view in_;
};

std::uint64_t checksum(std::string_view text) {
    std::uint64_t sum = 14695981039346656037ULL;
    for (const char c : text) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ULL;
    }
    return sum;
}

constexpr char kDigits64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string to_base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        unsigned int group = static_cast<unsigned char>(bytes[at]) << 16;
        if (at + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (at + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[at + 2]);
        out += kDigits64[(group >> 18) & 63];
        out += kDigits64[(group >> 12) & 63];
        out += at + 1 < bytes.size() ? kDigits64[(group >> 6) & 63] : '=';
        out += at + 2 < bytes.size() ? kDigits64[group & 63] : '=';
    }
    return out;
}

std::optional<std::string> from_base64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        unsigned int group = 0;
        int padding = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            unsigned int digit = 0;
            if (c == '=' && at + 4 == text.size() && i >= 2) {
                ++padding;
            } else if (padding > 0) {
                return std::nullopt;
            } else {
                const char* found = std::char_traits<char>::find(kDigits64, 64, c);
                if (found == nullptr) return std::nullopt;
                digit = static_cast<unsigned int>(found - kDigits64);
            }
            group = group << 6 | digit;
        }
        out += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

std::string hex(std::uint64_t value) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// What a state taken from a snapshot must hold before the game is let near
// it: what a save may hold, the parse's indexes within their tables, the
// armor what the worn things give.
std::optional<std::string> unfit_state(const GameState& s) {
    std::string save;
    for (const std::string& line : save_lines(s)) save += line + "\n";
    GameState probe;
    if (auto error = read_save(save, probe)) return *error;
    if (auto error = broken_room(s)) return *error;
    if (s.command.verb < 0 || s.command.verb > kVerbCount) return std::string("the verb is out of the table");
    if (s.command.object < 0 || s.command.object > Row::Last) return std::string("the object is out of the table");
    if (s.command.word_count < 0 || s.command.word_count > kWordEntries) return std::string("too many words");
    if (s.armor != worn_armor(s)) return std::string("the armor is not what is worn");
    return std::nullopt;
}

}  // namespace

std::string_view waiting_name(Waiting waiting) {
    switch (waiting) {
    case Waiting::Command: return "command";
    case Waiting::Key: return "key";
    case Waiting::YesNo: return "yes/no";
    case Waiting::Name: return "name";
    case Waiting::Number: return "number";
    case Waiting::Line: return "line";
    case Waiting::Nothing: break;
    }
    return "nothing";
}

// One game and the turn it is held at.
class Player {
public:
    Player(std::uint32_t seed, Files* files) : chance_(seed) {
        if (files == nullptr) own_files_ = std::make_unique<MemoryFiles>();
        files_ = files != nullptr ? files : own_files_.get();
        hold_.chance = chance_.engine();
        remake();
        // The start-up loads the world after its first pages; a game taken
        // up from a snapshot at once needs it before that.
        load_world(*game_);
    }

    const Step& step() const { return step_; }
    const Game& game() const { return *game_; }
    const std::mt19937& chance() const { return chance_.engine(); }
    bool at_prompt() const { return hold_.from == From::Prompt && typed_.empty() && !step_.over; }

    // The game from its start, up to its first wait.
    void open() { play(0, true); }

    std::optional<Step> send(std::string_view line) {
        if (step_.over) return std::nullopt;
        typed_.emplace_back(line);
        if (at_game_) {
            // The game is at the prompt it is held at: it goes on from there.
            console_->give({std::string(line)}, 0, true);
            run(From::Prompt);
        } else {
            play(typed_.size() - 1);
        }
        return step_;
    }

    // Where this game is held and what was typed since, for a copy.
    void take_up(const Player& other) {
        hold_ = other.hold_;
        typed_.clear();
        at_game_ = false;
        step_ = Step{};
    }
    // One line tried from the held prompt: what it showed and did.
    void try_line(std::string_view line) {
        typed_.assign(1, std::string(line));
        play(0);
    }

    std::string snapshot() const {
        FieldWriter fields;
        fields.text(kVersion);
        fields.text(std::to_string(static_cast<int>(step_.over ? From::Over : hold_.from)));
        const GameState& state = step_.over ? game_->state : hold_.state;
        every_field(state, fields);
        std::ostringstream chance;
        chance << hold_.chance;
        fields.text(chance.str());
        fields.text(hold_.exits_label);
        fields(hold_.column);
        fields(step_.over ? static_cast<int>(game_->won) : 0);
        fields(static_cast<int>(step_.waiting));
        // A game that is over is taken up as it ended, with nothing to play.
        const std::vector<std::string> none;
        const std::vector<std::string>& typed = step_.over ? none : typed_;
        fields(static_cast<int>(typed.size()));
        for (const std::string& line : typed) fields.text(line);
        const std::string body = to_base64(fields.out);
        return std::string(kSnapshotMark) + "." + body + "." + hex(checksum(body));
    }

    std::optional<std::string> restore(std::string_view text) {
        const std::string mark = std::string(kSnapshotMark) + ".";
        if (text.substr(0, mark.size()) != mark) return "not a snapshot of this game's version";
        text.remove_prefix(mark.size());
        const std::size_t dot = text.rfind('.');
        if (dot == std::string_view::npos || text.size() - dot - 1 != 16) return "not a snapshot";
        const std::string_view body = text.substr(0, dot);
        if (hex(checksum(body)) != text.substr(dot + 1)) return "the snapshot was changed";
        const std::optional<std::string> bytes = from_base64(body);
        if (!bytes) return "the snapshot was changed";
        FieldReader fields(*bytes);
        if (fields.text() != kVersion) return "a snapshot of another version of the game";
        Hold hold;
        int from = 0;
        int waiting = 0;
        int won = 0;
        int lines = 0;
        fields(from);
        every_field(hold.state, fields);
        std::istringstream chance{std::string(fields.text())};
        chance >> hold.chance;
        if (chance.fail()) fields.ok = false;
        hold.exits_label = std::string(fields.text());
        fields(hold.column);
        fields(won);
        fields(waiting);
        fields(lines);
        std::vector<std::string> typed;
        for (int line = 0; fields.ok && line < lines && line < static_cast<int>(kMostHeldLines); ++line)
            typed.emplace_back(fields.text());
        if (!fields.ok || !fields.done() || from < 0 || from > 2 || lines < 0 ||
            lines > static_cast<int>(kMostHeldLines) || hold.column < 0 || hold.column > kScreenColumns ||
            waiting < 0 || waiting > static_cast<int>(Waiting::Nothing))
            return "the snapshot was changed";
        hold.from = static_cast<From>(from);
        if (hold.from == From::Start) hold.state = GameState{};
        if (hold.from != From::Start)
            if (auto why = unfit_state(hold.state)) return "the snapshot holds a state the game cannot use: " + *why;
        if (hold.from == From::Over) {
            hold_ = hold;
            typed_.clear();
            remake();
            game_->state = hold.state;
            game_->won = won != 0;
            step_ = Step{};
            step_.over = true;
            step_.won = game_->won;
            at_game_ = false;
            return std::nullopt;
        }
        hold_ = std::move(hold);
        typed_ = std::move(typed);
        play(typed_.size());
        step_.text.clear();
        step_.pauses.clear();
        return std::nullopt;
    }

private:
    // A new console for the game.
    void remake() {
        console_ = std::make_unique<HeldConsole>();
        relay_.to = console_.get();
        if (!game_) game_ = std::make_unique<Game>(relay_, chance_, *files_);
    }

    // From where the game is held, the lines typed since, the first `unseen`
    // of them unseen.
    void play(std::size_t unseen, bool shown = false) {
        remake();
        chance_.engine() = hold_.chance;
        game_->state = hold_.state;
        game_->exits_label = hold_.exits_label;
        game_->won = hold_.won;
        console_->mute();
        if (hold_.from == From::Prompt && hold_.column > 0) console_->print_inline(std::string(hold_.column, ' '));
        console_->take_text();
        console_->give(typed_, unseen, shown);
        run(hold_.from);
    }

    void run(From from) {
        step_ = Step{};
        Next next = from == From::Start ? start_up(*game_) : run_command_line(*game_);
        while (next != Next::GameOver) next = next == Next::ShowRoom ? show_room(*game_) : next_command(*game_);
        if (!console_->ended_at_wait()) {
            console_->finish();
            step_.over = true;
            step_.won = game_->won;
            step_.waiting = Waiting::Nothing;
            at_game_ = false;
        } else {
            step_.waiting = console_->waiting();
            if (step_.waiting == Waiting::Command) {
                hold_.from = From::Prompt;
                hold_.state = game_->state;
                hold_.chance = chance_.engine();
                hold_.exits_label = game_->exits_label;
                hold_.column = console_->column();
                hold_.won = game_->won;
                typed_.clear();
                at_game_ = true;
            } else {
                at_game_ = false;
            }
        }
        step_.text = console_->take_text();
        step_.pauses = console_->take_pauses();
    }

    SeededRandom chance_;
    std::unique_ptr<MemoryFiles> own_files_;
    Files* files_ = nullptr;
    std::unique_ptr<HeldConsole> console_;
    Relay relay_;
    std::unique_ptr<Game> game_;
    Hold hold_;
    std::vector<std::string> typed_;  // since the hold
    bool at_game_ = false;            // the game itself stands at the held prompt
    Step step_;
};

namespace {

// What the game says to a command it does not take: a verb it does not
// know, a thing that is not there, a one-letter command it does not know.
constexpr std::string_view kRefusals[] = {"xyzzy xyzzy", "go xyzzy", "z"};

// The text a tried line showed after its own echo, and the state it left.
struct Outcome {
    std::string text;
    GameState state;
    std::mt19937 chance;
    bool over = false;
};

}  // namespace

Session::Session(std::uint32_t seed, Files* files) : player_(std::make_unique<Player>(seed, files)) { player_->open(); }
Session::~Session() = default;

const Step& Session::step() const { return player_->step(); }
const Game& Session::game() const { return player_->game(); }
std::optional<Step> Session::send(std::string_view line) { return player_->send(line); }
std::string Session::snapshot() const { return player_->snapshot(); }
std::optional<std::string> Session::restore(std::string_view snapshot) { return player_->restore(snapshot); }

std::vector<std::string> Session::valid() {
    std::vector<std::string> found;
    if (!player_->at_prompt()) return found;
    if (!tries_) tries_ = std::make_unique<Player>(0, nullptr);
    const Game& game = player_->game();

    // A line tried on the copy: what it showed after its own echo.
    auto tried = [&](std::string_view line) {
        tries_->take_up(*player_);
        tries_->try_line(line);
        const std::string& text = tries_->step().text;
        const std::size_t echo = text.find('\n');
        return echo == std::string::npos ? std::string_view() : std::string_view(text).substr(echo + 1);
    };
    auto outcome = [&](std::string_view line) {
        Outcome out;
        out.text = tried(line);
        out.state = tries_->game().state;
        out.state.command = ParsedCommand{};
        out.over = tries_->step().over;
        out.chance = tries_->chance();
        return out;
    };
    std::vector<Outcome> refusals;
    refusals.reserve(std::size(kRefusals) + 2 * kVerbCount);
    // Many refusals are one and the same: each is kept once.
    auto add_refusal = [&](std::string_view line) {
        Outcome out = outcome(line);
        for (const Outcome& known : refusals)
            if (known.text == out.text && known.over == out.over && known.state == out.state && known.chance == out.chance)
                return;
        refusals.push_back(std::move(out));
    };
    for (std::string_view line : kRefusals) add_refusal(line);

    auto noun = [&](int row) { return game.world.objects[row].noun; };
    int far = 0;
    for (int row = Row::FirstThing; row <= Row::Last && far == 0; ++row)
        if (!in_view(game, row) && !noun(row).empty()) far = row;

    std::vector<std::string> lines;
    for (const char* one : {"l", "i", "?"}) lines.emplace_back(one);
    for (int direction = Row::North; direction <= Row::Down; ++direction)
        if (has_exit(game, direction)) lines.emplace_back(1, noun(direction)[0]);
    for (const char* own : {"help", "score", "inventory", "toggle", "save", "dial number", "quit"}) lines.emplace_back(own);
    for (int verb = 1; verb <= kVerbCount; ++verb) {
        const std::string& word = game.world.verbs[verb];
        const bool moves = verb_moves(word);
        // What this verb says to a thing that is not here, and, but for the
        // verbs that move, to a way out: its own refusals.
        if (far != 0) add_refusal(word + " " + noun(far));
        if (!moves) add_refusal(word + " " + noun(Row::North));
        for (int row = Row::North; row <= Row::Last; ++row) {
            const bool direction = row <= Row::Down;
            if (direction ? !(moves && has_exit(game, row)) : !in_view(game, row)) continue;
            if (noun(row).empty() || noun(row).find(' ') != std::string::npos) continue;
            lines.push_back(word + " " + noun(row));
        }
    }

    // The text is told apart first: the state only where a refusal showed the
    // same.
    for (const std::string& line : lines) {
        const std::string_view text = tried(line);
        bool refused = false;
        for (const Outcome& refusal : refusals) {
            if (refused || text != refusal.text || tries_->step().over != refusal.over) continue;
            GameState state = tries_->game().state;
            state.command = ParsedCommand{};
            refused = state == refusal.state && tries_->chance() == refusal.chance;
        }
        if (!refused) found.push_back(line);
    }
    return found;
}

}  // namespace bluedot
