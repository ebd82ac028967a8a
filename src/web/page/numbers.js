// The numbers the page and the game agree on, defined here only: the game
// reads them by name from `page.numbers` when it starts.
export const numbers = Object.freeze({
  // What a wait of the game woke on.
  wake: Object.freeze({ input: 0, clock: 1, moment: 2 }),
  // What a write to the browser's storage came to.
  storage: Object.freeze({ stored: 0, full: 1, off: 2, refused: 3 }),
});

// The game's screen, which never changes its size.
export const SCREEN_COLUMNS = 80;
export const SCREEN_ROWS = 25;
