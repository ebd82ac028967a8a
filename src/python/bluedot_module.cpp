// The game for Python programs: `bluedot.Game(seed=7)`, one game a value,
// with the dict of each wait that --json writes as a line.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <random>

#include "protocol/session.hpp"

namespace py = pybind11;

namespace bluedot {
namespace {

// The game's reals are whole, and go to Python as int, as JSON writes them.
py::object number(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return py::int_(static_cast<long long>(value));
    return py::float_(value);
}

py::dict state_dict(const Game& game, const Step& step) {
    const GameState& s = game.state;
    py::dict state;
    state["room"] = py::int_(s.room);
    state["title"] = s.room >= 0 && s.room < static_cast<int>(game.world.rooms.size())
                         ? game.world.rooms[static_cast<std::size_t>(s.room)].title
                         : std::string();
    state["hour"] = number(s.hour);
    state["turns"] = py::int_(s.turn_count);
    state["score"] = number(s.score);
    state["experience"] = number(s.experience);
    state["level"] = number(s.level);
    state["hit_points"] = py::int_(s.hit_points);
    state["max_hit_points"] = py::int_(s.max_hit_points);
    state["magic_points"] = py::int_(s.magic_points);
    state["max_magic_points"] = py::int_(s.max_magic_points);
    state["gold"] = number(s.gold);
    py::list inventory;
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        const int16_t place = s.object_location[row];
        if (place == Location::Carried) inventory.append(object_name(game, row));
        if (place == Location::Wielded) inventory.append(object_name(game, row) + " (wielded)");
        if (place == Location::Worn) inventory.append(object_name(game, row) + " (worn)");
    }
    state["inventory"] = inventory;
    state["alignment"] = s.alignment;
    state["over"] = py::bool_(step.over);
    state["won"] = py::bool_(step.won);
    return state;
}

py::dict step_dict(const Game& game, const Step& step) {
    py::dict out;
    out["text"] = py::str(step.text.data(), step.text.size());
    if (step.waiting == Waiting::Nothing)
        out["prompt"] = py::none();
    else
        out["prompt"] = std::string(waiting_name(step.waiting));
    py::list pauses;
    for (const int seconds : step.pauses) pauses.append(seconds);
    out["pauses"] = pauses;
    out["state"] = state_dict(game, step);
    return out;
}

py::dict error_dict(const std::string& why) {
    py::dict out;
    out["error"] = why;
    return out;
}

}  // namespace
}  // namespace bluedot

PYBIND11_MODULE(bluedot, module) {
    using bluedot::Session;
    module.doc() = "Blue Dot Markdown for programs: one game a Game, a wait at a time, no pauses waited out.";
    py::class_<Session>(module, "Game")
        .def(py::init([](std::optional<std::uint32_t> seed) {
                 return std::make_unique<Session>(seed ? *seed : std::random_device{}());
             }),
             py::arg("seed") = py::none(), "A new game (of that seed), played up to its first wait.")
        .def(
            "current", [](const Session& s) { return bluedot::step_dict(s.game(), s.step()); },
            "The wait the game is at, with what was shown on the way there.")
        .def(
            "send",
            [](Session& s, const std::string& line) {
                const std::optional<bluedot::Step> step = s.send(line);
                if (!step) return bluedot::error_dict("the game is over");
                return bluedot::step_dict(s.game(), *step);
            },
            py::arg("line"), "One line typed at the wait: the dict of the next wait.")
        .def("snapshot", &Session::snapshot, "The whole game at this wait, as a string.")
        .def(
            "restore",
            [](Session& s, const std::string& snapshot) {
                if (const std::optional<std::string> why = s.restore(snapshot)) throw py::value_error(*why);
                return bluedot::step_dict(s.game(), s.step());
            },
            py::arg("snapshot"), "The game taken back to a snapshot's wait (ValueError for one changed).")
        .def("valid", &Session::valid, "The commands that do something here, each tried on a copy.");
}
