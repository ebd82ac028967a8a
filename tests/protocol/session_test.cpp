// The game for programs: snapshots taken back up at every kind of wait and
// around a fight, the commands `valid` lists held against playing them, and
// the line protocol's answers to requests that are wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/json.hpp"
#include "protocol/line_protocol.hpp"
#include "protocol/session.hpp"

namespace bluedot {
namespace {

// The title's three pages, no saved game, a name and a title.
const std::vector<std::string> kStartUp = {"", "", "", "n", "Sam", "cool"};

// The commands of the solution in docs/WALKTHROUGH.md, in order.
std::vector<std::string> solution() {
    // A file that can't be opened gives no lines, so the result is an empty list and not an error;
    // up_to_fight() would then hold just the start-up answers.
    std::ifstream in(BLUEDOT_WALKTHROUGH);
    std::string line;
    std::vector<std::string> commands;
    bool within = false;
    bool inside = false;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line, so a marker quoted further
        // along a line does not count.
        if (line.rfind("<!-- solution begins", 0) == 0) within = true;
        if (line.rfind("<!-- solution ends", 0) == 0) within = false;
        if (!within) continue;
        // A fence line flips `inside` and is never taken itself. Text between two fenced blocks is
        // skipped, so the solution may be split over several blocks with prose around them.
        if (line.rfind("```", 0) == 0) inside = !inside;
        else if (inside) commands.push_back(line);
    }
    return commands;
}

// The solution up to the first fight (the seed 7 game's "kill jock").
std::vector<std::string> up_to_fight() {
    std::vector<std::string> lines = kStartUp;
    for (const std::string& command : solution()) {
        // The match is exact and the fight's own command is left out, so callers stand just before
        // it and add "kill jock" themselves. Without such a line the whole solution would be
        // returned.
        if (command == "kill jock") break;
        lines.push_back(command);
    }
    return lines;
}

// Sends the lines in order and joins the text of their steps. It stops quietly at the first line
// the session does not take, as happens once the game is over, so a list that runs too far shows
// up only as shorter text.
std::string play(Session& session, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const std::optional<Step> step = session.send(line);
        if (!step) break;
        text += step->text;
    }
    return text;
}

// The first list is taken by value, so the constant kStartUp and the shared lists can be extended
// without being changed.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One wait to test: `before` leads a new game to it, `waiting` is what the step must then report,
// and `after` is what both the first game and its restored copies play from there.
struct Wait {
    const char* name;
    std::vector<std::string> before;
    Waiting waiting;
    std::vector<std::string> after;
};

std::vector<Wait> every_kind_of_wait() {
    // The lists build on each other: the phones need the fight won first, and the dealer needs the
    // phones. They fit the seed 7 game, so another seed or a changed walkthrough can leave them at
    // a different wait.
    const std::vector<std::string> fight = up_to_fight();
    // After the fight, four north, an east and a north reach the pay phones.
    const std::vector<std::string> phones = joined(fight, {"kill jock", "n", "n", "n", "n", "e", "n"});
    return {
        {"the title's key", {}, Waiting::Key, {"", "", "n", "Sam", "cool", "look"}},
        {"the saved-game question", {"", "", ""}, Waiting::YesNo, {"maybe", "n", "Sam", "cool", "e"}},
        {"the name", {"", "", "", "n"}, Waiting::Name, {"Sam", "cool", "e"}},
        {"the title", {"", "", "", "n", "Sam"}, Waiting::Name, {"cool", "e", "e"}},
        {"a command", kStartUp, Waiting::Command, {"n", "look", "e"}},
        {"before a fight", fight, Waiting::Command, {"kill jock", "n", "score"}},
        {"the number to dial", joined(phones, {"dial number"}), Waiting::Number, {"123", "6027000", "yes", "yes"}},
        {"the dealer's question", joined(phones, {"dial number", "6027000"}), Waiting::YesNo, {"yes", "yes", "score"}},
    };
}

