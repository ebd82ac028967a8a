// Saving never loses the earlier save: every step of a save failing in turn,
// on files in memory. Then the save that loads again, and the names a
// system refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/memory_files.hpp"
#include "save_games.hpp"
#include "startup/save_file.hpp"

namespace bluedot {
namespace {

using namespace bluedot::testing;

struct FaultCase {
    std::string step;
    int call;
    std::string error;
};

std::vector<FaultCase> every_failing_step() {
    std::vector<FaultCase> cases = {{"create", 1, "Permission denied"}};
    for (const char* error : {"Disk full", "Input/output error"})
        for (int call = 1; call <= kSaveFileLines; ++call) cases.push_back({"write", call, error});
    cases.push_back({"sync", 1, "Input/output error"});
    cases.push_back({"close", 1, "Disk full"});
    cases.push_back({"rename", 1, "Read-only file system"});
    return cases;
}

TEST(SaveGame, EveryFailingStepKeepsTheEarlierSaveAndPlayGoesOn) {
    for (const bool earlier_save : {true, false}) {
        for (const FaultCase& c : every_failing_step()) {
            SCOPED_TRACE(c.step + " " + std::to_string(c.call) + " " + c.error +
                         (earlier_save ? " over an earlier save" : " with no earlier save"));
            MemoryFiles files;
            if (earlier_save) files.files["Sam.sav"] = kEarlierSave;
            int calls = 0;
            files.fault = [&](const std::string& step, const std::string&) -> FileError {
                if (step == c.step && ++calls == c.call) return c.error;
                return std::nullopt;
            };
            SavingGame g(files);
            g.game.state.gold = 12;
            const std::vector<std::string> before = save_lines(g.game.state);

            EXPECT_EQ(save_game(g.game), Next::NextCommand);

            EXPECT_EQ(calls, c.call) << "the failing step never came";
            EXPECT_EQ(g.console.record(), "Saving Sam...\nSave failed: " + c.error +
                                              "\nNothing was saved; any earlier save is kept as it was.\n{pause 1}");
            if (earlier_save)
                EXPECT_EQ(files.read_file("Sam.sav"), kEarlierSave);
            else
                EXPECT_EQ(files.read_file("Sam.sav"), std::nullopt);
            EXPECT_EQ(files.read_file("Sam.sav.tmp"), std::nullopt);
            EXPECT_EQ(files.files.size(), earlier_save ? 1u : 0u);
            EXPECT_EQ(save_lines(g.game.state), before) << "the game in memory changed";
            // The file layer is free again: the next save works.
            files.fault = nullptr;
            EXPECT_EQ(save_game(g.game), Next::NextCommand);
            EXPECT_EQ(files.read_file("Sam.sav"), expected_save_file(g.game.state));
        }
    }
}

TEST(SaveGame, ASaveWritesTheWholeFileThenRenamesItOverTheEarlierOne) {
    MemoryFiles files;
    files.files["Sam.sav"] = kEarlierSave;
    std::vector<std::string> steps;
    files.fault = [&](const std::string& step, const std::string& what) -> FileError {
        steps.push_back(step == "write" ? step : step + " " + what);
        return std::nullopt;
    };
    SavingGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "Saving Sam...\nDone.\n{pause 1}");
    std::vector<std::string> expected = {"create Sam.sav.tmp"};
    expected.insert(expected.end(), kSaveFileLines, "write");
    expected.insert(expected.end(), {"sync Sam.sav.tmp", "close Sam.sav.tmp", "rename Sam.sav.tmp Sam.sav"});
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(files.read_file("Sam.sav"), expected_save_file(g.game.state));
    EXPECT_EQ(files.files.size(), 1u);
}

TEST(SaveGame, TheSecondOfTwoSavesIsTheOneThatLoads) {
    MemoryFiles files;
    SavingGame g(files);
    save_game(g.game);
    g.game.state.gold = 7;
    g.game.state.room = Room::FredsCounter;
    location(g.game, Row::TrashCanLid) = Location::Worn;
    g.game.state.armor = 12;
    g.game.state.funky_display = 1;
    save_game(g.game);

    LoadingGame loader(files, "Sam");
    EXPECT_EQ(load_game(loader.game), Next::ShowRoom);
    const GameState& s = loader.game.state;
    EXPECT_EQ(s.gold, 7);
    EXPECT_EQ(s.room, Room::FredsCounter);
    EXPECT_EQ(save_lines(s), save_lines(g.game.state));
    // The armor comes back from the worn lid; the rest of what the file does
    // not hold keeps its start-up value.
    EXPECT_EQ(s.object_location[Row::TrashCanLid], Location::Worn);
    EXPECT_EQ(s.armor, 12);
    EXPECT_EQ(s.funky_display, 0);
    EXPECT_EQ(s.alignment, "");
}

// The file holds where each thing is, not the armor: a loaded game's armor is
// the sum of the row numbers of the worn things (lid 12, surge protector 18,
// S-Video cable 19, carved elephant 21), whatever it was before the load.
TEST(LoadGame, TheArmorComesFromWhatIsWorn) {
    struct ArmorCase {
        const char* what;
        std::vector<std::pair<int, int16_t>> locations;
        double armor;
    };
    const ArmorCase cases[] = {
        {"nothing worn", {}, 0},
        {"the lid worn", {{Row::TrashCanLid, Location::Worn}}, 12},
        {"the lid only carried", {{Row::TrashCanLid, Location::Carried}}, 0},
        {"the lid wielded", {{Row::TrashCanLid, Location::Wielded}}, 0},
        {"lid and protector", {{Row::TrashCanLid, Location::Worn}, {Row::SurgeProtector, Location::Worn}}, 30},
        {"protector worn, cable in the room",
         {{Row::SurgeProtector, Location::Worn}, {Row::SVideoCable, Room::VideoStopNorthernWall}}, 18},
        {"all four",
         {{Row::TrashCanLid, Location::Worn},
          {Row::SurgeProtector, Location::Worn},
          {Row::SVideoCable, Location::Worn},
          {Row::CarvedElephant, Location::Worn}},
         70},
    };
    for (const ArmorCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        SavingGame saved(files);
        for (const auto& [row, code] : c.locations) location(saved.game, row) = code;
        saved.game.state.armor = 5;
        save_game(saved.game);

        LoadingGame loader(files, "Sam");
        loader.game.state.armor = 7;
        ASSERT_EQ(load_game(loader.game), Next::ShowRoom);
        EXPECT_EQ(loader.game.state.armor, c.armor);
    }
}

// Files in memory on a system that reads some names as devices.
struct FilesThatRefuseDevices : MemoryFiles {
    bool refuses_name(std::string_view name) const override { return name == "CON" || name == "nul.x"; }
};

TEST(SaveFileName, ANameTheFilesRefuseIsAskedAgainWhereItIsTyped) {
    FilesThatRefuseDevices files;
    LoadingGame g(files, "CON");
    g.console.type_line("nul.x");
    g.console.type_line("Sam");
    EXPECT_EQ(read_file_name(g.game, "Enter your name", true), "Sam");
    EXPECT_EQ(g.console.record(),
              "Enter your name? CON\nThat name can't be a save file name, man! Try another.\n"
              "Enter your name? nul.x\nThat name can't be a save file name, man! Try another.\n"
              "Enter your name? Sam\n");

    // Files that refuse nothing take the same name as it is.
    MemoryFiles plain;
    LoadingGame p(plain, "CON");
    EXPECT_EQ(read_file_name(p.game, "Enter your name", true), "CON");
}

TEST(SaveFileName, ANameFromASaveFileThatTheFilesRefuseIsNotSavedUnder) {
    FilesThatRefuseDevices files;
    SavingGame g(files);
    g.game.state.player_name = "CON";
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "That name can't be a save file name, man! Try another.\n");
    EXPECT_TRUE(files.files.empty());

    MemoryFiles plain;
    SavingGame p(plain);
    p.game.state.player_name = "CON";
    EXPECT_EQ(save_game(p.game), Next::NextCommand);
    EXPECT_EQ(plain.read_file("CON.sav"), expected_save_file(p.game.state));
}

}  // namespace
}  // namespace bluedot
