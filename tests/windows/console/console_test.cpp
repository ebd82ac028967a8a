// bluedot.exe in a real console, as a player meets it: wine in tmux, keys as
// typed, the screen read back with its colours. The first room in its
// colours, a key during a pause kept for the prompt, a line edited across the
// 80th column, Ctrl-C giving the console back, a save loaded again, and a
// piped walkthrough to the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_console.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using wine_test::Folder;
using wine_test::TmuxConsole;
using wine_test::under_wine;

const std::string kGame = BLUEDOT_EXE;
const std::string kPressAnyKey = "*** Press any key ***";
// The last line of a game that has its console to itself.
const std::string kCloseLine = "Press any key to close";
const std::string kFirstRoom = "Outside Speaksville Mall (in a parking lot)";
// The first room's description, broken by the game after the 80th column.
const std::string kFirstRoomLine1 = "You are outside in a parking lot near Speaksville Mall. It extends north near";
const std::string kFirstRoomLine2 = "Fred's Mart, the local quickie mart owned by your uncle.";

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string repeat(char c, std::size_t times) { return std::string(times, c); }

// Keys pressed, then the text they bring on the screen within the time.
::testing::AssertionResult press(TmuxConsole& game, const std::vector<std::string>& keys, const std::string& shown,
                                 double seconds = 5.0) {
    game.keys(keys);
    if (game.wait_for(shown, seconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << shown << "\" after the keys; the screen:\n" << game.text();
}

// The row of one screen that holds the text (-1: none).
int row_of(const vt::Screen& screen, const std::string& text) {
    const std::vector<std::string> rows = screen.rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].find(text) != std::string::npos) return static_cast<int>(r);
    return -1;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(BLUEDOT_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// From launch past the three introduction pages (a key each, sent once the
// page waits for it) to the saved-game question.
void to_the_question(TmuxConsole& game) {
    for (const char* page : {"You are in search of the latest", "The only way you can afford a copy",
                             "Too late to turn back, you'll need"}) {
        ASSERT_TRUE(game.wait_for(page, 30.0)) << game.text();
        ASSERT_TRUE(game.wait_for(kPressAnyKey, 5.0)) << game.text();
        game.type("x");
    }
    ASSERT_TRUE(game.wait_for("Are you playing a saved game? (y/n):", 5.0)) << game.text();
}

// A new game for Sam the cool, up to the prompt in the first room.
void to_the_first_room(TmuxConsole& game) {
    to_the_question(game);
    ASSERT_TRUE(press(game, {"n", "Enter"}, "Alright, what is your name, man?"));
    ASSERT_TRUE(press(game, {"Sam", "Enter"}, "weird, pimp, cool, etc.):"));
    ASSERT_TRUE(press(game, {"cool", "Enter"}, kFirstRoom, 15.0));
    ASSERT_TRUE(game.wait_for("\n>", 5.0)) << game.text();
}

TEST(WineConsole, LaunchToTheFirstRoomInItsColours) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path());
    ASSERT_TRUE(game.wait_for(kPressAnyKey, 30.0)) << game.text();
    {
        const vt::Screen title = game.screen();
        ASSERT_GE(title.rows().size(), 3u);
        EXPECT_EQ(title.rows()[0], "Blue Dot Markdown");
        EXPECT_EQ(title.colours(0), repeat('c', 17)) << "the name in light red";
        EXPECT_EQ(title.rows()[1], "*** Version 1.20c ***");
        EXPECT_EQ(title.colours(1), "dddd" + repeat('5', 14) + "ddd") << "magenta version, light magenta stars";
        EXPECT_EQ(title.rows()[2].substr(0, 4), "By: ");
        EXPECT_EQ(title.colours(2).substr(0, 4), "ff78") << "white By, grey colon, dark grey team";
    }
    to_the_first_room(game);
    const vt::Screen room = game.screen();
    const std::vector<std::string> rows = room.rows();
    const int top = row_of(room, kFirstRoom);
    ASSERT_GE(top, 0) << game.text();
    ASSERT_LT(static_cast<std::size_t>(top + 5), rows.size());
    const auto at = [top](int offset) { return static_cast<std::size_t>(top + offset); };
    EXPECT_EQ(rows[at(0)], kFirstRoom);
    EXPECT_EQ(room.colours(top), repeat('f', kFirstRoom.size())) << "the room's title in white";
    // The description fills the 80 columns and goes on at the next row: the
    // console adds no row of its own.
    EXPECT_EQ(rows[at(1)], kFirstRoomLine1);
    EXPECT_EQ(rows[at(2)], kFirstRoomLine2);
    EXPECT_EQ(room.colours(top + 1), repeat('7', kFirstRoomLine1.size())) << "ordinary text in light grey";
    EXPECT_EQ(rows[at(3)], "Obvious exits: <   North   East   >");
    EXPECT_EQ(room.colours(top + 3), repeat('7', 15) + "6" + repeat('f', 15) + "6666")
        << "brown brackets around the white exits";
    EXPECT_EQ(rows[at(4)], "");
    EXPECT_EQ(rows[at(5)], "Type 'toggle' to toggle funky display on or off");
    EXPECT_EQ(room.colours(top + 5), repeat('e', rows[at(5)].size())) << "the hint in yellow";
    EXPECT_EQ(rows[at(6)], ">");
    EXPECT_EQ(room.colours(top + 6), "6") << "the prompt in brown";
}

