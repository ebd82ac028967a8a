/*
 * Turns the command line into an Options value, and an Options value into the text and exit status
 * given when no game is played. The table kOptions feeds both the parser and the usage text, so a
 * refused line and the help agree on names and values. Parsing prints nothing: a problem comes
 * back as the Refuse action with its message, answer_without_playing makes an Answer of it, and
 * give_answer does the writing.
 */
#include "program/options.hpp"

#include <cstdio>

#include "core/credits.hpp"
#include "core/random.hpp"

namespace bluedot {
namespace {

enum class Key { Help, Version, Seed, Transcript, Plain, Json };

// One option: its letter (0 for none), its long name, the name of its value
// ("" when it takes none) and what it does, as the usage lists it.
struct KnownOption {
    Key key;
    char letter;
    std::string_view name;
    std::string_view value;
    std::string_view what;
};

// The order here is the order of the usage text. A new row also needs its Key and a case in the
// switch of parse_options, or the option would be accepted and do nothing.
constexpr KnownOption kOptions[] = {
    {Key::Help, 'h', "help", "", "show this help and exit"},
    {Key::Version, 0, "version", "", "show the name and version and exit"},
    {Key::Seed, 0, "seed", "N", "play the game that seed N gives (0 to 4294967295)"},
    {Key::Transcript, 0, "transcript", "FILE", "add a plain-text copy of the game to FILE"},
    {Key::Plain, 0, "plain", "", "text only, each line once, no colour or redraws"},
    {Key::Json, 0, "json", "", "for programs: a JSON object a wait, no pauses"},
};

// Where the usage sends a player for more: the Debian package installs the
// manual page and the documents; the Windows zip holds the documents as text
// files beside the program, and Windows has no manual pages.
#ifdef _WIN32
constexpr std::string_view kWhereToReadMore =
    "The README and the walkthrough: README.txt, WALKTHROUGH.txt beside bluedot.exe\n";
#else
constexpr std::string_view kWhereToReadMore =
    "The manual: man 6 bluedot\n"
    "The README and the walkthrough: /usr/share/doc/bluedot/\n";
#endif

// Where the usage's descriptions begin: room for the longest option with
// its value ("--transcript FILE") and two blanks.
constexpr std::size_t kWhatColumn = 26;

// The pointer leads into the constant table, so it stays valid for the whole run. The match is
// exact: "--ver" does not find "version".
const KnownOption* find_long(std::string_view name) {
    for (const KnownOption& known : kOptions)
        if (known.name == name) return &known;
    return nullptr;
}

// Rows with letter 0 are passed over, so an option without a short form cannot be matched by its
// placeholder.
const KnownOption* find_letter(char letter) {
    for (const KnownOption& known : kOptions)
        if (known.letter != 0 && known.letter == letter) return &known;
    return nullptr;
}

// Starts from fresh Options, so settings read before the bad argument are dropped and the caller
// sees the refusal alone.
Options refuse(std::string why) {
    Options options;
    options.action = Options::Action::Refuse;
    options.refusal = "bluedot: " + std::move(why);
    return options;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

Options parse_options(const std::vector<std::string_view>& arguments) {
    Options options;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const KnownOption* known = nullptr;
        // Unset means no "=" was given, which differs from an empty value: "--transcript=" has a
        // value of no characters and does not take the next argument.
        std::optional<std::string_view> value;
        std::string shown;
        if (argument.size() > 2 && argument.substr(0, 2) == "--") {
            std::string_view name = argument.substr(2);
            // Splits at the first "=" and leaves later ones in the value: "--transcript=a=b" names
            // the file "a=b".
            if (const auto equals = name.find('='); equals != std::string_view::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            known = find_long(name);
            shown = "--" + std::string(name);
        } else if (argument.size() == 2 && argument[0] == '-') {
            // Two characters, the first a dash. A bare "--" also lands here, finds no letter '-'
            // and is refused as unknown.
            known = find_letter(argument[1]);
            shown = std::string(argument);
        } else if (!argument.empty() && argument[0] == '-') {
            // Takes a single "-" and joined letters such as "-hx", since short options are not
            // combined.
            return refuse("unknown option " + quoted(argument));
        } else {
            return refuse("unexpected argument " + quoted(argument) + " (the game takes options only)");
        }
        if (known == nullptr) return refuse("unknown option " + quoted(shown));
        // Tests whether a value is there, not its length, so "--plain=" is refused as well.
        if (known->value.empty() && value) return refuse("option " + quoted(shown) + " takes no value");
        if (!known->value.empty() && !value) {
            if (i + 1 == arguments.size())
                return refuse("option " + quoted(shown) + " needs a value (" + std::string(known->value) + ")");
            // Steps i past the value so the loop does not read it as an option. Whatever comes
            // next is taken, even with a dash: "--transcript --plain" names a file "--plain".
            value = arguments[++i];
        }
        switch (known->key) {
            case Key::Help: help = true; break;
            case Key::Version: version = true; break;
            case Key::Seed:
                // A repeated option overwrites the earlier one, so the last seed counts, but each
                // must be valid when it is read.
                options.seed = parse_seed(*value);
                if (!options.seed)
                    return refuse("invalid value " + quoted(*value) + " for " + quoted(shown) +
                                  ": a whole number from 0 to " + std::to_string(kLargestSeed));
                break;
            case Key::Transcript: options.transcript = std::string(*value); break;
            case Key::Plain: options.plain = true; break;
            case Key::Json: options.json = true; break;
        }
    }
    // Decided after the loop, so a later bad argument still refuses a line that has --help. With
    // both flags set, help wins over version in whichever order they came.
    if (help)
        options.action = Options::Action::Help;
    else if (version)
        options.action = Options::Action::Version;
    return options;
}

std::string usage_text() {
    std::string text =
        "Usage: bluedot [OPTION]...\n"
        "Blue Dot Markdown, a colour text adventure in Speaksville Mall, for a\n"
        "terminal of 80 columns. Without options the game starts at once.\n"
        "\n";
    for (const KnownOption& known : kOptions) {
        // Both forms are six characters wide, which lines up the long names whether or not there
        // is a letter.
        std::string line = known.letter != 0 ? std::string("  -") + known.letter + ", " : std::string(6, ' ');
        line += "--" + std::string(known.name);
        if (!known.value.empty()) line += " " + std::string(known.value);
        // Pads to the column where descriptions start: "  -h, --help" is 12 characters and gets 14
        // blanks. resize also cuts, so a row longer than kWhatColumn would lose its end.
        line.resize(kWhatColumn, ' ');
        text += line + std::string(known.what) + "\n";
    }
    text += "\n" + std::string(kWhereToReadMore);
    return text;
}

std::optional<Answer> answer_without_playing(const Options& options) {
    switch (options.action) {
        case Options::Action::Help: return Answer{0, usage_text(), ""};
        case Options::Action::Version: return Answer{0, version_text(), ""};
        // The reason comes first and the usage after it, both for standard error, so standard
        // output stays empty on a refusal.
        case Options::Action::Refuse: return Answer{kUsageStatus, "", options.refusal + "\n" + usage_text()};
        case Options::Action::Play: break;
    }
    return std::nullopt;
}

int give_answer(const Answer& answer) {
    std::fputs(answer.output.c_str(), stdout);
    std::fputs(answer.error.c_str(), stderr);
    return answer.status;
}

Answer transcript_refused(const std::string& file, const std::string& why) {
    return Answer{kUsageStatus, "", "bluedot: cannot write the transcript '" + file + "': " + why + "\n"};
}

bool colours_wanted(const char* no_color) { return no_color == nullptr || *no_color == '\0'; }

// The name and version, then the copyright and the licence, as GNU programs
// show them.
std::string version_text() {
    return std::string("bluedot (Blue Dot Markdown) ") + kVersion + "\n" +
           "Copyright (C) 2026" + kAuthorCredit + "\n"
           "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace bluedot
