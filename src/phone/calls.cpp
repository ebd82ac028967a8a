/*
 * Plays the phone conversations as scripted lines, sounds and pauses. The wrong number and Jenny's
 * call take no input: both put a random line in the player's mouth and finish through
 * hung_up_awesome. The dealer's call reads up to two answers, keeps the latest in phone_answer,
 * and branches on them and on drugie_deal_done. Its one lasting reward is moving the drugs to the
 * tree house. Input that runs out at either of the dealer's questions ends the game.
 */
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

// The player's words, in dark grey, after "You say,'".
void caller_line(Game& game) {
    // The roll counts from 1 and the array from 0, so a roll of 15 picks index 14, the last line.
    const int line = roll_die(game, static_cast<int>(kCallerLines.size()));
    tell(game, {Said::open(Colour::LightGrey, "You say,'"),
                {Colour::DarkGrey, kCallerLines[static_cast<std::size_t>(line - 1)]},
                Said::colour(Colour::LightGrey)});
}

// What the line sounds like, in light cyan.
void noise(Game& game, std::string_view sound, int seconds = 0) { say(game, Colour::LightCyan, sound, seconds); }

// The rest completes the sentence after "RINGING", so it brings its own leading space or comma.
void ringing(Game& game, std::string_view rest) {
    noise(game, "(ring, ring!)");
    tell(game, {Said::open(Colour::LightGrey, "It's "), Said::open(Colour::DarkGrey, "RINGING"),
                {Colour::LightGrey, rest, 1}});
}

Next hung_up_awesome(Game& game) {
    noise(game, "(click!)", 2);
    return answer(game, Colour::LightGrey, "Man, that was awesome, baby!", 1);
}

// The dealer has his say and hangs up.
void dealer_answers(Game& game, std::string_view words, int seconds) {
    speech(game, "The voice answers,'", words, seconds);
    noise(game, "(click...)", 1);
}

// The dealer's question ends in "? " on the screen, and the answer is typed
// right after it.
std::optional<std::string> answer_back(Game& game) {
    // Printed by itself, with an empty prompt given to read_line below, so that the question mark
    // follows straight on the dealer's coloured text.
    print_inline(game, "? ");
    // The console is told what kind of answer is expected before it starts reading.
    game.console.will_ask(Asked::YesNo);
    return game.console.read_line("", false);
}

}  // namespace

Next wrong_number_call(Game& game) {
    ringing(game, " man!");
    tell(game, {{""}, Said::open(Colour::LightGrey, "Voice: "), {Colour::White, "'Hello?'", 1}});
    caller_line(game);
    // Closes the quotation that caller_line leaves open.
    say(game, ".'", 1);
    speech(game, "Voice: '", "Who is this?!", 1);
    return hung_up_awesome(game);
}

Next jennys_call(Game& game) {
    noise(game, "(someone answers!)", 1);
    speech(game, "Voice: '", "Jenny here...", 1);
    caller_line(game);
    // She cuts in before the player has finished: no closing quote.
    pause(game, 2);
    pause(game, 1);
    speech(game, "Jenny says,'", "What, baby? What'd I do??", 1);
    return hung_up_awesome(game);
}

// Three things must hold to reach the reward: "yes" to the name, "yes" to the job, and a deal
// really done. Failing any of them ends the call early, and the player may dial again.
Next dealers_call(Game& game) {
    GameState& s = game.state;
    ringing(game, ", man!");
    noise(game, "(someone answers!)", 1);
    tell(game, {Said::open(Colour::LightGrey, "A voice says,'"), Said::open(Colour::DarkGrey, "Is this "),
                Said::open(s.player_name), Said::open("?"), {Colour::LightGrey, "'", 1},
                Said::open(Colour::DarkGrey, "FUCK!"), Said::open(Colour::LightGrey, " What do you say back")});
    std::optional<std::string> typed = answer_back(game);
    // An empty optional means no line could be read, which is different from an empty line: that
    // one is an answer and counts as not "yes".
    if (!typed) return Next::GameOver;
    s.phone_answer = *typed;
    // Compared exactly as read_line returned it, so "y" or "yes " is taken as a no.
    if (s.phone_answer != "yes") {
        dealer_answers(game, "Who is this? How'd you get my number?", 1);
        return answer(game, Colour::LightGrey, "Damn!", 1);
    }

    speech(game, "The voice answers,'", "Good. Did you wack Sally yet?");
    tell(game, {{""}, Said::open(Colour::LightGrey, "What do you say back")});
    typed = answer_back(game);
    if (!typed) return Next::GameOver;
    // Overwrites the answer to the first question, which is no longer needed.
    s.phone_answer = *typed;
    if (s.phone_answer != "yes") {
        dealer_answers(game, "Don't call back until the job's done.", 1);
        return Next::NextCommand;
    }
    // The player's word is checked against the game's own record. The threat that follows is only
    // text: no state changes on this path.
    if (s.drugie_deal_done == 0) {
        dealer_answers(game, "Don't lie to me. I've got men all over the place!", 1);
        tell(game, {{Colour::LightGrey, "You are feeling very nervous!", 1},
                    {"You'd better get out of town before he comes looking for you!", 2}});
        return Next::NextCommand;
    }
    dealer_answers(game, "Good job, man. Find the drugs in the tree house near the park.", 2);
    say(game, Colour::LightGrey, "Alright! Now let's go get the drugs!", 1);
    // The dealer has his men put them there, whoever had them before.
    location(game, Row::Drugs) = Room::Treehouse;
    return Next::NextCommand;
}

}  // namespace bluedot