TEST(WineConsole, ANarrowConsoleIsToldSoBeforePlay) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path(), 60);
    ASSERT_TRUE(game.wait_for("key to play on.", 30.0)) << game.text();
    const std::vector<std::string> rows = game.screen().rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Laid out for 80 columns; this console is 60 wide. Press a");
    EXPECT_EQ(rows[1], "key to play on.");
    EXPECT_EQ(game.text().find("Blue Dot Markdown"), std::string::npos) << "the title came before a key";
    ASSERT_TRUE(press(game, {"Space"}, "Blue Dot Markdown"));
}

// A game line (80 columns at most) as a console of that width shows it: its
// characters run on to the next row after the last column (the screen is
// read back without the blanks that end a row).
std::vector<std::string> rows_of(std::string line, std::size_t width) {
    std::vector<std::string> rows;
    do {
        std::string row = line.substr(0, width);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        line.erase(0, std::min(width, line.size()));
    } while (!line.empty());
    return rows;
}

// On a console 60 columns wide every character of the game's lines is on the
// screen, in order: a line of the game takes as many rows as it needs, and a
// full 80 columns (the first room's description, padded by blanks to the
// 80th) goes on under the rest of its row, with no empty row between.
TEST(WineConsole, ANarrowConsoleLosesNothing) {
    constexpr std::size_t kWidth = 60;
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path(), static_cast<int>(kWidth));
    ASSERT_TRUE(game.wait_for("key to play on.", 30.0)) << game.text();
    game.type(" ");
    to_the_first_room(game);
    ASSERT_TRUE(press(game, {"help", "Enter"}, "22. look", 10.0));
    ASSERT_TRUE(game.wait_for("\n>", 10.0)) << game.text();
    const auto shown_in_order = [&game](const std::vector<std::string>& lines) -> ::testing::AssertionResult {
        const std::vector<std::string> rows = game.screen().rows();
        std::vector<std::string> expected;
        for (const std::string& line : lines)
            for (const std::string& row : rows_of(line, kWidth)) expected.push_back(row);
        const auto at = std::search(rows.begin(), rows.end(), expected.begin(), expected.end());
        if (at != rows.end()) return ::testing::AssertionSuccess();
        std::string screen;
        for (const std::string& row : rows) screen += row + "\n";
        return ::testing::AssertionFailure() << "not on the screen as consecutive rows:\n"
                                             << ::testing::PrintToString(expected) << "\nthe screen:\n"
                                             << screen;
    };
    EXPECT_TRUE(shown_in_order({kFirstRoom, kFirstRoomLine1 + "  ", kFirstRoomLine2,
                                "Obvious exits: <   North   East   >"}));
    EXPECT_TRUE(shown_in_order({"You play this game by entering in a verb and noun command sequence."}));
    EXPECT_TRUE(shown_in_order({"1. go 2. get 3. take 4. wield 5. unwield 6. wear 7. remove 8. use",
                                "9. climb 10. examine 11. read 12. drop 13. buy 14. sell 15. eat 16. drink",
                                "17. kill 18. quit 19. score 20. save 21. inventory 22. look"}));
    // A typed line wider than the console runs on to the next row too, and
    // one that fills the row exactly is followed by the answer at once; no
    // object goes by that name.
    for (const std::size_t width : {kWidth + 9, kWidth}) {
        const std::string command = "get the " + repeat('x', width - 9);
        game.type(command);
        game.keys({"Enter"});
        const Clock::time_point typed = Clock::now();
        ::testing::AssertionResult shown = shown_in_order({">" + command, "You can't do that here.", ">"});
        while (!shown && seconds_since(typed) < 5.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            shown = shown_in_order({">" + command, "You can't do that here.", ">"});
        }
        EXPECT_TRUE(shown) << width << " columns typed";
    }
}

