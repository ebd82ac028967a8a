// The files in memory that the tests, the fuzzer and the soak play on keep
// the promises of every system's files.
#include "files/memory_files.hpp"
#include "files_contract.hpp"

namespace bluedot::testing {
namespace {

struct InMemory {
    static constexpr bool kLetterCaseCounts = true;
    MemoryFiles files;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, FilesContract, InMemory);

}  // namespace
}  // namespace bluedot::testing
