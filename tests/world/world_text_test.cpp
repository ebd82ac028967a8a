// The built-in world text, held to its rules: the item counts and order, the
// game's own quoted texts letter for letter, the tables, the lengths, the
// 80-column layout of every description, and the map's two-way exits. The
// tables below are written from the game's rules, not read back from the
// program.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_console.hpp"
#include "world/world.hpp"

namespace bluedot {
namespace {

// ---------------------------------------------------------------------------
// A scanner of our own, so that the item count does not lean on parse_world.

struct RawItems {
    std::vector<std::string> texts;
    std::vector<long> numbers;
    int texts_after_numbers = 0;
    std::vector<std::string> faults;
};

RawItems scan(std::string_view source) {
    RawItems items;
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '"') {
            const auto end = source.find('"', i + 1);
            if (end == std::string_view::npos) {
                items.faults.push_back("unclosed text at offset " + std::to_string(i));
                break;
            }
            items.texts.emplace_back(source.substr(i + 1, end - i - 1));
            if (!items.numbers.empty()) ++items.texts_after_numbers;
            i = end + 1;
        } else if (c >= '0' && c <= '9') {
            long value = 0;
            while (i < source.size() && source[i] >= '0' && source[i] <= '9') value = value * 10 + (source[i++] - '0');
            items.numbers.push_back(value);
        } else if (c == ',' || c == ' ' || c == '\n' || c == '\r') {
            ++i;
        } else {
            items.faults.push_back(std::string("stray character '") + c + "' at offset " + std::to_string(i));
            ++i;
        }
    }
    return items;
}