// From the title question to the last pause before the first room: "cool"
// typed, then pauses of 1, 1 and 3 seconds.
void to_the_title(TmuxConsole& game) {
    to_the_question(game);
    ASSERT_TRUE(press(game, {"n", "Enter", "Sam", "Enter"}, "weird, pimp, cool, etc.):"));
}

TEST(WineConsole, AKeyDuringAPauseEndsItAndIsKeptForThePrompt) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path());
    to_the_title(game);
    ASSERT_TRUE(press(game, {"cool", "Enter"}, "Remember, find the game and price it with the", 10.0));
    // The three-second pause has begun (the text comes just before it, so
    // the key waits a moment not to come before it): a key ends it at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point pressed = Clock::now();
    game.type("l");
    ASSERT_TRUE(game.wait_for(kFirstRoom, 5.0)) << game.text();
    EXPECT_LT(seconds_since(pressed), 2.0) << "the key did not end the pause";
    ASSERT_TRUE(game.wait_for("\n>l", 5.0)) << "the key is not at the prompt:\n" << game.text();
    ASSERT_TRUE(press(game, {"Enter"}, "\n>l\n"));
    // Looking shows the room again.
    ASSERT_TRUE(game.wait_for("\n>\n", 5.0)) << game.text();
}

TEST(WineConsole, KeysTypedBeforeAPauseDoNotShortenIt) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path());
    to_the_title(game);
    // The title and a key after it come at once: the key was there before
    // the pauses began, so it shortens none of them.
    const Clock::time_point typed = Clock::now();
    game.keys({"cool", "Enter", "l"});
    ASSERT_TRUE(game.wait_for(kFirstRoom, 15.0)) << game.text();
    EXPECT_GE(seconds_since(typed), 4.9) << "a key typed before the pauses shortened them";
    ASSERT_TRUE(game.wait_for("\n>l", 5.0)) << "the key is not at the prompt:\n" << game.text();
}

