#pragma once
// What the rules print, in the words of what the player sees: a line and its
// pause, a line in a colour, a text left open for more on the same line, a
// labelled number, a character's spoken line, and a run of those written as
// data (a list of Said, told by tell). Every rule speaks through these, so a
// handler reads like the screen it makes.

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game.hpp"

namespace bluedot {

// The colour of everything written from now on.
inline void colour(Game& game, Colour c) { game.console.set_colour(c); }
// A text and a line end.
inline void print(Game& game, std::string_view text) { game.console.print_line(text); }
// A text left open: the next one goes on the same line.
inline void print_inline(Game& game, std::string_view text) { game.console.print_inline(text); }
// A number as the game prints it beside text (" 50 "), left open.
inline void print_number(Game& game, double value) { game.console.print_inline(format_number(value)); }
inline void pause(Game& game, int seconds) { game.console.pause(seconds); }

// The one way the game says a line: the text and a line end, then a pause of
// that many seconds (none for 0), the game's usual pace.
inline void say(Game& game, std::string_view text, int seconds = 0) {
    print(game, text);
    if (seconds > 0) pause(game, seconds);
}
// A line in a colour, which stays for what follows.
inline void say(Game& game, Colour c, std::string_view text, int seconds = 0) {
    colour(game, c);
    say(game, text, seconds);
}
// A line with an object's display name between two texts ("You missed " N
// ".").
inline void say(Game& game, std::string_view before, int row, std::string_view after, int seconds = 0) {
    print_inline(game, before);
    print_inline(game, object_name(game, row));
    say(game, after, seconds);
}
inline void say(Game& game, Colour c, std::string_view before, int row, std::string_view after, int seconds = 0) {
    colour(game, c);
    say(game, before, row, after, seconds);
}
// A command answered in one line: play goes on at the next command.
inline Next answer(Game& game, std::string_view text, int seconds = 0) {
    say(game, text, seconds);
    return Next::NextCommand;
}
inline Next answer(Game& game, Colour c, std::string_view text, int seconds = 0) {
    say(game, c, text, seconds);
    return Next::NextCommand;
}
// A labelled number: the label in the colour of the moment, the number in
// its own colour, and the line left open.
inline void figure(Game& game, std::string_view label, Colour number_colour, double value) {
    print_inline(game, label);
    colour(game, number_colour);
    print_number(game, value);
}

// A line of speech: who speaks in light grey, the words in dark grey, the
// closing quote in light grey again ("Jock says,'...'"), then its pause.
inline void speech(Game& game, std::string_view speaker, std::string_view words, int seconds = 0) {
    colour(game, Colour::LightGrey);
    print_inline(game, speaker);
    colour(game, Colour::DarkGrey);
    print_inline(game, words);
    colour(game, Colour::LightGrey);
    say(game, "'", seconds);
}

// One piece of a run of lines: most of what the characters and the mall say
// is a short run, each line perhaps in a colour and followed by a pause; a
// run written as data reads like the dialogue it is and keeps the handlers
// down to their decisions.
class Said {
public:
    // A whole line, then a pause of that many seconds (none for 0).
    constexpr Said(std::string_view text, int pause_after = 0) : text_(text), pause_after_(pause_after) {}
    // A whole line in a colour, which stays for what follows, then its pause.
    constexpr Said(Colour c, std::string_view text, int pause_after = 0)
        : text_(text), pause_after_(pause_after), colour_(c) {}
    // A text left open, for the next piece to go on the same line; in a
    // colour of its own when one is given.
    static constexpr Said open(std::string_view text) { return Said(Kind::Open, std::nullopt, text); }
    static constexpr Said open(Colour c, std::string_view text) { return Said(Kind::Open, c, text); }
    // A number as the game prints it beside text (" 50 "), left open; in a
    // colour of its own when one is given.
    static constexpr Said number(double value) { return figure(std::nullopt, {}, std::nullopt, value); }
    static constexpr Said number(Colour c, double value) { return figure(std::nullopt, {}, c, value); }
    // A labelled number, left open: the label in the colour given (or that
    // of the moment), the number in a colour of its own.
    static constexpr Said figure(std::string_view label, Colour number_colour, double value) {
        return figure(std::nullopt, label, number_colour, value);
    }
    static constexpr Said figure(Colour c, std::string_view label, Colour number_colour, double value) {
        return figure(std::optional<Colour>(c), label, number_colour, value);
    }
    // The colour of everything after it.
    static constexpr Said colour(Colour c) { return Said(Kind::Colour, c, {}); }
    // A pause of its own, after the line has ended.
    static constexpr Said pause(int seconds) {
        Said said(Kind::Pause, std::nullopt, {});
        said.pause_after_ = seconds;
        return said;
    }

    void tell(Game& game) const {
        if (colour_) bluedot::colour(game, *colour_);
        switch (kind_) {
            case Kind::Line: return say(game, text_, pause_after_);
            case Kind::Open: return print_inline(game, text_);
            case Kind::Figure:
                if (!text_.empty()) print_inline(game, text_);
                if (number_colour_) bluedot::colour(game, *number_colour_);
                return print_number(game, number_);
            case Kind::Colour: return;
            case Kind::Pause: return bluedot::pause(game, pause_after_);
        }
    }

private:
    enum class Kind { Line, Open, Figure, Colour, Pause };

    constexpr Said(Kind kind, std::optional<Colour> c, std::string_view text) : kind_(kind), text_(text), colour_(c) {}
    static constexpr Said figure(std::optional<Colour> c, std::string_view label, std::optional<Colour> number_colour,
                                 double value) {
        Said said(Kind::Figure, c, label);
        said.number_colour_ = number_colour;
        said.number_ = value;
        return said;
    }

    Kind kind_ = Kind::Line;
    std::string_view text_;
    int pause_after_ = 0;
    std::optional<Colour> colour_;
    std::optional<Colour> number_colour_;
    double number_ = 0;
};

inline void tell(Game& game, std::initializer_list<Said> answer) {
    for (const Said& said : answer) said.tell(game);
}
inline void tell(Game& game, const std::vector<Said>& answer) {
    for (const Said& said : answer) said.tell(game);
}

}  // namespace bluedot
