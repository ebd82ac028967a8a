#include "phone/phone.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bluedot {
namespace {

// What the player blurts out down the line, one line picked at random.
constexpr std::array<std::string_view, 15> kCallerLines = {
    "Fuck you!",
    "Wanna come over and play with my joystick?",
    "I'm gonna bite your ear off!",
    "I stole your grandma's panties!",
    "WWWWWWWWWWWAAAAAAAAAAAAAHHHHHHHHHHHHHHHH!!!!!!!!!!",
    "Whose your daddy?",
    "This is Speaksville Security. How may I help you?",
    "911. What is your emergency?",
    "Sorry, you've got the wrong drug house.",
    "Guess who banged your sister last night?",
    "Don't fuck with Zelda!",
    "Who IS this???",
    "So who do you wanna screw, huh?",
    "You're ugly.",
    "I hate your mother, too!",
};

void caller_line(Game& game) {
    game.state.roll = static_cast<int16_t>(game.random.draw(static_cast<int>(kCallerLines.size())));
    print(game, kCallerLines[static_cast<std::size_t>(game.state.roll - 1)]);
    colour(game, Colour::LightGrey);
}

void noise(Game& game, std::string_view sound) {
    colour(game, Colour::LightCyan);
    print(game, sound);
}

void ringing(Game& game, std::string_view rest) {
    noise(game, "(ring, ring!)");
    colour(game, Colour::LightGrey);
    print_inline(game, "It's ");
    colour(game, Colour::DarkGrey);
    print_inline(game, "RINGING");
    colour(game, Colour::LightGrey);
    say(game, rest, 1);
}

Next hung_up_awesome(Game& game) {
    noise(game, "(click!)");
    pause(game, 2);
    colour(game, Colour::LightGrey);
    say(game, "Man, that was awesome, baby!", 1);
    return Next::NextCommand;
}

// The dealer has his say and hangs up.
void dealer_answers(Game& game, std::string_view words, int seconds) {
    speech(game, "The voice answers,'", words);
    pause(game, seconds);
    noise(game, "(click...)");
    pause(game, 1);
}

// The dealer's question ends in "? " on the screen, and the answer is typed
// right after it.
std::optional<std::string> answer_back(Game& game) {
    print_inline(game, "? ");
    return game.console.read_line("", false);
}

}  // namespace

Next wrong_number_call(Game& game) {
    ringing(game, " man!");
    print(game, "");
    colour(game, Colour::LightGrey);
    print_inline(game, "Voice: ");
    colour(game, Colour::White);
    say(game, "'Hello?'", 1);
    colour(game, Colour::LightGrey);
    print_inline(game, "You say,'");
    colour(game, Colour::DarkGrey);
    caller_line(game);
    colour(game, Colour::LightGrey);
    say(game, ".'", 1);
    speech(game, "Voice: '", "Who is this?!");
    pause(game, 1);
    return hung_up_awesome(game);
}

Next jennys_call(Game& game) {
    noise(game, "(someone answers!)");
    pause(game, 1);
    speech(game, "Voice: '", "Jenny here...");
    pause(game, 1);
    colour(game, Colour::LightGrey);
    print_inline(game, "You say,'");
    colour(game, Colour::DarkGrey);
    caller_line(game);
    // She cuts in before the player has finished: no closing quote.
    pause(game, 2);
    colour(game, Colour::LightGrey);
    pause(game, 1);
    speech(game, "Jenny says,'", "What, baby? What'd I do??");
    pause(game, 1);
    return hung_up_awesome(game);
}

Next dealers_call(Game& game) {
    GameState& s = game.state;
    ringing(game, ", man!");
    noise(game, "(someone answers!)");
    pause(game, 1);
    colour(game, Colour::LightGrey);
    print_inline(game, "A voice says,'");
    colour(game, Colour::DarkGrey);
    print_inline(game, "Is this ");
    print_inline(game, s.player_name);
    print_inline(game, "?");
    colour(game, Colour::LightGrey);
    say(game, "'", 1);

    colour(game, Colour::DarkGrey);
    print_inline(game, "FUCK!");
    colour(game, Colour::LightGrey);
    print_inline(game, " What do you say back");
    std::optional<std::string> answer = answer_back(game);
    if (!answer) return Next::GameOver;
    s.phone_answer = *answer;
    if (s.phone_answer != "yes") {
        dealer_answers(game, "Who is this? How'd you get my number?", 1);
        colour(game, Colour::LightGrey);
        say(game, "Damn!", 1);
        return Next::NextCommand;
    }

    speech(game, "The voice answers,'", "Good. Did you wack Sally yet?");
    print(game, "");
    colour(game, Colour::LightGrey);
    print_inline(game, "What do you say back");
    answer = answer_back(game);
    if (!answer) return Next::GameOver;
    s.phone_answer = *answer;
    if (s.phone_answer != "yes") {
        dealer_answers(game, "Don't call back until the job's done.", 1);
        return Next::NextCommand;
    }
    if (s.drugie_deal_done == 0) {
        dealer_answers(game, "Don't lie to me. I've got men all over the place!", 1);
        colour(game, Colour::LightGrey);
        say(game, "You are feeling very nervous!", 1);
        say(game, "You'd better get out of town before he comes looking for you!", 2);
        return Next::NextCommand;
    }
    dealer_answers(game, "Good job, man. Find the drugs in the tree house near the park.", 2);
    colour(game, Colour::LightGrey);
    say(game, "Alright! Now let's go get the drugs!", 1);
    // The dealer has his men put them there, whoever had them before.
    location(game, Row::Drugs) = Room::Treehouse;
    return Next::NextCommand;
}

}  // namespace bluedot