TEST(WineConsole, ALineEditedAcrossThe80thColumn) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path());
    to_the_first_room(game);
    const std::vector<std::string> before = game.screen().rows();
    const int prompt = static_cast<int>(std::find(before.begin(), before.end(), ">") - before.begin());
    ASSERT_LT(static_cast<std::size_t>(prompt), before.size()) << game.text();
    // 76 blanks after the prompt, then "scxre": "scx" ends at the 80th
    // column, "re" begins the next row. The x is taken out with Delete, from
    // the row below, and an o typed in its place.
    game.type(repeat(' ', 76) + "scxre");
    game.keys({"Left", "Left", "Left", "Delete", "o"});
    ASSERT_TRUE(game.wait_for(repeat(' ', 76) + "sco\nre", 5.0)) << game.text();
    // Backspace takes the e off the next row, Left and Right pass the wrap
    // both ways. tmux's own End and Home are sequences wine does not know:
    // xterm's are sent.
    const std::string end = "\x1b[F";
    const std::string home = "\x1b[H";
    game.type(end);
    game.keys({"BSpace", "Left", "Left", "Right", "Right"});
    game.type("e");
    ASSERT_TRUE(game.wait_for(repeat(' ', 76) + "sco\nre\n", 5.0)) << game.text();
    // Two blanks at the start push the line across the wrap.
    game.type(home + "  ");
    ASSERT_TRUE(game.wait_for(repeat(' ', 78) + "s\ncore\n", 5.0)) << game.text();
    ASSERT_TRUE(press(game, {"Enter"}, "You are Sam the cool!"));
    const std::vector<std::string> rows = game.screen().rows();
    const auto at = [prompt](int offset) { return static_cast<std::size_t>(prompt + offset); };
    ASSERT_LT(at(3), rows.size());
    EXPECT_EQ(rows[at(0)], ">" + repeat(' ', 78) + "s");
    EXPECT_EQ(rows[at(1)], "core");
    EXPECT_EQ(rows[at(2)], "You are Sam the cool!") << "the answer right under the line";

    // Up at the prompt calls the line back, without its blanks.
    ASSERT_TRUE(game.wait_for("Your alignment puts you in the category of lawful.\n>", 5.0)) << game.text();
    ASSERT_TRUE(press(game, {"Up"}, "lawful.\n>score"));
}

TEST(WineConsole, CtrlCGivesTheConsoleBackAsItWas) {
    Folder folder;
    TmuxConsole game(under_wine(BLUEDOT_KEEPER, "'" + kGame + "'"), folder.path());
    ASSERT_TRUE(game.wait_for(kPressAnyKey, 30.0)) << game.text();
    game.type("x");
    ASSERT_TRUE(game.wait_for("The only way you can afford a copy", 5.0)) << game.text();
    // The program that started the game tells, then ends itself.
    ASSERT_TRUE(press(game, {"C-c"}, wine_test::ended_line(0), 10.0));
    const vt::Screen screen = game.screen();
    std::string before;
    std::string after;
    int after_row = -1;
    const std::vector<std::string> rows = screen.rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].rfind("before: ", 0) == 0) before = rows[r].substr(8);
        if (rows[r].rfind("after: ", 0) == 0) {
            after = rows[r].substr(7);
            after_row = static_cast<int>(r);
        }
    }
    ASSERT_FALSE(before.empty()) << game.text();
    EXPECT_EQ(after, before) << "the console's modes and colours after Ctrl-C";
    // Stopped by Ctrl-C, as Windows tells of any console program it stops.
    EXPECT_NE(game.text().find("\nended: c000013a\n"), std::string::npos) << game.text();
    // What comes after the game is in the console's own colour.
    EXPECT_EQ(screen.colours(after_row), repeat('7', 7 + after.size()));
}

// Ctrl-C in the middle of a typed line: the line stays as typed, the
// cursor goes to the next row, and the program ends with the status of a
// program stopped by Ctrl-C (0xC000013A, of which a Unix shell sees the low
// byte).
TEST(WineConsole, CtrlCAtThePromptEndsTheLine) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path());
    to_the_first_room(game);
    game.type("sco");
    ASSERT_TRUE(game.wait_for("\n>sco", 5.0)) << game.text();
    ASSERT_TRUE(press(game, {"C-c"}, wine_test::ended_line(0xC000013A & 0xFF), 10.0));
    const std::vector<std::string> rows = game.screen().rows();
    const int typed = static_cast<int>(std::find(rows.begin(), rows.end(), ">sco") - rows.begin());
    ASSERT_LT(static_cast<std::size_t>(typed + 1), rows.size()) << game.text();
    EXPECT_EQ(rows[static_cast<std::size_t>(typed + 1)], wine_test::ended_line(0xC000013A & 0xFF))
        << "the shell's next line right under the typed one";
}

