// The command line: what each option asks for, and the one line that names
// what cannot be followed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/options.hpp"

namespace {

using bluedot::Options;
using Action = Options::Action;

// One command line and what parse_options must make of it. The refusal is compared in each row, so
// an accepted line must leave it empty; the seed is compared only where the line is accepted, so
// the nullopt in a refused row promises nothing.
struct LineCase {
    std::vector<std::string_view> arguments;
    Action action;
    // Empty means that no seed was given, which differs from a seed of 0: "--seed 0" must come
    // back as 0.
    std::optional<std::uint32_t> seed;
    // Holds the message without a line end; the answer given to the player adds one before the
    // usage.
    std::string refusal;
};

// The seed rows sit on the edges of 32 bits: 4294967295 is 2^32 - 1 and is taken, while 4294967296
// must be refused and not wrap round to 0. The still longer number does not fit 64 bits either, so
// a parser that only compares after converting must notice the overflow too. "--seed -1" takes
// "-1" as the value, so the complaint is about the value and not about an unknown option.
// "--seed=" has a value, an empty one, and so gets a different message from "--seed" with nothing
// after it.
const LineCase kLines[] = {
    {{}, Action::Play, std::nullopt, ""},
    {{"--help"}, Action::Help, std::nullopt, ""},
    {{"-h"}, Action::Help, std::nullopt, ""},
    {{"--version"}, Action::Version, std::nullopt, ""},
    // Help wins over the version, wherever each stands.
    {{"--version", "-h"}, Action::Help, std::nullopt, ""},
    {{"--seed", "7"}, Action::Play, 7, ""},
    {{"--seed=7"}, Action::Play, 7, ""},
    {{"--seed", "0"}, Action::Play, 0, ""},
    {{"--seed", "007"}, Action::Play, 7, ""},
    {{"--seed", "4294967295"}, Action::Play, 4294967295u, ""},
    // The last seed given is the one played.
    {{"--seed", "1", "--seed", "2"}, Action::Play, 2, ""},
    {{"--seed", "12", "--version"}, Action::Version, 12, ""},
    {{"--bogus"}, Action::Refuse, std::nullopt, "bluedot: unknown option '--bogus'"},
    {{"--bogus=1"}, Action::Refuse, std::nullopt, "bluedot: unknown option '--bogus'"},
    {{"-x"}, Action::Refuse, std::nullopt, "bluedot: unknown option '-x'"},
    {{"-hh"}, Action::Refuse, std::nullopt, "bluedot: unknown option '-hh'"},
    {{"-"}, Action::Refuse, std::nullopt, "bluedot: unknown option '-'"},
    {{"--"}, Action::Refuse, std::nullopt, "bluedot: unknown option '--'"},
    {{"--Help"}, Action::Refuse, std::nullopt, "bluedot: unknown option '--Help'"},
    {{"--transcript", "game.txt", "--seed", "3"}, Action::Play, 3, ""},
    {{"--transcript"}, Action::Refuse, std::nullopt, "bluedot: option '--transcript' needs a value (FILE)"},
    {{"Sam"}, Action::Refuse, std::nullopt, "bluedot: unexpected argument 'Sam' (the game takes options only)"},
    {{"--seed"}, Action::Refuse, std::nullopt, "bluedot: option '--seed' needs a value (N)"},
    {{"--help=yes"}, Action::Refuse, std::nullopt, "bluedot: option '--help' takes no value"},
    {{"--seed", "seven"}, Action::Refuse, std::nullopt,
     "bluedot: invalid value 'seven' for '--seed': a whole number from 0 to 4294967295"},
    {{"--seed="}, Action::Refuse, std::nullopt, "bluedot: invalid value '' for '--seed': a whole number from 0 to 4294967295"},
    {{"--seed", "-1"}, Action::Refuse, std::nullopt,
     "bluedot: invalid value '-1' for '--seed': a whole number from 0 to 4294967295"},
    {{"--seed", "+7"}, Action::Refuse, std::nullopt,
     "bluedot: invalid value '+7' for '--seed': a whole number from 0 to 4294967295"},
    {{"--seed", "4294967296"}, Action::Refuse, std::nullopt,
     "bluedot: invalid value '4294967296' for '--seed': a whole number from 0 to 4294967295"},
    {{"--seed", "99999999999999999999999"}, Action::Refuse, std::nullopt,
     "bluedot: invalid value '99999999999999999999999' for '--seed': a whole number from 0 to 4294967295"},
    {{"--seed", "7 "}, Action::Refuse, std::nullopt, "bluedot: invalid value '7 ' for '--seed': a whole number from 0 to 4294967295"},
    // The first line that cannot be followed refuses the whole line, help
    // or not.
    {{"--help", "--bogus", "--seed"}, Action::Refuse, std::nullopt, "bluedot: unknown option '--bogus'"},
    {{"--plain", "--help"}, Action::Help, std::nullopt, ""},
    {{"--plain=yes"}, Action::Refuse, std::nullopt, "bluedot: option '--plain' takes no value"},
};

// The argument after --transcript is consumed whatever it looks like. In the "--seed" row it must
// not be read a second time as an option, or the line would be refused for a seed without a value;
// the check for Play would catch that.
TEST(Options, TheTranscriptsFileIsTakenAsGiven) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--transcript", "game.txt"}, "game.txt"},
        {{"--transcript=my game.txt"}, "my game.txt"},
        // A file named like an option is still a file.
        {{"--transcript", "--seed"}, "--seed"},
        {{"--transcript", "a.txt", "--transcript", "b.txt"}, "b.txt"},
    };
    for (const Case& c : cases) {
        const Options options = bluedot::parse_options(c.arguments);
        EXPECT_EQ(options.action, Action::Play);
        EXPECT_EQ(options.transcript, c.file);
    }
}

