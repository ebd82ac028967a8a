#pragma once
// The numbers the page and the game agree on (its answers to a wait, the
// outcomes of a write to its storage) are defined once, in the page's
// numbers.js; the game reads them by name when it starts.

extern "C" int page_number(const char* group, const char* name);