// A save made under wine is the save of every other build, byte for byte
// (the fixture the loader's tests read), and loads again at the room where
// it was made.
TEST(WineConsole, ASaveWrittenAndLoadedAgain) {
    Folder folder;
    {
        TmuxConsole game(under_wine(kGame), folder.path());
        to_the_first_room(game);
        // The first command of a new game for Sam the cool.
        ASSERT_TRUE(press(game, {"save", "Enter"}, "Saving Sam...\nDone."));
        EXPECT_EQ(folder.read("Sam.sav"), fixture("new_game.sav"));
        ASSERT_TRUE(press(game, {"n", "Enter"}, "In a parking lot (near Speaksville Mall)", 10.0));
        // The second save replaces the first; quit comes after it. The game
        // has this console to itself, so it waits for a key before it ends.
        ASSERT_TRUE(press(game, {"save", "Enter", "quit", "Enter"}, kCloseLine, 15.0));
        ASSERT_TRUE(press(game, {"x"}, wine_test::ended_line(0), 10.0));
    }
    TmuxConsole again(under_wine(kGame), folder.path());
    to_the_question(again);
    ASSERT_TRUE(press(again, {"y", "Enter"}, "Enter your name?"));
    ASSERT_TRUE(press(again, {"Sam", "Enter"}, "In a parking lot (near Speaksville Mall)", 10.0));
    ASSERT_TRUE(press(again, {"score", "Enter"}, "You are Sam the cool!"));
}

// A save of a new game in the parking lot, with the Jock and the Old Man
// already out of the way (rows 32 and 24 killed).
std::string save_without_the_blockers() {
    std::istringstream in(fixture("new_game.sav"));
    std::string line;
    std::string text;
    for (int number = 1; std::getline(in, line); ++number)
        text += (number == 26 + 24 || number == 26 + 32 ? std::string(" 998 \r") : line) + "\n";
    return text;
}

TEST(WineConsole, APipedWalkthroughToTheEndOfTheGame) {
    Folder folder;
    folder.write("Sam.sav", save_without_the_blockers());
    // The three pages, the saved game, then the road to the win: the gun,
    // the markdown, Uncle Fred's lesson, the game and the re-pricing.
    const std::vector<std::string> lines = {
        "", "", "", "y", "Sam", "e", "e", "e", "n", "n", "w", "w", "get gun", "e", "e", "s", "s", "s", "s", "e",
        "e", "get tag", "w", "w", "n", "n", "w", "w", "w", "n", "n", "w", "s", "n", "e", "s", "s", "e", "e", "e",
        "n", "n", "w", "n", "get hamster", "use gun"};
    std::string walkthrough;
    for (const std::string& line : lines) walkthrough += line + "\r\n";
    folder.write("walkthrough.txt", walkthrough);
    TmuxConsole game("cat walkthrough.txt | " + under_wine(kGame), folder.path());
    ASSERT_TRUE(game.wait_for(wine_test::ended_line(0), 60.0)) << game.text();
    const std::string end = game.text();
    EXPECT_NE(end.find("Your final stats were:"), std::string::npos) << end;
    EXPECT_NE(end.find("Gold coins: 28      Experience (exp): 0"), std::string::npos) << end;
    EXPECT_NE(end.find("THE END"), std::string::npos) << end;
    // The final numbers in dark grey, as in every build.
    const vt::Screen screen = game.screen();
    const int row = row_of(screen, "Gold coins:");
    ASSERT_GE(row, 0);
    EXPECT_EQ(screen.colours(row).substr(0, 16), repeat('7', 11) + repeat('8', 4) + "7");
}

}  // namespace