// Brackets keep the borders of the arguments visible in a failure message: {"--seed", "7 "} shows
// as "bluedot [--seed] [7 ]", where the trailing blank would otherwise be lost.
std::string shown(const std::vector<std::string_view>& arguments) {
    std::string line = "bluedot";
    for (std::string_view argument : arguments) line += " [" + std::string(argument) + "]";
    return line;
}

TEST(Options, EachLineAsksForItsAction) {
    for (const LineCase& c : kLines) {
        const Options options = bluedot::parse_options(c.arguments);
        EXPECT_EQ(options.action, c.action) << shown(c.arguments);
        if (c.action != Action::Refuse) {
            EXPECT_EQ(options.seed, c.seed) << shown(c.arguments);
        }
        EXPECT_EQ(options.refusal, c.refusal) << shown(c.arguments);
    }
}

TEST(Options, TheUsageListsEveryOptionWithinEightyColumns) {
    const std::string usage = bluedot::usage_text();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the usage begins with the line.
    EXPECT_EQ(usage.rfind("Usage: bluedot [OPTION]...\n", 0), 0u);
    // Each piece carries the line end before it as well as its own, so it matches a whole line
    // only, with its indent and column of descriptions exact.
    for (const char* line : {"\n  -h, --help              show this help and exit\n",
                             "\n      --version           show the name and version and exit\n",
                             "\n      --seed N            play the game that seed N gives (0 to 4294967295)\n"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    // The loop below measures only text that a line end closes; without this check an unfinished
    // last line would go unmeasured.
    ASSERT_EQ(usage.back(), '\n');
    std::size_t start = 0;
    // The start moves past the line end before the next search, which would otherwise find the
    // same one again. The length leaves out the line end, so 79 characters keep the last of the
    // eighty columns free.
    for (std::size_t end = usage.find('\n'); end != std::string::npos; start = end + 1, end = usage.find('\n', start))
        EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
}

// What --version shows: the version the title shows ("Version 1.20c") with
// the program's name, then who holds the copyright and the MIT licence, in
// the lines GNU programs use.
const std::string kVersionAnswer =
    "bluedot (Blue Dot Markdown) 1.20c\n"
    "Copyright (C) 2026 The Blue Dot Markdown team\n"
    "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The text is compared whole, so a change of version or wording has to be made in kVersionAnswer
// too, which the test of the answers below also expects as the output of --version.
TEST(Options, TheVersionNamesTheLicence) { EXPECT_EQ(bluedot::version_text(), kVersionAnswer); }

// The usage ends where this build's player finds the manual and the
// documents: the Debian package's folder, or the files the Windows zip puts
// beside the program (which has no manual page there).
TEST(Options, TheUsageEndsWithWhereTheDocumentsAre) {
    const std::string usage = bluedot::usage_text();
#ifdef _WIN32
    const std::string ending = "\n\nThe README and the walkthrough: README.txt, WALKTHROUGH.txt beside bluedot.exe\n";
    EXPECT_EQ(usage.find("man 6"), std::string::npos);
#else
    const std::string ending =
        "\n\nThe manual: man 6 bluedot\nThe README and the walkthrough: /usr/share/doc/bluedot/\n";
#endif
    // The subtraction below is unsigned: for a usage shorter than the ending it would wrap to a
    // huge position and substr would throw, so the test stops here instead.
    ASSERT_GE(usage.size(), ending.size());
    EXPECT_EQ(usage.substr(usage.size() - ending.size()), ending);
}

}  // namespace

namespace {

// No answer means that the game is to be played. Otherwise the status and the two texts go
// together: help and version give 0 and fill only the output, while a refused line gives 2, leaves
// the output empty and puts the refusal, followed by the usage, in the error text.
TEST(Options, WhatTheProgramSaysInsteadOfPlaying) {
    const std::string usage = bluedot::usage_text();
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<bluedot::Answer> answer;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--seed", "7"}, std::nullopt},
        {{"--help"}, bluedot::Answer{0, usage, ""}},
        {{"--version"}, bluedot::Answer{0, kVersionAnswer, ""}},
        {{"-q"}, bluedot::Answer{2, "", "bluedot: unknown option '-q'\n" + usage}},
    };
    for (const Case& c : cases) {
        const std::optional<bluedot::Answer> answer = bluedot::answer_without_playing(bluedot::parse_options(c.arguments));
        // Stops the test if only one side has an answer, so that past the next line both optionals
        // hold a value and may be dereferenced.
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (!answer) continue;
        EXPECT_EQ(answer->status, c.answer->status);
        EXPECT_EQ(answer->output, c.answer->output);
        EXPECT_EQ(answer->error, c.answer->error);
    }
    // A transcript that cannot be written is found out after the options were accepted, so it has
    // its own answer: the same status 2, but one line with the reason and no usage after it.
    const bluedot::Answer refused = bluedot::transcript_refused("/no/game.txt", "No such file or directory");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.error, "bluedot: cannot write the transcript '/no/game.txt': No such file or directory\n");
}

