/*
 * Plays one transcript case and reports how the game strayed from it. parse_case reads the case
 * text into a Case; run_transcript queues its input, random values and files for a scripted game,
 * runs that game, then compares the screen record, the state and the files. Mistakes in the case
 * and differences in the play all go into one report, and a run passes when that report is empty.
 * The expected and actual texts must end their lines alike, so both the parser and the comparison
 * adjust line ends.
 */
#include "transcript.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/credits.hpp"
#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "core/game.hpp"
#include "files/memory_files.hpp"
#include "state_fields.hpp"
#include "turn/play.hpp"

namespace bluedot::testing {
namespace {

// "fault write 3 Disk full": the third write of the game fails with that text.
struct Fault {
    std::string step;
    // Counted from 1 and separately for each step; a line without a number leaves 0, which is
    // reported as a bad fault line.
    int call = 0;
    std::string error;
};

// The defaults stand where the header says nothing. Mistakes found while parsing are gathered in
// errors, so that one run can show them all.
struct Case {
    std::string setup = "new";
    std::string name = "Sam";
    std::string title = "cool";
    std::vector<std::pair<std::string, std::string>> sets;
    std::vector<int> random;
    std::map<std::string, std::string> files;
    std::string start = "show_room";
    std::vector<std::string> input;
    std::string output;
    // Tells an empty output section, which expects an empty record, from a missing one, which is
    // an error.
    bool has_output = false;
    std::vector<std::pair<std::string, std::string>> state;
    std::map<std::string, std::string> expected_files;
    std::vector<Fault> faults;
    std::vector<std::string> absent_files;
    std::vector<std::string> errors;
};

// A line feed at the very end adds no empty line: "a\nb\n" and "a\nb" both give two lines. A
// carriage return stays part of its line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Binary, so that carriage returns arrive as stored. A case path that cannot be opened reads as
// empty text and so ends as the error about the missing output section.
std::string read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// "field rest-of-line": a location names its row too ("location 10 -1").
std::pair<std::string, std::string> field_and_value(const std::string& text) {
    std::size_t split = text.find(' ');
    // "location " takes nine characters, so the search from 9 finds the blank after the row:
    // "location 10 -1" splits into "location 10" and "-1".
    if (text.rfind("location ", 0) == 0) split = text.find(' ', 9);
    if (split == std::string::npos) return {text, std::string()};
    return {text.substr(0, split), text.substr(split + 1)};
}

void parse_header_line(Case& c, const std::string& line, const std::filesystem::path& folder) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    // What follows the keyword and one separating character: "set gold 50" leaves "gold 50" for
    // field_and_value.
    const std::string rest = line.size() > keyword.size() ? line.substr(keyword.size() + 1) : std::string();
    if (keyword == "setup") {
        words >> c.setup;
        if (c.setup == "new") {
            std::string name, title;
            // Read into locals first, so that a short line keeps the defaults: "setup new Ann"
            // plays Ann with the title cool.
            if (words >> name) c.name = name;
            if (words >> title) c.title = title;
        } else if (c.setup != "launch") {
            c.errors.push_back("unknown setup: " + line);
        }
    } else if (keyword == "set") {
        c.sets.push_back(field_and_value(rest));
    } else if (keyword == "random") {
        int value;
        while (words >> value) c.random.push_back(value);
    } else if (keyword == "file") {
        std::string name, fixture;
        words >> name >> fixture;
        // The fixture's path is taken from the folder of the case file, not from the current
        // directory.
        c.files[name] = read_whole(folder / fixture);
    } else if (keyword == "fault") {
        Fault fault;
        // The blanks before the text are skipped and the rest of the line is taken whole, so the
        // error may hold blanks itself: "write 3 Disk full" gives write, 3 and "Disk full".
        words >> fault.step >> fault.call >> std::ws;
        std::getline(words, fault.error);
        if (fault.call < 1 || fault.error.empty()) c.errors.push_back("bad fault line: " + line);
        c.faults.push_back(fault);
    } else if (keyword == "start") {
        words >> c.start;
        if (c.start != "show_room" && c.start != "next_command") c.errors.push_back("unknown start: " + line);
    } else {
        c.errors.push_back("unknown line: " + line);
    }
}

Case parse_case(const std::string& path) {
    Case c;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string section = "header";
    std::string file_section;
    for (const std::string& line : split_lines(read_whole(path))) {
        if (line.rfind("--- ", 0) == 0) {
            section = line.substr(4);
            if (section.rfind("file ", 0) == 0) {
                file_section = section.substr(5);
                // Creates the entry even if no line follows, so an empty section expects an empty
                // file, not a missing one.
                c.expected_files[file_section].clear();
                section = "file";
            } else if (section.rfind("no file ", 0) == 0) {
                c.absent_files.push_back(section.substr(8));
                section = "no file";
            } else if (section == "output") {
                c.has_output = true;
            } else if (section != "input" && section != "state") {
                c.errors.push_back("unknown section: " + line);
            }
            continue;
        }
        if (section == "header") {
            // Blank lines and # lines are passed over here and under state; under input, output
            // and file they are content.
            if (line.empty() || line[0] == '#') continue;
            parse_header_line(c, line, folder);
        } else if (section == "input") {
            c.input.push_back(line);
        } else if (section == "output") {
            c.output += line + '\n';
        } else if (section == "state") {
            if (line.empty() || line[0] == '#') continue;
            c.state.push_back(field_and_value(line));
        } else if (section == "file") {
            // The file is compared byte for byte with what the game stored, so each line gets the
            // CR LF that split_lines and the case text do not supply.
            c.expected_files[file_section] += line + "\r\n";
        } else if (section == "no file" && !line.empty()) {
            c.errors.push_back("a --- no file section has no lines: " + line);
        }
    }
    if (!c.has_output) c.errors.push_back("the case has no --- output section");
    return c;
}

}  // namespace

