// The game's screen in the page: the title and the first room with their
// colours on the VGA palette, keys typed before the game is ready, keys
// during pauses, and a line edited across the 80th column.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');

const { COLOUR } = w;
let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// The first room as a new game shows it, row by row: the text and the
// colour of each part, as the room display's rules give them.
const FIRST_ROOM = [
  { text: 'Outside Speaksville Mall (in a parking lot)', parts: [['Outside Speaksville Mall (in a parking lot)', COLOUR.white]] },
  {
    text: 'You are outside in a parking lot near Speaksville Mall. It extends north near',
    parts: [['You are outside', COLOUR.lightGrey]],
  },
  { text: "Fred's Mart, the local quickie mart owned by your uncle.", parts: [["Fred's Mart", COLOUR.lightGrey]] },
  {
    text: 'Obvious exits: <   North   East   >',
    parts: [['Obvious exits: ', COLOUR.lightGrey], ['<', COLOUR.brown], ['North', COLOUR.white],
            ['East', COLOUR.white], ['>', COLOUR.brown]],
  },
  { text: '', parts: [] },
  { text: "Type 'toggle' to toggle funky display on or off", parts: [["Type 'toggle' to toggle funky display on or off", COLOUR.yellow]] },
  { text: '>', parts: [['>', COLOUR.brown]] },
];

test('from the title to the first room, in the game\'s colours on the VGA palette', async () => {
  const { context, page } = await w.open(site);
  const title = await w.waitForRow(page, 'Blue Dot Markdown');
  assert.equal(w.colourOf(title, 'Blue Dot Markdown'), COLOUR.lightRed);
  const version = await w.waitForRow(page, '*** Version 1.20c ***');
  assert.deepEqual(['*** ', 'Version 1.20c ', '***'].map((part) => w.colourOf(version, part)),
                   [COLOUR.lightMagenta, COLOUR.magenta, COLOUR.lightMagenta]);
  const hint = await w.waitForRow(page, '*** Press any key ***');
  assert.equal(w.colourOf(hint, '*** Press any key ***'), COLOUR.yellow);

  // The colours as the screen paints them: the VGA's, on true black.
  const painted = await page.evaluate(() => {
    const colourOf = (selector) => getComputedStyle(document.querySelector(selector)).color;
    return {
      lightRed: colourOf('.xterm-rows .xterm-fg-9'),
      yellow: colourOf('.xterm-rows .xterm-fg-11'),
      magenta: colourOf('.xterm-rows .xterm-fg-5'),
      background: getComputedStyle(document.querySelector('#screen .xterm-viewport')).backgroundColor,
      page: getComputedStyle(document.body).backgroundColor,
    };
  });
  assert.deepEqual(painted, {
    lightRed: 'rgb(255, 85, 85)', yellow: 'rgb(255, 255, 85)', magenta: 'rgb(170, 0, 170)',
    background: 'rgb(0, 0, 0)', page: 'rgb(0, 0, 0)',
  });

  await w.newGame(page);
  const lines = await w.screenLines(page);
  assert.deepEqual(lines.slice(0, FIRST_ROOM.length), FIRST_ROOM.map((row) => row.text));
  const shown = await w.rows(page);
  FIRST_ROOM.forEach((row, index) => {
    for (const [part, colour] of row.parts) assert.equal(w.colourOf(shown[index], part), colour, `${part} in row ${index + 1}`);
  });
  // The screen keeps its 80 columns and 25 rows, and has the keyboard.
  assert.deepEqual(await w.screenSize(page), { columns: 80, rows: 25 });
  assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  await context.close();
});

test('keys typed while the game is still loading are kept for it', async () => {
  // The game's module arrives only once the keys have been typed.
  const { release, before } = w.holdingTheGame();
  const { context, page } = await w.open(site, { before });
  await page.waitForSelector('#screen .xterm-rows');
  for (const key of ['a', 'b', 'c']) await page.keyboard.press(key);
  await w.typeLine(page, 'n');
  assert.deepEqual((await w.screenLines(page)).filter((line) => line !== ''), [], 'the game had not started yet');
  release();
  // Three keys for the three pages, then "n" to the saved-game question.
  await w.waitForRow(page, /^Alright, what is your name, man\?$/);
  // (The introduction was cleared away before the question.)
  assert.ok((await w.screenLines(page)).includes('Are you playing a saved game? (y/n):n'));
  await context.close();
});

// Up to the last pause of a new game's start (pause 3, before the first
// room). The two pauses of a second before it run their length: a key sent
// to cut them short could arrive late, in pause 3 itself.
async function toTheLastPause(page) {
  await w.waitForRow(page, '*** Press any key ***');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('x');
  await w.waitForRow(page, /^Are you playing a saved game/);
  await w.typeLine(page, 'n');
  await w.waitForRow(page, /^Alright, what is your name, man\?$/);
  await w.typeLine(page, 'Sam');
  await w.waitForRow(page, /^weird, pimp, cool, etc\.\):$/);
  await w.typeLine(page, 'cool');
  await w.waitForRow(page, 'blue dot markdown before the mall closes!');
  return Date.now();
}

