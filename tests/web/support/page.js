// The page as a player meets it: Debian's chromium, headless, through
// playwright-core, on the site served from 127.0.0.1 by the test itself.
// What the player sees is read from the page's DOM (xterm's DOM renderer):
// the 25 rows of the screen, each a run of characters per colour.
'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../../src/web/serve.js');

const SITE = process.env.BLUEDOT_SITE || path.join(__dirname, '../../../build-web/site');
const FIXTURES = process.env.BLUEDOT_FIXTURES || path.join(__dirname, '../../transcripts/save/fixtures');
const CHROMIUM = process.env.BLUEDOT_CHROMIUM || '/usr/lib/chromium/chromium';
// The longest any one thing may take to show; nothing waits without a limit.
const WAIT_MS = 10000;

// The game's colour numbers (0 black ... 7 light grey, 8 dark grey ... 15
// white). xterm numbers the ANSI colours in another order (red before blue):
// the same swap turns either numbering into the other.
const XTERM_ORDER = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15];
const COLOUR = {
  black: 0, blue: 1, green: 2, cyan: 3, red: 4, magenta: 5, brown: 6, lightGrey: 7,
  darkGrey: 8, lightBlue: 9, lightGreen: 10, lightCyan: 11, lightRed: 12, lightMagenta: 13, yellow: 14, white: 15,
};

// The site served and a browser, for one test file.
async function start() {
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'], timeout: 30000 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    browser,
    async stop() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A page of the game in a context of its own (its own storage).
async function open(site, { query = '', context: options = {}, before } = {}) {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  context.setDefaultTimeout(WAIT_MS);
  const page = await context.newPage();
  if (before) await before(page);
  // Loading the page, its scripts and styles, waited out the usual limit on
  // a machine loaded tenfold: the page's load has six of them.
  await page.goto(site.url + query, { timeout: 6 * WAIT_MS });
  return { context, page };
}

// The rows on the screen, top to bottom: their text and the colours of its
// characters (runs of one colour each).
async function rows(page) {
  return page.evaluate((order) => {
    const screen = document.querySelector('#screen .xterm-rows');
    if (!screen) return [];
    return [...screen.children].map((row) => {
      const runs = [];
      for (const node of row.childNodes) {
        const text = node.textContent.replace(/\u00a0/g, ' ');
        if (text === '') continue;
        const found = node.nodeType === 1 && /(?:^|\s)xterm-fg-(\d+)(?:\s|$)/.exec(node.className);
        runs.push({ text, colour: found ? order[Number(found[1])] : null });
      }
      return { text: runs.map((run) => run.text).join(''), runs };
    });
  }, XTERM_ORDER);
}

// The screen's size in cells, as its rows are drawn: how many rows, and how
// many characters the widest of them holds.
async function screenSize(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#screen .xterm-rows > *')];
    return { columns: Math.max(0, ...rows.map((row) => [...row.textContent].length)), rows: rows.length };
  });
}

function trimmed(row) {
  return row.text.replace(/\s+$/, '');
}

// The screen as lines of text, without trailing blanks.
async function screenLines(page) {
  return (await rows(page)).map(trimmed);
}

// Waits until a row's text (trailing blanks dropped) matches; gives that
// row, with its index. Fails with the screen as it was shown.
async function waitForRow(page, wanted, timeout = WAIT_MS) {
  const matches = (text) => (wanted instanceof RegExp ? wanted.test(text) : text === wanted);
  const until = Date.now() + timeout;
  for (;;) {
    const shown = await rows(page);
    const index = shown.findIndex((row) => matches(trimmed(row)));
    if (index >= 0) return { ...shown[index], index };
    if (Date.now() > until) {
      throw new Error(`no row ${wanted} on the screen within ${timeout} ms; it shows:\n` +
                      shown.map(trimmed).join('\n'));
    }
    await page.waitForTimeout(20);
  }
}

// Waits until the screen's lines (trailing blanks dropped) pass a check;
// gives them. Fails with the screen as it was shown.
async function waitForLines(page, check, what, timeout = WAIT_MS) {
  const until = Date.now() + timeout;
  for (;;) {
    const lines = await screenLines(page);
    if (check(lines)) return lines;
    if (Date.now() > until) throw new Error(`no ${what} within ${timeout} ms; the screen shows:\n${lines.join('\n')}`);
    await page.waitForTimeout(20);
  }
}

// The colour of each character of a row's text that matches `part`.
function coloursOf(row, part) {
  const at = row.text.indexOf(part);
  if (at < 0) throw new Error(`"${part}" is not in the row "${row.text}"`);
  const colours = [];
  for (const run of row.runs) for (const _ of run.text) colours.push(run.colour);
  return colours.slice(at, at + part.length);
}

// The one colour of a part of a row (fails when it is in more than one).
function colourOf(row, part) {
  const colours = [...new Set(coloursOf(row, part))];
  if (colours.length !== 1) throw new Error(`"${part}" comes in colours ${colours.join(', ')}`);
  return colours[0];
}

async function typeLine(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// The title and the introduction's pages, a key for each (three in all), to
// the saved-game question.
async function pastTheIntroduction(page) {
  await waitForRow(page, '*** Press any key ***');
  for (let key = 0; key < 3; ++key) await page.keyboard.press('x');
  await waitForRow(page, /^Are you playing a saved game\? \(y\/n\):$/);
}

// From the title through the three pages of the introduction to a new game
// (the pauses of its start cut short with a key); ends at the first room's
// prompt.
async function newGame(page, name = 'Sam', title = 'cool') {
  await pastTheIntroduction(page);
  await typeLine(page, 'n');
  await waitForRow(page, /^Alright, what is your name, man\?/);
  await typeLine(page, name);
  await waitForRow(page, /^weird, pimp, cool, etc\.\):/);
  await typeLine(page, title);
  await skipPausesUntil(page, /^>$/);
}

