// The save file's 69 lines: what the writer puts on each line, and what the
// reader takes back, refuses, or keeps as it comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_names.hpp"
#include "startup/save_format.hpp"

namespace bluedot {
namespace {

// The end goes after each line, the last one too, so cutting two characters from a CR LF text
// removes just the final line end.
std::string join(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// A game far from its start, with values of every shape the file can hold.
GameState busy_state() {
    // The two maximum fields hold the largest and smallest 16-bit numbers, and the name and title
    // hold commas and quotes that a reader splitting at commas would break. Fields not set here
    // keep their GameState defaults.
    GameState s;
    s.stoned = 1;
    s.reserved = 0;
    s.sign_egged = 1;
    s.new_game_mark = 1;
    s.hit_points = -7;
    s.max_hit_points = 32767;
    s.magic_points = 3;
    s.max_magic_points = -32768;
    s.drugie_deal_done = 1;
    s.items_carried = 4;
    s.wielding = 1;
    s.score = 120;
    s.experience = 999999999999999;  // the largest whole number the file takes
    s.level = 7;
    s.gold = -22;
    s.turn_count = 59;
    s.weapon = 39;
    s.roll = 35;
    s.command.object = 43;
    s.gun_lesson = 1;
    s.hour = 5;
    s.room = 50;
    s.player_name = "Sam, \"Slick\" Jones";
    s.player_title = "weird, \"very\"";
    s.dog_follows = 1;
    // Each row gets a value of its own, up to 43 * 7 = 301, so a row written on a neighbour's line
    // shows. The four special locations must follow the loop, which would otherwise write over
    // them.
    for (int row = 1; row <= Row::Last; ++row) s.object_location[row] = static_cast<int16_t>(row * 7);
    s.object_location[Row::TrashCanLid] = Location::Worn;
    s.object_location[Row::MetalCrowbar] = Location::Wielded;
    s.object_location[Row::Pencil] = Location::Carried;
    s.object_location[Row::Sally] = Location::Killed;
    return s;
}

// Reads the busy state's file with some lines (numbered from 1) changed.
std::optional<std::string> read_changed(const std::vector<std::pair<int, std::string>>& changes, GameState& loaded) {
    std::vector<std::string> lines = save_lines(busy_state());
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line - 1)] = text;
    return read_save(join(lines, "\r\n"), loaded);
}

// The saved fields of two states, as the file would show them.
void expect_same_saved_fields(const GameState& a, const GameState& b) { EXPECT_EQ(save_lines(a), save_lines(b)); }

TEST(SaveFormat, WritesEveryLineInItsPlaceInTheNumberFormat) {
    const std::vector<std::string> lines = save_lines(busy_state());
    ASSERT_EQ(lines.size(), 69u);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, " 1 "},        {2, " 0 "},     {3, " 1 "},     {4, " 1 "},   {5, "-7 "},
        {6, " 32767 "},    {7, " 3 "},     {8, "-32768 "}, {9, " 1 "},   {10, " 4 "},
        {11, " 1 "},       {12, " 120 "},  {13, " 999999999999999 "},    {14, " 7 "},
        {15, "-22 "},      {16, " 59 "},   {17, " 39 "},   {18, " 35 "}, {19, " 43 "},
        {20, " 1 "},       {21, " 5 "},    {22, " 3 "},    {23, " 50 "},
        {24, "Sam, \"Slick\" Jones"},      {25, "weird, \"very\""},      {26, " 1 "},
        {27, " 7 "},       {37, "-1 "},    {38, " 205 "},  {48, " 998 "}, {65, " 105 "},
        {69, " 301 "},
    };
    for (const auto& [line, text] : expected) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], text) << "line " << line;
}

TEST(SaveFormat, ReadsBackWhatItWroteWithEitherLineEnd) {
    for (std::string_view end : {"\r\n", "\n"}) {
        GameState loaded;
        ASSERT_EQ(read_save(join(save_lines(busy_state()), end), loaded), std::nullopt);
        expect_same_saved_fields(loaded, busy_state());
        // The comparison above runs both states through the writer, so an error that reader and
        // writer shared could cancel out; these three look at the fields themselves.
        EXPECT_EQ(loaded.player_name, "Sam, \"Slick\" Jones");
        EXPECT_EQ(loaded.object_location[Row::Pencil], Location::Carried);
        EXPECT_EQ(loaded.experience, 999999999999999.0);
    }
}