const WorldData& built_in_world() {
    static const WorldData world = [] {
        WorldData parsed;
        const auto error = parse_world(world_text, parsed);
        EXPECT_FALSE(error.has_value()) << *error;
        return parsed;
    }();
    return world;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// ---------------------------------------------------------------------------
// The tables as the rules give them.

struct ObjectRow {
    const char* name;
    const char* noun;
    int16_t location;
};

// Rows 1..43.
const std::array<ObjectRow, 43> kObjects = {{
    {"North", "north", 99},
    {"South", "south", 99},
    {"East", "east", 99},
    {"West", "west", 99},
    {"Up", "up", 99},
    {"Down", "down", 99},
    {"Cherry Slurpie", "slurpie", 49},
    {"Turkey Sandwhich", "sandwhich", 1025},
    {"Heavy duty Stapler", "stapler", 20},
    {"Industrial Pricing Gun", "gun", 12},
    {"#2 Pencil", "pencil", 1023},
    {"Trash Can lid", "lid", 42},
    {"Eggs", "eggs", 50},
    {"Blue Dot Markdown", "tag", 24},
    {"Rock", "rock", 45},
    {"Hamster Adventures", "hamster", 9},
    {"Gamestar", "gamestar", 10},
    {"Surge protector", "protector", 19},
    {"S-Video cable", "cable", 11},
    {"DVD player", "player", 20},
    {"Carved Elephant", "elephant", 24},
    {"Sally", "sally", 9},
    {"John", "john", 34},
    {"Old Man", "man", 5},
    {"Old Woman", "woman", 5},
    {"Kid", "kid", 8},
    {"Punk", "punk", 49},
    {"Dog", "dog", 6},
    {"Cat", "cat", 6},
    {"Chicken", "chicken", 7},
    {"Globe", "globe", 23},
    {"Jock", "jock", 14},
    {"Cheerleader", "cheerleader", 14},
    {"Jack Smacker", "jack", 50},
    {"Creep", "creep", 25},
    {"Drugie", "drugie", 40},
    {"Sales Associate", "associate", 19},
    {"Fred", "fred", 50},
    {"Metal Crowbar", "crowbar", 1026},
    {"9mm pistol", "pistol", 1036},
    {"9mm clip", "clip", 1036},
    {"Drugs", "drugs", 1036},
    {"Metal detector", "detector", 22},
}};

struct RoomRow {
    const char* title;
    std::array<int16_t, 6> exits;  // North, South, East, West, Up, Down
};

// Rooms 1..50: the complete map.
const std::array<RoomRow, 50> kRooms = {{
    {"By the Pay phones (In the Food Court)", {0, 2, 0, 0, 0, 0}},
    {"In the Food Court", {1, 0, 0, 3, 0, 0}},
    {"West of the Food Court", {0, 4, 2, 0, 0, 0}},
    {"North section of mall (by the Food Court)", {3, 5, 0, 0, 0, 0}},
    {"North section of mall (by Pets Unlimited)", {4, 13, 6, 8, 0, 0}},
    {"Inside Pets Unlimited", {0, 0, 7, 5, 0, 0}},
    {"At the front counter (Pets Unlimited)", {0, 0, 0, 6, 0, 0}},
    {"Inside Video Stop", {9, 10, 5, 12, 0, 0}},
    {"At the front counter (Video Stop)", {0, 8, 0, 0, 0, 0}},
    {"By the western wall (Video Stop)", {8, 0, 0, 11, 0, 0}},
    {"By the northern wall (Video Stop)", {0, 0, 10, 0, 0, 0}},
    {"In the back room (Video Stop)", {0, 0, 8, 0, 0, 0}},
    {"North of Center Court (In Speaksville Mall)", {5, 14, 0, 0, 0, 0}},
    {"Center Court (In Speaksville Mall)", {13, 21, 29, 15, 0, 0}},
    {"West of Center Court (In Speaksville Mall)", {0, 0, 14, 16, 0, 0}},
    {"West of Center Court (by Berky's)", {0, 17, 15, 46, 0, 0}},
    {"Inside Berky's", {16, 18, 0, 0, 0, 0}},
    {"At the front counter (Berky's)", {17, 0, 0, 0, 0, 0}},
    {"At the front counter (Radio House)", {0, 20, 0, 0, 0, 0}},
    {"Inside Radio House", {19, 0, 22, 0, 0, 0}},
    {"South of Center Court (In Speaksville Mall)", {14, 22, 0, 0, 0, 0}},
    {"South of Center Court (by The Card Shop)", {21, 0, 23, 20, 0, 0}},
    {"Inside The Card Shop", {0, 0, 24, 22, 0, 0}},
    {"At the front counter (The Card Shop)", {0, 0, 0, 23, 0, 0}},
    {"Inside a stall (Women's Restroom)", {27, 0, 0, 0, 0, 0}},
    {"At the sink (Women's Restroom)", {0, 0, 27, 0, 0, 0}},
    {"Inside the Women's Restroom", {30, 25, 28, 26, 0, 0}},
    {"Inside a stall (Women's Restroom)", {0, 0, 0, 27, 0, 0}},
    {"East of Center Court (In Speaksville Mall)", {0, 0, 30, 14, 0, 0}},
    {"East of Center Court (By the Restrooms)", {35, 27, 31, 29, 0, 0}},
    {"East of Center Court (In Speaksville Mall)", {0, 0, 32, 30, 0, 0}},
    {"In front of Speaksville Mall (in a parking lot)", {33, 0, 0, 31, 0, 0}},
    {"In a parking lot (near Speaksville Mall)", {38, 32, 0, 0, 0, 0}},
    {"Inside a stall (Men's Restroom)", {0, 0, 0, 35, 0, 0}},
    {"Inside the Men's Restroom", {37, 30, 34, 36, 0, 0}},
    {"At the sink (Men's Restroom)", {0, 0, 35, 0, 0, 0}},
    {"Inside a stall (Men's Restroom)", {0, 35, 0, 0, 0, 0}},
    {"In a parking lot (near a sidewalk)", {39, 33, 0, 0, 0, 0}},
    {"In a crosswalk (across from a parking lot)", {0, 38, 0, 40, 0, 0}},
    {"On a sidewalk (near the local park)", {0, 0, 39, 41, 0, 0}},
    {"In a park (near a large oak tree)", {42, 0, 40, 0, 0, 0}},
    {"In a park (by the benches)", {0, 41, 43, 0, 0, 0}},
    {"In a park (by a large oak tree)", {44, 0, 0, 42, 0, 0}},
    {"Near a large tree (in a park)", {0, 43, 0, 0, 45, 0}},
    {"Atop the tree (in a treehouse)", {0, 0, 0, 0, 0, 44}},
    {"Outside Speaksville Mall (in a parking lot)", {47, 0, 16, 0, 0, 0}},
    {"In a parking lot (near Speaksville Mall)", {48, 46, 0, 0, 0, 0}},
    {"In a parking lot (near Fred's Mart)", {0, 47, 0, 49, 0, 0}},
    {"Inside Fred's Mart (by a slurpie machine)", {0, 50, 48, 0, 0, 0}},
    {"At the front counter (in Fred's Mart)", {49, 0, 0, 0, 0, 0}},
}};

const std::array<const char*, 20> kVerbs = {"go",   "get",     "take", "drop", "wield", "unwield", "wear",
                                            "remove", "use",   "climb", "examine", "read", "buy", "sell",
                                            "eat",  "drink",   "kill", "say",  "talk",  "enter"};

// Where a word ends exactly at the end of a screen line and the next word
// follows with no blank: the room and the character position of the join.
struct Join {
    int room;
    std::size_t at;
};
const std::array<Join, 6> kJoins = {{{2, 80}, {8, 160}, {42, 80}, {44, 80}, {47, 80}, {48, 80}}};

std::vector<std::size_t> joins_of_room(int room) {
    std::vector<std::size_t> at;
    for (const Join& join : kJoins)
        if (join.room == room) at.push_back(join.at);
    return at;
}

// ---------------------------------------------------------------------------
// The 80-column layout rule, for one text. Returns what is wrong, or nothing.

std::vector<std::string> layout_faults(const std::string& text, const std::vector<std::size_t>& joins) {
    std::vector<std::string> faults;
    auto is_join = [&](std::size_t at) {
        for (std::size_t join : joins)
            if (join == at) return true;
        return false;
    };
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) faults.push_back("a blank at either end");
    // Every run of two or more blanks ends exactly at a screen line's end.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] == ' ') ++end;
        if (end - i >= 2 && end != 80 && end != 160)
            faults.push_back(std::to_string(end - i) + " blanks ending at character " + std::to_string(end));
        i = end;
    }
    for (std::size_t boundary : {std::size_t{80}, std::size_t{160}}) {
        if (text.size() <= boundary) {
            if (is_join(boundary)) faults.push_back("a join at " + std::to_string(boundary) + " beyond the end");
            continue;
        }
        if (text[boundary] == ' ') faults.push_back("screen line at " + std::to_string(boundary) + " starts blank");
        const bool word_runs_on = text[boundary - 1] != ' ' && text[boundary] != ' ';
        if (word_runs_on && !is_join(boundary))
            faults.push_back("a word is cut at character " + std::to_string(boundary));
        if (!word_runs_on && is_join(boundary))
            faults.push_back("no join at character " + std::to_string(boundary));
    }
    if (text.size() > 240) faults.push_back("more than three screen lines");
    return faults;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& fault : faults) all += fault + "; ";
    return all;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// ---------------------------------------------------------------------------

