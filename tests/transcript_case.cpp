// One transcript case, played and held to what it expects: the program
// behind each case's own test, transcript.<folder>.<name>, so that a case
// is run, named and reported alone (`ctest -R transcript.phone`).
#include <cstdio>

#include "transcript.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CASE.txt\n", argc > 0 ? argv[0] : "bluedot_transcript");
        return 2;
    }
    const bluedot::testing::TranscriptResult result = bluedot::testing::run_transcript(argv[1]);
    // A verdict either way: under wine a run that wrote nothing is taken for
    // one that wine ended before the case was played, and is run again.
    if (result.passed) {
        std::printf("%s: as expected\n", argv[1]);
        return 0;
    }
    std::fprintf(stderr, "%s\n%s", argv[1], result.report.c_str());
    return 1;
}
