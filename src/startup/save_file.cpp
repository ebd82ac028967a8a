#include "startup/save_file.hpp"

#include "files/file_names.hpp"
#include "startup/save_format.hpp"
#include "startup/startup.hpp"

namespace bluedot {
namespace {

// Refused: a name that is no plain file name anywhere, one that this system
// would read as something else (a device on Windows), and one too long for
// the save's files.
bool refuse_as_file_name(Game& game, std::string_view name) {
    if (!refused_as_save_name(name, game.files)) return false;
    print(game, "That name can't be a save file name, man! Try another.");
    return true;
}

}  // namespace

std::optional<std::string> read_file_name(Game& game, std::string_view prompt, bool question_mark) {
    for (;;) {
        game.console.will_ask(Asked::Name);
        std::optional<std::string> name = game.console.read_line(prompt, question_mark);
        if (!name || !refuse_as_file_name(game, *name)) return name;
    }
}

// The earlier save is replaced only once the new one is whole on the disk,
// so a save that fails loses nothing and play goes on.
Next save_game(Game& game) {
    const std::string& name = game.state.player_name;
    // A name from a save file is not checked where it was typed; it must
    // not reach the screen or the file system unchecked.
    if (refuse_as_file_name(game, name)) return Next::NextCommand;
    print_inline(game, "Saving ");
    print_inline(game, name);
    print(game, "...");
    std::vector<std::string> pieces = save_lines(game.state);
    for (std::string& line : pieces) line += kSaveLineEnd;
    if (FileError error = game.files.replace_file(save_file_name(name), pieces)) {
        print_inline(game, "Save failed: ");
        print(game, *error);
        say(game, "Nothing was saved; any earlier save is kept as it was.", 1);
        return Next::NextCommand;
    }
    say(game, "Done.", 1);
    return Next::NextCommand;
}

Next load_game(Game& game) {
    GameState& s = game.state;
    print(game, "");
    std::optional<std::string> name = read_file_name(game, "Enter your name", true);
    if (!name) return Next::GameOver;
    s.player_name = std::move(*name);
    print(game, "");
    say(game, "Alright, man! Hold on while I load it up...", 1);
    print(game, "");
    const std::optional<std::string> text = game.files.read_file(save_file_name(s.player_name));
    if (!text) return fatal_stop(game, "File not found");
    if (std::optional<std::string> error = read_save(*text, s)) return fatal_stop(game, *error);
    // The file lists what is worn but not what it shields: the armor comes
    // from the worn things, as wearing them gave it.
    s.armor = worn_armor(s);
    say(game, "Done.", 1);
    game.console.clear_screen();
    return Next::ShowRoom;
}

}  // namespace bluedot
