// The browser's files keep the promises of every system's files. Under node
// there is no page: node_storage.js stands in for the page's storage calls,
// keeping each stored value whole, as localStorage does; the real page's
// storage is tested in chromium (saves.test.js).
#include <emscripten/emscripten.h>

#include "files_contract.hpp"
#include "web/browser_files.hpp"

namespace bluedot::testing {
namespace {

struct InTheBrowser {
    static constexpr bool kLetterCaseCounts = true;
    InTheBrowser() { EM_ASM(Module.page.clear()); }
    BrowserFiles files;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Browser, FilesContract, InTheBrowser);

}  // namespace
}  // namespace bluedot::testing
