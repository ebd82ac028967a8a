#include "turn/parser.hpp"

#include <iterator>
#include <string_view>

#include "combat/combat.hpp"
#include "core/credits.hpp"
#include "phone/phone.hpp"
#include "startup/startup.hpp"
#include "turn/funky.hpp"
#include "turn/movement.hpp"
#include "turn/status.hpp"
#include "turn/turn_loop.hpp"
#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

using Handler = Next (*)(Game&);

// How many bytes the line's first character takes: a key outside plain
// ASCII reaches the game as several bytes of UTF-8, yet it is one character
// on the screen and one letter to the player.
std::size_t first_character_size(const std::string& line) {
    std::size_t size = line.empty() ? 0 : 1;
    while (size < line.size() && (static_cast<unsigned char>(line[size]) & 0xC0) == 0x80) ++size;
    return size;
}

Next refuse_command(Game& game) {
    print(game, "I don't understand your command.");
    return Next::NextCommand;
}

Next look(Game&) { return Next::ShowRoom; }

Next move(Game& game, int direction) {
    game.state.command.object = static_cast<int16_t>(direction);
    return go_handler(game);
}

Next one_letter_command(Game& game) {
    switch (game.state.command.line[0]) {
        case '?': return show_score(game);
        case 'l': return look(game);
        case 'i': return show_inventory(game);
        case 'q':
            game.state.command.line = "quit";
            return quit_game(game);
        case 'n': return move(game, Row::North);
        case 's': return move(game, Row::South);
        case 'e': return move(game, Row::East);
        case 'w': return move(game, Row::West);
        case 'u': return move(game, Row::Up);
        case 'd': return move(game, Row::Down);
        default: return refuse_command(game);
    }
}

Next dial_number(Game& game) {
    if (game.state.room == Room::PayPhones) return pay_phone(game);
    say(game, "Find a pay phone, man!", 1);
    say(game, "Check by the food court...", 1);
    return Next::NextCommand;
}

// The whole-line system commands, group by group; the first group that
// matches decides. Empty when the line is none of them.
std::optional<Handler> system_command(const Game& game) {
    const std::string& line = game.state.command.line;
    if (is_one_of(line, {"save", "sav", "save game", "sav game", "sv", "sv game"})) return save_game;
    if (is_one_of(line, {"help", "mercy", "help command", "help commands"})) return show_help;
    if (is_one_of(line, {"score", "sc"})) return show_score;
    if (is_one_of(line, {"look", "lk"})) return look;
    if (is_one_of(line, {"in", "inv", "inve", "inven", "invent", "inventory"})) return show_inventory;
    // Kept as the game has it: "toggle" is asked twice, on either side of
    // the quit words, once for each state of the funky display.
    if (line == "toggle" && game.state.funky_display == 0) return toggle_funky;
    if (is_one_of(line, {"quit", "bye", "goodbye", "good bye", "exit"})) return quit_game;
    if (line == "toggle" && game.state.funky_display == 1) return toggle_funky;
    return std::nullopt;
}

int16_t find_verb(const Game& game) {
    int16_t verb = 0;
    for (int i = 1; i <= kVerbCount; ++i)
        if (game.world.verbs[i] == game.state.command.words[1]) verb = static_cast<int16_t>(i);
    return verb;
}

int16_t find_object(const Game& game) {
    const auto& words = game.state.command.words;
    int16_t object = 0;
    for (int row = 1; row <= Row::Last; ++row) {
        const ObjectRecord& record = game.world.objects[row];
        if (record.name == words[2] || record.noun == words[2] || record.name == words[3] ||
            record.noun == words[3])
            object = static_cast<int16_t>(row);
    }
    return object;
}

