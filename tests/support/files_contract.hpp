#pragma once
// What the game asks of its files, asked of every system's files alike: a
// back end is a type with a `files` member (a Files) that makes, for each
// test, a place with no file in it, and takes that place away after; its
// kLetterCaseCounts says whether "Sam" and "sam" are two files there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.hpp"

namespace bluedot::testing {

template <class Backend>
class FilesContract : public ::testing::Test {
protected:
    Backend backend;
    Files& files() { return backend.files; }
};

TYPED_TEST_SUITE_P(FilesContract);

// Line ends, a zero byte and a letter beyond ASCII: bytes, never text.
inline const std::vector<std::string> kPieces = {"Sam\r\n", " 150 \r\n", std::string("a\0b", 3), "Zo\xc3\xab\n", ""};
inline const std::string kWhole = std::string("Sam\r\n 150 \r\na\0b", 15) + "Zo\xc3\xab\n";

TYPED_TEST_P(FilesContract, NoFileIsNoFile) {
    EXPECT_EQ(this->files().read_file("Sam.sav"), std::nullopt);
}

TYPED_TEST_P(FilesContract, AReplacedFileReadsBackByteForByteAndLeavesNoTemporaryFile) {
    ASSERT_EQ(this->files().replace_file("Sam.sav", kPieces), std::nullopt);
    EXPECT_EQ(this->files().read_file("Sam.sav"), kWhole);
    EXPECT_EQ(this->files().read_file("Sam.sav.tmp"), std::nullopt);
}

TYPED_TEST_P(FilesContract, ASecondReplaceTakesThePlaceOfTheFirstWhole) {
    ASSERT_EQ(this->files().replace_file("Sam.sav", kPieces), std::nullopt);
    ASSERT_EQ(this->files().replace_file("Sam.sav", {"Jo\r\n"}), std::nullopt);
    EXPECT_EQ(this->files().read_file("Sam.sav"), "Jo\r\n");
    ASSERT_EQ(this->files().replace_file("Sam.sav", {}), std::nullopt);
    EXPECT_EQ(this->files().read_file("Sam.sav"), "");
}

TYPED_TEST_P(FilesContract, AppendMakesTheFileThenAddsToItsEnd) {
    ASSERT_EQ(this->files().append("game.txt", ""), std::nullopt);
    EXPECT_EQ(this->files().read_file("game.txt"), "");
    const std::string prompt = "You are in a parking lot.\n>";
    const std::string typed("n\n\0", 3);
    ASSERT_EQ(this->files().append("game.txt", prompt), std::nullopt);
    ASSERT_EQ(this->files().append("game.txt", typed), std::nullopt);
    EXPECT_EQ(this->files().read_file("game.txt"), prompt + typed);
    // An earlier file under the name is kept, and the new text follows it.
    ASSERT_EQ(this->files().replace_file("Sam.sav", {"Sam\r\n"}), std::nullopt);
    ASSERT_EQ(this->files().append("Sam.sav", "more"), std::nullopt);
    EXPECT_EQ(this->files().read_file("Sam.sav"), "Sam\r\nmore");
}

TYPED_TEST_P(FilesContract, RemoveTakesTheFileAwayAndOnlyThatOne) {
    ASSERT_EQ(this->files().replace_file("Sam.sav", {"Sam\r\n"}), std::nullopt);
    ASSERT_EQ(this->files().replace_file("sam.sav", {"sam\r\n"}), std::nullopt);
    this->files().remove("Sam.sav");
    EXPECT_EQ(this->files().read_file("Sam.sav"), std::nullopt);
    this->files().remove("Sam.sav");  // no file: nothing happens
    // Where letter case makes no other name, the second save was the first.
    const std::optional<std::string> other = this->files().read_file("sam.sav");
    if (TypeParam::kLetterCaseCounts)
        EXPECT_EQ(other, "sam\r\n");
    else
        EXPECT_EQ(other, std::nullopt);
}

TYPED_TEST_P(FilesContract, PlainNamesAreNeverRefused) {
    for (const char* name : {"Sam", "Sam Jones", "Sam, Jo", "Zo\xc3\xab", ".Sam", "Sam.the.cool"})
        EXPECT_FALSE(this->files().refuses_name(name)) << name;
}

REGISTER_TYPED_TEST_SUITE_P(FilesContract, NoFileIsNoFile, AReplacedFileReadsBackByteForByteAndLeavesNoTemporaryFile,
                            ASecondReplaceTakesThePlaceOfTheFirstWhole, AppendMakesTheFileThenAddsToItsEnd,
                            RemoveTakesTheFileAwayAndOnlyThatOne, PlainNamesAreNeverRefused);

}  // namespace bluedot::testing