TEST(Session, SnapshotTakenUpAtEveryKindOfWaitPlaysOnByteForByte) {
    for (const Wait& wait : every_kind_of_wait()) {
        SCOPED_TRACE(wait.name);
        Session game(7);
        play(game, wait.before);
        // Checks the script before the snapshot: if `before` no longer leads to this wait, the
        // test stops here instead of comparing the wrong one.
        ASSERT_EQ(game.step().waiting, wait.waiting);
        const std::string snapshot = game.snapshot();
        std::vector<int> pauses;
        const std::string text = play(game, wait.after);
        // Two empty texts would compare equal below and prove nothing.
        ASSERT_FALSE(text.empty());

        // Another game, of another seed, taken to the same wait.
        Session copy(12345);
        // One key moves the copy off its first wait, so the restore has to replace a game already
        // under way. Its different seed means that matching random results must come from the
        // snapshot.
        copy.send("");
        ASSERT_EQ(copy.restore(snapshot), std::nullopt);
        EXPECT_EQ(copy.step().waiting, wait.waiting);
        // Restoring shows nothing by itself; text printed before the snapshot is not repeated.
        EXPECT_EQ(copy.step().text, "");
        EXPECT_EQ(copy.snapshot(), snapshot);
        EXPECT_EQ(play(copy, wait.after), text);

        // And the first game itself, taken back from where it went on to.
        ASSERT_EQ(game.restore(snapshot), std::nullopt);
        EXPECT_EQ(play(game, wait.after), text);
    }
}

TEST(Session, AFightTakenUpFromItsSnapshotDrawsTheSameBlows) {
    Session game(7);
    play(game, up_to_fight());
    // Must be taken before the fight is played, because sending a command moves the game on.
    const std::string before = game.snapshot();
    const Step fight = *game.send("kill jock");
    EXPECT_NE(fight.text.find("You killed Jock."), std::string::npos) << fight.text;
    // Every exchange of blows takes its second.
    EXPECT_GT(fight.pauses.size(), 3u);
    const std::string after = game.snapshot();
    const std::string later = play(game, {"n", "n", "kill man"});

    Session copy(99);
    ASSERT_EQ(copy.restore(before), std::nullopt);
    const Step again = *copy.send("kill jock");
    EXPECT_EQ(again.text, fight.text);
    EXPECT_EQ(again.pauses, fight.pauses);
    // Equal snapshots show that both games stand alike after the fight. The commands played next
    // would reveal a difference that the snapshot itself does not record.
    EXPECT_EQ(copy.snapshot(), after);
    EXPECT_EQ(play(copy, {"n", "n", "kill man"}), later);
}

// Quitting ends the game without winning it, so the copy must get back both flags: over is true
// and won is false. It must also refuse further commands, which is what makes play() stop.
TEST(Session, AGameThatIsOverIsTakenUpOver) {
    Session game(7);
    play(game, joined(kStartUp, {"e", "quit"}));
    ASSERT_TRUE(game.step().over);
    const std::string snapshot = game.snapshot();
    Session copy(3);
    ASSERT_EQ(copy.restore(snapshot), std::nullopt);
    EXPECT_TRUE(copy.step().over);
    EXPECT_FALSE(copy.step().won);
    EXPECT_EQ(copy.send("look"), std::nullopt);
    EXPECT_EQ(copy.snapshot(), snapshot);
    EXPECT_EQ(copy.game().state.room, game.game().state.room);
}

