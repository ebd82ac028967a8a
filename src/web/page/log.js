// The log: the game's text as lines, each put in once, when it is finished
// or when the game waits after it, in the game's colours. It is a polite
// live region: a screen reader speaks each new line once, in order, and the
// whole game can be read back (a cleared screen leaves a separator here).
// The lines the game shows between two of its waits (a room's title, text
// and exits; the title page) are one burst: one paragraph, each line a
// span ended by a line break, built aside and put in at once when the game
// waits. A browser tells a screen reader of several paragraphs put in at
// once in any order, and of one paragraph as one piece, in order.
// A command line is shown as the game shows it (">look"), but the typed part
// is not spoken again: it goes into a part of the line that is not live.
const decoder = new TextDecoder();
// The marker bytes of the game's runs: 1..16 start text in colour byte - 1;
// TYPED_RUN and such a byte start text the player typed.
const TYPED_RUN = 0x1f;
const LAST_MARKER = 0x1f;

// The runs of a line as the game sends them: [{ text, colour, typed }].
export function decodeRuns(bytes) {
  const runs = [];
  let typed = false;
  let at = 0;
  while (at < bytes.length) {
    const marker = bytes[at];
    if (marker === TYPED_RUN) {
      typed = true;
      ++at;
      continue;
    }
    let colour = 7;
    if (marker <= LAST_MARKER) {
      colour = marker - 1;
      ++at;
    }
    let end = at;
    while (end < bytes.length && bytes[end] > LAST_MARKER) ++end;
    runs.push({ text: decoder.decode(bytes.subarray(at, end)), colour, typed });
    typed = false;
    at = end;
  }
  return runs;
}

export class GameLog {
  constructor(element) {
    this.element = element;
    this.burst = null;      // the paragraph of the lines since the last wait
    this.attached = true;   // whether the burst is in the log yet
    this.open = null;       // the line still being written
    this.slot = null;       // where the line being typed will go, not live
    this.lines = 0;
    this.listeners = [];
  }

  // Called with each line element as it grows: (line, finished).
  listen(listener) {
    this.listeners.push(listener);
  }

  // Runs of the current line; `finished` ends it. `typing`: the game now
  // reads a line after these runs.
  add(runs, finished, typing) {
    let line = this.open;
    const fresh = line === null;
    if (fresh) {
      line = document.createElement('span');
      line.className = 'line';
      this.newLine(line);
    }
    const pieces = document.createDocumentFragment();
    for (const run of runs) {
      if (run.text === '') continue;
      if (run.typed && this.slot) {
        this.slot.className = `c${run.colour} typed`;
        this.slot.append(run.text);
        continue;
      }
      const span = document.createElement('span');
      span.className = `c${run.colour}`;
      if (run.typed) span.setAttribute('aria-live', 'off');
      span.textContent = run.text;
      pieces.appendChild(span);
    }
    if (!finished && typing && !this.slot) {
      this.slot = document.createElement('span');
      this.slot.className = 'c7 typed';
      this.slot.setAttribute('aria-live', 'off');
      pieces.appendChild(this.slot);
    }
    line.appendChild(pieces);
    this.open = finished ? null : line;
    if (finished) this.slot = null;
    for (const listener of this.listeners) listener(line, finished);
  }

  // A new line, into this burst's paragraph, or a new one when the game has
  // waited since. Each line ends in a line break, so that a blank line
  // shows as one, the last too.
  newLine(line) {
    if (this.burst === null || this.attached) {
      this.burst = document.createElement('p');
      this.burst.className = 'burst';
      this.attached = false;
      // The game runs without a break from one wait to the next: the first
      // moment the page has again is the wait.
      queueMicrotask(() => this.flush());
    }
    this.burst.append(line, document.createElement('br'));
    ++this.lines;
  }

  // The burst goes into the log, whole.
  flush() {
    if (this.attached) return;
    this.attached = true;
    this.element.appendChild(this.burst);
  }

  // The screen was cleared: a separator, once, between what was and what
  // comes.
  cleared() {
    this.flush();
    this.burst = null;
    const last = this.element.lastElementChild;
    if (!last || last.tagName === 'HR') return;
    this.open = null;
    this.slot = null;
    this.element.appendChild(document.createElement('hr'));
  }

  // The lines as text, in order, for a reader of the page's own.
  text() {
    this.flush();
    return [...this.element.querySelectorAll('span.line')].map((line) => line.textContent);
  }
}
