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

// A piped line passes through the same decoding as typed keys: control
// characters, escape sequences and broken UTF-8 never reach the game.
std::string typed_characters(std::string_view bytes) {
    KeyDecoder decoder;
    std::deque<std::string> keys;
    decoder.feed(bytes, keys);
    decoder.settle(keys);
    std::string line;
    std::size_t characters = 0;
    for (const std::string& key : keys) {
        if (!is_text_key(key) || characters == kLongestLine) continue;
        line += key;
        ++characters;
    }
    return line;
}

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

void StreamConsole::set_up(const Setup& setup) {
    keyboard_ = setup.keyboard;
    lines_echoed_ = setup.lines_echoed && !setup.keyboard;
    ScreenOutput::Style style = setup.style;
    if (setup.plain) {
        plain_.emplace(style.line_end);
        screen_.set_shown_lines(&*plain_);
        style.control_sequences = false;
        style.colours = false;
    }
    screen_.set_style(style);
}

void StreamConsole::set_transcript(Transcript* transcript) {
    transcript_ = transcript;
    screen_.set_transcript(transcript);
}

void StreamConsole::close_screen() {
    screen_.close();
    if (transcript_ != nullptr) transcript_->flush();
    flush();
    screen_.set_style(ScreenOutput::Style{});
    keyboard_ = false;
}

void StreamConsole::warn_if_narrow(int width, std::string_view screen) {
    if (!screen_.style().control_sequences || width <= 0 || width >= kScreenColumns) return;
    const std::string notice = "Laid out for 80 columns; this " + std::string(screen) + " is " + std::to_string(width) +
                               " wide. Press a key to play on.";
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
    std::string bytes = screen_.take();
    if (plain_) bytes = plain_->take();
    if (!output_broken_ && !bytes.empty() && !send(bytes)) output_broken_ = true;
}

