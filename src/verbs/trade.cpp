#include <optional>
#include <vector>

#include "ending/ending.hpp"
#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

bool at_video_stop(const GameState& s) { return s.room == Room::VideoStop || s.room == Room::VideoStopCounter; }

// The store's own goods: the stores sell them and never buy them back.
bool store_goods(int row) {
    return row == Row::PricingGun || (row >= Row::HamsterAdventures && row <= Row::CarvedElephant);
}

// Fred's Mart's two foods: what the nephew pays for one he has not got (a
// slurpie costs him nothing), and what Fred gives for one he has.
struct FredsFood {
    int row;
    double price;
    std::vector<Said> bought;
    double buy_back;
    std::vector<Said> sold;
};

const FredsFood kFredsFoods[] = {
    {Row::CherrySlurpie,
     0,
     {{"You manage to buy a slurpie without paying!", 1}, {"Oh, the perks of being the nephew of Fred!", 1}},
     10,
     {{"You sell the slurpie for 10 gold coins.", 1},
      {"That's almost twice the normal amount!", 1},
      {"Fred ust really like you or something!", 1}}},
    {Row::TurkeySandwich,
     5,
     {{"You are charged 5 gold coins for the sandwhich."}},
     7,
     {{"You sell the sandwhich back for 7 gold coins.", 1}, {"Wow, what a great deal!", 1}}},
};

const FredsFood* freds_food(int row) {
    for (const FredsFood& food : kFredsFoods)
        if (food.row == row) return &food;
    return nullptr;
}

// Asking for the drugs: whoever is here answers in order, the Drugie first;
// with nobody to ask, only the two stores have an answer of their own.
std::optional<Next> buy_drugs(Game& game) {
    GameState& s = game.state;
    const bool sally_dead = location(game, Row::Sally) == Location::Killed;
    if (is_here(game, Row::Drugie) && s.drugie_deal_done == 0 && !sally_dead) {
        tell(game, {{"Drugie says,'I can sell you a few...you know...rocks, but you're gonna have"},
                    {"to beat me up for a better price!'", 1},
                    {"Drugie says,'Look man, I'm not Santa Claus or nothing!'", 1},
                    {"Drugie says,'Go fuck up Sally for me and maybe we can talk.", 1}});
        return Next::NextCommand;
    }
    // The drugs stay in his pocket for now; he has them sent on by phone.
    if (is_here(game, Row::Drugie) && s.drugie_deal_done == 0 && sally_dead) {
        s.drugie_deal_done = 1;
        tell(game, {{"Drugie says,'Cool, man! Great going!'", 1},
                    {"Drugie hands you some rocks for a quick blow job behind the dumpster.", 1},
                    {"Damn that felt good!", 1},
                    {"Drugie walks away, smiling to himself deep inside.", 1}});
        return Next::NextCommand;
    }
    if (is_here(game, Row::Sally)) {
        tell(game, {{"Sally whispers,'Hey! You want drugs? Go buy it from the drugie across"},
                    {"the way! He'll sell 'em to you!"}});
        return Next::NextCommand;
    }
    if (is_here(game, Row::John)) {
        tell(game, {{"John smirks.", 1}, {"'Man, fuck your ass!'", 1}, {"John throws you out of Video Stop!", 1}});
        s.room = Room::NorthByPets;
        return Next::ShowRoom;
    }
    if (is_here(game, Row::Fred)) {
        tell(game, {{"Fred screams at you!", 1},
                    {"'What the FUCK man! Are you stupid or somethin'?!", 1},
                    {"Get your fuckin' brain back in that head o' yours, man!'", 1}});
        return Next::NextCommand;
    }
    if (!at_video_stop(s) && !Room::at_freds(s.room)) return answer(game, "Your offer to buy is refused!", 1);
    return std::nullopt;
}

// Fred's food, to the nephew who has none of it in hand.
std::optional<Next> buy_food(Game& game, const FredsFood& food) {
    GameState& s = game.state;
    if (location(game, food.row) != Location::Carried && Room::at_freds(s.room)) {
        s.gold -= food.price;
        location(game, food.row) = Location::Carried;
        tell(game, food.bought);
        s.items_carried += 1;
        return Next::NextCommand;
    }
    if (food.row == Row::CherrySlurpie && !Room::at_freds(s.room)) {
        tell(game, {{"Only Fred's sells those!", 1}, {"Go to Fred's and maybe we'll have a deal!"}});
        return Next::NextCommand;
    }
    return std::nullopt;
}

