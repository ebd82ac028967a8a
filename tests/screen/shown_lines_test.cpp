// The shown lines that the screen layer tells a front end's own record of:
// every character in its colour, typed or shown; the line ends, told apart
// from the hard wrap after the 80th column; and the clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_output.hpp"
#include "screen/transcript.hpp"

namespace {

// Each event as text: "c7:a" shown in colour 7, "t7:a" typed, "wrap",
// "end", "clear".
class Record : public bluedot::ShownLines {
public:
    void put(std::string_view character, int colour, bool typed) override {
        events.push_back(std::string(typed ? "t" : "c") + std::to_string(colour) + ":" + std::string(character));
    }
    void line_end(bool wrapped) override { events.emplace_back(wrapped ? "wrap" : "end"); }
    void cleared() override { events.emplace_back("clear"); }
    std::vector<std::string> events;
};

bluedot::ScreenOutput screen_with(Record& record) {
    bluedot::ScreenOutput screen;
    bluedot::ScreenOutput::Style style;
    style.control_sequences = true;
    style.colours = true;
    screen.set_style(style);
    screen.add_listener(&record);
    return screen;
}

void write_in(bluedot::ScreenOutput& screen, bluedot::Colour colour, const std::string& text) {
    screen.set_colour(colour);
    screen.write_text(text);
}

TEST(ShownLines, EachCharacterInItsColourAndTheWrapToldFromTheLineEnd) {
    Record record;
    bluedot::ScreenOutput screen = screen_with(record);
    write_in(screen, bluedot::Colour::White, std::string(80, 'a'));
    write_in(screen, bluedot::Colour::DarkGrey, "bé");
    screen.end_line();
    std::vector<std::string> expected(80, "c15:a");
    // The game's text byte by byte, "é" as its two.
    expected.insert(expected.end(), {"wrap", "c8:b", "c8:\xC3", "c8:\xA9", "end"});
    EXPECT_EQ(record.events, expected);
}

TEST(ShownLines, AClearEndsAnUnfinishedLineFirst) {
    Record record;
    bluedot::ScreenOutput screen = screen_with(record);
    screen.write_text("ab");
    screen.clear();
    screen.clear();
    EXPECT_EQ(record.events, (std::vector<std::string>{"c7:a", "c7:b", "end", "clear", "clear"}));
}

TEST(ShownLines, TheLineTypedAtAPromptIsTypedAndWrapsWhereTheScreenWrapsIt) {
    Record record;
    bluedot::ScreenOutput screen = screen_with(record);
    write_in(screen, bluedot::Colour::Brown, std::string(79, '>'));
    screen.set_colour(bluedot::Colour::LightGrey);
    bluedot::LineEditor editor;
    screen.begin_edit();
    for (const char* key : {"l", "o", "o"}) editor.press(key);
    screen.show_edit(editor);
    // Nothing typed is told before Enter: the line may still change.
    EXPECT_EQ(record.events.size(), 79u);
    editor.press("k");
    screen.finish_edit(editor);
    const std::vector<std::string> typed(record.events.begin() + 79, record.events.end());
    EXPECT_EQ(typed, (std::vector<std::string>{"t7:l", "wrap", "t7:o", "t7:o", "t7:k", "end"}));
}

}  // namespace
