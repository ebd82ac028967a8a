#include "web/page_numbers.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, page_number, (const char* group, const char* name), {
    return Module.page.numbers[UTF8ToString(group)][UTF8ToString(name)];
});
// clang-format on
