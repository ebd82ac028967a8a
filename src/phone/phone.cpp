#include "phone/phone.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bluedot {
namespace {

// The phone only takes numbers from around here: the first three characters
// dialed.
constexpr std::size_t kAreaCodeLength = 3;
constexpr std::array<std::string_view, 4> kAreaCodes = {"928", "602", "480", "520"};
// Every way the player might write Jenny's number down.
constexpr std::array<std::string_view, 5> kJennysNumber = {
    "928-555-1256", "928555-1256", "9285551256", "928 555 1256", "928 5551256",
};
// Fifty cents a call, in the gold the player counts.
constexpr double kCallCost = 5;
// The dealer's lines all start with a 7 right after the area code.
constexpr std::size_t kDealerMarkAt = kAreaCodeLength;
constexpr char kDealerMark = '7';

// Fifty cents a try; the phone beeps when the player is short, but takes
// the coin all the same.
void deposit_coin(Game& game) {
    if (game.state.gold < kCallCost) {
        speech(game, "The pay phone beeps,'", "Please deposit 50 more cents.");
    }
    game.state.gold -= kCallCost;
    tell(game, {{Colour::Brown, "You deposit .50 cents into the pay phone.", 1}, {""}});
}

Next busy_signal(Game& game) {
    tell(game, {Said::open(Colour::DarkGrey, "FUCK! "), {Colour::LightGrey, "The phone's fucking busy!", 1},
                {Colour::LightCyan, "(click)", 1}});
    return Next::NextCommand;
}

}  // namespace

Next pay_phone(Game& game) {
    GameState& s = game.state;
    // The phone asks until it gets an area code it knows, a coin each time.
    for (;;) {
        deposit_coin(game);
        tell(game, {Said::open(Colour::DarkGrey, "Enter number to dial (area code first):"), Said::colour(Colour::Yellow)});
        game.console.will_ask(Asked::Number);
        std::optional<std::string> number = game.console.read_line("", false);
        if (!number) return Next::GameOver;
        s.dialed_number = *number;
        if (is_one_of(std::string_view(s.dialed_number).substr(0, kAreaCodeLength), kAreaCodes)) break;
        tell(game, {{Colour::LightGrey, ""}, {"Invalid area code. Valid ones are 480,520,602 and 928.", 1}});
    }

    if (is_one_of(s.dialed_number, kJennysNumber)) return jennys_call(game);

    tell(game, {{Colour::LightCyan, "(the phone is ready...)", 1}, Said::colour(Colour::LightGrey)});

    if (s.dialed_number.size() > kDealerMarkAt && s.dialed_number[kDealerMarkAt] == kDealerMark) {
        s.command.object = Row::Drugie;
        return dealers_call(game);
    }

    if (roll_die(game, 10) >= 4) return busy_signal(game);
    return wrong_number_call(game);
}

}  // namespace bluedot
