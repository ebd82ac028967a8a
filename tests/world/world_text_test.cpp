// The built-in world text, held to its rules: the item counts and order, the
// game's own quoted texts letter for letter, the starting places, the map,
// the lengths, the 80-column layout of every description, and the map's
// two-way exits. Every row's noun, every room's title and the verbs are held
// to the text by the build itself (the names in world.hpp and the parser's
// verb table); what is left is written here, by name, from the game's rules.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "scripted_console.hpp"
#include "world/world.hpp"

namespace bluedot {
namespace {

// Parses the text once, on the first call, and hands the same const world to each test after that.
// The tests that use it can therefore run in any order or alone. A parse failure is reported in
// whichever test calls first; later tests then see the world as the failed parse left it.
const WorldData& built_in_world() {
    static const WorldData world = [] {
        WorldData parsed;
        const auto error = parse_world(world_text, parsed);
        // EXPECT and not ASSERT, because a fatal assertion does a bare return and this lambda must
        // return a value. The message is evaluated only when the expectation fails, so *error is
        // read only when there is an error.
        EXPECT_FALSE(error.has_value()) << *error;
        return parsed;
    }();
    return world;
}

// Spells filling blanks as a count, so that an expected text shows how many blanks bring a line to
// 80 characters.
std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Pairs the six directions so that opposite(opposite(d)) == d. The default stands for Down, but it
// also answers Up for a number that is no direction, so callers pass only North to Down.
int opposite(int direction) {
    switch (direction) {
        case Row::North: return Row::South;
        case Row::South: return Row::North;
        case Row::East: return Row::West;
        case Row::West: return Row::East;
        case Row::Up: return Row::Down;
        default: return Row::Up;
    }
}

// ---------------------------------------------------------------------------
// The tables as the rules give them.

// Each row: the name it shows and where it starts.
struct ObjectRow {
    int row;
    // Compared letter for letter with the game's text, so an unusual spelling such as "Turkey
    // Sandwhich" has to stay as it is.
    const char* name;
    // One number with three uses: a room number, Location::DirectionRow for the six directions, or
    // held_by(row) for a thing that a character carries at the start.
    int16_t location;
};

// The entries must stand in row order without a gap, since ObjectNamesAndStartingPlaces checks
// that entry i describes row i + 1. A new object needs its line at the matching place here.
const ObjectRow kObjects[] = {
    {Row::North, "North", Location::DirectionRow},
    {Row::South, "South", Location::DirectionRow},
    {Row::East, "East", Location::DirectionRow},
    {Row::West, "West", Location::DirectionRow},
    {Row::Up, "Up", Location::DirectionRow},
    {Row::Down, "Down", Location::DirectionRow},
    {Row::CherrySlurpie, "Cherry Slurpie", Room::FredsMart},
    {Row::TurkeySandwich, "Turkey Sandwhich", Location::held_by(Row::OldWoman)},
    {Row::Stapler, "Heavy duty Stapler", Room::RadioHouse},
    {Row::PricingGun, "Industrial Pricing Gun", Room::VideoStopBackRoom},
    {Row::Pencil, "#2 Pencil", Location::held_by(Row::John)},
    {Row::TrashCanLid, "Trash Can lid", Room::ParkBenches},
    {Row::Eggs, "Eggs", Room::FredsCounter},
    {Row::BlueDotMarkdown, "Blue Dot Markdown", Room::CardShopCounter},
    {Row::Rock, "Rock", Room::Treehouse},
    {Row::HamsterAdventures, "Hamster Adventures", Room::VideoStopCounter},
    {Row::Gamestar, "Gamestar", Room::VideoStopWesternWall},
    {Row::SurgeProtector, "Surge protector", Room::RadioHouseCounter},
    {Row::SVideoCable, "S-Video cable", Room::VideoStopNorthernWall},
    {Row::DvdPlayer, "DVD player", Room::RadioHouse},
    {Row::CarvedElephant, "Carved Elephant", Room::CardShopCounter},
    {Row::Sally, "Sally", Room::VideoStopCounter},
    {Row::John, "John", Room::MensStallEast},
    {Row::OldMan, "Old Man", Room::NorthByPets},
    {Row::OldWoman, "Old Woman", Room::NorthByPets},
    {Row::Kid, "Kid", Room::VideoStop},
    {Row::Punk, "Punk", Room::FredsMart},
    {Row::Dog, "Dog", Room::PetsUnlimited},
    {Row::Cat, "Cat", Room::PetsUnlimited},
    {Row::Chicken, "Chicken", Room::PetsCounter},
    {Row::Globe, "Globe", Room::CardShop},
    {Row::Jock, "Jock", Room::CenterCourt},
    {Row::Cheerleader, "Cheerleader", Room::CenterCourt},
    {Row::JackSmacker, "Jack Smacker", Room::FredsCounter},
    {Row::Creep, "Creep", Room::WomensStallSouth},
    {Row::Drugie, "Drugie", Room::Sidewalk},
    {Row::SalesAssociate, "Sales Associate", Room::RadioHouseCounter},
    {Row::Fred, "Fred", Room::FredsCounter},
    {Row::MetalCrowbar, "Metal Crowbar", Location::held_by(Row::Kid)},
    {Row::Pistol, "9mm pistol", Location::held_by(Row::Drugie)},
    {Row::Clip, "9mm clip", Location::held_by(Row::Drugie)},
    {Row::Drugs, "Drugs", Location::held_by(Row::Drugie)},
    {Row::MetalDetector, "Metal detector", Room::ByCardShop},
};
// The map: every way between two rooms, once; it leads back the opposite way.
struct Corridor {
    int from;
    int direction;
    int to;
};

// List a way from one end only. {PayPhones, South, FoodCourt} already stands for the exit north
// from FoodCourt to PayPhones, and adding that exit as its own line fails as listed twice.
const Corridor kCorridors[] = {
    {Room::PayPhones, Row::South, Room::FoodCourt},
    {Room::FoodCourt, Row::West, Room::WestOfFoodCourt},
    {Room::WestOfFoodCourt, Row::South, Room::NorthByFoodCourt},
    {Room::NorthByFoodCourt, Row::South, Room::NorthByPets},
    {Room::NorthByPets, Row::South, Room::NorthOfCenterCourt},
    {Room::NorthByPets, Row::East, Room::PetsUnlimited},
    {Room::NorthByPets, Row::West, Room::VideoStop},
    {Room::PetsUnlimited, Row::East, Room::PetsCounter},
    {Room::VideoStop, Row::North, Room::VideoStopCounter},
    {Room::VideoStop, Row::South, Room::VideoStopWesternWall},
    {Room::VideoStop, Row::West, Room::VideoStopBackRoom},
    {Room::VideoStopWesternWall, Row::West, Room::VideoStopNorthernWall},
    {Room::NorthOfCenterCourt, Row::South, Room::CenterCourt},
    {Room::CenterCourt, Row::South, Room::SouthOfCenterCourt},
    {Room::CenterCourt, Row::East, Room::EastOfCenterCourt},
    {Room::CenterCourt, Row::West, Room::WestOfCenterCourt},
    {Room::WestOfCenterCourt, Row::West, Room::ByBerkys},
    {Room::ByBerkys, Row::South, Room::InsideBerkys},
    {Room::ByBerkys, Row::West, Room::OutsideMall},
    {Room::InsideBerkys, Row::South, Room::BerkysCounter},
    {Room::RadioHouseCounter, Row::South, Room::RadioHouse},
    {Room::RadioHouse, Row::East, Room::ByCardShop},
    {Room::SouthOfCenterCourt, Row::South, Room::ByCardShop},
    {Room::ByCardShop, Row::East, Room::CardShop},
    {Room::CardShop, Row::East, Room::CardShopCounter},
    {Room::WomensStallSouth, Row::North, Room::WomensRestroom},
    {Room::WomensSink, Row::East, Room::WomensRestroom},
    {Room::WomensRestroom, Row::North, Room::ByRestrooms},
    {Room::WomensRestroom, Row::East, Room::WomensStallEast},
    {Room::EastOfCenterCourt, Row::East, Room::ByRestrooms},
    {Room::ByRestrooms, Row::North, Room::MensRestroom},
    {Room::ByRestrooms, Row::East, Room::EastCorridor},
    {Room::EastCorridor, Row::East, Room::InFrontOfMall},
    {Room::InFrontOfMall, Row::North, Room::ParkingLotNearMall},
    {Room::ParkingLotNearMall, Row::North, Room::ParkingLotNearSidewalk},
    {Room::MensStallEast, Row::West, Room::MensRestroom},
    {Room::MensRestroom, Row::North, Room::MensStallNorth},
    {Room::MensRestroom, Row::West, Room::MensSink},
    {Room::ParkingLotNearSidewalk, Row::North, Room::Crosswalk},
    {Room::Crosswalk, Row::West, Room::Sidewalk},
    {Room::Sidewalk, Row::West, Room::ParkNearOak},
    {Room::ParkNearOak, Row::North, Room::ParkBenches},
    {Room::ParkBenches, Row::East, Room::ParkByOak},
    {Room::ParkByOak, Row::North, Room::NearLargeTree},
    {Room::NearLargeTree, Row::Up, Room::Treehouse},
    {Room::OutsideMall, Row::North, Room::ParkingLotNorth},
    {Room::ParkingLotNorth, Row::North, Room::ParkingLotByFreds},
    {Room::ParkingLotByFreds, Row::West, Room::FredsMart},
    {Room::FredsMart, Row::South, Room::FredsCounter},
};

// Where a word ends exactly at the end of a screen line and the next word
// follows with no blank: the room and the character position of the join.
struct Join {
    int room;
    // Counted from 0, this is the first character of the next word. With 80, text[79] ends one
    // word and text[80] begins the other.
    std::size_t at;
};
// Positions are 80 or 160, the only two boundaries that layout_faults looks at. When a description
// is reworded its entry must follow: a missing entry is reported as a cut word, a stale one as a
// join that is not there.
const std::array<Join, 6> kJoins = {{
    {Room::FoodCourt, 80},
    {Room::VideoStop, 160},
    {Room::ParkBenches, 80},
    {Room::NearLargeTree, 80},
    {Room::ParkingLotNorth, 80},
    {Room::ParkingLotByFreds, 80},
}};

// Gives the positions in table order. OnTheScreenNoWordIsCut inserts blanks from the back of this
// list, so a room with two joins must have them listed in ascending order. A room without joins
// gets an empty list.
std::vector<std::size_t> joins_of_room(int room) {
    std::vector<std::size_t> at;
    for (const Join& join : kJoins)
        if (join.room == room) at.push_back(join.at);
    return at;
}

// ---------------------------------------------------------------------------
// The 80-column layout rule, for one text. Returns what is wrong, or nothing.

std::vector<std::string> layout_faults(const std::string& text, const std::vector<std::size_t>& joins) {
    // Faults are collected and not stopped at the first, so one failing text shows all that is
    // wrong with it. One mistake can give two entries: 78 letters and three blanks yield both a
    // run ending at 81 and a line that starts blank.
    std::vector<std::string> faults;
    auto is_join = [&](std::size_t at) {
        for (std::size_t join : joins)
            if (join == at) return true;
        return false;
    };
    // The empty check comes first because front() and back() are undefined on an empty string.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) faults.push_back("a blank at either end");
    // Every run of two or more blanks ends exactly at a screen line's end.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        // end is one past the last blank, so a run that fills the first line ends at exactly 80.
        // In the carved elephant's text, 75 characters and 5 blanks give end == 80 and pass; three
        // blanks after a single letter end at 4 and are a fault.
        std::size_t end = i;
        while (end < text.size() && text[end] == ' ') ++end;
        // A single blank is an ordinary gap between words and may stand anywhere, even as the last
        // character of a screen line.
        if (end - i >= 2 && end != 80 && end != 160)
            faults.push_back(std::to_string(end - i) + " blanks ending at character " + std::to_string(end));
        // Continues behind the whole run. Stepping by one would look at the tail of the same run
        // again as a shorter run and report it more than once.
        i = end;
    }
    for (std::size_t boundary : {std::size_t{80}, std::size_t{160}}) {
        // A text of exactly 80 characters has no character at index 80, so nothing can be cut
        // there and text[boundary] would not be a character of the text. A join listed at such a
        // place can only be a mistake in the list.
        if (text.size() <= boundary) {
            if (is_join(boundary)) faults.push_back("a join at " + std::to_string(boundary) + " beyond the end");
            continue;
        }
        if (text[boundary] == ' ') faults.push_back("screen line at " + std::to_string(boundary) + " starts blank");
        // Non-blank characters on both sides of the boundary look the same whether one word is cut
        // or two words meet. Only the list of joins tells them apart, so the two are compared both
        // ways below: an unlisted meeting is a cut word, a listed one that is absent is a stale
        // entry.
        const bool word_runs_on = text[boundary - 1] != ' ' && text[boundary] != ' ';
        if (word_runs_on && !is_join(boundary))
            faults.push_back("a word is cut at character " + std::to_string(boundary));
        if (!word_runs_on && is_join(boundary))
            faults.push_back("no join at character " + std::to_string(boundary));
    }
    // 240 is three lines of 80, and exactly 240 passes here. The tighter bounds on real
    // descriptions are held by LengthsOfTitlesAndDescriptions.
    if (text.size() > 240) faults.push_back("more than three screen lines");
    return faults;
}

// Flattens the list for a failure message; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& fault : faults) all += fault + "; ";
    return all;
}

