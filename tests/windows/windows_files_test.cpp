// Saves on real files through the Win32 calls, in a folder of their own: two
// saves, failures that keep the earlier save, the errors as the player reads
// them, names beyond ASCII, and every name Windows reads as something else.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files_contract.hpp"
#include "save_games.hpp"
#include "startup/save_file.hpp"
#include "temporary_folder.hpp"
#include "windows/windows_files.hpp"

namespace bluedot {
namespace {

using namespace bluedot::testing;

std::wstring wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                           static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Windows names are one file whatever their letter case.
struct InAWindowsFolder {
    static constexpr bool kLetterCaseCounts = false;
    TemporaryFolder folder;
    WindowsFiles files;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Windows, FilesContract, InAWindowsFolder);

// The current folder is a new empty one for the test, and is removed after.
class InAFolderOfItsOwn : public ::testing::Test {
protected:
    // The names in the folder, as Windows has them.
    static std::vector<std::wstring> names() {
        std::vector<std::wstring> all;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(L"*", &found);
        if (search == INVALID_HANDLE_VALUE) return all;
        do {
            if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
                all.emplace_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return all;
    }
    static std::string read(const std::wstring& name) {
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "(no file)";
        std::string content(1 << 16, '\0');
        DWORD got = 0;
        ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr);
        CloseHandle(file);
        content.resize(got);
        return content;
    }
    static void write(const std::wstring& name, const std::string& content) {
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }

    TemporaryFolder folder_;
};

TEST_F(InAFolderOfItsOwn, TheSecondSaveReplacesTheFirstByteForByte) {
    WindowsFiles files;
    SavingGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(read(L"Sam.sav"), expected_save_file(g.game.state));
    g.game.state.gold = 7;
    g.game.state.room = Room::FredsCounter;
    location(g.game, Row::Pencil) = Location::Carried;
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    EXPECT_EQ(g.console.record(), "Saving Sam...\nDone.\n{pause 1}Saving Sam...\nDone.\n{pause 1}");
    // 69 lines, each ending in CR LF, nothing turned into text mode's line ends.
    EXPECT_EQ(read(L"Sam.sav"), expected_save_file(g.game.state));
    EXPECT_EQ(names(), std::vector<std::wstring>{L"Sam.sav"}) << "no temporary file left";

    LoadingGame loader(files, "Sam");
    EXPECT_EQ(load_game(loader.game), Next::ShowRoom);
    EXPECT_EQ(save_lines(loader.game.state), save_lines(g.game.state));
}

struct Failure {
    const char* what;
    std::wstring folder;  // a folder made where a file of the save should go
    std::string error;
};

TEST_F(InAFolderOfItsOwn, AFailingStepKeepsTheEarlierSaveAndSaysWhy) {
    const std::vector<Failure> failures = {
        {"the temporary file cannot be made", L"Sam.sav.tmp", "Access denied"},
        {"the save cannot take the earlier one's place", L"Sam.sav", "Access denied"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(CreateDirectoryW(f.folder.c_str(), nullptr));
        write(f.folder + L"\\keep", kEarlierSave);
        if (f.folder != L"Sam.sav") write(L"Sam.sav", kEarlierSave);
        WindowsFiles files;
        SavingGame g(files);
        EXPECT_EQ(save_game(g.game), Next::NextCommand);
        EXPECT_EQ(g.console.record(), "Saving Sam...\nSave failed: " + f.error +
                                          "\nNothing was saved; any earlier save is kept as it was.\n{pause 1}");
        EXPECT_EQ(read(f.folder + L"\\keep"), kEarlierSave);
        if (f.folder != L"Sam.sav") {
            EXPECT_EQ(read(L"Sam.sav"), kEarlierSave);
            DeleteFileW(L"Sam.sav");
        } else {
            EXPECT_EQ(read(L"Sam.sav.tmp"), "(no file)") << "the temporary file is taken away";
        }
        std::filesystem::remove_all(std::filesystem::path(f.folder));
        EXPECT_TRUE(names().empty());
    }
}

TEST_F(InAFolderOfItsOwn, ASaveWhileAnotherProgramHoldsTheEarlierOneKeepsIt) {
    write(L"Sam.sav", kEarlierSave);
    const HANDLE held = CreateFileW(L"Sam.sav", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    WindowsFiles files;
    SavingGame g(files);
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    CloseHandle(held);
    // Windows says the file is in use; wine says access is denied.
    const std::string& record = g.console.record();
    EXPECT_TRUE(record.find("Save failed: The file is in use by another program\n") != std::string::npos ||
                record.find("Save failed: Access denied\n") != std::string::npos)
        << record;
    EXPECT_EQ(read(L"Sam.sav"), kEarlierSave);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"Sam.sav"});
}

TEST(WindowsFilesErrors, AFullDiskIsDiskFull) {
    // Under wine the full device of the machine it runs on takes no byte, as
    // a disk that has no room left.
    WindowsFiles files;
    if (files.append("Z:\\dev\\full", "")) GTEST_SKIP() << "no full device here";
    EXPECT_EQ(files.append("Z:\\dev\\full", "Sam\r\n"), "Disk full");
}

TEST(WindowsFilesErrors, OtherErrorsInTheSystemsWordsWithoutItsFullStop) {
    for (DWORD error : {DWORD{ERROR_NOT_READY}, DWORD{ERROR_CRC}, DWORD{ERROR_DEV_NOT_EXIST}}) {
        const std::string text = windows_error_text(error);
        ASSERT_FALSE(text.empty()) << error;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), '.') << text;
        EXPECT_NE(text.back(), ' ') << text;
    }
    EXPECT_EQ(windows_error_text(ERROR_HANDLE_DISK_FULL), "Disk full");
}

