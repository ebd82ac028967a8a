// Any bytes as the lines a program sends over --json: every line gets one
// answer, one line of a JSON object, and nothing crashes or hangs. Besides
// the bytes as they are, three lines of their own drive the requests: "S"
// takes a snapshot, "R" takes the game back to the last one (which must then
// give the same snapshot again), "V" asks for the valid commands (at most a
// few times, they try every command).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.hpp"
#include "protocol/json.hpp"
#include "protocol/line_protocol.hpp"
#include "turn/invariants.hpp"

namespace {

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

void check_answer(const std::string& answer) {
    if (answer.find('\n') != std::string::npos) fail("an answer of more than one line", answer);
    const bluedot::json::Parsed parsed = bluedot::json::parse(answer);
    if (!parsed.value || parsed.value->kind != bluedot::json::Value::Kind::Object) fail("an answer that is not a JSON object", answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bluedot;
    if (size > 16384) return -1;
    Session session(fuzz::seed_of(data, size));
    std::string snapshot;
    int valid_asked = 0;
    for (const std::string& line : fuzz::split_lines(data, size)) {
        std::string answer;
        if (line == "S") {
            answer = answer_line(session, "{\"snapshot\": true}");
            snapshot = session.snapshot();
        } else if (line == "R" && !snapshot.empty()) {
            answer = answer_line(session, "{\"restore\": " + json::quote(snapshot) + "}");
            if (session.snapshot() != snapshot) fail("a snapshot taken up is not the same snapshot", snapshot);
        } else if (line == "V") {
            if (++valid_asked > 3) continue;
            answer = answer_line(session, "{\"valid\": true}");
        } else {
            answer = answer_line(session, line);
        }
        check_answer(answer);
        if (session.step().waiting == Waiting::Command)
            if (auto broken = broken_invariant(session.game().state)) fail("invariant broken", *broken);
    }
    return 0;
}