namespace {

// The command line reads as on every build: the version, a refusal with
// status 2, a seed, a transcript added to its file, and NO_COLOR.
TEST(WineConsole, TheOptionsOfEveryBuild) {
    Folder folder;
    {
        TmuxConsole game(under_wine(kGame, "--version") + " > version.txt", folder.path());
        ASSERT_TRUE(game.wait_for(wine_test::ended_line(0), 30.0)) << game.text();
        std::string version = folder.read("version.txt");
        version.erase(std::remove(version.begin(), version.end(), '\r'), version.end());
        // The terminal game's answer: the name and version, the copyright
        // and the MIT licence.
        EXPECT_EQ(version,
                  "bluedot (Blue Dot Markdown) 1.20c\n"
                  "Copyright (C) 2026 The Blue Dot Markdown team\n"
                  "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n");
    }
    {
        TmuxConsole game(under_wine(kGame, "--seed seven") + " 2> refused.txt", folder.path());
        ASSERT_TRUE(game.wait_for(wine_test::ended_line(2), 30.0)) << game.text();
        EXPECT_EQ(folder.read("refused.txt").rfind(
                      "bluedot: invalid value 'seven' for '--seed': a whole number from 0 to 4294967295", 0),
                  0u);
    }
    {
        // A new game, a look and quit, twice: the transcript holds both, as
        // the screen showed them, without a colour.
        folder.write("lines.txt", "\r\n\r\n\r\nn\r\nSam\r\ncool\r\nlook\r\nquit\r\n");
        for (int game_number = 1; game_number <= 2; ++game_number) {
            TmuxConsole game("cat lines.txt | " + under_wine(kGame, "--seed 7 --transcript game.txt"), folder.path());
            ASSERT_TRUE(game.wait_for(wine_test::ended_line(0), 60.0)) << game.text();
        }
        const std::string transcript = folder.read("game.txt");
        EXPECT_EQ(transcript.find('\x1b'), std::string::npos);
        std::size_t games = 0;
        for (std::size_t at = transcript.find("Alright, what is your name, man?Sam\n"); at != std::string::npos;
             at = transcript.find("Alright, what is your name, man?Sam\n", at + 1))
            ++games;
        EXPECT_EQ(games, 2u) << transcript;
        EXPECT_NE(transcript.find("\n>look\n" + kFirstRoom + "\n"), std::string::npos) << transcript;
    }
    {
        TmuxConsole game("NO_COLOR=1 " + under_wine(kGame), folder.path());
        to_the_first_room(game);
        const vt::Screen screen = game.screen();
        const int title = row_of(screen, kFirstRoom);
        ASSERT_GE(title, 0);
        EXPECT_EQ(screen.colours(title), repeat('7', kFirstRoom.size())) << "the title in the console's own colour";
        const int prompt = row_of(screen, "Type 'toggle'");
        ASSERT_GE(prompt, 0);
        EXPECT_EQ(screen.colours(prompt), repeat('7', screen.rows()[prompt].size()));
        ASSERT_TRUE(press(game, {"quit", "Enter"}, kCloseLine, 15.0));
        EXPECT_TRUE(press(game, {"x"}, wine_test::ended_line(0), 10.0));
    }
}

}  // namespace

namespace {

// The window as a Windows player sees it: titled with the game's name while
// it runs, and, when the game has the console to itself (wine in tmux, as a
// double click gives on Windows), open after the game's own end until a key
// pressed after "Press any key to close".
TEST(WineConsole, TheWindowIsTheGamesAndWaitsForAKeyAtTheEnd) {
    Folder folder;
    TmuxConsole game(under_wine(kGame), folder.path());
    to_the_first_room(game);
    EXPECT_EQ(game.title(), "Blue Dot Markdown");
    // The goodbye and the contact; a key during the game's last pause cuts it
    // short, as every pause, and does not close the window.
    ASSERT_TRUE(press(game, {"quit", "Enter"}, "Thanks for playing! :)\nBlue Dot Markdown team (see README.txt)"));
    game.type("x");
    ASSERT_TRUE(game.wait_for("Blue Dot Markdown team (see README.txt)\n" + kCloseLine, 10.0)) << game.text();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(game.text().find(wine_test::ended_line(0)), std::string::npos) << game.text();
    ASSERT_TRUE(press(game, {"Enter"}, kCloseLine + "\n" + wine_test::ended_line(0)));
}

// Started from a shell's console (another program shares it), the game ends
// as the rules end it: no last line, nothing more to press.
TEST(WineConsole, AConsoleSharedWithAShellIsNotHeldOpen) {
    Folder folder;
    TmuxConsole game(under_wine(BLUEDOT_KEEPER, "'" + kGame + "'"), folder.path());
    to_the_first_room(game);
    ASSERT_TRUE(press(game, {"quit", "Enter"}, "Blue Dot Markdown team (see README.txt)"));
    ASSERT_TRUE(game.wait_for("ended: 0", 15.0)) << game.text();
    EXPECT_EQ(game.text().find(kCloseLine), std::string::npos) << game.text();
}

// ---- Plain mode --------------------------------------------------------------------

const std::string kClearLine = "--------------------";

// The rows as one text, each row's blanks at its end dropped.
std::string screen_lines(const vt::Screen& screen) {
    std::string text;
    for (std::string row : screen.rows()) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row + "\n";
    }
    return text;
}

