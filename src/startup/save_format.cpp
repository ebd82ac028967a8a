#include "startup/save_format.hpp"

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

#include "console/console.hpp"

namespace bluedot {
namespace {

// What a number line may hold. A real takes any whole number a double holds
// exactly; the others also stand for an index or a 16-bit field.
enum class Kind { Real, Whole16, Room, ObjectRow, Text };

// One line of the save file: the state's field (by its name in
// for_each_field), what the line may hold, and what an error calls the line
// when that is not the field's name.
struct Line {
    std::string_view field;
    Kind kind;
    std::string_view called = {};
};

// The fields of the save file, line by line, for both the writer and the
// reader, so the two can never disagree about the order.
constexpr Line kLines[] = {
    {"stoned", Kind::Real},
    {"reserved", Kind::Real},
    {"sign_egged", Kind::Real},
    {"new_game_mark", Kind::Whole16},
    {"hit_points", Kind::Whole16},
    {"max_hit_points", Kind::Whole16},
    {"magic_points", Kind::Whole16},
    {"max_magic_points", Kind::Whole16},
    {"drugie_deal_done", Kind::Real},
    {"items_carried", Kind::Real},
    {"wielding", Kind::Real},
    {"score", Kind::Real},
    {"experience", Kind::Real},
    {"level", Kind::Real},
    {"gold", Kind::Real},
    {"turn_count", Kind::Whole16},
    {"weapon", Kind::Real},
    {"roll", Kind::Whole16},
    {"command.object", Kind::ObjectRow, "object"},
    {"gun_lesson", Kind::Real},
    {"hour", Kind::Real},
    // The magic points a second time: the reader keeps this one.
    {"magic_points", Kind::Whole16},
    {"room", Kind::Room},
    {"player_name", Kind::Text},
    {"player_title", Kind::Text},
    {"dog_follows", Kind::Real},
};

// The lines above and one for each object row's location make the file.
static_assert(std::size(kLines) + Row::Last == kSaveFileLines);

// visit(name, field, kind) for each line in order: the lines above, then
// the location of every object row.
template <class State, class Visit>
void for_each_line(State& s, Visit&& visit) {
    for (const Line& line : kLines) {
        const std::string name(line.called.empty() ? line.field : line.called);
        with_field(s, line.field, [&](auto& field) { visit(name, field, line.kind); });
    }
    for (int row = 1; row <= Row::Last; ++row)
        visit("row " + std::to_string(row) + " location", s.object_location[row], Kind::Whole16);
}

// A double holds every whole number of up to 15 digits exactly.
constexpr int kMostDigits = 15;

// Blanks as line input drops them: the space character.
bool is_blank(char c) { return c == ' '; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole number with blanks around it: an optional sign, then digits.
std::optional<long long> parse_whole(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    int digits = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value == 0 && c == '0') continue;  // leading zeros add no digit
        if (++digits > kMostDigits) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string expectation(Kind kind) {
    switch (kind) {
        case Kind::Whole16:
            return "a whole number from " + std::to_string(INT16_MIN) + " to " + std::to_string(INT16_MAX);
        case Kind::Room: return "a room from 1 to " + std::to_string(Room::Last);
        case Kind::ObjectRow:
            return "an object row from " + std::to_string(Row::None) + " to " + std::to_string(Row::Last);
        default: return "a whole number of at most " + std::to_string(kMostDigits) + " digits";
    }
}

// What is wrong with one line of the file, by its number (from 1) and name.
std::string line_error(std::size_t number, std::string_view name, std::string_view what) {
    return "Save file line " + std::to_string(number) + " (" + std::string(name) + "): " + std::string(what);
}

bool in_range(long long value, Kind kind) {
    switch (kind) {
        case Kind::Whole16: return value >= INT16_MIN && value <= INT16_MAX;
        case Kind::Room: return Room::is_room(static_cast<int>(value));
        case Kind::ObjectRow: return value >= Row::None && value <= Row::Last;
        default: return true;
    }
}

// The file's lines without their line ends (LF, or CR LF); a last line
// without a line end still counts.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::vector<std::string> save_lines(const GameState& state) {
    std::vector<std::string> lines;
    for_each_line(state, [&lines](const std::string&, const auto& field, Kind) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
            lines.push_back(field);
        else
            lines.push_back(format_number(static_cast<double>(field)));
    });
    return lines;
}

std::string save_field_error(std::string_view field, std::string_view what) {
    std::size_t number = 1;
    while (number <= std::size(kLines) && kLines[number - 1].field != field) ++number;
    return line_error(number, field, what);
}

std::optional<std::string> read_save(std::string_view text, GameState& state) {
    const std::vector<std::string_view> lines = split_lines(text);
    GameState loaded = state;
    std::optional<std::string> error;
    std::size_t number = 0;
    for_each_line(loaded, [&](const std::string& name, auto& field, Kind kind) {
        if (error) return;
        ++number;
        if (number > lines.size()) {
            error = "Input past end of file";
            return;
        }
        const std::string_view line = lines[number - 1];
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            field = std::string(trim(line));
        } else {
            const std::optional<long long> value = parse_whole(line);
            if (!value || !in_range(*value, kind)) {
                error = line_error(number, name, "not " + expectation(kind));
                return;
            }
            field = static_cast<std::decay_t<decltype(field)>>(*value);
        }
    });
    if (error) return error;
    state = std::move(loaded);
    return std::nullopt;
}

}  // namespace bluedot
