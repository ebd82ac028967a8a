/*
 * Puts the game's steps and a session's answers into JSON, one object to a line. answer_line takes
 * each input line: a line opening with a brace is a request (snapshot, restore or valid), anything
 * else goes to the session as a command. Text goes through the json quoting functions, which
 * escape line ends, so an answer cannot break across lines.
 */
#include "protocol/line_protocol.hpp"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "protocol/json.hpp"

namespace bluedot {
namespace {

// The game's reals are whole; a whole one goes out as an integer.
void append_number(std::string& out, double value) {
    if (const std::optional<long long> whole = as_integer(value)) {
        out += std::to_string(*whole);
        return;
    }
    char digits[40];
    // 17 significant digits are enough to read the same double back. JSON has no infinity or NaN,
    // so those go out as 0.
    std::snprintf(digits, sizeof digits, "%.17g", std::isfinite(value) ? value : 0.0);
    out += digits;
}

void member(std::string& out, std::string_view name) {
    // A brace as last character means the object was just opened and needs no comma. Finished
    // values end in a quote, a digit, a letter or a closing bracket, so they cannot be mistaken
    // for one. The string must not be empty.
    if (out.back() != '{') out += ", ";
    json::append_quoted(out, name);
    out += ": ";
}

void number_member(std::string& out, std::string_view name, double value) {
    member(out, name);
    append_number(out, value);
}

void append_state(std::string& out, const Game& game, const Step& step) {
    out += '{';
    // The callback is compiled once for each type of value handed over, so "if constexpr" must
    // pick the branch; the last one takes what remains as a list of strings.
    for_each_shown(game, step, [&out](std::string_view name, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, double>) {
            number_member(out, name, value);
        } else if constexpr (std::is_same_v<Value, bool>) {
            member(out, name);
            out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<Value, std::string_view>) {
            member(out, name);
            json::append_quoted(out, value);
        } else {
            member(out, name);
            out += '[';
            for (const std::string& entry : value) {
                if (out.back() != '[') out += ", ";
                json::append_quoted(out, entry);
            }
            out += ']';
        }
    });
    out += '}';
}

}  // namespace

std::string step_json(const Game& game, const Step& step) {
    std::string out = "{";
    member(out, "text");
    json::append_quoted(out, step.text);
    member(out, "prompt");
    // null tells the reader that the game waits for nothing more, as opposed to a named kind of
    // wait.
    if (step.waiting == Waiting::Nothing)
        out += "null";
    else
        json::append_quoted(out, waiting_name(step.waiting));
    member(out, "pauses");
    out += '[';
    for (std::size_t i = 0; i < step.pauses.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(step.pauses[i]);
    }
    out += ']';
    member(out, "state");
    append_state(out, game, step);
    out += '}';
    return out;
}

std::string error_json(std::string_view why) { return "{\"error\": " + json::quote(why) + "}"; }

// Only blanks and tabs may stand before the brace. An empty line is no request and goes to the
// game as a command.
bool is_request(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '{';
}

std::string answer_line(Session& session, std::string_view line) {
    if (!is_request(line)) {
        const std::optional<Step> step = session.send(line);
        // No step comes back once the game is over. Requests are handled below without this test,
        // so a finished game can still be asked to restore.
        if (!step) return error_json("the game is over");
        return step_json(session.game(), *step);
    }
    if (line.size() > kLongestRequest) return error_json("the request is too long");
    const json::Parsed parsed = json::parse(line);
    if (!parsed.value) return error_json("not JSON: " + parsed.error);
    const json::Value& request = *parsed.value;
    if (request.kind != json::Value::Kind::Object) return error_json("a request is a JSON object");
    // Counts members as written, so the same name given twice is refused too.
    if (request.members.size() != 1) return error_json("a request asks one thing: snapshot, restore or valid");
    const auto& [name, value] = request.members.front();
    if (name == "snapshot" || name == "valid") {
        // Takes the literal true alone; false, 1 and "true" get the error.
        if (value.kind != json::Value::Kind::Bool || !value.boolean)
            return error_json("\"" + name + "\" takes true");
        if (name == "snapshot") return "{\"snapshot\": " + json::quote(session.snapshot()) + "}";
        std::string out = "{\"valid\": [";
        const std::vector<std::string> lines = session.valid();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) out += ", ";
            json::append_quoted(out, lines[i]);
        }
        return out + "]}";
    }
    if (name == "restore") {
        if (value.kind != json::Value::Kind::String) return error_json("\"restore\" takes a snapshot's string");
        // restore returns a reason when it fails and nothing when it succeeds; the answer is then
        // the step the session now stands at.
        if (const std::optional<std::string> why = session.restore(value.text)) return error_json(*why);
        return step_json(session.game(), session.step());
    }
    return error_json("unknown request \"" + name + "\": snapshot, restore or valid");
}

}  // namespace bluedot