TEST(Session, ChangedSnapshotsAreRefusedAndTheGameGoesOn) {
    Session game(7);
    play(game, kStartUp);
    const std::string snapshot = game.snapshot();
    // A second game that never sees a restore supplies the text the first one must still give at
    // the end.
    Session untouched(7);
    play(untouched, kStartUp);
    const std::string expected = play(untouched, {"n", "score"});

    // In turn: nothing, no snapshot at all, one cut in half, one with a character too many, and
    // one with another format number. "bluedot-snapshot-1" is 18 characters long, so substr(18)
    // keeps everything after it.
    std::vector<std::string> changed = {"", "nonsense", snapshot.substr(0, snapshot.size() / 2),
                                        snapshot + "0", "bluedot-snapshot-2" + snapshot.substr(18)};
    // Every character changed in turn (a few hundred of them).
    for (std::size_t at = 0; at < snapshot.size(); at += 7) {
        std::string one = snapshot;
        // A character that is already 'A' becomes 'B'; otherwise the copy would equal the good
        // snapshot and be accepted. Each copy differs at one position only: 0, 7, 14 and so on.
        one[at] = one[at] == 'A' ? 'B' : 'A';
        changed.push_back(one);
    }
    // Moves the game past the good snapshot, so that a refused restore which had partly taken
    // effect would show against `moved`.
    play(game, {"e"});
    const std::string moved = game.snapshot();
    for (const std::string& text : changed) {
        // restore() returns the reason for a refusal, and nullopt when it took the snapshot.
        const std::optional<std::string> why = game.restore(text);
        ASSERT_NE(why, std::nullopt) << text;
        EXPECT_FALSE(why->empty());
        EXPECT_EQ(game.snapshot(), moved);
    }
    ASSERT_EQ(game.restore(snapshot), std::nullopt);
    EXPECT_EQ(play(game, {"n", "score"}), expected);
}

// The refusals a command can meet: no such verb, no such thing, no such
// one-letter command.
bool refused(const std::string& text) {
    for (const char* refusal : {"I don't understand you.\n", "You can't do that here.\n",
                                "I don't understand your command.\n"})
        if (text.find(refusal) != std::string::npos) return true;
    return false;
}

// The state includes the last line as parsed, which differs from command to command. Clearing it
// leaves only what a command did to the game.
GameState without_command(GameState state) {
    state.command = ParsedCommand{};
    return state;
}

TEST(Session, EveryValidCommandDoesSomethingWhenPlayedForReal) {
    const std::vector<std::string> fight = up_to_fight();
    for (const std::vector<std::string>& where :
         {kStartUp, joined(kStartUp, {"e", "e", "e", "s", "s", "e", "e"}), fight}) {
        Session game(7);
        play(game, where);
        const std::string snapshot = game.snapshot();
        const std::vector<std::string> valid = game.valid();
        // Trying the commands left the game as it was.
        EXPECT_EQ(game.snapshot(), snapshot);
        ASSERT_FALSE(valid.empty());
        // Plays a nonsense line to get the baseline. Whatever even a refused line changes in the
        // state is then in `after_refusal` and does not count as an effect of a valid command.
        game.send("xyzzy xyzzy");
        const GameState after_refusal = without_command(game.game().state);
        for (const std::string& line : valid) {
            SCOPED_TRACE(line);
            // Every command starts from the same point; otherwise the effects of earlier ones
            // would add up and hide a command that does nothing.
            ASSERT_EQ(game.restore(snapshot), std::nullopt);
            const Step step = *game.send(line);
            // Drops the first line, the echo of the command. With no line end in the text, npos +
            // 1 wraps to 0 and the whole text is kept.
            const std::string shown = step.text.substr(step.text.find('\n') + 1);
            // Either sign is enough: a command that only prints passes because it is not refused,
            // and one whose text contains a refusal passes if it changed the state.
            const bool changed = !(without_command(game.game().state) == after_refusal);
            EXPECT_TRUE(changed || !refused(shown)) << shown;
        }
        // Each way out is listed, and a thing held is something to drop.
        for (const char* line : {"l", "i", "score"}) EXPECT_NE(std::find(valid.begin(), valid.end(), line), valid.end());
        EXPECT_EQ(std::find(valid.begin(), valid.end(), "get north"), valid.end());
    }
    // The solution before the fight carries the rock, wielded.
    Session game(7);
    play(game, fight);
    const std::vector<std::string> valid = game.valid();
    EXPECT_NE(std::find(valid.begin(), valid.end(), "kill jock"), valid.end());
    EXPECT_NE(std::find(valid.begin(), valid.end(), "unwield rock"), valid.end());
}

