#pragma once
// Most of what the characters and the mall say is a short run of lines, each
// perhaps followed by a pause; a run written as data reads like the dialogue
// it is and keeps the handlers down to their decisions.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/game.hpp"

namespace bluedot {

class Said {
public:
    enum class Kind { Line, Inline, Colour };

    // A whole line, then a pause of that many seconds (none for 0).
    constexpr Said(std::string_view text, int pause_after = 0) : text_(text), pause_after_(pause_after) {}
    // A text left open, for the next piece to go on the same line.
    static constexpr Said open(std::string_view text) { return Said(Kind::Inline, text, {}); }
    // The colour of everything after it.
    static constexpr Said colour(Colour c) { return Said(Kind::Colour, {}, c); }

    void tell(Game& game) const {
        switch (kind_) {
            case Kind::Line: return say(game, text_, pause_after_);
            case Kind::Inline: return print_inline(game, text_);
            case Kind::Colour: return bluedot::colour(game, colour_);
        }
    }

private:
    constexpr Said(Kind kind, std::string_view text, Colour c) : kind_(kind), text_(text), colour_(c) {}

    Kind kind_ = Kind::Line;
    std::string_view text_;
    int pause_after_ = 0;
    Colour colour_ = Colour::Black;
};

inline void tell(Game& game, std::initializer_list<Said> answer) {
    for (const Said& said : answer) said.tell(game);
}
inline void tell(Game& game, const std::vector<Said>& answer) {
    for (const Said& said : answer) said.tell(game);
}

}  // namespace bluedot
