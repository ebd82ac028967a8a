#pragma once
// The fixed world: objects and characters, rooms, the map, the verbs the
// parser knows and where everything starts. Built once from the built-in
// text and never changed; only object locations change, in GameState.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/world_items.hpp"

namespace bluedot {

// Every name below is given with the word the built-in text holds at its
// place (a row's noun, a room's title), and the compiler reads the text to
// hold the two together: a row or a room that moves in the text, or a name
// set at the wrong place, stops the build at this call. Never defined.
void the_world_text_has_another_word_at_this_place();

consteval int named_row(int row, std::string_view noun) {
    if (kBuiltInWorld.object(row, WorldLayout::Noun) != noun) the_world_text_has_another_word_at_this_place();
    return row;
}
consteval int named_room(int room, std::string_view title) {
    if (kBuiltInWorld.room(room, WorldLayout::Title) != title) the_world_text_has_another_word_at_this_place();
    return room;
}

// Object rows of the world table. Rows 1..6 are also the directions and the
// columns of the exit table.
namespace Row {
inline constexpr int None = 0;
inline constexpr int North = named_row(1, "north");
inline constexpr int South = named_row(2, "south");
inline constexpr int East = named_row(3, "east");
inline constexpr int West = named_row(4, "west");
inline constexpr int Up = named_row(5, "up");
inline constexpr int Down = named_row(6, "down");
inline constexpr int CherrySlurpie = named_row(7, "slurpie");
inline constexpr int TurkeySandwich = named_row(8, "sandwhich");
inline constexpr int Stapler = named_row(9, "stapler");
inline constexpr int PricingGun = named_row(10, "gun");
inline constexpr int Pencil = named_row(11, "pencil");
inline constexpr int TrashCanLid = named_row(12, "lid");
inline constexpr int Eggs = named_row(13, "eggs");
inline constexpr int BlueDotMarkdown = named_row(14, "tag");
inline constexpr int Rock = named_row(15, "rock");
inline constexpr int HamsterAdventures = named_row(16, "hamster");
inline constexpr int Gamestar = named_row(17, "gamestar");
inline constexpr int SurgeProtector = named_row(18, "protector");
inline constexpr int SVideoCable = named_row(19, "cable");
inline constexpr int DvdPlayer = named_row(20, "player");
inline constexpr int CarvedElephant = named_row(21, "elephant");
inline constexpr int Sally = named_row(22, "sally");
inline constexpr int John = named_row(23, "john");
inline constexpr int OldMan = named_row(24, "man");
inline constexpr int OldWoman = named_row(25, "woman");
inline constexpr int Kid = named_row(26, "kid");
inline constexpr int Punk = named_row(27, "punk");
inline constexpr int Dog = named_row(28, "dog");
inline constexpr int Cat = named_row(29, "cat");
inline constexpr int Chicken = named_row(30, "chicken");
inline constexpr int Globe = named_row(31, "globe");
inline constexpr int Jock = named_row(32, "jock");
inline constexpr int Cheerleader = named_row(33, "cheerleader");
inline constexpr int JackSmacker = named_row(34, "jack");
inline constexpr int Creep = named_row(35, "creep");
inline constexpr int Drugie = named_row(36, "drugie");
inline constexpr int SalesAssociate = named_row(37, "associate");
inline constexpr int Fred = named_row(38, "fred");
inline constexpr int MetalCrowbar = named_row(39, "crowbar");
inline constexpr int Pistol = named_row(40, "pistol");
inline constexpr int Clip = named_row(41, "clip");
inline constexpr int Drugs = named_row(42, "drugs");
inline constexpr int MetalDetector = named_row(43, "detector");

inline constexpr int FirstThing = 7;   // the first row that is not a direction
inline constexpr int Last = WorldLayout::kObjectRows;
// Characters are rows 22..38, the Globe (31) excepted.
inline constexpr bool is_character(int row) { return row >= Sally && row <= Fred && row != Globe; }
}  // namespace Row

namespace Room {
inline constexpr int PayPhones = named_room(1, "By the Pay phones (In the Food Court)");
inline constexpr int FoodCourt = named_room(2, "In the Food Court");
inline constexpr int WestOfFoodCourt = named_room(3, "West of the Food Court");
inline constexpr int NorthByFoodCourt = named_room(4, "North section of mall (by the Food Court)");
inline constexpr int NorthByPets = named_room(5, "North section of mall (by Pets Unlimited)");
inline constexpr int PetsUnlimited = named_room(6, "Inside Pets Unlimited");
inline constexpr int PetsCounter = named_room(7, "At the front counter (Pets Unlimited)");
inline constexpr int VideoStop = named_room(8, "Inside Video Stop");
inline constexpr int VideoStopCounter = named_room(9, "At the front counter (Video Stop)");
inline constexpr int VideoStopWesternWall = named_room(10, "By the western wall (Video Stop)");
inline constexpr int VideoStopNorthernWall = named_room(11, "By the northern wall (Video Stop)");
inline constexpr int VideoStopBackRoom = named_room(12, "In the back room (Video Stop)");
inline constexpr int NorthOfCenterCourt = named_room(13, "North of Center Court (In Speaksville Mall)");
inline constexpr int CenterCourt = named_room(14, "Center Court (In Speaksville Mall)");
inline constexpr int WestOfCenterCourt = named_room(15, "West of Center Court (In Speaksville Mall)");
inline constexpr int ByBerkys = named_room(16, "West of Center Court (by Berky's)");
inline constexpr int InsideBerkys = named_room(17, "Inside Berky's");
inline constexpr int BerkysCounter = named_room(18, "At the front counter (Berky's)");
inline constexpr int RadioHouseCounter = named_room(19, "At the front counter (Radio House)");
inline constexpr int RadioHouse = named_room(20, "Inside Radio House");
inline constexpr int SouthOfCenterCourt = named_room(21, "South of Center Court (In Speaksville Mall)");
inline constexpr int ByCardShop = named_room(22, "South of Center Court (by The Card Shop)");
inline constexpr int CardShop = named_room(23, "Inside The Card Shop");
inline constexpr int CardShopCounter = named_room(24, "At the front counter (The Card Shop)");
inline constexpr int WomensStallSouth = named_room(25, "Inside a stall (Women's Restroom)");
inline constexpr int WomensSink = named_room(26, "At the sink (Women's Restroom)");
inline constexpr int WomensRestroom = named_room(27, "Inside the Women's Restroom");
inline constexpr int WomensStallEast = named_room(28, "Inside a stall (Women's Restroom)");
inline constexpr int EastOfCenterCourt = named_room(29, "East of Center Court (In Speaksville Mall)");
inline constexpr int ByRestrooms = named_room(30, "East of Center Court (By the Restrooms)");
inline constexpr int EastCorridor = named_room(31, "East of Center Court (In Speaksville Mall)");
inline constexpr int InFrontOfMall = named_room(32, "In front of Speaksville Mall (in a parking lot)");
inline constexpr int ParkingLotNearMall = named_room(33, "In a parking lot (near Speaksville Mall)");
inline constexpr int MensStallEast = named_room(34, "Inside a stall (Men's Restroom)");
inline constexpr int MensRestroom = named_room(35, "Inside the Men's Restroom");
inline constexpr int MensSink = named_room(36, "At the sink (Men's Restroom)");
inline constexpr int MensStallNorth = named_room(37, "Inside a stall (Men's Restroom)");
inline constexpr int ParkingLotNearSidewalk = named_room(38, "In a parking lot (near a sidewalk)");
inline constexpr int Crosswalk = named_room(39, "In a crosswalk (across from a parking lot)");
inline constexpr int Sidewalk = named_room(40, "On a sidewalk (near the local park)");
inline constexpr int ParkNearOak = named_room(41, "In a park (near a large oak tree)");
inline constexpr int ParkBenches = named_room(42, "In a park (by the benches)");
inline constexpr int ParkByOak = named_room(43, "In a park (by a large oak tree)");
inline constexpr int NearLargeTree = named_room(44, "Near a large tree (in a park)");
inline constexpr int Treehouse = named_room(45, "Atop the tree (in a treehouse)");
inline constexpr int OutsideMall = named_room(46, "Outside Speaksville Mall (in a parking lot)");
inline constexpr int ParkingLotNorth = named_room(47, "In a parking lot (near Speaksville Mall)");
inline constexpr int ParkingLotByFreds = named_room(48, "In a parking lot (near Fred's Mart)");
inline constexpr int FredsMart = named_room(49, "Inside Fred's Mart (by a slurpie machine)");
inline constexpr int FredsCounter = named_room(50, "At the front counter (in Fred's Mart)");

inline constexpr int Last = WorldLayout::kRooms;
inline constexpr bool is_room(int code) { return code >= 1 && code <= Last; }
// Fred's Mart, by the slurpie machine or at the counter.
inline constexpr bool at_freds(int room) { return room == FredsMart || room == FredsCounter; }
// Berky's, inside or by the sign outside.
inline constexpr bool at_berkys(int room) { return room == ByBerkys || room == InsideBerkys; }
}  // namespace Room

// Where an object is: a room number, or one of these codes.
namespace Location {
inline constexpr int16_t Carried = -1;
inline constexpr int16_t DirectionRow = 99;
inline constexpr int16_t Wielded = 105;
inline constexpr int16_t Worn = 205;
inline constexpr int16_t Killed = 998;
inline constexpr int16_t HeldBase = 1000;
inline constexpr int16_t held_by(int character_row) { return static_cast<int16_t>(HeldBase + character_row); }
// On the player: in the hands, wielded or worn.
inline constexpr bool is_held(int16_t code) { return code == Carried || code == Wielded || code == Worn; }
}  // namespace Location

inline constexpr int kVerbCount = WorldLayout::kVerbs;

struct ObjectRecord {
    std::string name;         // display name: "Cherry Slurpie"
    std::string noun;         // the word the player types: "slurpie"
    std::string description;  // what examine prints
};

struct RoomRecord {
    std::string title;
    std::string description;
};

// All tables are numbered from 1; row and column 0 and the spare rows stay
// empty.
struct WorldData {
    std::array<ObjectRecord, 51> objects;
    std::array<RoomRecord, 61> rooms;
    std::array<std::string, 26> verbs;
    std::array<int16_t, 51> initial_locations{};
    std::array<std::array<int16_t, 7>, 61> exits{};
};

// Parses a world text. On a malformed text, the error names the item at
// fault ("item 250: ...") and the world is left as it was.
std::optional<std::string> parse_world(std::string_view text, WorldData& world);

}  // namespace bluedot
