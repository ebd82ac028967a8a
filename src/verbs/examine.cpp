/*
 * Answers the player who looks at something closely or reads it. A row named by the command is
 * handled first: if it is in view, its description comes from the world data, and a character also
 * shows what it holds. Without a row, the room and the typed line are looked up in a table of
 * scenery, whose entry gives the lines to tell and a function that may change the state. Reading
 * has no table and goes by the room, the line and whether the sign was egged.
 */
#include <string_view>
#include <vector>

#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

// What a phrase does to the game besides its lines.
void no_effect(GameState&) {}

// Center Court's plants are the right kind: they heal, and they stone.
void eat_the_plants(GameState& s) {
    // Switches the display at once, whereas eating the drugs sets stoned and leaves the display to
    // stoned_event in the turn loop. From here on show_room prints the title and description
    // through print_funky.
    s.funky_display = 1;
    // The same call that drinking the slurpie makes.
    restore_strength(s);
    s.stoned = 1;
}
// Runs for any line of its entry, so "examine bench" in the park brings the 3 coins just as
// "examine fountain" does.
void coins_from_the_fountain(GameState& s) { s.gold += 3; }
// Belongs to Room::FredsCounter alone: "examine counter" in Room::FredsMart matches a different
// entry and pays nothing.
void cash_from_freds_counter(GameState& s) { s.gold += 10; }

// Scenery that is not in the object table: the whole command line, typed in
// one of the rooms first..last, gets the answer. None of them remembers being
// examined, so the money and the plants pay out every time.
struct Phrase {
    // Both ends are included, and an entry for a single room names it twice. A range follows the
    // numeric order of the Room constants, so a room numbered between the two ends gets the answer
    // too, and renumbering rooms can move scenery.
    int first_room;
    int last_room;
    // These views do not own their text. The table fills them from string literals, which last as
    // long as the program; a view of a temporary string would dangle.
    std::vector<std::string_view> lines;
    std::vector<Said> answer;
    // Called without a null test, so an entry that changes nothing must name no_effect rather than
    // leave this empty.
    void (*effect)(GameState&);
};

