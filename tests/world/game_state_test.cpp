// The game record at program start and at a new game, and the 16-bit
// arithmetic that must stop at the limits instead of wrapping round.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "state_fields.hpp"
#include "world/game_state.hpp"

namespace bluedot {
namespace {

using testing::get_field;
using testing::set_field;

// Every field by name, with its value at program start and after a new game
// (name and title stay as they were typed: empty here).
const struct {
    // The name as get_field and set_field know it. Values are compared as text, so numbers are
    // written here as strings.
    const char* field;
    const char* at_start;
    // The value when a new game follows program start, not from the new game alone: the 50 gold is
    // left over from program start.
    const char* new_game;
} kFields[] = {
    {"player_name", "", ""},
    {"player_title", "", ""},
    {"alignment", "", "lawful"},
    {"hit_points", "0", "150"},
    {"max_hit_points", "0", "150"},
    {"magic_points", "0", "25"},
    {"max_magic_points", "0", "25"},
    {"gold", "50", "50"},
    {"experience", "0", "0"},
    {"level", "0", "1"},
    {"score", "0", "0"},
    {"room", "0", "46"},
    {"items_carried", "0", "0"},
    {"wielding", "0", "0"},
    {"armor", "0", "0"},
    {"hour", "0", "9"},
    {"turn_count", "0", "0"},
    {"gun_lesson", "0", "0"},
    {"dog_follows", "0", "0"},
    {"sign_egged", "0", "0"},
    {"stoned", "0", "0"},
    {"funky_display", "0", "0"},
    {"drugie_deal_done", "0", "0"},
    {"player_died", "0", "0"},
    {"weapon", "0", "0"},
    {"weapon_strength", "0", "0"},
    {"opponent_hit_points", "0", "0"},
    {"taunt_roll", "0", "0"},
    {"kill_experience", "0", "0"},
    {"roll", "0", "0"},
    {"dialed_number", "", ""},
    {"phone_answer", "", ""},
    {"new_game_mark", "0", "1"},
    {"reserved", "0", "0"},
    {"command.line", "", ""},
    {"command.verb", "0", "0"},
    {"command.object", "0", "0"},
};

// A world whose starting places are easy to tell apart.
WorldData small_world() {
    WorldData world;
    // Row 1 starts at 101, row 2 at 102 and so on, so an object put in another's place shows up.
    // Row 0 is not an object and is left as it was.
    for (int row = 1; row <= Row::Last; ++row) world.initial_locations[row] = static_cast<int16_t>(row + 100);
    return world;
}

// A record with something in every field, as if a game had been played.
GameState played_state() {
    GameState state;
    // No value in the table is 7, so a field that a reset passes over is seen at once. The check
    // also fails for a name set_field does not know.
    for (const auto& f : kFields) EXPECT_TRUE(set_field(state, f.field, "7")) << f.field;
    for (int row = 1; row <= Row::Last; ++row) state.object_location[row] = Location::Carried;
    // The words and their count are not in the table, so they are filled here and checked on their
    // own after the reset.
    state.command.words[1] = "get";
    state.command.word_count = 2;
    return state;
}

TEST(GameState, ProgramStartClearsEverythingButGoldAndPlacesTheObjects) {
    const WorldData world = small_world();
    GameState state = played_state();
    set_program_start_values(state, world);

    for (const auto& f : kFields) EXPECT_EQ(get_field(state, f.field), f.at_start) << f.field;
    for (int row = 1; row <= Row::Last; ++row)
        EXPECT_EQ(state.object_location[row], row + 100) << "row " << row;
    EXPECT_EQ(state.object_location[0], 0);
    // Row 44 lies beyond Row::Last, or the loop above would want 144 there; like row 0 it holds no
    // object and stays 0.
    EXPECT_EQ(state.object_location[44], 0);
    EXPECT_EQ(state.command.word_count, 0);
    for (const std::string& word : state.command.words) EXPECT_TRUE(word.empty());
}

TEST(GameState, ProgramStartWithTheBuiltInWorld) {
    WorldData world;
    // parse_world returns a value only when it fails, so an empty result means the world was read.
    // The test stops otherwise, as the places below would mean nothing.
    ASSERT_FALSE(parse_world(world_text, world).has_value());
    GameState state;
    set_program_start_values(state, world);
    EXPECT_EQ(state.object_location[Row::North], Location::DirectionRow);
    EXPECT_EQ(state.object_location[Row::PricingGun], Room::VideoStopBackRoom);
    // An object that someone holds has its holder's row coded into its location by held_by, in the
    // same field that otherwise has a room.
    EXPECT_EQ(state.object_location[Row::TurkeySandwich], Location::held_by(Row::OldWoman));
    EXPECT_EQ(state.object_location[Row::Drugs], Location::held_by(Row::Drugie));
    EXPECT_EQ(state.gold, 50);
}

TEST(GameState, NewGameSetsItsValuesAndKeepsTheRest) {
    const WorldData world = small_world();
    GameState state;
    set_program_start_values(state, world);
    state.player_name = "Sam";
    state.player_title = "cool";
    // This must come after set_program_start_values: it is given no world, so the objects stay
    // where program start put them, as the last loop checks.
    set_new_game_values(state);

    for (const auto& f : kFields) {
        const std::string field = f.field;
        // The table has these two empty, but here they were typed in beforehand and must survive;
        // they are checked below.
        if (field == "player_name" || field == "player_title") continue;
        EXPECT_EQ(get_field(state, f.field), f.new_game) << f.field;
    }
    EXPECT_EQ(state.player_name, "Sam");
    EXPECT_EQ(state.player_title, "cool");
    for (int row = 1; row <= Row::Last; ++row)
        EXPECT_EQ(state.object_location[row], row + 100) << "row " << row;
}

TEST(GameState, NewGameLeavesTheGoldOfProgramStart) {
    GameState state;
    // 12 is not the 50 of program start, so a new game that put that amount back would be noticed.
    state.gold = 12;  // the new game does not set gold itself
    set_new_game_values(state);
    EXPECT_EQ(state.gold, 12);
}

TEST(GameState, SixteenBitArithmeticSaturates) {
    constexpr int16_t top = std::numeric_limits<int16_t>::max();
    constexpr int16_t bottom = std::numeric_limits<int16_t>::min();
    // 32760 + 100 is 32860, which would wrap to -32676 but must stop at 32767. The deltas of 1e12
    // do not fit an int either, so the limit has to be applied before the double is converted. The
    // last two rows show that a field at its limit can still move back.
    const struct {
        int16_t start;
        double delta;
        int16_t expected;
    } adds[] = {
        {150, -10, 140},         {-5, 3, -2},          {top, 1, top},          {32760, 100, top},
        {bottom, -1, bottom},    {-32760, -100, bottom}, {0, 1e12, top},       {0, -1e12, bottom},
        {top, -1, 32766},        {bottom, 1, -32767},
    };
    for (const auto& a : adds) {
        int16_t field = a.start;
        add16(field, a.delta);
        EXPECT_EQ(field, a.expected) << a.start << " + " << a.delta;
    }

    // 32767 and -32768 still fit and are kept; 32768 is the first value above the range and would
    // wrap to -32768.
    const struct {
        double value;
        int16_t expected;
    } sets[] = {
        {150, 150}, {-5, -5}, {32767, top}, {32768, top}, {40000, top}, {-32768, bottom}, {-40000, bottom}, {0, 0},
    };
    for (const auto& s : sets) {
        // 9 is not among the expected values, so a set16 that stored nothing would fail every row.
        int16_t field = 9;
        set16(field, s.value);
        EXPECT_EQ(field, s.expected) << s.value;
        EXPECT_EQ(saturate16(s.value), s.expected) << s.value;
    }
}

}  // namespace
}  // namespace bluedot