TEST(SaveFormat, LeavesTheFieldsTheFileDoesNotHold) {
    GameState loaded;
    loaded.alignment = "";
    loaded.funky_display = 0;
    loaded.armor = 0;
    loaded.weapon_strength = 0;
    ASSERT_EQ(read_save(join(save_lines(busy_state()), "\r\n"), loaded), std::nullopt);
    // The lid is worn, yet armor is not in the file; the start-up values stay.
    EXPECT_EQ(loaded.object_location[Row::TrashCanLid], Location::Worn);
    EXPECT_EQ(loaded.armor, 0);
    EXPECT_EQ(loaded.alignment, "");
    EXPECT_EQ(loaded.funky_display, 0);
}

TEST(SaveFormat, KeepsTheMagicPointsOfLine22) {
    GameState loaded;
    ASSERT_EQ(read_changed({{7, " 11 "}, {22, " 4 "}}, loaded), std::nullopt);
    EXPECT_EQ(loaded.magic_points, 4);
}

TEST(SaveFormat, ReadsTextLinesWholeWithoutTheirOuterBlanks) {
    GameState loaded;
    // Only the blanks at the two ends go; the double blanks, the quotes and the comma inside stay.
    // An empty title line is accepted as an empty text, unlike an empty number line.
    ASSERT_EQ(read_changed({{24, "   Sam  \"the\",  man  "}, {25, ""}}, loaded), std::nullopt);
    EXPECT_EQ(loaded.player_name, "Sam  \"the\",  man");
    EXPECT_EQ(loaded.player_title, "");
}

// Number lines that break nothing are kept as they come, blanks, sign and
// leading zeros and all.
TEST(SaveFormat, KeepsOddValuesThatBreakNothing) {
    struct Case {
        int line;
        std::string text;
        double expected;
    };
    const std::vector<Case> cases = {
        {21, " 13 ", 13},       // an hour past 12
        {21, "-3", -3},         // and before 1
        {1, " 2 ", 2},          // a flag other than 0 or 1
        {33, " 4242 ", 4242},   // any location code
        {33, "-32768", -32768},
        {5, "+12", 12},
        {5, "  0007  ", 7},
        {5, "32767", 32767},
        {23, "1", 1},
        {19, " 0 ", 0},
        {15, "-000000000000000000123", -123},  // leading zeros are no digits
    };
    for (const Case& c : cases) {
        GameState loaded;
        ASSERT_EQ(read_changed({{c.line, c.text}}, loaded), std::nullopt) << "line " << c.line << " " << c.text;
        EXPECT_EQ(std::stod(save_lines(loaded)[static_cast<std::size_t>(c.line - 1)]), c.expected)
            << "line " << c.line << " " << c.text;
    }
}

