// The reading view: the log as the page's text, for phones and low vision.
// It is where a phone in portrait starts, its text is large and grows with
// zoom and with its own control, nothing scrolls sideways, every key rule of
// the game holds at its text field, and a switch of views keeps the game.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');
const r = require('./support/listen.js');

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const ROOM = 'Outside Speaksville Mall (in a parking lot)';

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// The view shown and the size of the log's text: CSS px and device px.
async function shown(page) {
  return page.evaluate(() => {
    const line = document.querySelector('#log span.line');
    const size = parseFloat(getComputedStyle(line).fontSize);
    return {
      reading: document.getElementById('game').classList.contains('reading') && document.getElementById('screen').hidden,
      css: size,
      device: size * window.devicePixelRatio,
      sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
    };
  });
}

test('a phone in portrait starts in the reading view: text of at least 14 CSS px, nothing to scroll sideways', async () => {
  const { context, page } = await w.open(site, { context: PHONE });
  await r.readingNewGame(page);
  await r.readingCommand(page, 'look');
  const view = await shown(page);
  assert.equal(view.reading, true);
  assert.ok(view.css >= 14, `text of ${view.css} CSS px`);
  assert.equal(view.sideways, false);
  // The newest line is in sight, above the field.
  const inSight = await page.evaluate(() => {
    const lines = document.querySelectorAll('#log span.line');
    const last = lines[lines.length - 1].getBoundingClientRect();
    return last.top >= 0 && last.bottom <= document.getElementById('command-form').getBoundingClientRect().top + 1;
  });
  assert.equal(inSight, true);
  // The field is labelled, and leaves the letter case alone.
  const field = await page.evaluate(() => {
    const input = document.getElementById('command');
    return [input.labels.length > 0 || input.hasAttribute('aria-label'), input.getAttribute('autocapitalize'),
            input.getAttribute('autocorrect'), input.spellcheck];
  });
  assert.deepEqual(field, [true, 'off', 'off', false]);
  await context.close();
});

test('a desktop window starts in the screen view; the switch, first in Tab order, is remembered; ?view= chooses', async () => {
  const { context, page } = await w.open(site);
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal(await page.evaluate(() => document.getElementById('screen').hidden), false);
  // Tab from the top of the page.
  await page.mouse.click(2, 2);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'view-switch');
  await page.keyboard.press('Enter');
  assert.equal((await shown(page)).reading, true);
  await page.reload();
  await page.waitForSelector('#log span.line');
  assert.equal((await shown(page)).reading, true, 'the reading view remembered');
  await page.goto(site.url + '?view=screen');
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal((await shown(page)).reading, false, '?view=screen over what was remembered');
  await context.close();
});

test('at 200 % zoom the reading view\'s text is twice as large in device pixels; its own size control adds to it', async () => {
  const sizes = [];
  for (const zoom of [1, 2]) {
    // Browser zoom: the CSS pixels of the window halve, each one twice as
    // many device pixels.
    const { context, page } = await w.open(site, {
      query: '?view=reading',
      context: { viewport: { width: 1280 / zoom, height: 800 / zoom }, deviceScaleFactor: zoom },
    });
    await page.waitForSelector('#log span.line');
    sizes.push((await shown(page)).device);
    if (zoom === 2) {
      await page.selectOption('#text-size', '150');
      assert.equal((await shown(page)).device, sizes[1] * 1.5);
      await page.reload();
      await page.waitForSelector('#log span.line');
      assert.equal((await shown(page)).device, sizes[1] * 1.5, 'the text size remembered');
    }
    await context.close();
  }
  assert.equal(sizes[1], sizes[0] * 2);
});