// Plain mode in the console: the text alone, in the console's own colour;
// the console's line input, which shows what is typed, and its own wrap of
// a line longer than the screen; the Enter of a line typed during a pause
// ends the pause.
TEST(WineConsole, PlainModeIsTheTextAloneOnTheConsolesOwnLineInput) {
    Folder folder;
    TmuxConsole game(under_wine(kGame, "--plain"), folder.path());
    ASSERT_TRUE(game.wait_for(kPressAnyKey, 30.0)) << game.text();
    {
        const vt::Screen title = game.screen();
        const std::vector<std::string> rows = title.rows();
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0], "") << "a clear is an empty line and a line of dashes";
        EXPECT_EQ(rows[1], kClearLine);
        EXPECT_EQ(rows[2], "Blue Dot Markdown");
        EXPECT_EQ(title.colours(2), repeat('7', 17)) << "no colour: the console's own";
    }
    for (const char* page : {"The only way you can afford a copy", "Too late to turn back, you'll need",
                             "Are you playing a saved game? (y/n):"})
        ASSERT_TRUE(press(game, {"Enter"}, page)) << "a page waits for Enter";
    ASSERT_TRUE(press(game, {"n", "Enter"}, "Alright, what is your name, man?"));
    ASSERT_TRUE(press(game, {"Sam", "Enter"}, "weird, pimp, cool, etc.):"));
    ASSERT_TRUE(press(game, {"cool", "Enter"}, "Remember, find the game and price it with the", 10.0));
    // The three-second pause has begun (the text comes just before it): a
    // line typed now ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point typed = Clock::now();
    game.keys({"look", "Enter"});
    ASSERT_TRUE(game.wait_for(kFirstRoom, 5.0)) << game.text();
    EXPECT_LT(seconds_since(typed), 2.0) << "the Enter did not end the pause";
    // Typed ahead, the line is shown again after its prompt, and played.
    ASSERT_TRUE(game.wait_for("\n>look\n" + kFirstRoom, 5.0)) << game.text();
    ASSERT_TRUE(press(game, {"score", "Enter"}, "Your alignment puts you in the category of", 5.0));
    const std::string text = screen_lines(game.screen());
    EXPECT_NE(text.find("\n>score\nYou are Sam the cool!\n"), std::string::npos)
        << "the console showed the line after its prompt, once:\n" << text;
    // The room text is one line, which the console wraps at its 80th column.
    const std::string room = kFirstRoomLine1 + " " + kFirstRoomLine2;
    EXPECT_NE(text.find("\n" + room.substr(0, 80) + "\n" + room.substr(80) + "\n"), std::string::npos) << text;
    ASSERT_TRUE(press(game, {"quit", "Enter"}, "Thanks for playing! :)", 5.0));
}

TEST(WineConsole, PlainModeGivesTheConsoleBackAsItWasOnCtrlC) {
    Folder folder;
    TmuxConsole game(under_wine(BLUEDOT_KEEPER, "'" + kGame + "' --plain"), folder.path());
    ASSERT_TRUE(game.wait_for(kPressAnyKey, 30.0)) << game.text();
    ASSERT_TRUE(press(game, {"Enter"}, "The only way you can afford a copy"));
    ASSERT_TRUE(press(game, {"C-c"}, wine_test::ended_line(0), 10.0));
    std::string before;
    std::string after;
    for (const std::string& row : game.screen().rows()) {
        if (row.rfind("before: ", 0) == 0) before = row.substr(8);
        if (row.rfind("after: ", 0) == 0) after = row.substr(7);
    }
    ASSERT_FALSE(before.empty()) << game.text();
    EXPECT_EQ(after, before) << "the console's modes and colours after Ctrl-C";
}

}  // namespace