// Extraction with >> skips whole runs of blanks, so filling blanks leave no empty words and a
// padded text compares equal to its words read off the screen.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// ---------------------------------------------------------------------------

TEST(WorldText, Holds249TextsThen343Numbers) {
    // Read item by item as the loader reads it: every text before the first
    // number, and nothing the reader stops at.
    WorldItems reader(world_text);
    std::size_t texts = 0;
    std::size_t numbers = 0;
    int texts_after_numbers = 0;
    for (WorldItem item = reader.next(); item.kind != WorldItem::Kind::End; item = reader.next()) {
        // The loop ends by itself only at Kind::End, so this fatal check is the way out for an
        // item that is neither text nor number. Both counters are raised further down, so texts +
        // numbers + 1 is the number of the current item, counted from 1.
        ASSERT_TRUE(item.kind == WorldItem::Kind::Text || item.kind == WorldItem::Kind::Number)
            << "item " << texts + numbers + 1 << " stops the reading";
        if (item.kind == WorldItem::Kind::Number) ++numbers;
        if (item.kind == WorldItem::Kind::Text && numbers > 0) ++texts_after_numbers;
        if (item.kind == WorldItem::Kind::Text) ++texts;
    }
    // 43 objects with three texts each, 50 rooms with two and 20 verbs make 129 + 100 + 20 = 249.
    // The numbers are 43 starting places and 50 times 6 exits, 43 + 300 = 343.
    EXPECT_EQ(texts, 249u);
    EXPECT_EQ(numbers, 343u);
    EXPECT_EQ(texts + numbers, 592u);
    EXPECT_EQ(texts_after_numbers, 0) << "every text comes before the first number";
    // In C++ these characters close a raw string literal whose delimiter is WORLD. Found inside
    // the text, they would mean that the wrapping had been taken in as content.
    EXPECT_EQ(world_text.find(")WORLD"), std::string_view::npos);
}