TEST(WorldText, Holds249TextsThen343Numbers) {
    const RawItems items = scan(world_text);
    EXPECT_TRUE(items.faults.empty()) << joined(items.faults);
    EXPECT_EQ(items.texts.size(), 249u);
    EXPECT_EQ(items.numbers.size(), 343u);
    EXPECT_EQ(items.texts.size() + items.numbers.size(), 592u);
    EXPECT_EQ(items.texts_after_numbers, 0) << "every text comes before the first number";
    EXPECT_EQ(world_text.find(")WORLD"), std::string_view::npos);

    // The same items land in the tables: the scanned texts are the objects,
    // the rooms and the verbs in order, the numbers the locations and exits.
    const WorldData& world = built_in_world();
    ASSERT_EQ(items.texts.size(), 249u);
    ASSERT_EQ(items.numbers.size(), 343u);
    std::size_t t = 0;
    for (int row = 1; row <= Row::Last; ++row) {
        EXPECT_EQ(items.texts[t++], world.objects[row].name);
        EXPECT_EQ(items.texts[t++], world.objects[row].noun);
        EXPECT_EQ(items.texts[t++], world.objects[row].description);
    }
    for (int room = 1; room <= Room::Last; ++room) {
        EXPECT_EQ(items.texts[t++], world.rooms[room].title);
        EXPECT_EQ(items.texts[t++], world.rooms[room].description);
    }
    for (int verb = 1; verb <= kVerbCount; ++verb) EXPECT_EQ(items.texts[t++], world.verbs[verb]);
    std::size_t n = 0;
    for (int row = 1; row <= Row::Last; ++row) EXPECT_EQ(items.numbers[n++], world.initial_locations[row]);
    for (int room = 1; room <= Room::Last; ++room)
        for (int direction = Row::North; direction <= Row::Down; ++direction)
            EXPECT_EQ(items.numbers[n++], world.exits[room][direction]) << "room " << room;
}

