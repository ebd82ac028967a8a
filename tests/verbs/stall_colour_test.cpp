// The telephone number on the stall wall is left in brown, so whatever the
// next turn prints before its prompt (the dog noticing the sandwich) is
// brown too. No transcript can reach that moment: the dog always notices at
// the prompt before the wall is read.
#include <gtest/gtest.h>

#include "new_game.hpp"
#include "turn/play.hpp"
#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

TEST(StallMessage, LeavesBrownForTheLinesBeforeTheNextPrompt) {
    testing::NewGame play;
    Game& game = play.game;
    game.state.room = Room::WomensRestroom;
    location(game, Row::Dog) = Room::WomensRestroom;
    location(game, Row::TurkeySandwich) = Location::Carried;
    game.state.command.line = "examine stall";
    game.state.command.object = Row::None;

    EXPECT_EQ(examine(game), Next::NextCommand);
    EXPECT_EQ(play.console.colour(), Colour::Brown);
    run_from(game, Next::NextCommand);

    EXPECT_EQ(play.console.record(),
              "Cool! One of the stalls has the following message:\n"
              "{pause 1}\n"
              "{6}...For a good time, call 555-1256. Jenny. 36C\n"
              "The dog sniffs your sandwhich.\n"
              "The dog starts following you around!\n"
              "{pause 1}>");
}

}  // namespace
}  // namespace bluedot