// A value the game cannot use stops the load, naming the line and the
// field; the state stays as it was.
TEST(SaveFormat, RefusesValuesTheGameCannotUse) {
    struct Case {
        int line;
        std::string error;
        std::vector<std::string> texts;
    };
    const std::string whole16 = ": not a whole number from -32768 to 32767";
    // Gold, stoned and hour take this wider range. Sixteen digits are refused, and so are a
    // fraction, a hexadecimal number and nan, which a general parser such as std::strtod would
    // accept.
    const std::string real = ": not a whole number of at most 15 digits";
    const std::vector<Case> cases = {
        {5, "Save file line 5 (hit_points)" + whole16, {"abc", "", "   ", "1.5", "12 3", "-", "32768"}},
        {8, "Save file line 8 (max_magic_points)" + whole16, {"-32769"}},
        {16, "Save file line 16 (turn_count)" + whole16, {"99999999999999999999"}},
        {22, "Save file line 22 (magic_points)" + whole16, {"1e3"}},
        // 65582 is room 46 plus 65536: nothing may cut it down to 16 bits.
        {23, "Save file line 23 (room): not a room from 1 to 50", {" 0 ", " 51 ", "-1 ", " 65582 "}},
        {19, "Save file line 19 (object): not an object row from 0 to 43", {"-1 ", " 44 "}},
        {15, "Save file line 15 (gold)" + real, {" 1234567890123456 ", " 12.5 ", "fifty"}},
        {1, "Save file line 1 (stoned)" + real, {"0x1"}},
        {21, "Save file line 21 (hour)" + real, {"nan"}},
        {27, "Save file line 27 (row 1 location)" + whole16, {" 40000 "}},
        {69, "Save file line 69 (row 43 location)" + whole16, {"x"}},
    };
    for (const Case& c : cases) {
        for (const std::string& text : c.texts) {
            GameState loaded;
            loaded.gold = 50;
            loaded.room = 46;
            EXPECT_EQ(read_changed({{c.line, text}}, loaded), c.error) << "line " << c.line << " \"" << text << '"';
            EXPECT_EQ(loaded.gold, 50);
            EXPECT_EQ(loaded.room, 46);
        }
    }
}

TEST(SaveFormat, AFileThatEndsEarlyIsInputPastEndOfFile) {
    const std::vector<std::string> lines = save_lines(busy_state());
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        const std::string text = join(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(kept)), "\r\n");
        GameState loaded;
        EXPECT_EQ(read_save(text, loaded), "Input past end of file") << kept << " lines";
    }
}

TEST(SaveFormat, TheLastLineNeedsNoLineEndAndLinesPastIt69AreIgnored) {
    std::string text = join(save_lines(busy_state()), "\r\n");
    GameState loaded;
    ASSERT_EQ(read_save(text.substr(0, text.size() - 2), loaded), std::nullopt);
    expect_same_saved_fields(loaded, busy_state());
    GameState longer;
    ASSERT_EQ(read_save(text + "junk\r\n 5 \r\n", longer), std::nullopt);
    expect_same_saved_fields(longer, busy_state());
}

TEST(SaveFormat, PlainFileNames) {
    using namespace std::string_view_literals;
    // A trailing dot or a backslash passes here, though windows_refuses_name refuses both. Three
    // dots are an ordinary name, while one or two mean folders.
    for (std::string_view name : {"Sam", "sam", "Sam Jones", "Sam, \"Slick\"", ".Sam", "Sam.", "...", "Sam\\Jo", "Zoë"})
        EXPECT_TRUE(is_plain_file_name(name)) << name;
    // The sv suffix takes the length from the literal, so the last name has four bytes with a zero
    // inside. As a plain C string it would end at "Sa", a harmless name that would be accepted.
    for (std::string_view name : {""sv, "."sv, ".."sv, "/"sv, "../Sam"sv, "docs/Sam"sv, "/etc/passwd"sv, "Sam/"sv, "Sa\tm"sv,
                                  "Sam\n"sv, "\x1b[2J"sv, "Sa\x7fm"sv, "Sa\0m"sv})
        EXPECT_FALSE(is_plain_file_name(name)) << name;
}

