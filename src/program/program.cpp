/*
 * Runs one game from command line to exit status, either on a console or as a line protocol on the
 * standard streams. run_program parses the options, settles the answers that need no game, then
 * branches to run_protocol or builds the front end and console. Both ways draw a seed from the
 * system when the options hold none, and both add to the transcript through Files.
 */
#include "program/program.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "core/game.hpp"
#include "protocol/line_protocol.hpp"
#include "screen/stream_console.hpp"
#include "screen/transcript.hpp"
#include "turn/play.hpp"

namespace bluedot {

std::optional<int> answer_before_play(const Options& options, Files& files, std::unique_ptr<Transcript>& transcript) {
    if (const std::optional<Answer> answer = answer_without_playing(options)) return give_answer(*answer);
    // A transcript that cannot be written is refused before the game starts,
    // not found missing after it.
    if (options.transcript) {
        // Appending no bytes tries the file without adding text to it. A returned error holds the
        // reason, which goes into the refusal.
        if (const FileError why = files.append(*options.transcript, ""))
            return give_answer(transcript_refused(*options.transcript, *why));
        transcript = std::make_unique<Transcript>(files, *options.transcript);
    }
    return std::nullopt;
}

void play_seeded(Console& console, Files& files, const Options& options) {
    // random_device is asked only when no seed was given, so a given seed alone decides the
    // sequence.
    SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    Game game(console, random, files);
    play(game);
}

namespace {

// One line of the input without its line end (CR LF taken as LF), or none at
// its end. A line longer than `longest` is read to its end but kept only that
// long, and said so.
bool read_line_from(std::FILE* in, std::string& line, std::size_t longest, bool& too_long) {
    line.clear();
    too_long = false;
    char buffer[1 << 14];
    bool any = false;
    // fgets stops at a line end or a full buffer, so a long line arrives in pieces of up to 16383
    // characters and the loop joins them until one ends in a newline.
    while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
        any = true;
        std::string_view piece(buffer);
        const bool ended = !piece.empty() && piece.back() == '\n';
        if (ended) piece.remove_suffix(1);
        if (line.size() + piece.size() > longest) {
            too_long = true;
            // Keeps what still fits: with a limit of 10 and 8 held, a piece of 5 gives 2. The
            // comparison keeps the unsigned subtraction from wrapping.
            piece = piece.substr(0, longest > line.size() ? longest - line.size() : 0);
        }
        line += piece;
        if (ended) break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // False only when the input ended before anything was read; an empty line, or a last line
    // without a newline, still counts as a line.
    return any;
}

void write_line(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed at each line because stdout to a pipe is usually buffered in blocks, and the program
    // at the other end would wait for an answer still held here.
    std::fflush(stdout);
}

}  // namespace

int run_protocol(const Options& options, Files& files) {
#ifdef _WIN32
    // The same bytes as everywhere: no line end is made CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    Session session(options.seed ? *options.seed : std::random_device{}(), &files);
    auto copy_text = [&](const Step& step) {
        if (options.transcript && !step.text.empty()) files.append(*options.transcript, step.text);
    };
    copy_text(session.step());
    // The opening step goes out before any input is read, so the other program has a state to act
    // on.
    write_line(step_json(session.game(), session.step()));
    std::string line;
    bool too_long = false;
    while (read_line_from(stdin, line, kLongestRequest, too_long)) {
        if (too_long) {
            write_line(error_json("the line is too long"));
            continue;
        }
        // Worked out before answer_line, which may end the game. The final command's text is thus
        // still copied, while a line sent after the end does not copy the last step again.
        const bool command = !session.step().over && !is_request(line);
        write_line(answer_line(session, line));
        if (command) copy_text(session.step());
    }
    return 0;
}

int run_program(const std::vector<std::string_view>& arguments, Files& files, const MakeFrontEnd& make_front_end,
                const std::function<void()>& after_play) {
    const Options options = parse_options(arguments);
    std::unique_ptr<Transcript> transcript;
    if (const std::optional<int> status = answer_before_play(options, files, transcript)) return *status;
    // Branches before make_front_end, so the protocol runs without a console being made.
    if (options.json) return run_protocol(options, files);
    const std::unique_ptr<FrontEnd> front_end = make_front_end(colours_wanted(std::getenv("NO_COLOR")), options.plain);
    StreamConsole console(*front_end);
    // The console gets a bare pointer; transcript is declared earlier in this function and so
    // outlives it.
    console.set_transcript(transcript.get());
    console.warn_if_narrow();
    play_seeded(console, files, options);
    console.restore();
    if (after_play) after_play();
    return 0;
}

}  // namespace bluedot
