#pragma once
// The one record of everything that changes during play.
//
// Whole numbers the game keeps in 16 bits are int16_t; the game's "reals"
// (gold, experience, the flags, the hour, ...) are doubles, which hold every
// whole value the game can reach exactly. Arithmetic on the 16-bit fields
// goes through add16/set16 so that it saturates at the 16-bit limits instead
// of overflowing.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "world/world.hpp"

namespace bluedot {

inline constexpr int kWordEntries = 25;

struct ParsedCommand {
    std::string line;                              // as typed, blanks at both ends dropped
    std::array<std::string, kWordEntries + 1> words;  // entries 1..25
    int word_count = 0;
    int16_t verb = 0;
    int16_t object = 0;
    bool operator==(const ParsedCommand&) const = default;
};

struct GameState {
    // Player
    std::string player_name;
    std::string player_title;
    std::string alignment;
    int16_t hit_points = 0;
    int16_t max_hit_points = 0;
    int16_t magic_points = 0;
    int16_t max_magic_points = 0;
    double gold = 0;
    double experience = 0;
    double level = 0;
    double score = 0;

    // Position and objects
    int16_t room = 0;
    std::array<int16_t, 51> object_location{};  // rows 1..43
    double items_carried = 0;
    double wielding = 0;
    double armor = 0;

    // Clock
    double hour = 0;
    int16_t turn_count = 0;

    // Story flags
    double gun_lesson = 0;
    double dog_follows = 0;
    double sign_egged = 0;
    double stoned = 0;
    double funky_display = 0;
    double drugie_deal_done = 0;
    double player_died = 0;

    // The fight in progress
    double weapon = 0;
    double weapon_strength = 0;
    double opponent_hit_points = 0;
    double taunt_roll = 0;
    double kill_experience = 0;

    // Other values
    int16_t roll = 0;
    std::string dialed_number;
    std::string phone_answer;
    int16_t new_game_mark = 0;
    double reserved = 0;
    ParsedCommand command;
    bool operator==(const GameState&) const = default;
};

// What a field holds beyond its type: a flag is 0 or 1, and nothing else.
enum class FieldKind { Value, Flag };

// Every field of the state that goes by a name, each named here once: the
// save file, the invariants and the tests' set-ups find fields through this.
// visit(name, field, kind) is called for each, in this order. The object
// locations are a table by row and not among them.
template <class State, class Visit>
void for_each_field(State& s, Visit&& visit) {
    using enum FieldKind;
    visit("player_name", s.player_name, Value);
    visit("player_title", s.player_title, Value);
    visit("alignment", s.alignment, Value);
    visit("hit_points", s.hit_points, Value);
    visit("max_hit_points", s.max_hit_points, Value);
    visit("magic_points", s.magic_points, Value);
    visit("max_magic_points", s.max_magic_points, Value);
    visit("gold", s.gold, Value);
    visit("experience", s.experience, Value);
    visit("level", s.level, Value);
    visit("score", s.score, Value);
    visit("room", s.room, Value);
    visit("items_carried", s.items_carried, Value);
    visit("armor", s.armor, Value);
    visit("hour", s.hour, Value);
    visit("turn_count", s.turn_count, Value);
    visit("gun_lesson", s.gun_lesson, Flag);
    visit("dog_follows", s.dog_follows, Flag);
    visit("sign_egged", s.sign_egged, Flag);
    visit("stoned", s.stoned, Flag);
    visit("funky_display", s.funky_display, Flag);
    visit("drugie_deal_done", s.drugie_deal_done, Flag);
    visit("player_died", s.player_died, Flag);
    visit("wielding", s.wielding, Flag);
    visit("weapon", s.weapon, Value);
    visit("weapon_strength", s.weapon_strength, Value);
    visit("opponent_hit_points", s.opponent_hit_points, Value);
    visit("taunt_roll", s.taunt_roll, Value);
    visit("kill_experience", s.kill_experience, Value);
    visit("roll", s.roll, Value);
    visit("dialed_number", s.dialed_number, Value);
    visit("phone_answer", s.phone_answer, Value);
    visit("new_game_mark", s.new_game_mark, Value);
    visit("reserved", s.reserved, Value);
    visit("command.line", s.command.line, Value);
    visit("command.object", s.command.object, Value);
    visit("command.verb", s.command.verb, Value);
}

// The field of that name handed to visit(field); false when the state has
// no field of that name.
template <class State, class Visit>
bool with_field(State& s, std::string_view name, Visit&& visit) {
    bool found = false;
    for_each_field(s, [&](std::string_view field_name, auto& field, FieldKind) {
        if (!found && field_name == name) {
            found = true;
            visit(field);
        }
    });
    return found;
}

// A whole value forced into 16 bits, stopping at the limits.
inline int16_t saturate16(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (rounded <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(rounded);
}
inline void set16(int16_t& field, double value) { field = saturate16(value); }
inline void add16(int16_t& field, double delta) { field = saturate16(static_cast<double>(field) + delta); }

// The gold in the player's pocket when the program starts.
inline constexpr double kStartingGold = 50;

// Full strength: hit points and magic points back to their maximum.
inline void restore_strength(GameState& state) {
    state.hit_points = state.max_hit_points;
    state.magic_points = state.max_magic_points;
}

// The values every field has when the program starts, before the saved-game
// question: all zero and empty, the objects where the world puts them, and
// the starting gold.
void set_program_start_values(GameState& state, const WorldData& world);

// The new-game values, in the order a new game sets them.
void set_new_game_values(GameState& state);

// What can be put on as armor: the lid, the surge protector, the cable and
// the elephant.
inline constexpr std::array<int, 4> kWearable{Row::TrashCanLid, Row::SurgeProtector, Row::SVideoCable,
                                              Row::CarvedElephant};

// The armor of what is worn: each wearable thing worn counts its row number
// (the lid 12, all four together 70). Whatever else a save file lists as worn
// shields nobody: armor past the 75 of a blow would make every blow heal, and
// a fight that neither side can lose would never end.
double worn_armor(const GameState& state);

}  // namespace bluedot
