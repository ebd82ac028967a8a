// The end of a game in the page: after the final statistics, after quit and
// after a fatal stop, the page says the game is over, and a key starts a new
// game from the title on the same screen. And ?seed=N replays the draws.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');

const OVER = 'The game is over. Press any key for a new game.';
// The contact address that closes the statistics and quit.
const CONTACT = 'Blue Dot Markdown team (see How to play)';

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });


async function loadAs(page, name) {
  await w.pastTheIntroduction(page);
  await w.typeLine(page, 'y');
  await w.waitForRow(page, 'Enter your name?');
  await w.typeLine(page, name);
}

const ENDINGS = [
  {
    how: 'the game is won',
    storage: { 'bluedot-markdown:Sam.sav': w.savedWith(w.BOTH_BLOCKERS_DEAD) },
    play: async (page) => {
      await loadAs(page, 'Sam');
      await w.skipPausesUntil(page, '>');
      for (const line of w.ROAD_TO_THE_WIN) await w.command(page, line);
      await w.typeLine(page, 'use gun');
      await w.skipPausesUntil(page, 'You have successfully purchased Hamster Adventures!');
    },
    // The game costs 22 of the 50 gold coins.
    last: ['Your final stats were:', '', 'Hit points:  150 / 150', 'Gold coins: 28      Experience (exp): 0',
           'Score: 0', '', 'Great going, man!', '', 'THE END', '', CONTACT],
    // The pauses after the purchase run their length, and so does the
    // statistics' closing pause of 5.
  },
  {
    how: 'the mall closes',
    // One command line before the clock strikes 6: 5 o'clock (line 21) and
    // 59 command lines into the hour (line 16).
    storage: { 'bluedot-markdown:Sam.sav': w.savedWith({ 16: ' 59 ', 21: ' 5 ' }) },
    // Loading shows the room; counting the turn before the prompt strikes 6.
    play: (page) => loadAs(page, 'Sam'),
    last: ['Your final stats were:', '', 'Hit points:  150 / 150', 'Gold coins: 50      Experience (exp): 0',
           'Score: 0', '', 'Great going, man!', '', 'THE END', '', CONTACT],
    first: 'The mall has closed...',
    // A key cuts the statistics' closing pause of 5 short; it belongs to
    // the game that ends.
    key: true,
  },
  {
    how: 'quit',
    play: async (page) => {
      await w.newGame(page);
      await w.typeLine(page, 'quit');
    },
    last: ['Thanks for playing! :)', CONTACT],
    // A key cuts pause 5 short; it belongs to the game that ends.
    key: true,
  },
  {
    how: 'a fatal stop: no such save',
    play: (page) => loadAs(page, 'Nobody'),
    last: ['File not found', 'Hit any key to return to system'],
    // The stop's own key wait takes one.
    key: true,
  },
];

for (const ending of ENDINGS) {
  test(`after ${ending.how}, the page says the game is over and a key starts a new one`, async () => {
    const { context, page } = await w.open(site, { before: w.storing(ending.storage || {}) });
    await ending.play(page);
    if (ending.key) {
      await w.waitForRow(page, ending.last[ending.last.length - 1]);
      await page.keyboard.press('x');
    }
    const over = await w.waitForRow(page, OVER, 15000);
    assert.equal(w.colourOf(over, OVER), w.COLOUR.yellow);
    let lines = await w.screenLines(page);
    const end = lines.indexOf(OVER);
    // The game's last lines, an empty line, the notice.
    assert.deepEqual(lines.slice(end - ending.last.length - 1, end), [...ending.last, '']);
    if (ending.first) assert.ok(lines.includes(ending.first));
    if (ending.last.includes(CONTACT)) {
      assert.equal(w.colourOf((await w.rows(page))[lines.indexOf(CONTACT)], CONTACT), w.COLOUR.lightGreen);
    }
    await page.waitForTimeout(300);
    lines = await w.screenLines(page);
    assert.equal(lines.filter((line) => line !== '').pop(), OVER, 'nothing comes after the notice until a key');
    assert.ok(!lines.includes('>'), 'no command is read after the end');

    await page.keyboard.press('Enter');
    await w.waitForRow(page, '*** Press any key ***');
    assert.equal((await w.screenLines(page))[0], 'Blue Dot Markdown', 'the title on a cleared screen');
    // The new game plays, and knows no command line of the last one.
    await w.newGame(page, 'Pat', 'weird');
    await page.keyboard.press('ArrowUp');
    await page.waitForTimeout(200);
    assert.ok((await w.screenLines(page)).includes('>'));
    await context.close();
  });
}

// The funky display draws the colour of every character: the same seed in
// the address gives the same colours, another seed others.
test('?seed=N in the address replays the game\'s draws', async () => {
  const funkyRoom = async (query) => {
    const { context, page } = await w.open(site, { query });
    await w.newGame(page);
    await w.command(page, 'toggle');
    await w.command(page, 'look');
    const shown = await w.rows(page);
    const title = shown.findLastIndex((row) => row.text.startsWith('Outside Speaksville Mall'));
    await context.close();
    const colours = new Set(shown[title].runs.filter((run) => run.text.trim() !== '').map((run) => run.colour));
    assert.ok(colours.size > 1, 'the room shown in the funky style');
    return shown.slice(title, title + 3).map((row) => row.runs);
  };
  const first = await funkyRoom('?seed=1234');
  assert.deepEqual(await funkyRoom('?seed=1234'), first);
  assert.notDeepEqual(await funkyRoom('?seed=99'), first);
});
