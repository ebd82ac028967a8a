// Saving never loses the earlier save: every step of a save failing in turn,
// on files in memory, and real failures on real files in a folder of their
// own. Then the save that loads again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/scripted_console.hpp"
#include "core/memory_files.hpp"
#include "posix/posix_files.hpp"
#include "startup/save_format.hpp"
#include "startup/startup.hpp"

namespace bluedot {
namespace {

const std::string kEarlierSave = "an earlier save, whatever it holds\r\n";

// A new game for Sam, standing in the parking lot, on the given files.
struct NewGame {
    explicit NewGame(Files& files) : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        game.state.player_name = "Sam";
        game.state.player_title = "cool";
        set_new_game_values(game.state);
    }
    ScriptedConsole console;
    ScriptedRandom random;
    Game game;
};

// A game at the loader's name question, as start-up leaves it.
struct LoaderGame {
    explicit LoaderGame(Files& files, const std::string& typed_name) : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        console.type_line(typed_name);
    }
    ScriptedConsole console;
    ScriptedRandom random;
    Game game;
};

std::string expected_file(const GameState& state) {
    std::string text;
    for (const std::string& line : save_lines(state)) text += line + "\r\n";
    return text;
}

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
            NewGame g(files);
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
            EXPECT_EQ(files.read_file("Sam.sav"), expected_file(g.game.state));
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
    NewGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "Saving Sam...\nDone.\n{pause 1}");
    std::vector<std::string> expected = {"create Sam.sav.tmp"};
    expected.insert(expected.end(), kSaveFileLines, "write");
    expected.insert(expected.end(), {"sync Sam.sav.tmp", "close Sam.sav.tmp", "rename Sam.sav.tmp Sam.sav"});
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(files.read_file("Sam.sav"), expected_file(g.game.state));
    EXPECT_EQ(files.files.size(), 1u);
}

TEST(SaveGame, TheSecondOfTwoSavesIsTheOneThatLoads) {
    MemoryFiles files;
    NewGame g(files);
    save_game(g.game);
    g.game.state.gold = 7;
    g.game.state.room = Room::FredsCounter;
    location(g.game, Row::TrashCanLid) = Location::Worn;
    g.game.state.armor = 12;
    g.game.state.funky_display = 1;
    save_game(g.game);

    LoaderGame loader(files, "Sam");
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
        NewGame saved(files);
        for (const auto& [row, code] : c.locations) location(saved.game, row) = code;
        saved.game.state.armor = 5;
        save_game(saved.game);

        LoaderGame loader(files, "Sam");
        loader.game.state.armor = 7;
        ASSERT_EQ(load_game(loader.game), Next::ShowRoom);
        EXPECT_EQ(loader.game.state.armor, c.armor);
    }
}

// Changes the current directory to a new empty folder for one test, and
// back again.
class InTemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bluedot-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static void write(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TEST_F(InTemporaryFolder, ASaveOnDiskHasCrLfLinesAndLoadsBack) {
    PosixFiles files;
    NewGame g(files);
    g.game.state.player_name = "Sam, \"Slick\"";
    location(g.game, Row::Pencil) = Location::Carried;
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(read("Sam, \"Slick\".sav"), expected_file(g.game.state));
    EXPECT_FALSE(std::filesystem::exists("Sam, \"Slick\".sav.tmp"));

    LoaderGame loader(files, "Sam, \"Slick\"");
    EXPECT_EQ(load_game(loader.game), Next::ShowRoom);
    EXPECT_EQ(save_lines(loader.game.state), save_lines(g.game.state));
}

TEST_F(InTemporaryFolder, SamAndSamAreTwoFiles) {
    PosixFiles files;
    write("sam.sav", kEarlierSave);
    NewGame g(files);
    save_game(g.game);
    EXPECT_EQ(read("sam.sav"), kEarlierSave);
    EXPECT_EQ(read("Sam.sav"), expected_file(g.game.state));
}

TEST_F(InTemporaryFolder, AReadOnlyFolderKeepsTheEarlierSave) {
    PosixFiles files;
    write("Sam.sav", kEarlierSave);
    ::chmod(".", 0555);
    // Permission bits do not stop the superuser: then this failure cannot be
    // made this way (the next test makes another one that stops anybody).
    const int probe = ::open("probe", O_WRONLY | O_CREAT, 0644);
    if (probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << "running as a user whom a read-only folder does not stop";
    }
    NewGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_NE(g.console.record().find("Save failed: Permission denied\n"), std::string::npos) << g.console.record();
    EXPECT_EQ(read("Sam.sav"), kEarlierSave);
    EXPECT_FALSE(std::filesystem::exists("Sam.sav.tmp"));
}

TEST_F(InTemporaryFolder, ASaveFileNameTakenByAFolderFailsTheRenameAndLeavesNoTemporaryFile) {
    PosixFiles files;
    std::filesystem::create_directory("Sam.sav");
    write("Sam.sav/keep", kEarlierSave);
    NewGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "Saving Sam...\nSave failed: Is a directory\n"
                                  "Nothing was saved; any earlier save is kept as it was.\n{pause 1}");
    EXPECT_EQ(read("Sam.sav/keep"), kEarlierSave);
    EXPECT_FALSE(std::filesystem::exists("Sam.sav.tmp"));
    // And the loader finds no save file there.
    LoaderGame loader(files, "Sam");
    EXPECT_EQ(load_game(loader.game), Next::GameOver);
    EXPECT_NE(loader.console.record().find("File not found\nHit any key to return to system\n"), std::string::npos)
        << loader.console.record();
}

TEST(PosixFiles, AFullDiskIsDiskFull) {
    // The full device takes no byte, as a disk that has no room left.
    PosixFiles files;
    ASSERT_EQ(files.create("/dev/full"), std::nullopt);
    EXPECT_EQ(files.write("Sam\r\n"), "Disk full");
    files.close();
}

TEST(PosixFiles, NoFileToReadIsNoFile) {
    PosixFiles files;
    EXPECT_EQ(files.read_file("/nonexistent-folder/Sam.sav"), std::nullopt);
    EXPECT_EQ(files.read_file("/"), std::nullopt);  // a folder is no file
}

}  // namespace
}  // namespace bluedot
