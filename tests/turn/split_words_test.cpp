/*
 * Holds split_words to its unusual way of filling the list: each entry but the last is the line
 * from its start up to a blank, and the last is what follows the final blank. A line without a
 * blank gives one entry that lacks its first character.
 */
#include <gtest/gtest.h>

#include "turn/parser.hpp"

namespace bluedot {
namespace {

struct SplitCase {
    std::string line;
    std::vector<std::string> entries;  // entries 1.. that must be filled
};

TEST(SplitWords, EntriesHoldTheLineUpToEachBlank) {
    const std::vector<SplitCase> cases = {
        {"get dog", {"get", "dog"}},
        {"get the dog", {"get", "get the", "dog"}},
        {"use the pricing gun", {"use", "use the", "use the pricing", "gun"}},
        {"get dog cat", {"get", "get dog", "cat"}},
        {"get  dog", {"get", "get ", "dog"}},
        {"look", {"ook"}},
        {"kill", {"ill"}},
        {"", {""}},
    };
    for (const SplitCase& c : cases) {
        ParsedCommand command;
        command.line = c.line;
        split_words(command);
        EXPECT_EQ(command.word_count, static_cast<int>(c.entries.size())) << c.line;
        // Entries are counted from 1, so the expected list is shifted by one.
        for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(command.words[i + 1], c.entries[i]) << c.line;
        for (std::size_t i = c.entries.size() + 1; i <= kWordEntries; ++i)
            EXPECT_EQ(command.words[i], "") << c.line << " entry " << i;
    }
}

// Forty blanks would need 41 entries. The count stops at kWordEntries, and the last entry still
// holds the final word.
TEST(SplitWords, MoreBlanksThanEntriesStayInsideTheList) {
    ParsedCommand command;
    std::string line = "say";
    for (int i = 1; i <= 40; ++i) line += " w" + std::to_string(i);
    command.line = line;
    split_words(command);
    EXPECT_EQ(command.word_count, kWordEntries);
    EXPECT_EQ(command.words[1], "say");
    EXPECT_EQ(command.words[2], "say w1");
    EXPECT_EQ(command.words[kWordEntries], "w40");
}

}  // namespace
}  // namespace bluedot
