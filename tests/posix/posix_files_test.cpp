// Saves on real files in a folder of their own, through POSIX calls: the
// bytes on the disk, letter case, and real failures that keep the earlier
// save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files_contract.hpp"
#include "posix/posix_files.hpp"
#include "save_games.hpp"
#include "temporary_folder.hpp"

namespace bluedot {
namespace {

using namespace bluedot::testing;

struct InAFolderOnDisk {
    static constexpr bool kLetterCaseCounts = true;
    TemporaryFolder folder;
    PosixFiles files;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, FilesContract, InAFolderOnDisk);

// A new empty folder as the current directory for one test.
class InTemporaryFolder : public ::testing::Test {
protected:
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static void write(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }
    TemporaryFolder folder_;
};

TEST_F(InTemporaryFolder, ASaveOnDiskHasCrLfLinesAndLoadsBack) {
    PosixFiles files;
    SavingGame g(files);
    g.game.state.player_name = "Sam, \"Slick\"";
    location(g.game, Row::Pencil) = Location::Carried;
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(read("Sam, \"Slick\".sav"), expected_save_file(g.game.state));
    EXPECT_FALSE(std::filesystem::exists("Sam, \"Slick\".sav.tmp"));

    LoadingGame loader(files, "Sam, \"Slick\"");
    EXPECT_EQ(load_game(loader.game), Next::ShowRoom);
    EXPECT_EQ(save_lines(loader.game.state), save_lines(g.game.state));
}

TEST_F(InTemporaryFolder, SamAndSamAreTwoFiles) {
    PosixFiles files;
    write("sam.sav", kEarlierSave);
    SavingGame g(files);
    save_game(g.game);
    EXPECT_EQ(read("sam.sav"), kEarlierSave);
    EXPECT_EQ(read("Sam.sav"), expected_save_file(g.game.state));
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
    SavingGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_NE(g.console.record().find("Save failed: Permission denied\n"), std::string::npos) << g.console.record();
    EXPECT_EQ(read("Sam.sav"), kEarlierSave);
    EXPECT_FALSE(std::filesystem::exists("Sam.sav.tmp"));
}

TEST_F(InTemporaryFolder, ASaveFileNameTakenByAFolderFailsTheRenameAndLeavesNoTemporaryFile) {
    PosixFiles files;
    std::filesystem::create_directory("Sam.sav");
    write("Sam.sav/keep", kEarlierSave);
    SavingGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "Saving Sam...\nSave failed: Is a directory\n"
                                  "Nothing was saved; any earlier save is kept as it was.\n{pause 1}");
    EXPECT_EQ(read("Sam.sav/keep"), kEarlierSave);
    EXPECT_FALSE(std::filesystem::exists("Sam.sav.tmp"));
    // And the loader finds no save file there.
    LoadingGame loader(files, "Sam");
    EXPECT_EQ(load_game(loader.game), Next::GameOver);
    EXPECT_NE(loader.console.record().find("File not found\nHit any key to return to system\n"), std::string::npos)
        << loader.console.record();
}

TEST(PosixFiles, AFullDiskIsDiskFull) {
    // The full device takes no byte, as a disk that has no room left.
    PosixFiles files;
    EXPECT_EQ(files.append("/dev/full", "Sam\r\n"), "Disk full");
}

TEST_F(InTemporaryFolder, AFileNameTooLongIsFileNameTooLong) {
    expect_a_name_too_long_is_file_name_too_long<PosixFiles>();
}

TEST(PosixFiles, NoFileToReadIsNoFile) {
    PosixFiles files;
    EXPECT_EQ(files.read_file("/nonexistent-folder/Sam.sav"), std::nullopt);
    EXPECT_EQ(files.read_file("/"), std::nullopt);  // a folder is no file
}

}  // namespace
}  // namespace bluedot
