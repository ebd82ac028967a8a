// The transcript of the real program on a real terminal: what the player saw
// and typed, without colours or control sequences, wrapped as on the screen,
// kept when the game is killed, and stopped with one notice when the disk is
// full while play goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "first_room.hpp"
#include "pty_session.hpp"

namespace {

using pty_test::Options;
using pty_test::PtySession;

// The build passes the program's path in as a macro. It has to expand to something a const char*
// can point to, or this test does not compile.
const char* const kProgram = BLUEDOT_PROGRAM;

// Takes the bytes as they stand, so a stray CR stays visible to the tests. A file that cannot be
// opened gives an empty string and no error, so a missing transcript only shows where a test looks
// for text that must be there.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for the test's files, removed at the end.
class TranscriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X's, so this must be an array of our own
        // and not a pointer to a literal.
        char name[] = "/tmp/bluedot-transcript-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        path_ = folder_ + "/game.txt";
    }
    void TearDown() override {
        // The file goes first because rmdir removes only an empty folder. Both results are
        // ignored: the test that writes to /dev/full passes another path, so there may be no file
        // here to remove.
        unlink(path_.c_str());
        rmdir(folder_.c_str());
    }
    PtySession start(const std::string& file) {
        Options options;
        options.arguments = {"--transcript", file};
        return PtySession(kProgram, options);
    }
    std::string folder_;
    std::string path_;
};

// Typed with a slip, mended by Backspace: the transcript has what was sent.
constexpr std::string_view kNameWithASlip = "Sax\x7fm\r";

TEST_F(TranscriptTest, TheGameAsThePlayerSawItAddedToTheFile) {
    // Both runs are given the same path, and the file is read only after the second has ended, so
    // a program that emptied the file at its start would leave one game to count instead of two.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        PtySession game = start(path_);
        ASSERT_TRUE(pty_test::to_the_first_room(game, kNameWithASlip));
        game.type("look\r");
        ASSERT_TRUE(pty_test::wait_for_prompt(game));
        game.type("quit\r");
        const auto ending = game.wait_exit(10.0);
        ASSERT_TRUE(ending && ending->exited && ending->status == 0);
    }
    const std::string text = read_all(path_);
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << "no control sequence";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::istringstream lines(text);
    int games = 0;
    int looks = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        // The comparison is true only for the whole line, and a true adds 1. The prompt and the
        // answer must share a line, and the x taken back by Backspace must be gone: "Sax",
        // Backspace, "m" reads as "Sam".
        games += line == "Alright, what is your name, man?Sam";
        looks += line == ">look";
    }
    EXPECT_EQ(games, 2) << "the second game follows the first:\n" << text;
    EXPECT_EQ(looks, 2);
    EXPECT_NE(text.find("\nOutside Speaksville Mall (in a parking lot)\n"), std::string::npos);
    EXPECT_NE(text.find("Thanks for playing! :)"), std::string::npos);
}

TEST_F(TranscriptTest, AKilledGameKeepsWhatCameBeforeThePrompt) {
    PtySession game = start(path_);
    ASSERT_TRUE(pty_test::to_the_first_room(game, kNameWithASlip));
    game.type("score\r");
    ASSERT_TRUE(game.expect("Your alignment puts you in the category of lawful.", 10.0));
    ASSERT_TRUE(game.expect(">", 5.0));
    game.collect(0.2);
    // SIGKILL cannot be caught, so the program gets no chance to flush or close anything. What the
    // file holds afterwards was handed to the system before this moment.
    game.send_signal(SIGKILL);
    // Only the fact that it ended is checked: a process ended by a signal has no exit status of
    // its own to compare.
    ASSERT_TRUE(game.wait_exit(10.0).has_value());
    const std::string text = read_all(path_);
    EXPECT_NE(text.find(">score\nYou are Sam the cool!\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Your alignment puts you in the category of lawful.\n"), std::string::npos);
}

TEST_F(TranscriptTest, AFullDiskStopsItWithOneNoticeAndPlayGoesOn) {
    // On Linux /dev/full opens like a file, but a write to it fails with "no space left", which
    // gives a full disk without filling one.
    PtySession game = start("/dev/full");
    ASSERT_TRUE(pty_test::to_the_first_room(game, kNameWithASlip));
    game.type("n\r");
    ASSERT_TRUE(game.expect("You move North...", 5.0));
    ASSERT_TRUE(pty_test::wait_for_prompt(game));
    game.type("quit\r");
    ASSERT_TRUE(game.expect("Thanks for playing! :)", 5.0));
    const auto ending = game.wait_exit(10.0);
    ASSERT_TRUE(ending && ending->exited);
    EXPECT_EQ(ending->status, 0);
    const std::string notice = "The transcript could not be written (Disk full); it stops here.";
    const std::string& output = game.output();
    const std::size_t first = output.find(notice);
    // This must stop the test when the notice is missing: npos + 1 is 0, and the search below
    // would then start from the beginning and prove nothing.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(output.find(notice, first + 1), std::string::npos) << "told once";
    EXPECT_TRUE(pty_test::same_modes(game.modes(), game.initial_modes()));
}

}  // namespace