// Covers two other waits: the key wait a new session begins in, and the saved-game question three
// keys later.
TEST(Session, NoCommandIsValidButAtTheCommandPrompt) {
    Session game(7);
    EXPECT_TRUE(game.valid().empty());
    play(game, {"", "", ""});
    EXPECT_TRUE(game.valid().empty());
}

TEST(Session, GamesSideBySideShareNothing) {
    Session one(7);
    Session two(7);
    Session other(8);
    const std::vector<std::string> lines = joined(kStartUp, {"e", "e", "e", "s", "s", "e", "e", "get tag", "score"});
    std::string a;
    std::string b;
    // The games take turns line by line, and `other`, with its own seed, plays and tries commands
    // between the two equal ones. State shared between sessions, such as one random generator,
    // would make their texts drift apart.
    for (const std::string& line : lines) {
        a += one.send(line)->text;
        other.send(line);
        other.valid();
        b += two.send(line)->text;
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(one.snapshot(), two.snapshot());
}

// ---- The line protocol ------------------------------------------------------

json::Value parsed(const std::string& line) {
    // A fatal assertion can't be used in a function that returns a value, so a line that does not
    // parse is reported and an empty value returned.
    json::Parsed p = json::parse(line);
    EXPECT_TRUE(p.value) << line << ": " << p.error;
    return p.value ? *p.value : json::Value{};
}

TEST(LineProtocol, BadRequestsGetOneErrorAndTheGameGoesOn) {
    // Broken JSON, well-formed requests with an unknown name or a wrong value, two requests in
    // one, a byte that is not UTF-8, and two lines of over a million characters. The last opens
    // 1,048,576 braces, so the reader has to give up early rather than follow the nesting down.
    const std::vector<std::string> bad = {
        "{",
        "{}",
        "{\"snapshot\": true",
        "{\"foo\": 1}",
        "{\"snapshot\": false}",
        "{\"valid\": 1}",
        "{\"restore\": 5}",
        "{\"restore\": \"bluedot-snapshot-1.AAAA.0000000000000000\"}",
        "{\"snapshot\": true, \"valid\": true}",
        "{\"snapshot\": true} x",
        "{\"s\xff\": true}",
        "{\"snapshot\": tru}",
        std::string("{\"restore\": \"") + std::string(1 << 20, 'A') + "\"}",
        std::string(1 << 20, '{'),
    };
    Session game(7);
    Session untouched(7);
    play(game, kStartUp);
    play(untouched, kStartUp);
    for (const std::string& line : bad) {
        // The label is cut to 60 characters because two of the lines are about a mebibyte long.
        SCOPED_TRACE(line.substr(0, 60));
        const json::Value answer = parsed(answer_line(game, line));
        ASSERT_EQ(answer.members.size(), 1u);
        EXPECT_EQ(answer.members[0].first, "error");
        EXPECT_EQ(answer.members[0].second.kind, json::Value::Kind::String);
    }
    // The same command goes to a game that never saw a bad request; equal text shows that the
    // refusals left no trace in play.
    const json::Value a = parsed(answer_line(game, "look"));
    const json::Value b = parsed(answer_line(untouched, "look"));
    EXPECT_EQ(a.member("text")->text, b.member("text")->text);
}

TEST(LineProtocol, AWaitTellsItsTextPromptPausesAndState) {
    Session game(7);
    play(game, joined(kStartUp, {"e", "e", "e", "s", "s", "e", "e"}));
    const json::Value wait = parsed(answer_line(game, "get tag"));
    // The text begins with the command's echo: seven characters and a line end make the 8
    // compared.
    EXPECT_EQ(wait.member("text")->text.substr(0, 8), "get tag\n");
    EXPECT_EQ(wait.member("prompt")->text, "command");
    const json::Value& state = *wait.member("state");
    EXPECT_EQ(state.member("room")->number, game.game().state.room);
    EXPECT_EQ(state.member("title")->text, game.game().world.rooms[game.game().state.room].title);
    EXPECT_EQ(state.member("hit_points")->number, 150);
    EXPECT_EQ(state.member("over")->boolean, false);
    // The tag goes into the inventory by its display name.
    std::string tag_name;
    // The display name is looked up in the world's data, so rewording it there does not break this
    // test.
    for (const ObjectRecord& object : game.game().world.objects)
        if (object.noun == "tag") tag_name = object.name;
    ASSERT_FALSE(tag_name.empty());
    ASSERT_EQ(state.member("inventory")->items.size(), 1u);
    EXPECT_EQ(state.member("inventory")->items[0].text, tag_name);

    // A game that is over waits for nothing, so its prompt is null, while the state is still sent.
    // Quit's single pause is reported as 5, and the next line gets an error instead of a step.
    const json::Value quit = parsed(answer_line(game, "quit"));
    EXPECT_EQ(quit.member("prompt")->kind, json::Value::Kind::Null);
    EXPECT_EQ(quit.member("state")->member("over")->boolean, true);
    EXPECT_EQ(quit.member("state")->member("won")->boolean, false);
    ASSERT_EQ(quit.member("pauses")->items.size(), 1u);
    EXPECT_EQ(quit.member("pauses")->items[0].number, 5);
    EXPECT_EQ(parsed(answer_line(game, "look")).member("error")->kind, json::Value::Kind::String);
}

TEST(Json, StringsAreWrittenSoThatNoLineOrReaderBreaks) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a \"quote\" and a \\", "\"a \\\"quote\\\" and a \\\\\""},
        {"line\nend\ttab\r\x01\x1f\x7f", "\"line\\nend\\u0009tab\\u000d\\u0001\\u001f\\u007f\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"bad \xff \xc3 \xed\xa0\x80 \xc0\xaf end", "\"bad \xef\xbf\xbd \xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd "
                                               "\xef\xbf\xbd\xef\xbf\xbd end\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::quote(c.text), c.written);
        const json::Parsed back = json::parse(c.written);
        ASSERT_TRUE(back.value) << back.error;
        // Replaced bytes can't be read back, so the round trip is checked only for texts without
        // 0xff, which marks the one case with bad bytes.
        if (c.text.find('\xff') == std::string::npos) {
            EXPECT_EQ(back.value->text, c.text);
        }
    }
}

TEST(Json, TheReaderTakesJsonAndNothingElse) {
    // The hundred nested arrays are well-formed JSON and refused for their depth alone. A
    // surrogate pair is taken, but half of one is not, nor is a raw line end inside a string.
    const struct {
        std::string text;
        bool taken;
    } cases[] = {
        {"{\"a\": [1, -2.5e3, true, false, null, \"\\u00e9\\ud83d\\ude00\\n\"]}", true},
        {"  {}  ", true},
        {"{\"a\" 1}", false},
        {"{\"a\": 1,}", false},
        {"[1 2]", false},
        {"01", false},
        {"1.", false},
        {"\"\\ud83d\"", false},
        {"\"\\x\"", false},
        {"\"a\nb\"", false},
        {"\"\xc3\"", false},
        {"nul", false},
        {"{} {}", false},
        {std::string(100, '[') + std::string(100, ']'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(json::parse(c.text).value.has_value(), c.taken) << c.text;
    const json::Value v = *json::parse(cases[0].text).value;
    EXPECT_EQ(v.member("a")->items[1].number, -2500);
    EXPECT_EQ(v.member("a")->items[5].text, "\xc3\xa9\xf0\x9f\x98\x80\n");
}

}  // namespace
}  // namespace bluedot