void StreamConsole::after_signal() {
    if (!took_continue()) return;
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

// ---- Keys -------------------------------------------------------------------

StreamConsole::Ready StreamConsole::await(bool input, bool clock, int moment_ms) {
    const Ready ready = wait_for(input, clock, moment_ms);
    if (ready == Ready::Signal) after_signal();
    if (ready == Ready::Failed) {
        ended_ = true;
        return Ready::Signal;
    }
    return ready;
}

void StreamConsole::push_keys(std::string_view bytes) {
    const std::size_t before = keys_.size();
    decoder_.feed(bytes, keys_);
    while (keys_.size() > kQueueLimit) keys_.pop_back();
    keys_arrived_ += keys_.size() > before ? keys_.size() - before : 0;
}

void StreamConsole::settle_keys() {
    const std::size_t before = keys_.size();
    decoder_.settle(keys_);
    keys_arrived_ += keys_.size() - before;
}

// One read of what the keyboard holds.
void StreamConsole::read_keys() {
    std::string bytes;
    for (;;) {
        switch (read_input(bytes)) {
        case Read::Bytes:
            return push_keys(bytes);
        case Read::Interrupted:
            after_signal();
            continue;
        case Read::Nothing:
            return;
        case Read::Ended:
            ended_ = true;
            return settle_keys();
        }
    }
}

// Everything the keyboard holds joins the queue; an Escape at the end gets
// its moment to show whether a sequence follows (unless told not to wait).
void StreamConsole::drain(bool settle) {
    for (int reads = 0; reads < kDrainReads && !ended_;) {
        const Ready ready = await(true, false, settle && decoder_.pending() ? kEscapeWaitMs : 0);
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
StreamConsole::Wake StreamConsole::wait_for_key(bool timed, bool until_continued) {
    const std::uint64_t before = keys_arrived_;
    for (;;) {
        if (keys_arrived_ > before) return Wake::Key;
        if (ended_) return Wake::Ended;
        switch (await(true, timed, decoder_.pending() ? kEscapeWaitMs : -1)) {
        case Ready::Input:
            read_keys();
            break;
        case Ready::Clock:
            return Wake::Time;
        case Ready::Moment:
            settle_keys();
            break;
        case Ready::Signal:
        case Ready::Failed:
            if (until_continued && continued_) return Wake::Continued;
            break;
        }
    }
}

void StreamConsole::pause(int seconds) {
    if (!keyboard_) return pause_piped(seconds);
    // Keys already waiting are queued first, so that only a new one ends the
    // pause; and they are taken before the text is shown, so that a key the
    // player presses once the text is there always counts as new, however
    // late the game gets to its wait.
    drain(true);
    flush();
    if (ended_ || seconds <= 0) return;
    arm_clock(seconds);
    wait_for_key(true);
    disarm_clock();
}

std::string StreamConsole::poll_key() {
    if (keyboard_) drain(false);
    if (keys_.empty()) return std::string();
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::optional<std::string> StreamConsole::wait_key() {
    at_prompt();
    flush();
    if (!keyboard_) {
        // From a pipe every line stands for one key.
        std::optional<std::string> line = lines_echoed_ ? next_echoed_line(false) : next_piped_line();
        if (line && line->empty()) return std::string(keys::kEnter);
        return line;
    }
    drain(true);
    while (keys_.empty()) {
        if (wait_for_key(false) == Wake::Ended && keys_.empty()) return std::nullopt;
    }
    return poll_key();
}

// ---- Line input ---------------------------------------------------------------

std::optional<std::string> StreamConsole::read_line(std::string_view prompt, bool question_mark) {
    print_inline(prompt);
    if (question_mark) print_inline("? ");
    at_prompt();
    if (keyboard_) return edit_line(nullptr);
    std::optional<std::string> line = lines_echoed_ ? next_echoed_line(true) : next_piped_line();
    if (!line) return std::nullopt;
    // Echoed as if typed, so a piped game reads like a session.
    if (!lines_echoed_) print_line(*line);
    return trim_blanks(*line);
}

std::optional<std::string> StreamConsole::read_command_line() {
    if (!keyboard_) return read_line("", false);
    at_prompt();
    std::optional<std::string> line = edit_line(&history_);
    if (line) history_.add(*line);
    return line;
}

std::optional<std::string> StreamConsole::edit_line(const History* history) {
    LineEditor editor(history);
    screen_.begin_edit();
    continued_ = false;
    for (;;) {
        if (keys_.empty()) {
            screen_.show_edit(editor);
            flush();
            drain(true);
            if (keys_.empty() && wait_for_key(false, true) == Wake::Ended && keys_.empty()) {
                screen_.finish_edit(editor);
                return std::nullopt;
            }
            if (continued_) {
                continued_ = false;
                screen_.reshow_edit();
            }
            continue;
        }
        const std::string key = std::move(keys_.front());
        keys_.pop_front();
        const LineEditor::Outcome outcome = editor.press(key);
        if (outcome == LineEditor::Outcome::Submitted) {
            screen_.finish_edit(editor);
            return trim_blanks(editor.text());
        }
        if (outcome == LineEditor::Outcome::Ended) {
            ended_ = true;
            screen_.finish_edit(editor);
            return std::nullopt;
        }
    }
}

// ---- Input from a pipe or a file ----------------------------------------------

// One read from the input, split into lines (when not asked to wait, only if
// something is there); true when it read anything.
bool StreamConsole::read_piped(bool wait) {
    if (!wait && await(true, false, 0) != Ready::Input) return false;
    std::string bytes;
    switch (read_input(bytes)) {
    case Read::Interrupted:
        after_signal();
        return false;
    case Read::Nothing:
        if (wait) await(true, false, -1);
        return false;
    case Read::Ended:
        // The last line may lack its line end.
        ended_ = true;
        if (!piped_partial_.empty()) piped_lines_.push_back(std::move(piped_partial_));
        piped_partial_.clear();
        return false;
    case Read::Bytes:
        break;
    }
    for (char c : bytes) {
        if (c == '\n') {
            if (!piped_partial_.empty() && piped_partial_.back() == '\r') piped_partial_.pop_back();
            piped_lines_.push_back(std::move(piped_partial_));
            piped_partial_.clear();
            ++piped_lines_arrived_;
        } else if (piped_partial_.size() < kPipedLineBytes) {
            piped_partial_ += c;
        }
    }
    return true;
}

std::optional<std::string> StreamConsole::next_piped_line() {
    flush();
    while (piped_lines_.empty() && !ended_) read_piped(true);
    if (piped_lines_.empty()) return std::nullopt;
    std::string line = typed_characters(piped_lines_.front());
    piped_lines_.pop_front();
    return line;
}

// Nobody presses keys into a pipe, so the pause runs its full length; but the
// input is read ahead meanwhile, and once it has ended there is no one to
// pace the game for. At the terminal's own line editing a key cannot be told
// until Enter sends its line: a line typed after the pause began cuts it
// short (and waits for the next input), one typed before does not.
//
// As with keys, the lines already typed are taken in before the text goes
// out, so that a line sent once the text is there always counts as new.
void StreamConsole::pause_piped(int seconds) {
    if (lines_echoed_) {
        for (int reads = 0; reads < kDrainReads && !ended_ && read_piped(false); ++reads) {}
    }
    flush();
    if (ended_ || seconds <= 0) return;
    const std::uint64_t before = piped_lines_arrived_;
    arm_clock(seconds);
    for (;;) {
        const bool read_ahead = piped_lines_.size() < kPipedLinesAhead;
        const Ready ready = await(read_ahead, true, -1);
        if (ready == Ready::Clock || ended_) break;
        if (ready == Ready::Input) read_piped(false);
        if (ended_ || (lines_echoed_ && piped_lines_arrived_ > before)) break;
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
std::optional<std::string> StreamConsole::next_echoed_line(bool show_typed_ahead) {
    for (int reads = 0; reads < kDrainReads && !ended_ && read_piped(false); ++reads) {}
    const bool typed_ahead = !piped_lines_.empty();
    flush();
    std::optional<std::string> line = next_piped_line();
    if (!line) return std::nullopt;
    if (!typed_ahead) {
        note_echoed(*line);
    } else if (show_typed_ahead) {
        print_line(*line);
    }
    return line;
}

void StreamConsole::note_echoed(std::string_view line) {
    if (plain_) plain_->begin_echo();
    screen_.echoed_line(line);
    if (plain_) plain_->end_echo();
}

}  // namespace bluedot
