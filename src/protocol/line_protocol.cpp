#include "protocol/line_protocol.hpp"

#include <cmath>
#include <cstdio>

#include "protocol/json.hpp"

namespace bluedot {
namespace {

// The game's reals are whole; a whole one goes out as an integer.
void append_number(std::string& out, double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        out += std::to_string(static_cast<long long>(value));
        return;
    }
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", std::isfinite(value) ? value : 0.0);
    out += digits;
}

void member(std::string& out, std::string_view name) {
    if (out.back() != '{') out += ", ";
    json::append_quoted(out, name);
    out += ": ";
}

void number_member(std::string& out, std::string_view name, double value) {
    member(out, name);
    append_number(out, value);
}

void append_state(std::string& out, const Game& game, const Step& step) {
    const GameState& s = game.state;
    out += '{';
    number_member(out, "room", s.room);
    member(out, "title");
    json::append_quoted(out, s.room >= 0 && s.room < static_cast<int>(game.world.rooms.size())
                                 ? std::string_view(game.world.rooms[static_cast<std::size_t>(s.room)].title)
                                 : std::string_view());
    number_member(out, "hour", s.hour);
    number_member(out, "turns", s.turn_count);
    number_member(out, "score", s.score);
    number_member(out, "experience", s.experience);
    number_member(out, "level", s.level);
    number_member(out, "hit_points", s.hit_points);
    number_member(out, "max_hit_points", s.max_hit_points);
    number_member(out, "magic_points", s.magic_points);
    number_member(out, "max_magic_points", s.max_magic_points);
    number_member(out, "gold", s.gold);
    member(out, "inventory");
    out += '[';
    bool first = true;
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        const int16_t place = s.object_location[row];
        const char* how = place == Location::Carried ? "" : place == Location::Wielded ? " (wielded)"
                          : place == Location::Worn  ? " (worn)"
                                                     : nullptr;
        if (how == nullptr) continue;
        if (!first) out += ", ";
        first = false;
        json::append_quoted(out, object_name(game, row) + how);
    }
    out += ']';
    member(out, "alignment");
    json::append_quoted(out, s.alignment);
    member(out, "over");
    out += step.over ? "true" : "false";
    member(out, "won");
    out += step.won ? "true" : "false";
    out += '}';
}

}  // namespace

std::string step_json(const Game& game, const Step& step) {
    std::string out = "{";
    member(out, "text");
    json::append_quoted(out, step.text);
    member(out, "prompt");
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

bool is_request(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '{';
}

std::string answer_line(Session& session, std::string_view line) {
    if (!is_request(line)) {
        const std::optional<Step> step = session.send(line);
        if (!step) return error_json("the game is over");
        return step_json(session.game(), *step);
    }
    if (line.size() > kLongestRequest) return error_json("the request is too long");
    const json::Parsed parsed = json::parse(line);
    if (!parsed.value) return error_json("not JSON: " + parsed.error);
    const json::Value& request = *parsed.value;
    if (request.kind != json::Value::Kind::Object) return error_json("a request is a JSON object");
    if (request.members.size() != 1) return error_json("a request asks one thing: snapshot, restore or valid");
    const auto& [name, value] = request.members.front();
    if (name == "snapshot" || name == "valid") {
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
        if (const std::optional<std::string> why = session.restore(value.text)) return error_json(*why);
        return step_json(session.game(), session.step());
    }
    return error_json("unknown request \"" + name + "\": snapshot, restore or valid");
}

}  // namespace bluedot
