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

// Files in memory on a system whose file names are counted in UTF-16 and
// may be 100 units long.
struct FilesOfAHundredUnits : MemoryFiles {
    NameLimit name_limit() const override { return {100, NameLimit::Unit::Utf16}; }
};

struct LengthCase {
    const char* what;
    std::string name;
    bool refused;
};

// A save under a name writes "<name>.sav.tmp" first, 8 characters more than
// the name: a name is taken only when that file name fits the system.
TEST(SaveFileName, ANameTooLongForTheSavesFilesIsAskedAgain) {
    const std::string e_acute = "\xc3\xa9";        // 2 bytes, 1 UTF-16 unit
    const std::string smile = "\xf0\x9f\x98\x80";  // 4 bytes, 2 UTF-16 units
    std::string e_acutes;
    for (int i = 0; i < 123; ++i) e_acutes += e_acute;
    const std::vector<LengthCase> posix = {
        {"255 bytes with .sav.tmp", std::string(247, 'a'), false},
        {"256 bytes with .sav.tmp", std::string(248, 'a'), true},
        {"a name of a thousand letters", std::string(1000, 'a'), true},
        {"246 bytes in 123 characters and one more byte", e_acutes + "a", false},
        {"248 bytes in 124 characters", e_acutes + e_acute, true},
    };
    std::string smiles;
    for (int i = 0; i < 46; ++i) smiles += smile;
    const std::vector<LengthCase> hundred = {
        {"92 units", std::string(92, 'a'), false},
        {"93 units", std::string(93, 'a'), true},
        {"184 bytes in 92 units", smiles, false},
        {"93 units, two for each smile", smiles + "a", true},
        {"185 bytes in 185 units", std::string(185, 'a'), true},
    };
    MemoryFiles plain;
    FilesOfAHundredUnits narrow;
    for (const auto& [files, cases] : {std::pair<Files*, const std::vector<LengthCase>*>{&plain, &posix},
                                       std::pair<Files*, const std::vector<LengthCase>*>{&narrow, &hundred}}) {
        for (const LengthCase& c : *cases) {
            SCOPED_TRACE(c.what);
            LoadingGame g(*files, c.name);
            g.console.type_line("Sam");
            EXPECT_EQ(read_file_name(g.game, "Enter your name", true), c.refused ? "Sam" : c.name);
            const std::string asked = "Enter your name? " + c.name + "\n";
            EXPECT_EQ(g.console.record(),
                      c.refused ? asked + "That name can't be a save file name, man! Try another.\nEnter your name? Sam\n"
                                : asked);
        }
    }
}

// A name from a save file too long for the save's files is refused at the
// save, and nothing is written; one that fits is saved under.
TEST(SaveFileName, ANameFromASaveFileTooLongForTheSavesFilesIsNotSavedUnder) {
    MemoryFiles files;
    SavingGame g(files);
    g.game.state.player_name = std::string(248, 'S');
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "That name can't be a save file name, man! Try another.\n");
    EXPECT_TRUE(files.files.empty());

    g.game.state.player_name = std::string(247, 'S');
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(files.read_file(std::string(247, 'S') + ".sav"), expected_save_file(g.game.state));
}

}  // namespace
}  // namespace bluedot