TEST_F(InAFolderOfItsOwn, NamesBeyondAsciiAreTheFilesNames) {
    for (const std::string name : {"Zo\xc3\xab", "\xc5\x81ukasz", "\xe6\x97\xa5\xe6\x9c\xac", "Sam \xf0\x9f\x98\x80"}) {
        SCOPED_TRACE(name);
        WindowsFiles files;
        SavingGame g(files);
        g.game.state.player_name = name;
        EXPECT_EQ(save_game(g.game), Next::NextCommand);
        EXPECT_EQ(names(), std::vector<std::wstring>{wide(name) + L".sav"});
        LoadingGame loader(files, name);
        EXPECT_EQ(load_game(loader.game), Next::ShowRoom);
        EXPECT_EQ(loader.game.state.player_name, name);
        EXPECT_EQ(save_lines(loader.game.state), save_lines(g.game.state));
        DeleteFileW((wide(name) + L".sav").c_str());
    }
}

// Every name Windows reads as a device or a path is asked again where it is
// typed; a name that only looks like one is taken.
TEST(WindowsFilesNames, EveryNameWindowsReadsAsSomethingElseIsAskedAgain) {
    std::vector<std::string> refused = {"CON", "con", "Prn", "AUX", "nul", "NUL.txt", "con.sav", "CONIN$", "conout$",
                                        "CONOUT$.log", "Sam.", "Sam. ", "Sam\\Jo", "C:Sam", "Sam*", "Sam?", "\"Sam\"",
                                        "<Sam>", "Sam|Jo"};
    for (int n = 1; n <= 9; ++n) {
        refused.push_back("COM" + std::to_string(n));
        refused.push_back("lpt" + std::to_string(n) + ".x");
    }
    WindowsFiles files;
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        LoadingGame g(files, name);
        g.console.type_line("Conan");
        EXPECT_EQ(read_file_name(g.game, "Enter your name", true), "Conan");
        EXPECT_EQ(g.console.record(), "Enter your name? " + name +
                                          "\nThat name can't be a save file name, man! Try another.\n"
                                          "Enter your name? Conan\n");
    }
}

// A full path holds at most 259 UTF-16 units: what the folder and its
// backslash leave (never more than 255) is the longest file name, and a save
// writes "<name>.sav.tmp", 8 more than the name. The longest name taken is
// saved under; one more letter is asked again.
TEST_F(InAFolderOfItsOwn, ANameTooLongForThisFolderIsAskedAgain) {
    const std::size_t folder = GetCurrentDirectoryW(0, nullptr) - 1;
    const std::size_t longest = std::min<std::size_t>(255, 259 - folder - 1);
    WindowsFiles files;
    EXPECT_EQ(files.name_limit().longest, longest);
    const std::string taken(longest - 8, 'a');
    const std::string refused(longest - 7, 'a');
    LoadingGame g(files, refused);
    g.console.type_line(taken);
    EXPECT_EQ(read_file_name(g.game, "Enter your name", true), taken);
    EXPECT_EQ(g.console.record(), "Enter your name? " + refused +
                                      "\nThat name can't be a save file name, man! Try another.\n"
                                      "Enter your name? " + taken + "\n");
    SavingGame s(files);
    s.game.state.player_name = taken;
    EXPECT_EQ(save_game(s.game), Next::NextCommand);
    EXPECT_EQ(read(wide(taken) + L".sav"), expected_save_file(s.game.state));
}

// A name longer than a file system's names fails as too long, whatever the
// system calls it (wine: not found).
TEST_F(InAFolderOfItsOwn, AFileNameTooLongIsFileNameTooLong) {
    WindowsFiles files;
    expect_a_name_too_long_is_file_name_too_long<WindowsFiles>();
    // 130 letters of two bytes each: short enough for Windows (138 units
    // with .sav.tmp), but wine keeps its files on a Unix file system, where
    // the 268 bytes are too many. The save says so, and play goes on.
    std::string long_in_bytes;
    for (int i = 0; i < 130; ++i) long_in_bytes += "\xc3\xa9";
    SavingGame g(files);
    g.game.state.player_name = long_in_bytes;
    EXPECT_EQ(save_game(g.game), Next::NextCommand);
    const std::string saving = "Saving " + long_in_bytes + "...\n";
    const std::string& record = g.console.record();
    EXPECT_TRUE(record == saving + "Done.\n{pause 1}" ||
                record == saving + "Save failed: File name too long\n"
                                   "Nothing was saved; any earlier save is kept as it was.\n{pause 1}")
        << record;
}

}  // namespace
}  // namespace bluedot
