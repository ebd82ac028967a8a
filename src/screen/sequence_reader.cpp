/*
 * Cuts screen bytes into plain runs, single CR or LF bytes and escape sequences, and turns them
 * into calls on the screen. read() does the cutting and hands a complete ESC [ sequence to
 * control(), which picks the call by its final byte and uses sgr_codes() for colours. Only an
 * unfinished sequence is carried from one read() to the next, so a reader has to get its stream's
 * bytes in order.
 */
#include "screen/sequence_reader.hpp"

#include <algorithm>

namespace bluedot {
namespace {

constexpr char kEsc = '\x1b';
// A count larger than any screen, so that no parameter can overflow.
constexpr int kLargestCount = 9999;

}  // namespace

std::vector<Sgr> sgr_codes(std::string_view parameters) {
    std::vector<Sgr> codes;
    std::size_t at = 0;
    // The body runs once even for empty parameters, so a bare ESC [ m gives one Reset. For "93;40"
    // the first pass gives bright foreground 3, the second starts at 3 and gives background 0, and
    // at = 6 then ends the loop.
    do {
        const std::size_t end = std::min(parameters.find(';', at), parameters.size());
        int code = 0;
        for (char c : parameters.substr(at, end - at)) code = code * 10 + (c - '0');
        if (code == 0) {
            codes.push_back({Sgr::Kind::Reset, 0, false});
        } else if (code >= 30 && code <= 37) {
            codes.push_back({Sgr::Kind::Foreground, code - 30, false});
        } else if (code >= 90 && code <= 97) {
            codes.push_back({Sgr::Kind::Foreground, code - 90, true});
        } else if (code >= 40 && code <= 47) {
            codes.push_back({Sgr::Kind::Background, code - 40, false});
        }
        at = end + 1;
    } while (at <= parameters.size());
    return codes;
}

bool SequenceReader::read(std::string_view bytes, SequenceScreen& screen) {
    std::string joined;
    if (!pending_.empty()) {
        joined = pending_ + std::string(bytes);
        pending_.clear();
        // The view now points into joined, which therefore has to outlive the loop.
        bytes = joined;
    }
    while (!bytes.empty()) {
        const std::size_t special = bytes.find_first_of("\x1b\r\n");
        if (special != 0) {
            if (!screen.text(bytes.substr(0, special))) return false;
            if (special == std::string_view::npos) return true;
            bytes.remove_prefix(special);
        }
        if (bytes[0] != kEsc) {
            // CR and LF go one at a time.
            if (!screen.text(bytes.substr(0, 1))) return false;
            bytes.remove_prefix(1);
            continue;
        }
        // ESC [ parameters final
        std::size_t end = 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
        // A lone ESC, or ESC [ still without its final byte, is kept whole and read again in front
        // of the next bytes.
        if (bytes.size() < 2 || end >= bytes.size()) {
            pending_ = std::string(bytes);
            return true;
        }
        if (bytes[1] == '[' && !control(bytes.substr(2, end - 2), bytes[end], screen)) return false;
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool SequenceReader::control(std::string_view parameters, char final_byte, SequenceScreen& screen) {
    int count = 0;
    for (char c : parameters) count = c >= '0' && c <= '9' ? std::min(count * 10 + (c - '0'), kLargestCount) : count;
    // A missing or zero count moves by one: ESC [ C goes one column right.
    if (count == 0) count = 1;
    switch (final_byte) {
        case 'm': screen.colours(sgr_codes(parameters)); return true;
        case 'A': return screen.move(-count, 0);
        case 'C': return screen.move(0, count);
        case 'D': return screen.move(0, -count);
        case 'K': screen.erase(false); return true;
        case 'J':
            if (parameters == "2") {
                screen.clear();
            } else {
                screen.erase(true);
            }
            return true;
        case 'H': return screen.home();
        default: return true;  // never sent by the game
    }
}

}  // namespace bluedot
