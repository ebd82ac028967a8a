#include "startup/save_format.hpp"

#include <cstdint>
#include <type_traits>

#include "console/console.hpp"

namespace bluedot {
namespace {

// What a number line may hold. A real takes any whole number a double holds
// exactly; the others also stand for an index or a 16-bit field.
enum class Kind { Real, Whole16, Room, ObjectRow, Text };

// The fields of the save file, line by line, for both the writer and the
// reader, so the two can never disagree about the order.
template <class State, class Visit>
void for_each_line(State& s, Visit&& visit) {
    visit("stoned", s.stoned, Kind::Real);
    visit("reserved", s.reserved, Kind::Real);
    visit("sign_egged", s.sign_egged, Kind::Real);
    visit("new_game_mark", s.new_game_mark, Kind::Whole16);
    visit("hit_points", s.hit_points, Kind::Whole16);
    visit("max_hit_points", s.max_hit_points, Kind::Whole16);
    visit("magic_points", s.magic_points, Kind::Whole16);
    visit("max_magic_points", s.max_magic_points, Kind::Whole16);
    visit("drugie_deal_done", s.drugie_deal_done, Kind::Real);
    visit("items_carried", s.items_carried, Kind::Real);
    visit("wielding", s.wielding, Kind::Real);
    visit("score", s.score, Kind::Real);
    visit("experience", s.experience, Kind::Real);
    visit("level", s.level, Kind::Real);
    visit("gold", s.gold, Kind::Real);
    visit("turn_count", s.turn_count, Kind::Whole16);
    visit("weapon", s.weapon, Kind::Real);
    visit("roll", s.roll, Kind::Whole16);
    visit("object", s.command.object, Kind::ObjectRow);
    visit("gun_lesson", s.gun_lesson, Kind::Real);
    visit("hour", s.hour, Kind::Real);
    // The magic points a second time: the reader keeps this one.
    visit("magic_points", s.magic_points, Kind::Whole16);
    visit("room", s.room, Kind::Room);
    visit("player_name", s.player_name, Kind::Text);
    visit("player_title", s.player_title, Kind::Text);
    visit("dog_follows", s.dog_follows, Kind::Real);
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

const char* expectation(Kind kind) {
    switch (kind) {
        case Kind::Whole16: return "a whole number from -32768 to 32767";
        case Kind::Room: return "a room from 1 to 50";
        case Kind::ObjectRow: return "an object row from 0 to 43";
        default: return "a whole number of at most 15 digits";
    }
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
                error = "Save file line " + std::to_string(number) + " (" + name + "): not " + expectation(kind);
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
