#pragma once
// The game's screen bytes read back into what they ask of a screen: runs of
// text, CR and LF, colours, cursor moves, erasing and clearing. For a front
// end that shows the screen layer's output through calls of its own rather
// than a terminal (the Windows console); it knows no platform.
//
// Only the few ECMA-48 sequences of escapes.hpp are ever sent. ESC [, its
// parameters and a final byte make one sequence; one cut off at the end of
// the bytes waits for the next bytes.

#include <string>
#include <string_view>
#include <vector>

namespace bluedot {

// One SGR parameter: the screen's own colours again, or a foreground or
// background in SGR's colour order (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white), the foreground perhaps bright.
struct Sgr {
    enum class Kind { Reset, Foreground, Background };
    Kind kind = Kind::Reset;
    int colour = 0;
    bool bright = false;

    bool operator==(const Sgr&) const = default;
};

// The parameters of an SGR sequence ("93;40"), in order; a code the game
// never sends is left out.
std::vector<Sgr> sgr_codes(std::string_view parameters);

// What a screen does with what is read; those that answer, answer false
// when the screen takes no more.
class SequenceScreen {
public:
    virtual ~SequenceScreen() = default;
    // Text without a control character, or a lone CR or LF.
    virtual bool text(std::string_view utf8) = 0;
    virtual void colours(const std::vector<Sgr>& codes) = 0;
    // Relative cursor moves, up (negative rows) and sideways.
    virtual bool move(int rows, int columns) = 0;
    // Blank from the cursor to the end of its line, and (when asked) every
    // line below it.
    virtual void erase(bool below) = 0;
    // Blank the whole screen, the cursor at its top left.
    virtual void clear() = 0;
    // The cursor to the top left.
    virtual bool home() = 0;
};

class SequenceReader {
public:
    // Reads the bytes into the screen's calls; false as soon as one is.
    bool read(std::string_view bytes, SequenceScreen& screen);

private:
    bool control(std::string_view parameters, char final_byte, SequenceScreen& screen);

    std::string pending_;  // a sequence cut off at the end of the last bytes
};

}  // namespace bluedot
