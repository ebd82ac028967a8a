# The compiler's checks for our own code, as targets that our own targets
# link (bluedot_own): code from elsewhere (GoogleTest built from its sources)
# builds with its own flags.

add_library(bluedot_warnings INTERFACE)
target_compile_options(bluedot_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                       $<$<BOOL:${BLUEDOT_WERROR}>:-Werror>)

# AddressSanitizer and UndefinedBehaviorSanitizer (`make check`), or the
# same under libFuzzer's coverage (`make fuzz`).
add_library(bluedot_sanitizers INTERFACE)
if(BLUEDOT_SANITIZE OR BLUEDOT_FUZZ)
  target_compile_options(bluedot_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=all $<$<BOOL:${BLUEDOT_FUZZ}>:-fsanitize=fuzzer-no-link
                         -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt>)
  target_link_options(bluedot_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# One of our own targets: our warnings and, when asked for, the sanitizers.
function(bluedot_own target)
  target_link_libraries(${target} PRIVATE bluedot_warnings bluedot_sanitizers)
endfunction()