// Each verb of the world by the word the player types. Climb, examine and
// read also answer whole-line phrases about scenery, so they run without a
// noun from the object table.
struct VerbHandler {
    std::string_view word;
    Handler handler;
    bool needs_object;
};
constexpr VerbHandler kVerbHandlers[] = {
    {"go", go_handler, true},        {"get", get_object, true},          {"take", get_object, true},
    {"drop", drop_object, true},     {"wield", wield_object, true},      {"unwield", unwield_object, true},
    {"wear", wear_object, true},     {"remove", remove_object, true},    {"use", use_object, true},
    {"climb", climb, false},         {"examine", examine, false},        {"read", read_object, false},
    {"buy", buy, true},              {"sell", sell, true},               {"eat", eat, true},
    {"drink", drink, true},          {"kill", kill, true},               {"say", say_refusal, true},
    {"talk", say_refusal, true},     {"enter", go_handler, true},
};

// Read against the built-in text at build time: every verb the world knows
// has one handler here, and every word here is one verb of the world.
consteval bool each_verb_has_one_handler() {
    auto handlers = [](std::string_view word) {
        int count = 0;
        for (const VerbHandler& entry : kVerbHandlers) count += entry.word == word ? 1 : 0;
        return count;
    };
    auto verbs = [](std::string_view word) {
        int count = 0;
        for (int verb = 1; verb <= kVerbCount; ++verb) count += kBuiltInWorld.verb(verb) == word ? 1 : 0;
        return count;
    };
    for (int verb = 1; verb <= kVerbCount; ++verb)
        if (handlers(kBuiltInWorld.verb(verb)) != 1) return false;
    for (const VerbHandler& entry : kVerbHandlers)
        if (verbs(entry.word) != 1) return false;
    return true;
}
static_assert(each_verb_has_one_handler(), "the verbs of the world text and their handlers disagree");

const VerbHandler& handler_of(std::string_view verb) {
    for (const VerbHandler& entry : kVerbHandlers)
        if (entry.word == verb) return entry;
    return kVerbHandlers[0];  // never reached: every verb has its handler
}

}  // namespace

void split_words(ParsedCommand& command) {
    const std::string& line = command.line;
    // Kept as the game has it: entry k is the whole line up to its k-th
    // blank, not the k-th word, and a line without blanks loses its first
    // character.
    std::size_t last_blank = first_character_size(line);
    int entry = 1;
    for (std::size_t position = 1; position <= line.size(); ++position) {
        if (line[position - 1] != ' ') continue;
        // Kept as the game has it: a line with more blanks than entries keeps
        // its first 24 splits and its last word in the last entry; nothing
        // past the list is touched.
        if (entry < kWordEntries) command.words[entry++] = line.substr(0, position - 1);
        last_blank = position;
    }
    command.words[entry] = line.substr(last_blank);
    command.word_count = entry;
}

Next parse_command(Game& game) {
    ParsedCommand& command = game.state.command;
    if (!command.line.empty() && command.line.size() == first_character_size(command.line))
        return one_letter_command(game);
    if (command.line == "dial number") return dial_number(game);
    split_words(command);
    if (auto handler = system_command(game)) return (*handler)(game);
    command.verb = find_verb(game);
    if (command.verb == 0) {
        print(game, "I don't understand you.");
        return Next::NextCommand;
    }
    const VerbHandler& verb = handler_of(game.world.verbs[command.verb]);
    command.object = find_object(game);
    if (command.object == 0 && verb.needs_object) {
        print(game, "You can't do that here.");
        return Next::NextCommand;
    }
    return verb.handler(game);
}

Next quit_game(Game& game) {
    game.console.clear_screen();
    tell(game, {{Colour::LightGrey, "Thanks for playing! :)"}, {Colour::LightGreen, kContactAddress, 5}});
    return Next::GameOver;
}

bool verb_moves(std::string_view verb) {
    for (const VerbHandler& entry : kVerbHandlers)
        if (entry.word == verb) return entry.handler == go_handler;
    return false;
}

Next say_refusal(Game& game) {
    return answer(game, Colour::LightRed, "I don't understand your command.");
}

}  // namespace bluedot
