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
// is not spoken again: it goes into a part of the line that is not live,
// and the ">" before it is not spoken at all.
//
// However long the game, the live log holds only its last few hundred
// lines: older bursts leave it whole, as markup, for the earlier text, a
// store the player opens on demand. So a command costs the browser the same
// at the thousandth as at the first, and nothing that leaves is spoken.
import { FIRST_COLOUR_MARKER, TEXT_COLOUR, TYPED_RUN } from './numbers.js';

const decoder = new TextDecoder();
// The marker bytes of the game's runs (numbers.js): FIRST_COLOUR_MARKER + c
// starts text in colour c; TYPED_RUN and such a byte start text the player
// typed. No byte of text is as low as the last marker.
const LAST_MARKER = TYPED_RUN;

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
    let colour = TEXT_COLOUR;
    if (marker <= LAST_MARKER) {
      colour = marker - FIRST_COLOUR_MARKER;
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

// The most lines the live log holds; the oldest bursts leave it for the
// earlier text as new ones come. Enough for the screens of the last few
// dozen commands to be read back in place.
export const LIVE_LINES = 400;

// Whether a line of the game goes on the line before it as one paragraph
// when the page reflows its text: the game wrapped a paragraph by hand for
// its 80 columns. A line laid out in columns (two blanks in a row), a
// prompt, a notice, a line with the player's typing in it, or one in
// another colour (a room's title before its text) stands alone.
export function flowsOn(before, text) {
  if (before === '' || text === '' || before.includes('  ') || text.includes('  ')) return false;
  if (/^[>*]/.test(text) || /^\*/.test(before)) return false;
  return /[\p{L}\p{N},'-]$/u.test(before);
}

export class GameLog {
  constructor(element) {
    this.element = element;
    this.burst = null;      // the paragraph of the lines since the last wait
    this.attached = true;   // whether the burst is in the log yet
    this.open = null;       // the line still being written
    this.slot = null;       // where the line being typed will go, not live
    this.last = null;       // the line before the open one in this burst
    this.lines = 0;
    this.listeners = [];
    // The bursts that left the live log, oldest first, as markup, and the
    // lines they hold; the live log's bursts and separators with their lines.
    this.earlier = [];
    this.earlierLines = 0;
    this.live = [];
    this.liveLines = 0;
    this.earlierListeners = [];
  }

  // Called with each line element as it grows: (line, finished).
  listen(listener) {
    this.listeners.push(listener);
  }

  // Called with the markup of the bursts that leave the live log.
  listenEarlier(listener) {
    this.earlierListeners.push(listener);
  }

  // Runs of the current line; `finished` ends it. `typing`: the game now
  // reads a line after these runs; `prompt`: that line is a command line,
  // whose ">" the log shows and a screen reader does not say.
  add(runs, finished, typing, prompt = false) {
    let line = this.open;
    const fresh = line === null;
    if (fresh) {
      line = document.createElement('span');
      line.className = 'line';
      const shown = runs.filter((run) => !run.typed && run.text !== '');
      this.newLine(line, shown.map((run) => run.text).join(''), shown.length ? shown[0].colour : null);
    }
    const pieces = document.createDocumentFragment();
    runs.forEach((run, at) => {
      if (run.text === '') return;
      if (run.typed && this.slot) {
        this.slot.className = `c${run.colour} typed`;
        this.slot.append(run.text);
        return;
      }
      const span = document.createElement('span');
      span.className = `c${run.colour}`;
      if (run.typed) {
        span.setAttribute('aria-live', 'off');
        line.classList.add('typed-in');
      } else if (fresh && at === 0 && run.text === '>' &&
                 ((prompt && typing && !finished) || (runs[1] && runs[1].typed))) {
        // The command's prompt, waiting or typed after already.
        span.setAttribute('aria-hidden', 'true');
      }
      span.textContent = run.text;
      pieces.appendChild(span);
    });
    if (!finished && typing && !this.slot) {
      this.slot = document.createElement('span');
      this.slot.className = 'c7 typed';
      this.slot.setAttribute('aria-live', 'off');
      pieces.appendChild(this.slot);
      line.classList.add('typed-in');
    }
    line.appendChild(pieces);
    const ending = runs.filter((run) => run.text !== '');
    if (ending.length) line.lastColour = ending[ending.length - 1].colour;
    this.open = finished ? null : line;
    if (finished) {
      this.slot = null;
      this.last = line;
    }
    for (const listener of this.listeners) listener(line, finished);
  }

  // A new line, into this burst's paragraph, or a new one when the game has
  // waited since. Each line ends in a line break, so that a blank line
  // shows as one, the last too; where it goes on the line before as one
  // paragraph, the break before it is one the reading view leaves out.
  newLine(line, text, colour) {
    if (this.burst === null || this.attached) {
      this.burst = document.createElement('p');
      this.burst.className = 'burst';
      this.attached = false;
      this.last = null;
      this.burstLines = 0;
      // The game runs without a break from one wait to the next: the first
      // moment the page has again is the wait.
      queueMicrotask(() => this.flush());
    }
    const before = this.last;
    if (before && before.parentNode === this.burst && !before.classList.contains('typed-in') &&
        before.lastColour === colour && flowsOn(before.textContent, text)) {
      before.classList.add('flows');
      before.nextSibling.classList.add('flow');
    }
    this.burst.append(line, document.createElement('br'));
    ++this.lines;
    ++this.burstLines;
  }

  // The burst goes into the log, whole.
  flush() {
    if (this.attached) return;
    this.attached = true;
    this.keep(this.burst, this.burstLines);
  }

  // A burst or a separator into the live log; the oldest leave it while it
  // holds too many lines (never the newest, which may still grow).
  keep(node, lines) {
    this.element.appendChild(node);
    this.live.push({ node, lines });
    this.liveLines += lines;
    const leaving = [];
    while (this.liveLines > LIVE_LINES && this.live.length > 1) {
      const oldest = this.live.shift();
      this.liveLines -= oldest.lines;
      this.earlierLines += oldest.lines;
      leaving.push(oldest.node.outerHTML);
      oldest.node.remove();
    }
    if (leaving.length === 0) return;
    this.earlier.push(...leaving);
    for (const listener of this.earlierListeners) listener(leaving);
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
    this.last = null;
    this.keep(document.createElement('hr'), 0);
  }

  // The lines as text, in order, the earlier ones too, for a reader of the
  // page's own.
  text() {
    this.flush();
    const store = document.createElement('div');
    store.innerHTML = this.earlier.join('');
    return [store, this.element].flatMap((part) => [...part.querySelectorAll('span.line')].map((line) => line.textContent));
  }
}

// The earlier text: a disclosure before the log, shown once bursts have left
// it, that holds them only while it is open (closed, they are markup in the
// log's memory and cost the page nothing).
export class EarlierText {
  constructor(details, log) {
    this.details = details;
    this.summary = details.querySelector('summary');
    this.body = details.querySelector('.earlier-body');
    this.log = log;
    log.listenEarlier((markup) => {
      if (details.open) this.body.insertAdjacentHTML('beforeend', markup.join(''));
      this.tell();
    });
    details.addEventListener('toggle', () => {
      if (details.open) this.body.innerHTML = log.earlier.join('');
      else this.body.replaceChildren();
    });
  }

  tell() {
    this.details.hidden = false;
    this.summary.textContent = `Earlier text (${this.log.earlierLines.toLocaleString('en')} lines)`;
  }
}

// The whole game so far as plain text, the very text of the terminal's
// transcript (the game's own copy, sent piece by piece before every wait),
// for the player to download.
export class GameText {
  constructor() {
    this.pieces = [];
  }

  add(bytes) {
    this.pieces.push(bytes);
  }

  // The download of it all, as the link clicked gives it.
  offer(button) {
    button.addEventListener('click', () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob(this.pieces, { type: 'text/plain;charset=utf-8' }));
      link.download = 'blue-dot-markdown.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
  }
}
