// The game for Python programs: `bluedot.Game(seed=7)`, one game a value,
// with the dict of each wait that --json writes as a line.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <random>
#include <type_traits>

#include "protocol/session.hpp"

namespace py = pybind11;

namespace bluedot {
namespace {

// A whole real goes to Python as int, as JSON writes it.
py::object number(double value) {
    if (const std::optional<long long> whole = as_integer(value)) return py::int_(*whole);
    return py::float_(value);
}

// The visitor is generic, so its body is compiled once for each type the game shows, and the
// branch is chosen by type at compile time. A double must go through number(), since a plain
// assignment would make each one a Python float; types not named here rely on pybind11's own
// conversions.
py::dict state_dict(const Game& game, const Step& step) {
    py::dict state;
    for_each_shown(game, step, [&state](const char* name, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, double>)
            state[name] = number(value);
        else if constexpr (std::is_same_v<Value, bool>)
            state[name] = py::bool_(value);
        else if constexpr (std::is_same_v<Value, std::string_view>)
            state[name] = std::string(value);
        else
            state[name] = value;
    });
    return state;
}

py::dict step_dict(const Game& game, const Step& step) {
    py::dict out;
    // Built from pointer and length, so the text needs no terminating zero. Python decodes it as
    // UTF-8 and raises an error on bytes that are not.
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

// Returned, not raised: a caller tells it from a wait by its "error" key, as it has none of the
// keys step_dict() sets.
py::dict error_dict(const std::string& why) {
    py::dict out;
    out["error"] = why;
    return out;
}

}  // namespace
}  // namespace bluedot

// The name here must match the extension file's, because Python looks for an init function named
// after the module it imports.
PYBIND11_MODULE(bluedot, module) {
    using bluedot::Session;
    module.doc() = "Blue Dot Markdown for programs: one game a Game, a wait at a time, no pauses waited out.";
    py::class_<Session>(module, "Game")
        .def(py::init([](std::optional<std::uint32_t> seed) {
                 // The test is whether a seed was given, not its value, so seed=0 counts as a
                 // seed; the random device is read only for None.
                 return std::make_unique<Session>(seed ? *seed : std::random_device{}());
             }),
             py::arg("seed") = py::none(), "A new game (of that seed), played up to its first wait.")
        .def(
            "current", [](const Session& s) { return bluedot::step_dict(s.game(), s.step()); },
            "The wait the game is at, with what was shown on the way there.")
        .def(
            "send",
            [](Session& s, const std::string& line) {
                // The line is sent before the dict is built, so "state" is read from the game as
                // it stands after the move.
                const std::optional<bluedot::Step> step = s.send(line);
                if (!step) return bluedot::error_dict("the game is over");
                return bluedot::step_dict(s.game(), *step);
            },
            py::arg("line"), "One line typed at the wait: the dict of the next wait.")
        .def("snapshot", &Session::snapshot, "The whole game at this wait, as a string.")
        .def(
            "restore",
            [](Session& s, const std::string& snapshot) {
                // A value from restore() is the reason it refused, and an empty optional means
                // success; the throw leaves before any dict is made.
                if (const std::optional<std::string> why = s.restore(snapshot)) throw py::value_error(*why);
                return bluedot::step_dict(s.game(), s.step());
            },
            py::arg("snapshot"), "The game taken back to a snapshot's wait (ValueError for one changed).")
        .def("valid", &Session::valid, "The commands that do something here, each tried on a copy.");
}