const std::vector<Phrase>& phrases() {
    // Built on the first call and kept, so the returned reference stays valid. The search takes
    // the first match, so where two entries share both a room and a line the later one is never
    // reached. Entries for one room therefore need different lines, as "examine phone" and
    // "examine phones" have.
    static const std::vector<Phrase> table = {
        {Room::PayPhones, Room::PayPhones,
         {"examine phone"},
         {{"What the fuck? It's a PAY phone! You put quarters in, dickbreath!"}},
         no_effect},
        {Room::PayPhones, Room::PayPhones,
         {"examine phones"},
         {{"Well, they're normal pay phones...", 1},
          {"Holy smackers, bitch! Stop wasting time!", 1},
          Said::open("Anyway, to use, type: "),
          Said::colour(Colour::LightGreen),
          {"dial number"},
          Said::colour(Colour::LightGrey)},
         no_effect},
        {Room::FoodCourt, Room::FoodCourt,
         {"examine people"},
         {{"Well, all kinds of people are here...fat, skinny, big, tall, young, old...", 1},
          {"If you're girlfriend were here, you'd probably find a place"},
          {"to make out or something..."}},
         no_effect},
        {Room::WestOfFoodCourt, Room::WestOfFoodCourt,
         {"examine people"},
         {{"Not a whole lot of people are eating in this section."},
          {"Man, did you let one loose or what, biatch?!"}},
         no_effect},
        {Room::NorthByPets, Room::NorthByPets,
         {"examine store", "examine stores", "examine video stop", "examine stop"},
         {{"Most of these stores are overflowing with people!", 1},
          {"Get your ass inside and see what's for sale, pimp!"}},
         no_effect},
        {Room::PetsUnlimited, Room::PetsUnlimited,
         {"examine store", "examine pets unlimited", "examine pets", "examine unlimited"},
         {{"This store sells dogs and cats. Mostly."}},
         no_effect},
        {Room::PetsCounter, Room::PetsCounter,
         {"examine counter"},
         {{"It's made of wood and termites love it."}},
         no_effect},
        {Room::VideoStop, Room::VideoStopBackRoom,
         {"examine backroom", "examine back room", "examine room", "examine video stop", "examine video",
          "examine games", "examine store", "examine counter"},
         {{"Many of these items are on sale.", 1}, {"Man, find the damn pricing gun!", 1}},
         no_effect},
        {Room::CenterCourt, Room::CenterCourt,
         {"examine center court", "examine court", "examine room", "examine mall"},
         {{"This is center court. There are a few plants here."}},
         no_effect},
        {Room::CenterCourt, Room::CenterCourt,
         {"examine plant", "examine plants"},
         {{"You eat some of the plants...", 1}, {"Holy shit, these are the RIGHT kind of plants, man!"}},
         eat_the_plants},
        {Room::InsideBerkys, Room::InsideBerkys,
         {"examine sign", "examine berky's", "examine berkys", "examine counter", "examine store",
          "examine people"},
         {{"Ah shit! Berky's is the local hangout"},
          {"for all the old farts in town!", 1},
          {"Cafeteria food makes you want to puke, bitch!", 1}},
         no_effect},
        {Room::RadioHouseCounter, Room::RadioHouse,
         {"examine counter", "examine radio house", "examine store", "examine house"},
         {{"This is Radio House, the local electronics store. Nothing too fancy"},
          {"( or inexpensive, man )!"}},
         no_effect},
        {Room::CardShop, Room::CardShopCounter,
         {"examine the card shop", "examine card shop", "examine card", "examine cards", "examine shop",
          "examine store", "examine counter"},
         {{"This is the local 'Hallmark' clone. There are cards and other shit"},
          {"sold here. Whoopie! What a jip, man!"}},
         no_effect},
        {Room::WomensStallSouth, Room::WomensStallEast,
         {"examine sink"},
         {{"Jesus, man! You're looking at your reflection in THE WOMEN'S RESTROOM!"}},
         no_effect},
        // The number stays in brown until something sets a colour again.
        {Room::WomensStallSouth, Room::WomensStallEast,
         {"examine stalls", "examine stall", "examine toilets", "examine toilet", "examine wall", "examine walls"},
         {{"Cool! One of the stalls has the following message:", 1},
          {""},
          Said::colour(Colour::Brown),
          {"...For a good time, call 555-1256. Jenny. 36C"}},
         no_effect},
        {Room::ByRestrooms, Room::Sidewalk,
         {"examine parking lot", "examine parking", "examine mall", "examine wall", "examine street",
          "examine car", "examine cars"},
         {{"What's so special about it?"}},
         no_effect},
        {Room::ParkNearOak, Room::ParkByOak,
         {"examine park", "examine benches", "examine bench", "examine tree", "examine fountain",
          "examine statue"},
         {{"You notice some coins underwater in the fountain.", 1}, {"Well, you thief some away...", 1}},
         coins_from_the_fountain},
        {Room::NearLargeTree, Room::NearLargeTree,
         {"examine tree", "examine branch", "examine trees", "examine leaves", "examine leaf"},
         {{"Well, the tree has many features (including a treehouse).", 1},
          {"The leaves are a mixture of green and yellow, and the branches"},
          {"are twisted with age and time. There's also a treehouse here."}},
         no_effect},
        {Room::NearLargeTree, Room::NearLargeTree,
         {"examine treehouse", "examine tree house", "examine house"},
         {{"The treehouse is located at the top of the tree.", 1},
          {"You'll need to 'climb tree' in order to reach it.", 1}},
         no_effect},
        {Room::Treehouse, Room::Treehouse,
         {"examine tree", "examine treehouse", "examine tree house", "examine house", "examine trees",
          "examine leaves", "examine leaf"},
         {{"It's pretty old, but still sturdy enough to lie in...", 1}},
         no_effect},
        {Room::OutsideMall, Room::ParkingLotByFreds,
         {"examine parking lot", "examine parking", "examine street", "examine car", "examine cars",
          "examine mall"},
         {{"You notice nothing out of the ordinary."}},
         no_effect},
        {Room::FredsMart, Room::FredsMart,
         {"examine fred's", "examine freds", "examine slurpie machine", "examine machine", "examine store",
          "examine shop", "examine counter"},
         {{"You are inside Fred's. The slurpie machine looks old and crusty.", 1},
          {"The counter is near the machine towards the front.", 1}},
         no_effect},
        {Room::FredsCounter, Room::FredsCounter,
         {"examine fred's", "examine freds", "examine slurpie machine", "examine machine", "examine shop",
          "examine store", "examine counter"},
         {{"You notice nothing out of the ordinary here.", 1},
          {"Oh wait, there's some cash on the counter here...", 1},
          {"You thief some up...", 1}},
         cash_from_freds_counter},
    };
    return table;
}