// Sally buys the drugs, John turns the seller in, and the Drugie, who has
// plenty, laughs at the offer.
Next sell_drugs(Game& game) {
    GameState& s = game.state;
    if (is_here(game, Row::Drugie)) {
        tell(game, {{"Drugie laughs at you.", 1}, {"'Man, what kind of fool do you take me for?'", 1}, {"'Get lost, punk!'", 1}});
        return Next::NextCommand;
    }
    // Kept as the game has it: Sally pays whether the drugs are in hand or
    // not, and the count of things carried drops all the same.
    if (is_here(game, Row::Sally)) {
        tell(game, {{"Sally whispers,'I'll give you 100 for those.'", 1}});
        location(game, Row::Drugs) = Location::held_by(Row::Sally);
        s.items_carried -= 1;
        s.gold += 100;
        tell(game, {{"You sell Sally the drugs for 100 gold coins.", 1},
                    {"Great going! You just made your first drug deal!", 1},
                    {"Your brother will be so proud of you!", 1}});
        return Next::NextCommand;
    }
    if (is_here(game, Row::John)) {
        tell(game, {{"John frowns."},
                    {"'What the fuck, bitch?!'", 1},
                    {"John calls the cops on your ass!", 1},
                    {"The cops take you away to jail!", 1},
                    {"Game over, man!", 1}});
        return caught_ending(game);
    }
    tell(game, {{"You can't sell the drugs here!"}, {"Try at Video Stop instead!", 1}});
    return Next::NextCommand;
}

// Video Stop buys anything at all at a random price, and John keeps it by
// way of Sally.
Next sell_at_video_stop(Game& game, int row) {
    GameState& s = game.state;
    const int price = roll_die(game, 50);
    tell(game, {Said::open("You sold "), Said::open(object_name(game, row)), Said::open(" for"), Said::number(price),
                {"gold coins."}});
    // John takes it off the player's body or out of the weapon hand as
    // well: nothing is left wielded, and it shields nobody any more.
    if (location(game, row) == Location::Wielded) s.wielding = 0;
    location(game, row) = Location::held_by(Row::Sally);
    s.armor = worn_armor(s);
    s.items_carried -= 1;
    s.gold += price;
    pause(game, 1);
    tell(game, {{"Since John is the Senior Manager at Video Stop, he takes possession"}, {"of your goods!", 1}});
    return Next::NextCommand;
}

// Fred buys his own food back, from a nephew who has it in hand.
std::optional<Next> sell_food(Game& game, const FredsFood& food) {
    GameState& s = game.state;
    if (location(game, food.row) != Location::Carried || !Room::at_freds(s.room)) return std::nullopt;
    s.gold += food.buy_back;
    location(game, food.row) = Location::held_by(Row::Fred);
    s.items_carried -= 1;
    tell(game, food.sold);
    return Next::NextCommand;
}

}  // namespace

// Fred's Mart sells to his nephew; the drugs are a matter for the Drugie, and
// everyone else who is asked for them says so in their own way.
Next buy(Game& game) {
    const int row = game.state.command.object;
    std::optional<Next> bought;
    if (row == Row::Drugs) bought = buy_drugs(game);
    if (const FredsFood* food = freds_food(row)) bought = buy_food(game, *food);
    if (bought) return *bought;
    tell(game, {{"You can't buy shit here!", 1}, {"Places to buy or sell are at Fred's or Video Stop."}});
    return Next::NextCommand;
}

// Video Stop buys anything at all, Fred buys back his own food above cost,
// and the drugs find their buyer in Sally.
Next sell(Game& game) {
    const int row = game.state.command.object;
    if (row == Row::Drugs) return sell_drugs(game);
    if (at_video_stop(game.state)) return sell_at_video_stop(game, row);
    if (const FredsFood* food = freds_food(row))
        if (std::optional<Next> sold = sell_food(game, *food)) return *sold;
    if (store_goods(row)) {
        tell(game, {{"They don't take pricing guns here!", 1},
                    {"Man, this is retail! They don't buy back their old shit!", 1}});
        return Next::NextCommand;
    }
    tell(game, {{"They don't accept that as valid merchandise, man!", 1}, {"Wise up or something!", 1}});
    return Next::NextCommand;
}

}  // namespace bluedot