std::string diff_records(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> a = split_lines(expected);
    const std::vector<std::string> b = split_lines(actual);
    const std::size_t n = a.size(), m = b.size();
    // Longest common subsequence of lines, then a walk that prints it.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // common[i][j] is the most lines that a from i on and b from j on can share in order. It needs
    // the cells at i + 1 and j + 1, hence the filling from the end; the extra row and column of
    // zeros stand for a used-up side. For x, y against x, z, y the first cell becomes 2, and the
    // walk prints x, an added z, then y.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::ostringstream out;
    out << "--- expected\n+++ actual\n";
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            out << "  " << a[i] << '\n';
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            // The bar marks where the line ends, so that blanks at its end can be seen. On a tie
            // the added line comes before the removed one.
            out << "+ " << b[j++] << "|\n";
        } else {
            out << "- " << a[i++] << "|\n";
        }
    }
    return out.str();
}

TranscriptResult run_transcript(const std::string& path) {
    Case c = parse_case(path);
    TranscriptResult result;
    std::ostringstream report;
    for (const std::string& error : c.errors) report << "case file: " << error << '\n';

    ScriptedConsole console;
    ScriptedRandom random(c.random);
    MemoryFiles files;
    files.files.insert(c.files.begin(), c.files.end());
    std::map<std::string, int> calls;
    // Each step has its own count, so "fault write 3" strikes when calls["write"] reaches 3,
    // whatever other steps came between. The counts are held by reference because they are read
    // again after the play.
    files.fault = [&c, &calls](const std::string& step, const std::string&) -> FileError {
        const int call = ++calls[step];
        for (const Fault& fault : c.faults)
            if (fault.step == step && fault.call == call) return fault.error;
        return std::nullopt;
    };
    Game game(console, random, files);
    for (const std::string& line : c.input) {
        // The key's name starts after "@key" and one more character; "@key" alone presses the
        // blank.
        if (line.rfind("@key", 0) == 0)
            console.press_key(line.size() > 5 ? line.substr(5) : std::string(" "));
        else
            console.type_line(line);
    }

    // A script error ends the play but not the checks: the record and state reached so far are
    // still compared, which shows where the play went wrong.
    try {
        if (c.setup == "launch") {
            if (!c.sets.empty()) report << "case file: set lines have no effect with setup launch\n";
            play(game);
        } else {
            // The world must be loaded before the start values, which are taken with it. The
            // case's own set lines come last, so that the new game's values cannot overwrite them.
            if (auto error = load_world(game)) report << "world: " << *error << '\n';
            set_program_start_values(game.state, game.world);
            game.state.player_name = c.name;
            game.state.player_title = c.title;
            set_new_game_values(game.state);
            for (const auto& [field, value] : c.sets)
                if (!set_field(game.state, field, value)) report << "case file: cannot set " << field << '\n';
            run_from(game, c.start == "show_room" ? Next::ShowRoom : Next::NextCommand);
        }
    } catch (const ScriptError& error) {
        report << "script: " << error.what() << '\n';
    }

    std::string actual = console.record();
    // The expected output has a line feed after each line, its last included, so a record that
    // stops at a prompt needs one too or it could never match.
    if (!actual.empty() && actual.back() != '\n') actual += '\n';
    // The transcripts are the terminal's; every other build names its own
    // documents where the terminal names its README.
    const std::string terminal_contact = kTerminalContactAddress;
    for (std::size_t at = 0; (at = c.output.find(terminal_contact, at)) != std::string::npos;) {
        c.output.replace(at, terminal_contact.size(), kContactAddress);
        // Goes on behind the inserted text; if the new address held the old one, searching it
        // again would never end.
        at += std::string_view(kContactAddress).size();
    }
    if (actual != c.output) report << "the record differs:\n" << diff_records(c.output, actual);
    // Leftovers fail the case even when the screen matches: the game has to use up exactly the
    // random values and input it was given.
    if (random.left() != 0) report << random.left() << " scripted random values were never drawn\n";
    if (console.input_left()) report << "typed input was left over when the game ended\n";
    for (const auto& [field, value] : c.state) {
        auto got = get_field(game.state, field);
        if (!got)
            report << "state: no field " << field << '\n';
        else if (*got != value)
            report << "state: " << field << " is " << *got << ", expected " << value << '\n';
    }
    for (const auto& [name, content] : c.expected_files) {
        auto got = files.read_file(name);
        if (!got)
            report << "file " << name << " was not written\n";
        else if (*got != content)
            report << "file " << name << " differs:\n" << diff_records(content, *got);
    }
    for (const std::string& name : c.absent_files)
        if (files.read_file(name)) report << "file " << name << " is there, and should not be\n";
    // A fault that was never reached would leave the case testing less than it says. A step that
    // was never called counts as 0 here.
    for (const Fault& fault : c.faults)
        if (calls[fault.step] < fault.call)
            report << "fault " << fault.step << ' ' << fault.call << " never came: only " << calls[fault.step]
                   << " calls\n";
    result.report = report.str();
    result.passed = result.report.empty();
    return result;
}

}  // namespace bluedot::testing