// The names are held to what the compiler read of the text; the game plays
// with what the loader reads. The two readings are the same, item for item.
TEST(WorldText, TheLoaderReadsWhatTheBuildRead) {
    const WorldData& world = built_in_world();
    // Rows, rooms and verbs count from 1, so the loops run up to and including the last number,
    // and index 0 is not compared here.
    for (int row = 1; row <= Row::Last; ++row) {
        EXPECT_EQ(world.objects[row].name, kBuiltInWorld.object(row, WorldLayout::Name)) << "row " << row;
        EXPECT_EQ(world.objects[row].noun, kBuiltInWorld.object(row, WorldLayout::Noun)) << "row " << row;
        EXPECT_EQ(world.objects[row].description, kBuiltInWorld.object(row, WorldLayout::Description))
            << "row " << row;
        EXPECT_EQ(world.initial_locations[row], kBuiltInWorld.start(row)) << "row " << row;
    }
    for (int room = 1; room <= Room::Last; ++room) {
        EXPECT_EQ(world.rooms[room].title, kBuiltInWorld.room(room, WorldLayout::Title)) << "room " << room;
        EXPECT_EQ(world.rooms[room].description, kBuiltInWorld.room(room, WorldLayout::RoomDescription))
            << "room " << room;
        for (int direction = Row::North; direction <= Row::Down; ++direction) {
            EXPECT_EQ(world.exits[room][direction], kBuiltInWorld.exit(room, direction)) << "room " << room;
        }
    }
    for (int verb = 1; verb <= kVerbCount; ++verb) EXPECT_EQ(world.verbs[verb], kBuiltInWorld.verb(verb));
    // The spare rows stay empty.
    EXPECT_TRUE(world.verbs[21].empty());
    // The arrays hold more places than the built-in text fills: 21 and 51 are the first indexes
    // after its 20 verbs and 50 rooms. Adding a verb or a room moves these numbers.
    EXPECT_TRUE(world.rooms[51].title.empty());
}

