// The screen view: the game's 80 columns and 25 rows in xterm.js, the font
// scaled to the window (the columns never change). Its rows are hidden from
// assistive technology: the log says the same, once.
import { Terminal } from './xterm.mjs';
import { SCREEN_COLUMNS, SCREEN_ROWS } from './numbers.js';
import { keyForTheGame } from './keys.js';
import { xtermTheme } from './colours.js';

// Below this the text is too small even to zoom into: the page scrolls.
const SMALLEST_FONT = 6;
const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';
// The page's margins and the scroll bar beside the screen.
const SIDE_ROOM = 16 + 12;

// The width and height of one cell per pixel of font size, measured once.
function measureCell() {
  const probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;line-height:normal;font-size:100px';
  probe.style.fontFamily = FONT_FAMILY;
  probe.textContent = 'W'.repeat(SCREEN_COLUMNS);
  document.body.appendChild(probe);
  const box = probe.getBoundingClientRect();
  probe.remove();
  return { width: box.width / (SCREEN_COLUMNS * 100), height: box.height / 100 };
}
const cellShape = measureCell();

// The font size at which 80 columns fill the window's width.
export function fontForWidth() {
  return (document.documentElement.clientWidth - SIDE_ROOM) / (SCREEN_COLUMNS * cellShape.width);
}

// The font as large as the space left for the screen lets 80 columns and 25
// rows be.
function fittingFont(element) {
  const top = element.getBoundingClientRect().top + window.scrollY;
  const below = document.getElementById('controls').getBoundingClientRect().height + 40;
  const height = Math.max(window.innerHeight - top - below, 100);
  const byHeight = height / (SCREEN_ROWS * cellShape.height);
  return Math.max(SMALLEST_FONT, Math.floor(Math.min(fontForWidth(), byHeight) * 2) / 2);
}

export class ScreenView {
  constructor(element, keys, palette) {
    this.element = element;
    this.terminal = new Terminal({
      cols: SCREEN_COLUMNS,
      rows: SCREEN_ROWS,
      scrollback: 2000,
      fontFamily: FONT_FAMILY,
      fontSize: fittingFont(element),
      lineHeight: 1,
      letterSpacing: 0,
      theme: xtermTheme(palette),
      cursorBlink: true,
      cursorStyle: 'underline',
      drawBoldTextInBrightColors: false,
      minimumContrastRatio: 1,
    });
    this.terminal.open(element);
    const rows = element.querySelector('.xterm-rows');
    if (rows) rows.setAttribute('aria-hidden', 'true');
    const input = element.querySelector('textarea');
    if (input) input.setAttribute('aria-label', "The game's keyboard: type your commands here");
    this.terminal.onData((data) => keys.type(data));
    this.terminal.attachCustomKeyEventHandler(keyForTheGame);
    // A tap or a click anywhere on the screen gives it the keyboard (and
    // opens a phone's soft keyboard).
    element.addEventListener('click', () => this.terminal.focus());
    let fitLater = null;
    window.addEventListener('resize', () => {
      clearTimeout(fitLater);
      fitLater = setTimeout(() => this.fit(), 100);
    });
  }

  write(bytes) {
    this.terminal.write(bytes);
  }

  fit() {
    if (this.element.hidden) return;
    const size = fittingFont(this.element);
    if (this.terminal.options.fontSize !== size) this.terminal.options.fontSize = size;
  }

  setPalette(palette) {
    this.terminal.options.theme = xtermTheme(palette);
  }

  show(shown) {
    this.element.hidden = !shown;
    if (shown) {
      this.fit();
      this.terminal.refresh(0, SCREEN_ROWS - 1);
    }
  }

  focus() {
    this.terminal.focus();
  }
}
