#pragma once
// The fixed world: objects and characters, rooms, the map, the verbs the
// parser knows and where everything starts. Built once from the built-in
// text and never changed; only object locations change, in GameState.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bluedot {

// Object rows of the world table. Rows 1..6 are also the directions and the
// columns of the exit table.
namespace Row {
inline constexpr int None = 0;
inline constexpr int North = 1;
inline constexpr int South = 2;
inline constexpr int East = 3;
inline constexpr int West = 4;
inline constexpr int Up = 5;
inline constexpr int Down = 6;
inline constexpr int CherrySlurpie = 7;
inline constexpr int TurkeySandwich = 8;
inline constexpr int Stapler = 9;
inline constexpr int PricingGun = 10;
inline constexpr int Pencil = 11;
inline constexpr int TrashCanLid = 12;
inline constexpr int Eggs = 13;
inline constexpr int BlueDotMarkdown = 14;
inline constexpr int Rock = 15;
inline constexpr int HamsterAdventures = 16;
inline constexpr int Gamestar = 17;
inline constexpr int SurgeProtector = 18;
inline constexpr int SVideoCable = 19;
inline constexpr int DvdPlayer = 20;
inline constexpr int CarvedElephant = 21;
inline constexpr int Sally = 22;
inline constexpr int John = 23;
inline constexpr int OldMan = 24;
inline constexpr int OldWoman = 25;
inline constexpr int Kid = 26;
inline constexpr int Punk = 27;
inline constexpr int Dog = 28;
inline constexpr int Cat = 29;
inline constexpr int Chicken = 30;
inline constexpr int Globe = 31;
inline constexpr int Jock = 32;
inline constexpr int Cheerleader = 33;
inline constexpr int JackSmacker = 34;
inline constexpr int Creep = 35;
inline constexpr int Drugie = 36;
inline constexpr int SalesAssociate = 37;
inline constexpr int Fred = 38;
inline constexpr int MetalCrowbar = 39;
inline constexpr int Pistol = 40;
inline constexpr int Clip = 41;
inline constexpr int Drugs = 42;
inline constexpr int MetalDetector = 43;

inline constexpr int FirstThing = 7;   // the first row that is not a direction
inline constexpr int Last = 43;
// Characters are rows 22..38, the Globe (31) excepted.
inline constexpr bool is_character(int row) { return row >= Sally && row <= Fred && row != Globe; }
}  // namespace Row

namespace Room {
inline constexpr int PayPhones = 1;
inline constexpr int FoodCourt = 2;
inline constexpr int WestOfFoodCourt = 3;
inline constexpr int NorthByFoodCourt = 4;
inline constexpr int NorthByPets = 5;
inline constexpr int PetsUnlimited = 6;
inline constexpr int PetsCounter = 7;
inline constexpr int VideoStop = 8;
inline constexpr int VideoStopCounter = 9;
inline constexpr int VideoStopWesternWall = 10;
inline constexpr int VideoStopNorthernWall = 11;
inline constexpr int VideoStopBackRoom = 12;
inline constexpr int NorthOfCenterCourt = 13;
inline constexpr int CenterCourt = 14;
inline constexpr int WestOfCenterCourt = 15;
inline constexpr int ByBerkys = 16;
inline constexpr int InsideBerkys = 17;
inline constexpr int BerkysCounter = 18;
inline constexpr int RadioHouseCounter = 19;
inline constexpr int RadioHouse = 20;
inline constexpr int SouthOfCenterCourt = 21;
inline constexpr int ByCardShop = 22;
inline constexpr int CardShop = 23;
inline constexpr int CardShopCounter = 24;
inline constexpr int WomensStallSouth = 25;
inline constexpr int WomensSink = 26;
inline constexpr int WomensRestroom = 27;
inline constexpr int WomensStallEast = 28;
inline constexpr int EastOfCenterCourt = 29;
inline constexpr int ByRestrooms = 30;
inline constexpr int EastCorridor = 31;
inline constexpr int InFrontOfMall = 32;
inline constexpr int ParkingLotNearMall = 33;
inline constexpr int MensStallEast = 34;
inline constexpr int MensRestroom = 35;
inline constexpr int MensSink = 36;
inline constexpr int MensStallNorth = 37;
inline constexpr int ParkingLotNearSidewalk = 38;
inline constexpr int Crosswalk = 39;
inline constexpr int Sidewalk = 40;
inline constexpr int ParkNearOak = 41;
inline constexpr int ParkBenches = 42;
inline constexpr int ParkByOak = 43;
inline constexpr int NearLargeTree = 44;
inline constexpr int Treehouse = 45;
inline constexpr int OutsideMall = 46;
inline constexpr int ParkingLotNorth = 47;
inline constexpr int ParkingLotByFreds = 48;
inline constexpr int FredsMart = 49;
inline constexpr int FredsCounter = 50;

inline constexpr int Last = 50;
inline constexpr bool is_room(int code) { return code >= 1 && code <= Last; }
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
}  // namespace Location

inline constexpr int kVerbCount = 20;

// The verbs that also answer whole-line phrases about scenery, so they run
// without a noun from the object table.
namespace Verb {
inline constexpr int Climb = 10;
inline constexpr int Examine = 11;
inline constexpr int Read = 12;
}  // namespace Verb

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

// The built-in world: 249 texts, then 343 whole numbers.
extern const std::string_view world_text;

inline constexpr int kWorldTextItems = 249;
inline constexpr int kWorldNumberItems = 343;

// Parses a world text. On a malformed text, the error names the item at
// fault ("item 250: ...") and the world is left half filled.
std::optional<std::string> parse_world(std::string_view text, WorldData& world);

}  // namespace bluedot