TEST(SaveFormat, NamesWindowsReadsAsSomethingElse) {
    std::vector<std::string> refused;
    // Every device, in three letter cases, alone, before an extension, and
    // with blanks before the dot.
    std::vector<std::string> devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (char digit = '1'; digit <= '9'; ++digit) {
        devices.push_back(std::string("COM") + digit);
        devices.push_back(std::string("LPT") + digit);
    }
    // Superscript one, two and three in UTF-8, which Windows also takes as port digits. The
    // accepted COM name with an accent further down differs from these in its last byte only.
    for (const char* superscript : {"\xc2\xb9", "\xc2\xb2", "\xc2\xb3"}) {
        devices.push_back(std::string("COM") + superscript);
        devices.push_back(std::string("LPT") + superscript);
    }
    for (const std::string& device : devices) {
        std::string lower = device;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        std::string mixed = device;
        // Lowering only the second letter turns CON into CoN, which neither an all-capitals nor an
        // all-small comparison would match.
        mixed[1] = lower[1];
        for (const std::string& name : {device, lower, mixed})
            for (const char* after : {"", ".txt", ".sav", ".", "  .x", ".tar.gz"}) refused.push_back(name + after);
    }
    for (const char* c : {"\\", ":", "*", "?", "\"", "<", ">", "|"}) {
        refused.push_back(std::string("Sam") + c + "Jo");
        refused.push_back(c);
    }
    for (const char* name : {"Sam.", "Sam ", "Sam. ", "Sam...", "Sam. .", " "}) refused.emplace_back(name);
    for (const std::string& name : refused) EXPECT_TRUE(windows_refuses_name(name)) << "'" << name << "'";

    // Close to a device but none, and plain names of every kind.
    for (const char* name : {"Sam", "CONSOLE", "Connie", "NULL", "nul1", "AUXILIARY", "COM", "COM0", "COM10", "LPT",
                             "LPT0", "LPT12", "COM\xc2\xb4", "CONIN", "CONOUT", "CON$", "xCON", "_NUL", "con man", "Sam.CON",
                             "Sam.nul.txt", ".CON", "Zo\xc3\xab", "Sam Jones", "Sam, Jo", "Sam.the.cool", ".Sam", "S a m"})
        EXPECT_FALSE(windows_refuses_name(name)) << "'" << name << "'";
}

TEST(SaveFormat, ANamesLengthInBytesAndInUtf16Units) {
    struct Case {
        std::string_view name;
        std::size_t bytes;
        std::size_t units;
    };
    // Bytes and units part ways beyond ASCII: the e with two dots is 2 bytes and 1 unit, each of
    // the two Japanese characters 3 bytes and 1 unit, the emoji 4 bytes and 2 units, a surrogate
    // pair. So the last name has 4 + 4 = 8 bytes and 4 + 2 = 6 units.
    for (const Case& c : std::vector<Case>{{"", 0, 0},
                                           {"Sam", 3, 3},
                                           {"Zo\xc3\xab", 4, 3},
                                           {"\xe6\x97\xa5\xe6\x9c\xac", 6, 2},
                                           {"Sam \xf0\x9f\x98\x80", 8, 6}}) {
        EXPECT_EQ(name_length(c.name, NameLimit::Unit::Bytes), c.bytes) << c.name;
        EXPECT_EQ(name_length(c.name, NameLimit::Unit::Utf16), c.units) << c.name;
    }
}

// A full path on Windows holds at most 259 units: the folder, a backslash
// unless the folder ends in one, and the file's name, which itself never
// has more than 255.
TEST(SaveFormat, WhatWindowsPathLimitLeavesForAFileName) {
    struct Case {
        std::string folder;
        std::size_t longest;
    };
    // The bare drive leaves 259 - 3 = 256, which the cap cuts to 255. The last three cases cross
    // the edge: 254 letters leave 259 - 257 - 1 = 1, 255 leave 0, and 400 must also give 0, since
    // an unsigned result would wrap to a huge number if it went below zero.
    const std::vector<Case> cases = {
        {"C:\\", 255},
        {"C:\\Games", 250},                                // 259 - 8 - 1
        {"C:\\Games\\", 250},                            // the same folder, its backslash written
        {"C:\\" + std::string(100, 'g'), 155},             // 259 - 103 - 1
        {"C:\\Zo\xc3\xab", 252},                           // 259 - 6 - 1: seven bytes but six units
        {"C:\\" + std::string(254, 'g'), 1},
        {"C:\\" + std::string(255, 'g'), 0},
        {"C:\\" + std::string(400, 'g'), 0},
    };
    for (const Case& c : cases) {
        const NameLimit limit = windows_name_limit(c.folder);
        EXPECT_EQ(limit.longest, c.longest) << c.folder;
        EXPECT_EQ(limit.unit, NameLimit::Unit::Utf16) << c.folder;
    }
}

}  // namespace
}  // namespace bluedot
