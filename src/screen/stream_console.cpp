#include "screen/stream_console.hpp"

#include "screen/transcript.hpp"

namespace bluedot {
namespace {

// How long the bytes after an Escape may take to arrive before the Escape is
// taken as a key of its own: a terminal sends a sequence in one go, a person
// cannot type the next key this fast.
constexpr int kEscapeWaitMs = 30;
// A long text is sent on its way in pieces of about this size.
constexpr std::size_t kOutputChunk = 1 << 16;
// More keys than this waiting unread is no player: later ones are dropped.
constexpr std::size_t kQueueLimit = 1 << 20;
// Reading what the keyboard holds stops after this many reads, so a stream
// that never ends cannot keep the game from going on.
constexpr int kDrainReads = 64;
// A piped line keeps at most this many bytes (the prompt takes
// kLongestLine characters of at most four bytes).
constexpr std::size_t kPipedLineBytes = 4 * kLongestLine;
// During a pause piped lines are read ahead (to notice the end of input) up
// to this many.
constexpr std::size_t kPipedLinesAhead = 4096;
// Where the transcript's notice is shown: light red, as the game's warnings.
constexpr Colour kNoticeColour = Colour::LightRed;

}  // namespace

std::vector<std::string> fit_words(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width < 1) width = 1;
    const auto columns = static_cast<std::size_t>(width);
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        std::string_view word = text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
        at = blank == std::string_view::npos ? text.size() : blank + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() <= columns) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // A word wider than the screen is cut where the screen ends.
        while (word.size() > columns) {
            lines.emplace_back(word.substr(0, columns));
            word.remove_prefix(columns);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

namespace {

// The front end is told what the game waits for while it waits, and then
// that it waits for nothing.
class Told {
public:
    Told(FrontEnd& front_end, Awaited what) : front_end_(front_end) { front_end_.waiting_for(what); }
    ~Told() { front_end_.waiting_for(Awaited::Nothing); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;

private:
    FrontEnd& front_end_;
};

// The front end's setup as the console keeps it: lines are echoed only where
// there is no keyboard.
FrontEnd::Setup kept(FrontEnd::Setup setup) {
    setup.lines_echoed = setup.lines_echoed && !setup.keyboard;
    return setup;
}

}  // namespace

// ---- The two kinds of input ------------------------------------------------------

void StreamConsole::Input::arm_clock(int seconds) {
    console_.deadline_ = console_.front_.now() + static_cast<Nanos>(seconds) * FrontEnd::kNanosPerSecond;
}

void StreamConsole::Input::disarm_clock() { console_.deadline_.reset(); }

StreamConsole::Lines::Lines(StreamConsole& console) : Input(console), piped_(kPipedLineBytes) {}

StreamConsole::StreamConsole(FrontEnd& front_end)
    : front_(front_end),
      setup_(kept(front_end.setup())),
      keyboard_(*this),
      lines_(*this),
      input_(setup_.keyboard ? static_cast<Input*>(&keyboard_) : &lines_) {
    ScreenOutput::Style style = setup_.style;
    if (setup_.plain) {
        plain_.emplace(style.line_end);
        screen_.add_listener(&*plain_);
        style.control_sequences = false;
        style.colours = false;
    }
    screen_.set_style(style);
}

StreamConsole::~StreamConsole() { restore(); }

void StreamConsole::set_transcript(Transcript* transcript) {
    if (transcript_ != nullptr) screen_.remove_listener(transcript_);
    transcript_ = transcript;
    if (transcript_ != nullptr) screen_.add_listener(transcript_);
}

void StreamConsole::forget_history() { keyboard_.forget_history(); }

void StreamConsole::restore() {
    if (restored_) return;
    restored_ = true;
    screen_.close();
    if (transcript_ != nullptr) transcript_->flush();
    flush();
    screen_.set_style(ScreenOutput::Style{});
    // The keyboard is the player's again: whatever is read from now on comes
    // as lines.
    input_ = &lines_;
    front_.restore();
}

void StreamConsole::warn_if_narrow() {
    const int width = front_.width();
    if (!screen_.style().control_sequences || width <= 0 || width >= kScreenColumns) return;
    const std::string notice = "Laid out for " + std::to_string(kScreenColumns) + " columns; this " +
                               std::string(front_.screen_name()) + " is " +
                               std::to_string(width) + " wide. Press a key to play on.";
    for (const std::string& line : fit_words(notice, width)) print_line(line);
    wait_key();
}

// ---- Output -----------------------------------------------------------------

void StreamConsole::print_line(std::string_view text) {
    screen_.write_text(text);
    screen_.end_line();
    if (screen_.pending().size() >= kOutputChunk) flush();
}

void StreamConsole::print_inline(std::string_view text) {
    screen_.write_text(text);
    if (screen_.pending().size() >= kOutputChunk) flush();
}

void StreamConsole::flush() {
    screen_.take_into(sending_);
    if (plain_) sending_ = plain_->take();
    if (output_broken_ || sending_.empty()) return;
    if (!front_.write(sending_)) output_broken_ = true;
    // A write a stop interrupted: the screen may have changed meanwhile.
    after_signal();
}

void StreamConsole::after_signal() {
    if (!front_.took_continue()) return;
    // Back from a stop: the shell may have changed the colours.
    continued_ = true;
    screen_.forget_shown_colours();
}

// Every prompt sends the transcript on its way; if it could not be written,
// the player is told on a line of its own and the prompt comes back.
void StreamConsole::at_prompt() {
    if (transcript_ == nullptr) return;
    const std::optional<std::string> notice = transcript_->flush();
    if (notice) screen_.interject(*notice, kNoticeColour);
}

// ---- What the game asks of the input --------------------------------------------

void StreamConsole::pause(int seconds) {
    const Told told(front_, Awaited::Pause);
    input_->pause(seconds);
}

std::string StreamConsole::poll_key() { return input_->poll_key(); }

std::optional<std::string> StreamConsole::wait_key() {
    const Told told(front_, Awaited::Key);
    at_prompt();
    flush();
    return input_->wait_key();
}

std::optional<std::string> StreamConsole::read_line(std::string_view prompt, bool question_mark) {
    const Told told(front_, Awaited::Line);
    print_inline(prompt);
    if (question_mark) print_inline("? ");
    at_prompt();
    return input_->read_line();
}

std::optional<std::string> StreamConsole::read_command_line() {
    const Told told(front_, Awaited::Command);
    at_prompt();
    return input_->read_command_line();
}

// The pause's deadline and the moment are both reckoned on the front end's
// clock, so a wake-up before either only waits again for what is left.
StreamConsole::Ready StreamConsole::await(Wait wait) {
    std::optional<Nanos> until;
    if (wait.moment_ms >= 0) until = front_.now() + static_cast<Nanos>(wait.moment_ms) * FrontEnd::kNanosPerMilli;
    const bool by_clock = wait.clock && deadline_ && (!until || *deadline_ <= *until);
    if (by_clock) until = deadline_;
    switch (front_.wait_until(wait.input, until)) {
    case FrontEnd::Woke::Input:
        return Ready::Input;
    case FrontEnd::Woke::Time:
        return by_clock ? Ready::Clock : Ready::Moment;
    case FrontEnd::Woke::Early:
        return Ready::Moment;
    case FrontEnd::Woke::Signal:
        after_signal();
        return Ready::Signal;
    case FrontEnd::Woke::Failed:
        break;
    }
    ended_ = true;
    return Ready::Signal;
}

// ---- Keys -------------------------------------------------------------------

void StreamConsole::Keyboard::push_keys(std::string_view bytes) {
    const std::size_t before = keys_.size();
    decoder_.feed(bytes, keys_);
    while (keys_.size() > kQueueLimit) keys_.pop_back();
    keys_arrived_ += keys_.size() > before ? keys_.size() - before : 0;
}

void StreamConsole::Keyboard::settle_keys() {
    const std::size_t before = keys_.size();
    decoder_.settle(keys_);
    keys_arrived_ += keys_.size() - before;
}

// One read of what the keyboard holds.
void StreamConsole::Keyboard::read_keys() {
    std::string bytes;
    for (;;) {
        switch (console_.front_.read(bytes)) {
        case FrontEnd::Read::Bytes:
            return push_keys(bytes);
        case FrontEnd::Read::Interrupted:
            console_.after_signal();
            continue;
        case FrontEnd::Read::Nothing:
            return;
        case FrontEnd::Read::Ended:
            console_.ended_ = true;
            return settle_keys();
        }
    }
}

// Everything the keyboard holds joins the queue; an Escape at the end gets
// its moment to show whether a sequence follows (unless told not to wait).
void StreamConsole::Keyboard::drain(bool settle) {
    for (int reads = 0; reads < kDrainReads && !console_.ended_;) {
        const Ready ready = console_.await(Wait::input_within(settle && decoder_.pending() ? kEscapeWaitMs : 0));
        if (ready == Ready::Input) {
            read_keys();
            ++reads;
        } else if (ready == Ready::Moment) {
            if (settle) settle_keys();
            break;
        }
    }
}

// Waits until a key arrives that was not there before, the pause's clock
// runs out (when timed), the input ends, or (when asked) the game is
// continued after a stop.
StreamConsole::Wake StreamConsole::Keyboard::wait_for_key(bool timed, bool until_continued) {
    const std::uint64_t before = keys_arrived_;
    for (;;) {
        if (keys_arrived_ > before) return Wake::Key;
        if (console_.ended_) return Wake::Ended;
        switch (console_.await(Wait::key(timed, decoder_.pending() ? kEscapeWaitMs : -1))) {
        case Ready::Input:
            read_keys();
            break;
        case Ready::Clock:
            return Wake::Time;
        case Ready::Moment:
            settle_keys();
            break;
        case Ready::Signal:
            if (until_continued && console_.continued_) return Wake::Continued;
            break;
        }
    }
}

void StreamConsole::Keyboard::pause(int seconds) {
    // Keys already waiting are queued first, so that only a new one ends the
    // pause; and they are taken before the text is shown, so that a key the
    // player presses once the text is there always counts as new, however
    // late the game gets to its wait.
    drain(true);
    console_.flush();
    if (console_.ended_ || seconds <= 0) return;
    arm_clock(seconds);
    wait_for_key(true);
    disarm_clock();
}

std::string StreamConsole::Keyboard::poll_key() {
    drain(false);
    if (keys_.empty()) return std::string();
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::optional<std::string> StreamConsole::Keyboard::wait_key() {
    drain(true);
    while (keys_.empty()) {
        if (wait_for_key(false) == Wake::Ended && keys_.empty()) return std::nullopt;
    }
    return poll_key();
}

std::optional<std::string> StreamConsole::Keyboard::read_command_line() {
    std::optional<std::string> line = edit_line(&history_);
    if (line) history_.add(*line);
    return line;
}

std::optional<std::string> StreamConsole::Keyboard::edit_line(const History* history) {
    ScreenOutput& screen = console_.screen_;
    LineEditor editor(history);
    screen.begin_edit();
    console_.continued_ = false;
    for (;;) {
        if (keys_.empty()) {
            screen.show_edit(editor);
            console_.flush();
            drain(true);
            if (keys_.empty() && wait_for_key(false, true) == Wake::Ended && keys_.empty()) {
                screen.finish_edit(editor);
                return std::nullopt;
            }
            if (console_.continued_) {
                console_.continued_ = false;
                screen.reshow_edit();
            }
            continue;
        }
        const std::string key = std::move(keys_.front());
        keys_.pop_front();
        const LineEditor::Outcome outcome = editor.press(key);
        if (outcome == LineEditor::Outcome::Submitted) {
            screen.finish_edit(editor);
            return trim_blanks(editor.text());
        }
        if (outcome == LineEditor::Outcome::Ended) {
            console_.ended_ = true;
            screen.finish_edit(editor);
            return std::nullopt;
        }
    }
}

// ---- Lines from a pipe, a file or the terminal's line editing ---------------------

std::optional<std::string> StreamConsole::Lines::wait_key() {
    // Every line stands for one key.
    std::optional<std::string> line = echoed() ? next_echoed_line(false) : next_line();
    if (line && line->empty()) return std::string(keys::kEnter);
    return line;
}

std::optional<std::string> StreamConsole::Lines::read_line() {
    std::optional<std::string> line = echoed() ? next_echoed_line(true) : next_line();
    if (!line) return std::nullopt;
    // Echoed as if typed, so a piped game reads like a session.
    if (!echoed()) console_.print_line(*line);
    return trim_blanks(*line);
}

// One read from the input, split into lines (when not asked to wait, only if
// something is there); true when it read anything.
bool StreamConsole::Lines::read_more(bool wait) {
    if (!wait && console_.await(Wait::look()) != Ready::Input) return false;
    std::string bytes;
    switch (console_.front_.read(bytes)) {
    case FrontEnd::Read::Interrupted:
        console_.after_signal();
        return false;
    case FrontEnd::Read::Nothing:
        if (wait) console_.await(Wait::input_only());
        return false;
    case FrontEnd::Read::Ended:
        console_.ended_ = true;
        piped_.end();
        return false;
    case FrontEnd::Read::Bytes:
        break;
    }
    piped_.take(bytes);
    return true;
}

void StreamConsole::Lines::take_typed_ahead() {
    for (int reads = 0; reads < kDrainReads && !console_.ended_ && read_more(false); ++reads) {}
}

std::optional<std::string> StreamConsole::Lines::next_line() {
    console_.flush();
    while (piped_.empty() && !console_.ended_) read_more(true);
    return piped_.next();
}

// Nobody presses keys into a pipe, so the pause runs its full length; but the
// input is read ahead meanwhile, and once it has ended there is no one to
// pace the game for. At the terminal's own line editing a key cannot be told
// until Enter sends its line: a line typed after the pause began cuts it
// short (and waits for the next input), one typed before does not.
//
// As with keys, the lines already typed are taken in before the text goes
// out, so that a line sent once the text is there always counts as new.
void StreamConsole::Lines::pause(int seconds) {
    if (echoed()) take_typed_ahead();
    console_.flush();
    if (console_.ended_ || seconds <= 0) return;
    const std::uint64_t before = piped_.arrived();
    arm_clock(seconds);
    for (;;) {
        const bool read_ahead = piped_.size() < kPipedLinesAhead;
        const Ready ready = console_.await(Wait::clock_or_input(read_ahead));
        if (ready == Ready::Clock || console_.ended_) break;
        if (ready == Ready::Input) read_more(false);
        if (console_.ended_ || (echoed() && piped_.arrived() > before)) break;
    }
    disarm_clock();
}

// A line of the terminal's own line editing. The terminal showed it where it
// was typed: right after the prompt, or, typed ahead (during a pause, say),
// somewhere before it. A line typed ahead is shown again after the prompt
// of a line input, as a piped one is, so the answer never runs on from the
// prompt; at a key wait, as from a pipe, nothing shows the key.
//
// What is typed ahead is taken in before the prompt goes out: once the
// player can see the prompt, whatever they type comes after it.
std::optional<std::string> StreamConsole::Lines::next_echoed_line(bool show_typed_ahead) {
    take_typed_ahead();
    const bool typed_ahead = !piped_.empty();
    console_.flush();
    std::optional<std::string> line = next_line();
    if (!line) return std::nullopt;
    if (!typed_ahead) {
        note_echoed(*line);
    } else if (show_typed_ahead) {
        console_.print_line(*line);
    }
    return line;
}

void StreamConsole::Lines::note_echoed(std::string_view line) {
    if (console_.plain_) console_.plain_->begin_echo();
    console_.screen_.echoed_line(line);
    if (console_.plain_) console_.plain_->end_echo();
}

}  // namespace bluedot
