// What a player who does not look at the screen meets: the page's log as
// text, a virtual screen reader's spoken phrases (guidepup's, loaded into
// the page), and the terminal build's own transcript of the same game, to
// hold the page's text against.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { skipPausesUntilSeen } = require('./page.js');

const TERMINAL = process.env.BLUEDOT_TERMINAL || path.join(__dirname, '../../../build/bluedot');
const READER = path.join(path.dirname(require.resolve('@guidepup/virtual-screen-reader/package.json')),
                         'lib/esm/index.browser.js');

// The lines of the log, in order.
async function logLines(page) {
  return page.evaluate(() => [...document.querySelectorAll('#log span.line')].map((line) => line.textContent));
}

// Waits until the log's last line (trailing blanks dropped) matches.
async function waitForLog(page, wanted, timeout = 10000) {
  const matches = (text) => (wanted instanceof RegExp ? wanted.test(text) : text === wanted);
  const until = Date.now() + timeout;
  for (;;) {
    const lines = await logLines(page);
    if (lines.length && matches(lines[lines.length - 1].replace(/\s+$/, ''))) return lines;
    if (Date.now() > until) throw new Error(`no log line ${wanted} within ${timeout} ms; the log ends:\n` +
                                            lines.slice(-12).join('\n'));
    await page.waitForTimeout(20);
  }
}

// Cuts the game's pauses short (Backspace: at a prompt an empty line takes
// it as nothing) until the log's last line matches.
async function skipPausesUntilLog(page, wanted, timeout = 10000) {
  return skipPausesUntilSeen(page, waitForLog, wanted, timeout);
}

// The reading view's way from the title to a new game's first prompt (or
// to another last line of the log).
async function readingNewGame(page, { name = 'Sam', title = 'cool', upTo = '>' } = {}) {
  await waitForLog(page, '*** Press any key ***');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('x');
  await waitForLog(page, /^Are you playing a saved game\? \(y\/n\):$/);
  await typeLine(page, 'n');
  await waitForLog(page, /^Alright, what is your name, man\?$/);
  await typeLine(page, name);
  await waitForLog(page, /^weird, pimp, cool, etc\.\):$/);
  await typeLine(page, title);
  await skipPausesUntilLog(page, upTo);
}

async function typeLine(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// One command line in the reading view, its pauses cut short, up to the
// next prompt; gives the log's lines between the two.
async function readingCommand(page, line, timeout = 10000) {
  const before = (await logLines(page)).length;
  await typeLine(page, line);
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    const lines = await logLines(page);
    const atPrompt = lines.length > before && lines[lines.length - 1] === '>';
    if (atPrompt && last === lines.length) return lines.slice(before, -1);
    last = atPrompt ? lines.length : null;
    if (Date.now() > until) throw new Error(`no prompt after "${line}" within ${timeout} ms:\n${lines.slice(-12).join('\n')}`);
    if (!atPrompt) await page.keyboard.press('Backspace');
    await page.waitForTimeout(atPrompt ? 120 : 40);
  }
}

// Opens the page with the virtual screen reader listening from before the
// game's first line: the game's module is held back until it listens.
async function openListening(site, w, query) {
  const { release, before } = w.holdingTheGame();
  const { context, page } = await w.open(site, {
    query,
    before: async (p) => {
      await p.route('**/virtual-screen-reader.js', (route) =>
        route.fulfill({ path: READER, contentType: 'text/javascript' }));
      await before(p);
    },
  });
  await page.addScriptTag({
    type: 'module',
    content: "import { virtual } from './virtual-screen-reader.js';\n" +
             'await virtual.start({ container: document.body });\n' +
             'document.body.dataset.listening = "yes";\n' +
             'window.spoken = () => virtual.spokenPhraseLog();',
  });
  await page.waitForSelector('body[data-listening="yes"]');
  release();
  return { context, page, spoken: () => page.evaluate(() => window.spoken()) };
}

// The terminal game with lines piped in (each stands for one key at a key
// wait), seeded; its transcript's lines.
function terminalTranscript(seed, lines) {
  if (!fs.existsSync(TERMINAL)) throw new Error(`no terminal game at ${TERMINAL} (make build, or set BLUEDOT_TERMINAL)`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bluedot-web-'));
  const file = path.join(folder, 'transcript.txt');
  try {
    const run = spawnSync(TERMINAL, ['--seed', String(seed), '--transcript', file], {
      cwd: folder, input: lines.map((line) => line + '\n').join(''), env: { ...process.env, NO_COLOR: '1' },
      timeout: 60000,
    });
    if (run.error) throw run.error;
    // The page names its own documents where the terminal names its README.
    return fs.readFileSync(file, 'utf8').split('\n').slice(0, -1)
      .map((line) => line.replace('Blue Dot Markdown team (see README.md)', 'Blue Dot Markdown team (see How to play)'));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The lines the terminal game shows for the same keys, with what was typed
// at its prompts taken off (the screen reader has echoed those keys), in
// one stream without blanks: how the spoken pieces are cut into phrases is
// the screen reader's business, their text and its order are the game's.
function unspoken(lines, typed) {
  const left = [...typed];
  return lines.map((line) => {
    if (left.length && line.endsWith(left[0]) && /[:?>]$/.test(line.slice(0, -left[0].length))) {
      return line.slice(0, -left.shift().length);
    }
    return line;
  });
}
const stream = (texts) => texts.join('').replace(/\s+/g, '');

module.exports = {
  unspoken, stream,
  logLines, waitForLog, skipPausesUntilLog, readingNewGame, readingCommand, typeLine, openListening, terminalTranscript,
};