TEST(WorldText, ObjectNamesAndStartingPlaces) {
    const WorldData& world = built_in_world();
    // With the row order checked in the loop, this size makes the table cover each row exactly
    // once. Without it, a table missing its last lines would still pass.
    ASSERT_EQ(std::size(kObjects), static_cast<std::size_t>(Row::Last));
    for (std::size_t i = 0; i < std::size(kObjects); ++i) {
        const ObjectRow& expected = kObjects[i];
        EXPECT_EQ(expected.row, static_cast<int>(i) + 1) << "the table runs in row order";
        EXPECT_EQ(world.objects[expected.row].name, expected.name) << "row " << expected.row;
        EXPECT_EQ(world.initial_locations[expected.row], expected.location) << "row " << expected.row;
    }
    // The spare rows stay empty.
    EXPECT_TRUE(world.objects[0].name.empty());
    // 44 is the first index after the 43 objects. Its starting place must be 0, which is not a
    // room number since rooms count from 1.
    EXPECT_TRUE(world.objects[44].name.empty());
    EXPECT_EQ(world.initial_locations[44], 0);
}

TEST(WorldText, TheMapIsTheseCorridorsAndNoOther) {
    // Indexed by room, then by direction, and zeroed because 0 means no exit. Rooms and directions
    // count from 1, so the second index needs 7 places for six directions.
    std::array<std::array<int, 7>, 61> expected{};
    for (const Corridor& corridor : kCorridors) {
        // The cell is already filled when the same exit came earlier, either as its own line or as
        // the way back of another corridor.
        EXPECT_EQ(expected[corridor.from][corridor.direction], 0) << "room " << corridor.from << " listed twice";
        expected[corridor.from][corridor.direction] = corridor.to;
        // The way back is derived here. VideoStop west to VideoStopBackRoom also sets the back
        // room's east exit to VideoStop.
        expected[corridor.to][opposite(corridor.direction)] = corridor.from;
    }
    const WorldData& world = built_in_world();
    // Compares whole rows, so an exit in the text that no corridor explains fails as surely as a
    // missing one. Room 51 and direction 0 are included to show that nothing was read into the
    // unused places.
    for (int room = 1; room <= 51; ++room)
        for (int direction = 0; direction <= Row::Down; ++direction)
            EXPECT_EQ(world.exits[room][direction], expected[room][direction])
                << "room " << room << " direction " << direction;
}

