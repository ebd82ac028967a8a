#pragma once
// Transcript cases: a whole stretch of play, from a set-up through typed
// lines to the exact screen record. See tests/transcripts/README.md.

#include <string>

namespace bluedot::testing {

struct TranscriptResult {
    bool passed = false;
    std::string report;  // what went wrong, with a readable diff
};

// Runs one case file and compares what the game showed with what it expects.
TranscriptResult run_transcript(const std::string& path);

// A line-by-line diff of two records, for failure reports.
std::string diff_records(const std::string& expected, const std::string& actual);

}  // namespace bluedot::testing
