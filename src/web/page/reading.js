// The reading view: the log as the page's text, reflowed to the window, with
// a native text field for the command line. Every key rule of the screen
// holds: a key during a pause ends it and is kept (here, in the field), a
// key wait takes any key (or the Continue button), a question reads a line,
// and Up and Down recall earlier commands at ">".
import { keyBytes, keyForTheGame } from './keys.js';
import { KEY_BYTES, WAITING } from './numbers.js';

// Backspace wakes a pause: at a prompt an empty line takes it as nothing,
// and a key wait takes it as any key.
const WAKE_KEY = KEY_BYTES.Backspace;

// Whether the game, waiting for that, reads a typed line: a question's
// answer or a command.
export const readsALine = (what) => what === WAITING.line || what === WAITING.command;

export class ReadingView {
  constructor({ element, log, field, form, continueButton, keys }) {
    this.element = element;
    this.log = log;
    this.field = field;
    this.keys = keys;
    this.continueButton = continueButton;
    this.waitingFor = WAITING.nothing;
    this.woken = false;
    // The command lines of this game, oldest first, and where Up and Down
    // have got to (history.length: the line being typed, kept as draft).
    this.history = [];
    this.recalled = 0;
    this.draft = '';

    field.addEventListener('keydown', (event) => this.keyDown(event));
    field.addEventListener('input', () => this.typedDuringPause());
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.submit();
    });
    continueButton.addEventListener('click', () => {
      keys.type(KEY_BYTES.Enter);
      field.focus();
    });
    // New lines scroll into sight unless the player has scrolled back to
    // read: once a frame, however many lines came.
    this.follow = true;
    window.addEventListener('scroll', () => {
      this.follow = log.element.getBoundingClientRect().bottom <= window.innerHeight + 96;
    }, { passive: true });
    this.scrollLater = false;
    log.listen(() => this.scrollToEnd());
  }

  // What the game now waits for: "pause", "key", "line", "command" or
  // "nothing" (it is busy).
  waitFor(what) {
    this.waitingFor = what;
    if (what === WAITING.pause) this.woken = false;
    this.continueButton.hidden = what !== WAITING.key;
    if (readsALine(what)) this.scrollToEnd();
  }

  newGame() {
    this.history = [];
    this.recalled = 0;
    this.draft = '';
  }

  keyDown(event) {
    if (!keyForTheGame(event)) return;
    if (this.waitingFor === WAITING.pause || this.waitingFor === WAITING.nothing) return this.typedDuringPause();
    if (event.isComposing) return;
    if (this.waitingFor === WAITING.key) {
      const bytes = keyBytes(event);
      if (bytes === null) return;
      event.preventDefault();
      this.keys.type(bytes);
      return;
    }
    if (this.waitingFor === WAITING.command && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      event.preventDefault();
      this.recall(event.key === 'ArrowUp' ? -1 : 1);
    }
  }

  // A key typed during a pause ends it; the key itself stays in the field
  // (a soft keyboard may send text without a key, hence the input event
  // too).
  typedDuringPause() {
    if ((this.waitingFor === WAITING.pause || this.waitingFor === WAITING.nothing) && !this.woken) {
      this.woken = true;
      this.keys.type(WAKE_KEY);
    }
  }

  submit() {
    const line = this.field.value;
    this.field.value = '';
    if (this.waitingFor === WAITING.command || this.waitingFor === WAITING.pause || this.waitingFor === WAITING.nothing) {
      const kept = line.trim();
      if (kept !== '') this.history.push(kept);
    }
    this.recalled = this.history.length;
    this.draft = '';
    this.keys.type(line + KEY_BYTES.Enter);
  }

  // A command line of this game typed before the page was last left.
  remember(line) {
    if (line === '') return;
    this.history.push(line);
    this.recalled = this.history.length;
  }

  recall(step) {
    const to = this.recalled + step;
    if (to < 0 || to > this.history.length) return;
    if (this.recalled === this.history.length) this.draft = this.field.value;
    this.recalled = to;
    this.field.value = to === this.history.length ? this.draft : this.history[to];
    const end = this.field.value.length;
    this.field.setSelectionRange(end, end);
  }

  // What is typed in the field, handed to the screen when the view goes.
  takeTyped() {
    const typed = this.field.value;
    this.field.value = '';
    return typed;
  }

  scrollToEnd() {
    if (this.element.hidden || !this.follow || this.scrollLater) return;
    this.scrollLater = true;
    requestAnimationFrame(() => {
      this.scrollLater = false;
      const last = this.log.element.lastElementChild;
      if (last) last.scrollIntoView({ block: 'end' });
      this.follow = true;
    });
  }

  show(shown) {
    this.element.classList.toggle('reading', shown);
    this.log.element.classList.toggle('visually-hidden', !shown);
    this.field.form.hidden = !shown;
    if (shown) this.scrollToEnd();
  }

  focus() {
    this.field.focus({ preventScroll: true });
  }
}