// Works from the loaded exits alone, without the corridor table, so it still tells a one-way exit
// from a map that differs from the table.
TEST(WorldText, EveryExitLeadsBackTheOppositeWay) {
    const WorldData& world = built_in_world();
    int exits = 0;
    for (int room = 1; room <= Room::Last; ++room)
        for (int direction = Row::North; direction <= Row::Down; ++direction) {
            const int to = world.exits[room][direction];
            if (to == 0) continue;
            ++exits;
            // Must come before the next check, which uses the target as an index into exits. It is
            // fatal so that a number outside the rooms is never used that way.
            ASSERT_TRUE(Room::is_room(to)) << "room " << room;
            EXPECT_EQ(world.exits[to][opposite(direction)], room)
                << "room " << room << " leads " << direction << " to " << to << " but not back";
        }
    // Follows from the checks above, since each exit is matched by a different one. The 49
    // corridors of the table make 98 exits.
    EXPECT_EQ(exits % 2, 0);
}

// The descriptions the game gives word for word, filling blanks included.
TEST(WorldText, QuotedDescriptions) {
    const WorldData& world = built_in_world();
    enum Kind { OfObject, OfRoom };
    const struct {
        Kind kind;
        // A row or a room number depending on kind; the same value can mean either, so the two
        // fields must be set together.
        int number;
        // Adjacent literals are glued with nothing between them, before any + is applied. That is
        // how the joins are written: "Some" followed by "pay phones" gives "Somepay phones", with
        // the break at 80. Adding a blank at the seam would break the comparison.
        std::string text;
    } cases[] = {
        {OfObject, Row::North, "North is a direction."},
        {OfObject, Row::South, "South is a direction."},
        {OfObject, Row::East, "East is a direction."},
        {OfObject, Row::West, "West is a direction."},
        {OfObject, Row::Up, "Up is a direction (look at the sky)."},
        {OfObject, Row::Down, "Down is a direction (look at the ground)."},
        {OfObject, Row::TrashCanLid, "This lid can be worn as a shield (for deflecting projectiles)."},
        {OfObject, Row::BlueDotMarkdown, "This is it! The Blue Dot Markdown!"},
        {OfObject, Row::HamsterAdventures, "Here it is, 'Hamster Adventures'. Priced at $49.99."},
        {OfObject, Row::CarvedElephant, "This is a rare carved elephant, imported from India. It has jewel encrusted" + blanks(5) + "trunks!"},
        {OfObject, Row::MetalCrowbar, "This is a deadly metal crowbar (perfect as a weapon)."},
        {OfRoom, Room::FoodCourt,
         "You are in the food court. There are many people here chowing down on food. Some"
         "pay phones are also here. To the west are more people eating food."},
        {OfRoom, Room::WestOfFoodCourt, "You are in the food court at Speaksville Mall. There are many people here" + blanks(7) +
         "enjoying lunch. To the south lies the Northern part of Speaksville Mall. There" + blanks(2) +
         "are a few shops alongside it."},
        {OfRoom, Room::VideoStop, "You are inside Video Stop, the local video game store. Your brother wants you" + blanks(3) +
         "to purchase 'Hamster Adventures', but you only have $35! You'll have to find the"
         "Blue Dot markdown and avoid the security cameras, too!"},
        {OfRoom, Room::RadioHouse, "You are inside Radio House at Speaksville Mall. It is filled to the brim with" + blanks(3) +
         "the latest electronic gadgets and do-dads. To the east lies a pathway in the" + blanks(4) +
         "mall."},
        {OfRoom, Room::Crosswalk, "You are walking in a crosswalk against the light. You'd better hurry, before a" + blanks(2) +
         "car comes along and runs you over!"},
        {OfRoom, Room::OutsideMall, "You are outside in a parking lot near Speaksville Mall. It extends north near" + blanks(3) +
         "Fred's Mart, the local quickie mart owned by your uncle."},
    };
    for (const auto& c : cases) {
        const std::string& actual =
            c.kind == OfRoom ? world.rooms[c.number].description : world.objects[c.number].description;
        EXPECT_EQ(actual, c.text) << (c.kind == OfRoom ? "room " : "row ") << c.number;
    }
}