TEST(WorldText, ObjectTableNamesNounsAndStartingPlaces) {
    const WorldData& world = built_in_world();
    for (int row = 1; row <= Row::Last; ++row) {
        const ObjectRow& expected = kObjects[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(world.objects[row].name, expected.name) << "row " << row;
        EXPECT_EQ(world.objects[row].noun, expected.noun) << "row " << row;
        EXPECT_EQ(world.initial_locations[row], expected.location) << "row " << row;
    }
    // The spare rows stay empty.
    EXPECT_TRUE(world.objects[0].name.empty());
    EXPECT_TRUE(world.objects[44].name.empty());
    EXPECT_EQ(world.initial_locations[44], 0);
}

TEST(WorldText, RoomTitlesAndTheMap) {
    const WorldData& world = built_in_world();
    for (int room = 1; room <= Room::Last; ++room) {
        const RoomRow& expected = kRooms[static_cast<std::size_t>(room - 1)];
        EXPECT_EQ(world.rooms[room].title, expected.title) << "room " << room;
        for (int direction = Row::North; direction <= Row::Down; ++direction)
            EXPECT_EQ(world.exits[room][direction], expected.exits[static_cast<std::size_t>(direction - 1)])
                << "room " << room << " direction " << direction;
        EXPECT_EQ(world.exits[room][0], 0);
    }
    EXPECT_TRUE(world.rooms[51].title.empty());
    for (int direction = 0; direction <= Row::Down; ++direction) EXPECT_EQ(world.exits[51][direction], 0);
}

TEST(WorldText, Verbs) {
    const WorldData& world = built_in_world();
    for (int verb = 1; verb <= kVerbCount; ++verb)
        EXPECT_EQ(world.verbs[verb], kVerbs[static_cast<std::size_t>(verb - 1)]) << "verb " << verb;
    EXPECT_TRUE(world.verbs[21].empty());
}

TEST(WorldText, EveryExitLeadsBackTheOppositeWay) {
    const WorldData& world = built_in_world();
    auto opposite = [](int direction) {
        switch (direction) {
            case Row::North: return Row::South;
            case Row::South: return Row::North;
            case Row::East: return Row::West;
            case Row::West: return Row::East;
            case Row::Up: return Row::Down;
            default: return Row::Up;
        }
    };
    int exits = 0;
    for (int room = 1; room <= Room::Last; ++room)
        for (int direction = Row::North; direction <= Row::Down; ++direction) {
            const int to = world.exits[room][direction];
            if (to == 0) continue;
            ++exits;
            ASSERT_TRUE(Room::is_room(to)) << "room " << room;
            EXPECT_EQ(world.exits[to][opposite(direction)], room)
                << "room " << room << " leads " << direction << " to " << to << " but not back";
        }
    EXPECT_EQ(exits % 2, 0);
}

// The descriptions the game gives word for word, filling blanks included.
TEST(WorldText, QuotedDescriptions) {
    const WorldData& world = built_in_world();
    enum Kind { OfObject, OfRoom };
    const struct {
        Kind kind;
        int number;
        std::string text;
    } cases[] = {
        {OfObject, 1, "North is a direction."},
        {OfObject, 2, "South is a direction."},
        {OfObject, 3, "East is a direction."},
        {OfObject, 4, "West is a direction."},
        {OfObject, 5, "Up is a direction (look at the sky)."},
        {OfObject, 6, "Down is a direction (look at the ground)."},
        {OfObject, 12, "This lid can be worn as a shield (for deflecting projectiles)."},
        {OfObject, 14, "This is it! The Blue Dot Markdown!"},
        {OfObject, 16, "Here it is, 'Hamster Adventures'. Priced at $49.99."},
        {OfObject, 21, "This is a rare carved elephant, imported from India. It has jewel encrusted" + blanks(5) + "trunks!"},
        {OfObject, 39, "This is a deadly metal crowbar (perfect as a weapon)."},
        {OfRoom, 2,
         "You are in the food court. There are many people here chowing down on food. Some"
         "pay phones are also here. To the west are more people eating food."},
        {OfRoom, 3, "You are in the food court at Speaksville Mall. There are many people here" + blanks(7) +
         "enjoying lunch. To the south lies the Northern part of Speaksville Mall. There" + blanks(2) +
         "are a few shops alongside it."},
        {OfRoom, 8, "You are inside Video Stop, the local video game store. Your brother wants you" + blanks(3) +
         "to purchase 'Hamster Adventures', but you only have $35! You'll have to find the"
         "Blue Dot markdown and avoid the security cameras, too!"},
        {OfRoom, 20, "You are inside Radio House at Speaksville Mall. It is filled to the brim with" + blanks(3) +
         "the latest electronic gadgets and do-dads. To the east lies a pathway in the" + blanks(4) +
         "mall."},
        {OfRoom, 39, "You are walking in a crosswalk against the light. You'd better hurry, before a" + blanks(2) +
         "car comes along and runs you over!"},
        {OfRoom, 46, "You are outside in a parking lot near Speaksville Mall. It extends north near" + blanks(3) +
         "Fred's Mart, the local quickie mart owned by your uncle."},
    };
    for (const auto& c : cases) {
        const std::string& actual =
            c.kind == OfRoom ? world.rooms[c.number].description : world.objects[c.number].description;
        EXPECT_EQ(actual, c.text) << (c.kind == OfRoom ? "room " : "row ") << c.number;
    }
}

TEST(WorldText, NoStandInTextIsLeft) {
    const WorldData& world = built_in_world();
    for (int row = 1; row <= Row::Last; ++row)
        EXPECT_EQ(world.objects[row].description.find("TODO"), std::string::npos) << "row " << row;
    for (int room = 1; room <= Room::Last; ++room) {
        const std::string& text = world.rooms[room].description;
        EXPECT_EQ(text.find("TODO"), std::string::npos) << "room " << room;
        // Second-person descriptions, as the player reads them.
        EXPECT_NE(text.find("You"), std::string::npos) << "room " << room;
    }
}

TEST(WorldText, LengthsOfTitlesAndDescriptions) {
    const WorldData& world = built_in_world();
    for (int room = 1; room <= Room::Last; ++room) {
        const RoomRecord& record = world.rooms[room];
        EXPECT_LE(record.title.size(), 47u) << "room " << room;
        EXPECT_GE(record.description.size(), 72u) << "room " << room;
        EXPECT_LE(record.description.size(), 214u) << "room " << room;
        // A description that filled its last line exactly would leave the
        // line end to make an empty screen line.
        EXPECT_NE(record.description.size() % 80, 0u) << "room " << room;
    }
    for (int row = 1; row <= Row::Last; ++row) {
        const std::string& text = world.objects[row].description;
        EXPECT_FALSE(text.empty()) << "row " << row;
        EXPECT_LE(text.size(), 92u) << "row " << row;
        EXPECT_NE(text.size(), 80u) << "row " << row;
    }
}

TEST(WorldText, LayoutCheckCatchesBrokenTexts) {
    const std::string line78(78, 'x');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::size_t> joins;
        bool sound;
    } cases[] = {
        {"a filled first line", "word " + std::string(73, 'x') + blanks(2) + "next", {}, true},
        {"a word cut by the wrap", std::string(76, 'x') + " abcdefgh", {}, false},
        {"a listed join", std::string(80, 'x') + "next", {80}, true},
        {"a join nobody listed", std::string(80, 'x') + "next", {}, false},
        {"a listed join that is not there", line78 + blanks(2) + "next", {80}, false},
        {"blanks that stop short", "a" + blanks(3) + std::string(90, 'x'), {}, false},
        {"too many blanks: a line starts blank", line78 + blanks(3) + "next", {}, false},
        {"a blank at the end", "word ", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout_faults(c.text, c.joins).empty(), c.sound) << c.what;
}

TEST(WorldText, EveryDescriptionBreaksBetweenWords) {
    const WorldData& world = built_in_world();
    for (int room = 1; room <= Room::Last; ++room) {
        const auto faults = layout_faults(world.rooms[room].description, joins_of_room(room));
        EXPECT_TRUE(faults.empty()) << "room " << room << ": " << joined(faults);
    }
    for (int row = 1; row <= Row::Last; ++row) {
        const auto faults = layout_faults(world.objects[row].description, {});
        EXPECT_TRUE(faults.empty()) << "row " << row << ": " << joined(faults);
    }
}

TEST(WorldText, FilledObjectTextsPutTheirTailOnTheSecondLine) {
    const WorldData& world = built_in_world();
    for (int row = 1; row <= Row::Last; ++row) {
        const std::string& text = world.objects[row].description;
        const bool filled = row == Row::CarvedElephant || row == Row::Jock || row == Row::Drugie || row == Row::Fred;
        if (filled) {
            ASSERT_GT(text.size(), 80u) << "row " << row;
            EXPECT_EQ(text.substr(78, 2), "  ") << "row " << row;
            EXPECT_NE(text[80], ' ') << "row " << row;
        } else {
            EXPECT_LT(text.size(), 80u) << "row " << row << " fits one screen line";
        }
    }
    EXPECT_EQ(world.objects[Row::CarvedElephant].description.substr(80), "trunks!");
}

TEST(WorldText, TheSixJoins) {
    const WorldData& world = built_in_world();
    for (const Join& join : kJoins) {
        const std::string& text = world.rooms[join.room].description;
        ASSERT_GT(text.size(), join.at) << "room " << join.room;
        EXPECT_NE(text[join.at - 1], ' ') << "room " << join.room;
        EXPECT_NE(text[join.at], ' ') << "room " << join.room;
    }
    const std::string& benches = world.rooms[Room::ParkBenches].description;
    const std::string first_line = benches.substr(0, 80);
    EXPECT_EQ(first_line.substr(first_line.size() - 12), "sink towards");
    EXPECT_EQ(benches.substr(80, 12), "the horizon.");
    const std::string& food_court = world.rooms[Room::FoodCourt].description;
    EXPECT_EQ(food_court.substr(76, 8), "Somepay ");
}

TEST(WorldText, RoomThreeFillsItsFirstLineWithBlanks) {
    const WorldData& world = built_in_world();
    const std::string& text = world.rooms[Room::WestOfFoodCourt].description;
    EXPECT_EQ(text.size(), 189u);
    EXPECT_EQ(text.substr(80, 8), "enjoying");

    ScriptedConsole console;
    console.print_line(text);
    ASSERT_GE(console.screen().size(), 3u);
    EXPECT_EQ(console.screen()[1].substr(0, 15), "enjoying lunch.");
    EXPECT_EQ(console.screen()[2], "are a few shops alongside it.");
}

// Printed from column 1 on the 80-column screen, every description breaks
// only between words: the words on the screen rows are the words of the
// text, with each join counted as the break between two words.
TEST(WorldText, OnTheScreenNoWordIsCut) {
    const WorldData& world = built_in_world();
    auto check = [](const std::string& text, const std::vector<std::size_t>& joins, const std::string& who) {
        std::string spoken = text;
        for (auto it = joins.rbegin(); it != joins.rend(); ++it) spoken.insert(*it, " ");

        ScriptedConsole console;
        console.print_line(text);
        const std::vector<std::string>& rows = console.screen();
        ASSERT_GE(rows.size(), 2u) << who;
        EXPECT_TRUE(rows.back().empty()) << who;
        const std::size_t lines = rows.size() - 1;
        EXPECT_EQ(lines, (text.size() + 79) / 80) << who;
        std::vector<std::string> screen_words;
        for (std::size_t i = 0; i < lines; ++i) {
            const std::string& row = rows[i];
            if (i + 1 < lines) {
                EXPECT_EQ(row.size(), 80u) << who << " row " << i;
            }
            ASSERT_FALSE(row.empty()) << who << " row " << i;
            EXPECT_NE(row.front(), ' ') << who << " row " << i << " starts with a blank";
            for (auto& word : words_of(row)) screen_words.push_back(word);
        }
        EXPECT_EQ(screen_words, words_of(spoken)) << who;
    };
    for (int room = 1; room <= Room::Last; ++room)
        check(world.rooms[room].description, joins_of_room(room), "room " + std::to_string(room));
    for (int row = 1; row <= Row::Last; ++row)
        check(world.objects[row].description, {}, "row " + std::to_string(row));
}

// ---------------------------------------------------------------------------
// A malformed text is refused, and the error names the item at fault.

std::string with_replaced(std::string_view what, std::string_view by, std::string_view in = world_text) {
    std::string text(in);
    const auto at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    EXPECT_EQ(text.find(what, at + 1), std::string::npos) << what << " is not unique";
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

TEST(WorldText, MalformedTextsNameTheItemAtFault) {
    // Items 1..129 are the objects, 130..229 the rooms, 230..249 the verbs,
    // 250..292 the starting places and 293..592 the exits.
    const struct {
        const char* what;
        std::string text;
        const char* item;
    } cases[] = {
        {"the last text lacks its closing quote", with_replaced("\"enter\"", "\"enter"), "item 249:"},
        {"a text where the first starting place is due", with_replaced("\n99,99,99,99,99,99\n", "\n\"99\",99,99,99,99,99\n"),
         "item 250:"},
        {"a number where the first verb is due", with_replaced("\"go\"", "7"), "item 230:"},
        {"an exit beyond the last room", with_replaced("\n0,2,0,0,0,0\n", "\n0,51,0,0,0,0\n"), "item 294:"},
        {"a starting place beyond 16 bits", with_replaced("\n99,99,99,99,99,99\n", "\n99,40000,99,99,99,99\n"),
         "item 251:"},
        {"the last room's exits missing", with_replaced("\n49,0,0,0,0,0\n", "\n"), "item 587:"},
        {"one number too many", std::string(world_text) + ",0", "item 593:"},
        {"a stray character among the numbers", with_replaced("\n0,2,0,0,0,0\n", "\n0,2,x,0,0,0\n"), "item 295:"},
        {"an empty text", "", "item 1:"},
        {"the first object only", "\"North\",\"north\",\"North is a direction.\"", "item 4:"},
        {"the texts without any number", std::string(world_text.substr(0, world_text.find("\n99,"))), "item 250:"},
    };
    for (const auto& c : cases) {
        WorldData world;
        const auto error = parse_world(c.text, world);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->rfind(c.item, 0), 0u) << c.what << ": " << *error;
    }
}

}  // namespace
}  // namespace bluedot