// The whole line must be equal, letter for letter: "examine the phone" does not match "examine
// phone". Other wordings count only if the entry lists them.
bool matches(const Phrase& phrase, int room, const std::string& line) {
    if (room < phrase.first_room || room > phrase.last_room) return false;
    for (std::string_view typed : phrase.lines)
        if (typed == line) return true;
    return false;
}

// Goes through all the things for each request, since what a character holds is recorded only in
// the location of the thing itself.
Next carried_list(Game& game, int character) {
    say(game, "The ", character, " is carrying:");
    bool any = false;
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        // The eat handler stores this same code for Row::Drugie when the drugs are eaten, so they
        // turn up in that character's list again.
        if (location(game, row) != Location::held_by(character)) continue;
        any = true;
        say(game, "  ", row, ".");
    }
    // Without this line the heading would stand alone for a character who holds nothing.
    if (!any) print(game, "Nothing.");
    return Next::NextCommand;
}

// Up close, "stoned" swims in six colours.
Next too_stoned(Game& game) {
    print_inline(game, "You are too ");
    constexpr std::string_view word = "stoned";
    // There must be at least as many colours as letters, because the loop indexes this array by
    // letter: "s" is blue at 0 and "d" is brown at 5. A longer word would read past the end.
    constexpr Colour letter_colours[] = {Colour::Blue, Colour::Green,   Colour::Cyan,
                                         Colour::Red,  Colour::Magenta, Colour::Brown};
    for (std::size_t letter = 0; letter < word.size(); ++letter) {
        colour(game, letter_colours[letter]);
        print_inline(game, word.substr(letter, 1));
    }
    // Ends the line left open by the inline pieces and sets light grey, so that the brown of the
    // last letter does not carry on.
    say(game, Colour::LightGrey, " to examine anything up close!", 1);
    return Next::NextCommand;
}

}  // namespace

Next examine(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    // Row::None is ruled out first, so it is never used to look up a place or a description.
    if (row != Row::None && in_view(game, row)) {
        print(game, game.world.objects[row].description);
        // The description is already printed by now, so the list of belongings follows it.
        if (Row::is_character(row)) return carried_list(game, row);
        return Next::NextCommand;
    }
    // A row that is not in view ends here. The scenery table is therefore reached only when the
    // command named no row, and a phrase whose noun gives a row would never be answered from it.
    if (row != Row::None) {
        print(game, "You can't examine that here (or you don't see it).");
        return Next::NextCommand;
    }
    // Stands after the objects, so being stoned blocks only the scenery, and before the search, so
    // a blocked look brings no coins, cash or plants.
    if (stoned_head_spins(game)) return too_stoned(game);
    for (const Phrase& phrase : phrases()) {
        // In the pay phone room, "examine phones" fails on the first entry, which has only the
        // singular, and is answered by the second.
        if (!matches(phrase, s.room, s.command.line)) continue;
        tell(game, phrase.answer);
        // The effect follows the text and runs once, because the return leaves the loop at the
        // first match.
        phrase.effect(s);
        return Next::NextCommand;
    }
    // Reached for scenery that no entry covers, and also for a listed line typed in the wrong
    // room.
    print(game, "You notice nothing out of the ordinary.");
    return Next::NextCommand;
}

// The object row of the command is not used here: the signs are scenery, known by room and typed
// line alone.
Next read_object(Game& game) {
    const GameState& s = game.state;
    const std::string& line = s.command.line;
    // The plural is accepted only here; the other rooms with a sign want exactly "read sign".
    if (s.room == Room::NorthByPets && (line == "read sign" || line == "read signs")) {
        print(game, "One says,'Video Stop' and the other says,'Pet's Unlimited.'");
        return Next::NextCommand;
    }
    // The clean sign has to be asked for before the egged one, because the next test leaves out
    // sign_egged and takes every value other than 0. In the other order the egg would show from
    // the start.
    if (s.room == Room::ByBerkys && line == "read sign" && s.sign_egged == 0) {
        print(game, "The sign reads,'Berky's'.");
        return Next::NextCommand;
    }
    if (s.room == Room::ByBerkys && line == "read sign") {
        tell(game, {{"The sign reads,'Berky's'.", 1}, {"There is egg splattered all over the sign!", 1}, {"Gross, man!", 1}});
        return Next::NextCommand;
    }
    if (s.room == Room::ByCardShop && line == "read sign") {
        print(game, "Well, one says,'Radio House' and the other says,'The Card Shop'.");
        return Next::NextCommand;
    }
    // Also the answer to "read sign" in a room without a case above.
    print(game, "There's nothing here to read, man!");
    return Next::NextCommand;
}

}  // namespace bluedot