// The null pointer stands for a variable that is not set, as getenv gives it. The value is not
// read as a yes or no, so "0" turns colours off just as "1" does.
TEST(Options, NoColorSetAndNotEmptyMeansNoColours) {
    EXPECT_TRUE(bluedot::colours_wanted(nullptr));
    EXPECT_TRUE(bluedot::colours_wanted(""));
    EXPECT_FALSE(bluedot::colours_wanted("1"));
    EXPECT_FALSE(bluedot::colours_wanted("0")) << "any value but the empty one";
}

TEST(Options, PlainModeIsAskedFor) {
    EXPECT_FALSE(bluedot::parse_options({}).plain);
    EXPECT_TRUE(bluedot::parse_options({"--plain"}).plain);
    // Placed between two options that take values, --plain must not swallow the argument after it:
    // "--transcript" still has to be seen as an option and get "t.txt".
    const Options options = bluedot::parse_options({"--seed", "3", "--plain", "--transcript", "t.txt"});
    EXPECT_TRUE(options.plain);
    EXPECT_EQ(options.seed, 3u);
    EXPECT_EQ(options.transcript, "t.txt");
    EXPECT_NE(bluedot::usage_text().find("\n      --plain             text only, each line once, no colour or redraws\n"),
              std::string::npos);
}

TEST(Options, TheLineProtocolIsAskedFor) {
    EXPECT_FALSE(bluedot::parse_options({}).json);
    const Options options = bluedot::parse_options({"--json", "--seed", "3"});
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.seed, 3u);
    // Like --plain, this is a switch: a value joined to it refuses the line instead of being
    // ignored.
    EXPECT_EQ(bluedot::parse_options({"--json=1"}).action, Options::Action::Refuse);
    EXPECT_NE(bluedot::usage_text().find("\n      --json              for programs: a JSON object a wait, no pauses\n"),
              std::string::npos);
}

}  // namespace
