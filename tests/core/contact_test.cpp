// Where players reach the makers: the help, quit and the final statistics
// show one and the same text, and on the help's line it follows "If you
// need help, e-mail the author at: " (40 columns) within the 80 of the
// screen, so no word of it breaks onto the next row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ending/ending.hpp"
#include "new_game.hpp"
#include "turn/parser.hpp"
#include "turn/status.hpp"

namespace bluedot {
namespace {

const std::string kHelpLead = "If you need help, e-mail the author at: ";

// The screen rows a handler leaves, wrapped at 80 columns as the player sees
// them.
std::vector<std::string> rows_after(Next (*handler)(Game&)) {
    testing::NewGame play;
    handler(play.game);
    return play.console.screen();
}

TEST(Contact, OneTextThatFitsTheHelpsLine) {
    // The statistics end in "THE END", an empty line and the contact on a
    // row of its own; quit shows it on the row after its thanks.
    const std::vector<std::string> stats = rows_after(final_statistics);
    ASSERT_GE(stats.size(), 4u);
    EXPECT_EQ(stats[stats.size() - 4], "THE END");
    EXPECT_EQ(stats[stats.size() - 3], "");
    const std::string contact = stats[stats.size() - 2];
    ASSERT_FALSE(contact.empty());
    const std::vector<std::string> quit = rows_after(quit_game);
    ASSERT_GE(quit.size(), 3u);
    EXPECT_EQ(quit[quit.size() - 3], "Thanks for playing! :)");
    EXPECT_EQ(quit[quit.size() - 2], contact);

    // The help's row holds the lead and the whole contact; the next row is
    // the empty line after it, not the contact's tail.
    const std::vector<std::string> help = rows_after(show_help);
    bool found = false;
    for (std::size_t i = 0; i + 1 < help.size(); ++i) {
        if (help[i].rfind(kHelpLead, 0) != 0) continue;
        found = true;
        EXPECT_EQ(help[i], kHelpLead + contact);
        EXPECT_LE(help[i].size(), 80u);
        EXPECT_EQ(help[i + 1], "");
    }
    EXPECT_TRUE(found) << "the help has no row beginning \"" << kHelpLead << "\"";
}

}  // namespace
}  // namespace bluedot