// The page's own clock at the moment each text first reaches the page. The
// game hands its lines over as it begins to wait, so the line before a pause
// arrives when the pause begins, and the first room's title only once it has
// ended; the test's own sight of the screen can come late on a busy machine
// and would make a pause of full length look short.
function timeTexts(page, texts) {
  return page.evaluate((wanted) => {
    window.firstShown = {};
    const look = (text) => {
      for (const one of wanted) {
        if (!(one in window.firstShown) && text.includes(one)) window.firstShown[one] = performance.now();
      }
    };
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.type === 'characterData') look(change.target.data);
        for (const node of change.addedNodes) look(node.textContent || '');
      }
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  }, texts);
}

test('a pause runs its length; a key ends it and is already typed at the next prompt', async () => {
  const { context, page } = await w.open(site);
  const before = 'blue dot markdown before the mall closes!';
  const after = FIRST_ROOM[0].text;
  await timeTexts(page, [before, after]);
  let began = await toTheLastPause(page);
  await w.waitForRow(page, '>', 5000);
  const shown = await page.evaluate(() => window.firstShown);
  const waited = shown[after] - shown[before];
  assert.ok(waited >= 2900, `pause 3 ended after ${waited} ms`);

  // A new game of the same page, with the key pressed during the pause.
  await w.typeLine(page, 'quit');
  await w.waitForRow(page, 'Thanks for playing! :)');
  await page.keyboard.press('x');
  await w.waitForRow(page, 'The game is over. Press any key for a new game.');
  await page.keyboard.press('x');
  began = await toTheLastPause(page);
  await page.keyboard.press('l');
  const prompt = await w.waitForRow(page, '>l', 2000);
  const cut = Date.now() - began;
  assert.ok(cut < 2000, `the key ended pause 3 only after ${cut} ms`);
  assert.equal(w.colourOf(prompt, 'l'), COLOUR.lightGrey);
  // The queued "l" is a whole command once Enter ends the line: the room again.
  await page.keyboard.press('Enter');
  await w.waitForRow(page, '>');
  const lines = await w.screenLines(page);
  assert.equal(lines.filter((line) => line === 'Outside Speaksville Mall (in a parking lot)').length, 2);
  await context.close();
});

test('a line edited across the 80th column, and recalled at the next prompt', async () => {
  const { context, page } = await w.open(site);
  await w.newGame(page);
  const { index } = await w.waitForRow(page, '>');
  const x = (n) => 'x'.repeat(n);
  // The prompt takes column 1: 79 characters fill the row, the 80th wraps.
  await page.keyboard.type('go ' + x(76) + 'abcde');
  await w.waitForRow(page, 'abcde');
  assert.deepEqual((await w.screenLines(page)).slice(index, index + 2), ['>go ' + x(76), 'abcde']);
  // Back across the wrap, then typing and inserting on both rows.
  for (let i = 0; i < 7; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('123456');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('AB');
  const edited = ['>go ' + x(74) + '1A', 'B23456'];
  await w.waitForRow(page, 'B23456');
  assert.deepEqual((await w.screenLines(page)).slice(index, index + 2), edited);
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  await page.keyboard.press('Delete');
  await page.keyboard.press('Delete');
  await w.waitForRow(page, '456');
  assert.deepEqual((await w.screenLines(page)).slice(index, index + 2), ['>' + x(74) + '1AB23', '456']);
  // Enter takes the line as shown; the game answers on the rows after it.
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  const next = await w.waitForRow(page, '>');
  assert.ok(next.index > index + 2);
  // Up recalls the line at the command prompt, drawn across the wrap again.
  await page.keyboard.press('ArrowUp');
  const recalled = ['>' + x(74) + '1AB23', '456'];
  await w.waitForLines(page, (lines) => lines[next.index] === recalled[0] && lines[next.index + 1] === recalled[1],
                       'recalled line at the new prompt');
  await context.close();
});

test('the browser keeps its own keys, and its find sees the screen\'s text', async () => {
  const { context, page } = await w.open(site);
  await w.newGame(page);
  // Whether the page let the browser act on each key (nothing cancelled it).
  await page.evaluate(() => {
    window.keptForTheBrowser = [];
    window.addEventListener('keydown', (event) => window.keptForTheBrowser.push([event.key, !event.defaultPrevented]));
  });
  for (const key of ['Control+f', 'Control+u', 'Control+d', 'Alt+d', 'F3']) await page.keyboard.press(key);
  const kept = await page.evaluate(() => window.keptForTheBrowser);
  assert.deepEqual(kept.filter(([key]) => key !== 'Control' && key !== 'Alt'),
                   [['f', true], ['u', true], ['d', true], ['d', true], ['F3', true]]);
  // None of them reached the game: only the "a" is typed at the prompt.
  await page.keyboard.press('a');
  await w.waitForRow(page, '>a');
  // Tab moves on to the page's buttons, a click brings the keyboard back.
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  await page.click('#screen');
  await page.keyboard.press('b');
  await w.waitForRow(page, '>ab');
  assert.equal(await page.evaluate(() => window.find('Speaksville Mall (in a parking lot)')), true);
  await context.close();
});