// The search for "You" is case-sensitive and matches part of a word, so "Your" satisfies it as
// well, while a lower-case "you" alone does not.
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
        // 214 characters take three screen lines, 160 on the first two and 54 on the last.
        EXPECT_LE(record.description.size(), 214u) << "room " << room;
        // A description that filled its last line exactly would leave the
        // line end to make an empty screen line.
        EXPECT_NE(record.description.size() % 80, 0u) << "room " << room;
    }
    for (int row = 1; row <= Row::Last; ++row) {
        const std::string& text = world.objects[row].description;
        EXPECT_FALSE(text.empty()) << "row " << row;
        EXPECT_LE(text.size(), 92u) << "row " << row;
        // Serves the same purpose as the remainder check for rooms. Between 1 and 92 characters,
        // 80 is the only length that fills its last line.
        EXPECT_NE(text.size(), 80u) << "row " << row;
    }
}

// Tries layout_faults on made-up texts, so that the clean result for the real descriptions means
// something. In the second case 76 letters and a blank leave three places on the line, and
// "abcdefgh" is cut after "abc".
TEST(WorldText, LayoutCheckCatchesBrokenTexts) {
    const std::string line78(78, 'x');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::size_t> joins;
        // Only whether faults were found is compared, not which ones. The three blanks that stop
        // short, for example, also come with a run of 90 letters that crosses the boundary at 80.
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
        // Objects are given no joins, so in their texts letters on both sides of a boundary always
        // count as a cut word.
        const auto faults = layout_faults(world.objects[row].description, {});
        EXPECT_TRUE(faults.empty()) << "row " << row << ": " << joined(faults);
    }
}

