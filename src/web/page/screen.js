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

// The page's own controls around the screen (above it, and the saves'
// row and the message below), with the gaps between them, in CSS px as
// they are laid out now: what the window's height has to leave them.
const CHROME = ['top', 'earlier', 'controls', 'message'];
const GAPS = 8 * 7;
function chromeHeight() {
  const heights = CHROME.map((id) => document.getElementById(id)).filter((element) => element && !element.hidden)
    .map((element) => element.getBoundingClientRect().height);
  const title = document.querySelector('h1');
  return heights.reduce((sum, height) => sum + height, title ? title.getBoundingClientRect().height : 0) + GAPS;
}

// The largest font at which 80 columns and 25 rows fit the window beside
// the page's own controls, at the present zoom (a zoom changes the CSS px
// the window holds).
export function fittingFont() {
  const byWidth = (document.documentElement.clientWidth - SIDE_ROOM) / (SCREEN_COLUMNS * cellShape.width);
  const byHeight = (window.innerHeight - chromeHeight()) / (SCREEN_ROWS * cellShape.height);
  return Math.min(byWidth, byHeight);
}

export class ScreenView {
  constructor(element, keys, palette) {
    this.element = element;
    // The font's size in device px since the screen was last fitted: a
    // zoom in never makes the game's text smaller than it was.
    this.deviceFont = 0;
    this.terminal = new Terminal({
      cols: SCREEN_COLUMNS,
      rows: SCREEN_ROWS,
      scrollback: 2000,
      fontFamily: FONT_FAMILY,
      fontSize: this.fontSize(),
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

  // Once the screen has taken in everything written so far (the terminal
  // takes a long write over several frames).
  written() {
    return new Promise((resolve) => this.terminal.write('', resolve));
  }

  // The fitting font, in half pixels; after a zoom in (more device px to
  // the CSS px than at the last fit), not below the last one's device size:
  // the page scrolls instead.
  fontSize() {
    let size = Math.max(SMALLEST_FONT, Math.floor(fittingFont() * 2) / 2);
    const ratio = window.devicePixelRatio || 1;
    if (ratio > (this.lastRatio || ratio)) size = Math.max(size, Math.ceil((this.deviceFont / ratio) * 2) / 2);
    this.lastRatio = ratio;
    this.deviceFont = size * ratio;
    return size;
  }

  fit() {
    if (this.element.hidden) return;
    const size = this.fontSize();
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