// Cuts the game's pauses short until a row matches: Backspace at every
// pause (each key ends the pause it came in and stays queued; at a prompt an
// empty line takes Backspace as nothing).
async function skipPausesUntil(page, wanted, timeout = WAIT_MS) {
  return skipPausesUntilSeen(page, waitForRow, wanted, timeout);
}

// The same, until `seen(page, wanted, timeout)` (a row's wait, or the log's)
// finds what is wanted. A key goes only at a pause that began before the
// look and is still on after it: nothing was shown meanwhile, so it is not
// the pause that comes just after what is wanted, which the test means to
// meet itself. On a busy machine the look can end just before the game
// shows what is wanted, and a key at any other wait goes wrong: at a key
// wait it answers "Press any key for a new game" and starts another game;
// at a line the game is about to take, it lands in the pause that follows.
// For the same reason one pause gets one key: a second, sent before the game
// has taken the first, would end the next pause.
async function skipPausesUntilSeen(page, seen, wanted, timeout = WAIT_MS) {
  const until = Date.now() + timeout;
  const wait = () => page.evaluate(() => ({ what: document.body.dataset.waitsFor, count: document.body.dataset.waits }));
  let pressedAt = null;
  for (;;) {
    const before = await wait();
    try {
      return await seen(page, wanted, 60);
    } catch (error) {
      if (Date.now() > until) throw error;
    }
    const now = await wait();
    if (now.what === 'pause' && now.count === before.count && now.count !== pressedAt) {
      // A last look, at once: on a loaded machine the look above has been
      // seen to end without what was wanted with it already on the page.
      try {
        return await seen(page, wanted, 0);
      } catch {
        // Not there: this pause is an earlier one.
      }
      await page.keyboard.press('Backspace');
      pressedAt = now.count;
    } else {
      await page.waitForTimeout(20);
    }
  }
}

// One command line at the ">" prompt, its pauses cut short, up to the next
// prompt; gives the rows between the two prompts. The prompt is the last
// row, a lone ">" that a further key (Backspace, nothing on an empty line)
// leaves as it is: a fight shows such rows between its pauses too.
async function command(page, line, timeout = WAIT_MS) {
  await typeLine(page, line);
  const echo = '>' + line;
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    const lines = await screenLines(page);
    const typed = lines.lastIndexOf(echo);
    const shown = lines.filter((text) => text !== '');
    const atPrompt = typed >= 0 && shown[shown.length - 1] === '>' && lines.lastIndexOf('>') > typed;
    if (atPrompt && last === lines.join('\n')) return lines.slice(typed + 1, lines.lastIndexOf('>'));
    last = atPrompt ? lines.join('\n') : null;
    if (Date.now() > until) throw new Error(`no prompt after "${line}" within ${timeout} ms:\n${lines.join('\n')}`);
    if (typed >= 0) await page.keyboard.press('Backspace');
    await page.waitForTimeout(atPrompt ? 120 : 40);
  }
}

// The saves the page keeps, by file name, as the bytes' characters.
async function storedSaves(page) {
  return page.evaluate(() => {
    const saves = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith('bluedot-markdown:')) saves[key.slice('bluedot-markdown:'.length)] = localStorage.getItem(key);
    }
    return saves;
  });
}

// The saves the tests start from.
// Sam's new game saved after its first command, with some lines changed
// (line number: text).
function savedWith(changes) {
  const lines = fs.readFileSync(path.join(FIXTURES, 'new_game.sav'), 'latin1').split('\r\n');
  for (const [line, text] of Object.entries(changes)) lines[Number(line) - 1] = text;
  return lines.join('\r\n');
}

// The road of the win from the parking lot, the Jock and the Old Man out of
// the way: the gun from Video Stop's back room, the markdown from The Card
// Shop, Uncle Fred's lesson, the game at Video Stop's counter, the gun.
const ROAD_TO_THE_WIN = ['e', 'e', 'e', 'n', 'n', 'w', 'w', 'get gun', 'e', 'e', 's', 's', 's', 's', 'e', 'e',
                         'get tag', 'w', 'w', 'n', 'n', 'w', 'w', 'w', 'n', 'n', 'w', 's', 'n', 'e', 's', 's', 'e',
                         'e', 'e', 'n', 'n', 'w', 'n', 'get hamster'];
// The Jock (row 32, line 58) and the Old Man (row 24, line 50) killed.
const BOTH_BLOCKERS_DEAD = { 50: ' 998 ', 58: ' 998 ' };

// For open's `before`: the game's module arrives only once `release` is
// called.
function holdingTheGame() {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  return {
    release,
    before: (page) => page.route('**/bluedot.wasm', async (route) => { await held; await route.continue(); }),
  };
}

// For open's `before`: the page's storage holds these keys and values
// before it loads.
function storing(stored) {
  return (page) => page.addInitScript((kept) => {
    for (const [key, value] of Object.entries(kept)) localStorage.setItem(key, value);
  }, stored);
}

module.exports = {
  savedWith, ROAD_TO_THE_WIN, BOTH_BLOCKERS_DEAD, storing, holdingTheGame,
  COLOUR, WAIT_MS, start, open, rows, screenSize, screenLines, waitForRow, waitForLines, coloursOf, colourOf, typeLine, newGame,
  pastTheIntroduction, skipPausesUntil, skipPausesUntilSeen, command, storedSaves,
};