TEST(WorldText, FilledObjectTextsPutTheirTailOnTheSecondLine) {
    const WorldData& world = built_in_world();
    for (int row = 1; row <= Row::Last; ++row) {
        const std::string& text = world.objects[row].description;
        // These four are the objects whose text goes past one screen line. An object reworded
        // across that limit has to be added here or taken out.
        const bool filled = row == Row::CarvedElephant || row == Row::Jock || row == Row::Drugie || row == Row::Fred;
        if (filled) {
            // Fatal because the next two lines read up to index 80, which exists only in a text of
            // at least 81 characters.
            ASSERT_GT(text.size(), 80u) << "row " << row;
            // Looks only at the last two places of the line, as the filling differs in length from
            // text to text; the elephant's is five blanks.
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
        // Guards the reads at join.at - 1 and join.at, and shows that a second word really follows
        // the break.
        ASSERT_GT(text.size(), join.at) << "room " << join.room;
        EXPECT_NE(text[join.at - 1], ' ') << "room " << join.room;
        EXPECT_NE(text[join.at], ' ') << "room " << join.room;
    }
    const std::string& benches = world.rooms[Room::ParkBenches].description;
    const std::string first_line = benches.substr(0, 80);
    // The join read from both sides: the first line ends with "sink towards" and the next begins
    // with "the horizon.", with no blank stored between them.
    EXPECT_EQ(first_line.substr(first_line.size() - 12), "sink towards");
    EXPECT_EQ(benches.substr(80, 12), "the horizon.");
    const std::string& food_court = world.rooms[Room::FoodCourt].description;
    // Four characters from each side of position 80, "Some" at 76 to 79 and "pay " from 80 on.
    EXPECT_EQ(food_court.substr(76, 8), "Somepay ");
}

TEST(WorldText, RoomThreeFillsItsFirstLineWithBlanks) {
    const WorldData& world = built_in_world();
    const std::string& text = world.rooms[Room::WestOfFoodCourt].description;
    // Two full lines of 80, blanks included, and the 29 characters of "are a few shops alongside
    // it." make 189.
    EXPECT_EQ(text.size(), 189u);
    EXPECT_EQ(text.substr(80, 8), "enjoying");

    ScriptedConsole console;
    console.print_line(text);
    // Fatal, since rows 1 and 2 are indexed right after it.
    ASSERT_GE(console.screen().size(), 3u);
    EXPECT_EQ(console.screen()[1].substr(0, 15), "enjoying lunch.");
    EXPECT_EQ(console.screen()[2], "are a few shops alongside it.");
}

// Printed from column 1 on the 80-column screen, every description breaks
// only between words: the words on the screen rows are the words of the
// text, with each join counted as the break between two words.
TEST(WorldText, OnTheScreenNoWordIsCut) {
    const WorldData& world = built_in_world();
    // A fatal assertion in this lambda returns from the lambda only, so one bad text does not keep
    // the remaining rooms and objects from being checked. This also requires the lambda to return
    // nothing.
    auto check = [](const std::string& text, const std::vector<std::size_t>& joins, const std::string& who) {
        std::string spoken = text;
        // Inserts from the last join to the first, because each insertion shifts what follows.
        // With joins at 80 and 160, doing 80 first would move the second break to 161.
        for (auto it = joins.rbegin(); it != joins.rend(); ++it) spoken.insert(*it, " ");

        ScriptedConsole console;
        console.print_line(text);
        const std::vector<std::string>& rows = console.screen();
        ASSERT_GE(rows.size(), 2u) << who;
        // The line end after the text leaves an empty row at the bottom, which is why one row is
        // taken off the count below.
        EXPECT_TRUE(rows.back().empty()) << who;
        const std::size_t lines = rows.size() - 1;
        // Division rounded up: 189 characters give 268 / 80 = 3 lines, and 81 give 160 / 80 = 2.
        EXPECT_EQ(lines, (text.size() + 79) / 80) << who;
        std::vector<std::string> screen_words;
        for (std::size_t i = 0; i < lines; ++i) {
            const std::string& row = rows[i];
            if (i + 1 < lines) {
                // Filling blanks count as part of the row, so each row before the last is full to
                // column 80.
                EXPECT_EQ(row.size(), 80u) << who << " row " << i;
            }
            ASSERT_FALSE(row.empty()) << who << " row " << i;
            EXPECT_NE(row.front(), ' ') << who << " row " << i << " starts with a blank";
            // Words are gathered row by row, so a word split by the wrap arrives as two pieces,
            // and the list no longer equals the words of the text.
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
    // Edits a copy, so world_text itself stays whole for the other cases.
    std::string text(in);
    const auto at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    // The pattern must occur once, or the change could land on a different item from the one the
    // case names. If it was not found at all, at + 1 wraps round to 0 and the second search fails
    // too, so only the first check reports.
    EXPECT_EQ(text.find(what, at + 1), std::string::npos) << what << " is not unique";
    // After a failed search the text is returned unchanged; replace() at npos would throw and hide
    // the message above.
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

TEST(WorldText, MalformedTextsNameTheItemAtFault) {
    // Items 1..129 are the objects, 130..229 the rooms, 230..249 the verbs,
    // 250..292 the starting places and 293..592 the exits.
    const struct {
        const char* what;
        // Each text has one thing wrong, and the expected number follows from its place. Room 1's
        // exits begin at item 293, so a bad second number is item 294 and a stray third is 295.
        // Room 50's begin at 293 + 49 * 6 = 587, which is where reading runs out when they are
        // missing. 40000 is refused because a signed 16-bit number ends at 32767.
        std::string text;
        // The colon belongs to the expected text: without it, "item 1" would also match an error
        // about item 10 or 100.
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
        // A new world for each case, so nothing from an earlier refused text is carried over.
        WorldData world;
        const auto error = parse_world(c.text, world);
        ASSERT_TRUE(error.has_value()) << c.what;
        // rfind with position 0 can match only at the start, so the message has to begin with the
        // item number and not merely mention it.
        EXPECT_EQ(error->rfind(c.item, 0), 0u) << c.what << ": " << *error;
    }
}

}  // namespace
}  // namespace bluedot
