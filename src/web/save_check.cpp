// The game's own save reader for the page's "load a save file" button: a
// module of its own, apart from the game, which may be asleep waiting for a
// key whenever the player picks a file.
#include <emscripten/emscripten.h>

#include <string>

#include "files/file_names.hpp"
#include "startup/save_format.hpp"
#include "web/browser_files.hpp"

namespace {

std::string result;

}  // namespace

extern "C" {

// 1 when the bytes are a save the game can load; the result is then the
// player's name in it, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE int check_save(const char* bytes, int length) {
    bluedot::GameState state;
    const std::string_view text(bytes, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (std::optional<std::string> error = bluedot::read_save(text, state)) {
        result = *error;
        return 0;
    }
    // The page stores the file under the name in it, and the game saves it
    // again under that name: the game's own rule for a save's name, its
    // length too, in the browser's files.
    const bluedot::BrowserFiles files;
    if (bluedot::refused_as_save_name(state.player_name, files)) {
        result = bluedot::save_field_error("player_name", bluedot::is_plain_file_name(state.player_name) &&
                                                                  !files.refuses_name(state.player_name)
                                                              ? "a name too long for a save file's name"
                                                              : "not a name a save file can have");
        return 0;
    }
    result = state.player_name;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* check_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int check_result_length() { return static_cast<int>(result.size()); }

}  // extern "C"
