# xterm.js (its ES module) and its style sheet into the site, without the pointer to a
# source map that the site does not carry.
file(READ ${FROM}/lib/xterm.mjs script)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*\n?$" "\n" script "${script}")
file(WRITE ${TO}/xterm.mjs "${script}")
file(COPY_FILE ${FROM}/css/xterm.css ${TO}/xterm.css)
