// Runs every transcript case in tests/transcripts. BLUEDOT_TRANSCRIPT=name
// runs only the cases whose path contains that text.
#include <cstdlib>
#include <gtest/gtest.h>

#include "transcript.hpp"

namespace {

TEST(Transcripts, EveryCasePlaysAsWritten) {
    const char* only = std::getenv("BLUEDOT_TRANSCRIPT");
    int ran = 0;
    for (const std::string& path : bluedot::testing::transcript_files(BLUEDOT_TRANSCRIPT_DIR)) {
        if (only && path.find(only) == std::string::npos) continue;
        ++ran;
        const auto result = bluedot::testing::run_transcript(path);
        EXPECT_TRUE(result.passed) << path << '\n' << result.report;
    }
    EXPECT_GT(ran, 0) << "no transcript case was found";
}

}  // namespace