test('in the reading view a key during a pause ends it and stays typed; Up and Down recall the commands', async () => {
  const { context, page } = await w.open(site, { query: '?view=reading' });
  // The pause of 3 before the first room, cut short by an "l".
  await r.readingNewGame(page, { upTo: 'blue dot markdown before the mall closes!' });
  const cut = Date.now();
  await page.keyboard.press('l');
  await r.waitForLog(page, '>', 2500);
  assert.ok(Date.now() - cut < 2500, 'the pause of 3 ended at the key');
  assert.equal(await page.inputValue('#command'), 'l');
  await page.keyboard.type('ook');
  await page.keyboard.press('Enter');
  await r.waitForLog(page, '>');
  let lines = await r.logLines(page);
  assert.ok(lines.includes('>look'));
  assert.equal(lines.filter((line) => line === ROOM).length, 2, 'the room, then again for look');

  await r.readingCommand(page, 'score');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.inputValue('#command'), 'score');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.inputValue('#command'), 'look');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.inputValue('#command'), 'look', 'nothing older');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.inputValue('#command'), 'score');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.inputValue('#command'), '', 'back at the line being typed');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await r.readingCommand(page, '');
  lines = await r.logLines(page);
  assert.equal(lines.filter((line) => line === '>look').length, 2);
  await context.close();
});

test('a game won from a save through the reading view, its pages turned with Continue', async () => {
  const { context, page } = await w.open(site, {
    query: '?view=reading',
    before: w.storing({ 'bluedot-markdown:Sam.sav': w.savedWith(w.BOTH_BLOCKERS_DEAD) }),
  });
  await r.waitForLog(page, '*** Press any key ***');
  for (let i = 0; i < 3; ++i) {
    await page.click('#continue');
    await page.waitForTimeout(50);
  }
  await r.waitForLog(page, /^Are you playing a saved game/);
  assert.equal(await page.isVisible('#continue'), false, 'Continue only at a key wait');
  await r.typeLine(page, 'y');
  await r.waitForLog(page, 'Enter your name?');
  await r.typeLine(page, 'Sam');
  await r.skipPausesUntilLog(page, '>');
  for (const line of w.ROAD_TO_THE_WIN) await r.readingCommand(page, line);
  await r.typeLine(page, 'use gun');
  await r.skipPausesUntilLog(page, 'The game is over. Press any key for a new game.', 30000);
  const lines = await r.logLines(page);
  const won = lines.indexOf('You have successfully purchased Hamster Adventures!');
  assert.ok(won > 0);
  // The purchase takes 22 of the 50 gold coins.
  assert.ok(lines.slice(won).includes('Gold coins: 28      Experience (exp): 0'));
  await context.close();
});

test('a switch of views mid-game keeps the game: the log has it all, the line being typed goes along', async () => {
  const { context, page } = await w.open(site, { query: '?view=screen' });
  await w.newGame(page);
  await w.command(page, 'e');
  await page.click('#view-switch');
  assert.equal((await shown(page)).reading, true);
  let lines = await r.logLines(page);
  assert.ok(lines.includes("West of Center Court (by Berky's)"));
  await r.readingCommand(page, 'w');
  assert.ok((await r.logLines(page)).slice(-8).includes(ROOM));
  // A line half typed on the screen goes to the field, and off the screen.
  await page.click('#view-switch');
  await page.keyboard.type('scorx');
  await page.keyboard.press('Backspace');
  await w.waitForRow(page, '>scor');
  await page.click('#view-switch');
  assert.equal(await page.inputValue('#command'), 'scor');
  await page.keyboard.type('e');
  await page.keyboard.press('Enter');
  await r.skipPausesUntilLog(page, '>');
  assert.ok((await r.logLines(page)).includes('>score'));
  // Half a command in the field, then back to the screen: it is at the
  // screen's prompt, and Enter there finishes it.
  await page.keyboard.type('lo');
  await page.click('#view-switch');
  await w.waitForRow(page, '>lo');
  await page.click('#screen');
  await page.keyboard.type('ok');
  await page.keyboard.press('Enter');
  await w.waitForRow(page, '>look');
  lines = await r.waitForLog(page, '>');
  assert.equal(lines.filter((line) => line === ROOM).length, 3);
  assert.ok(lines.includes('>look'));
  await context.close();
});
