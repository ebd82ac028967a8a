// The page's screen view on a phone: the 80 columns stay 80 on a narrow screen, a tap
// gives the game the keyboard, and what the soft keyboard types (whole
// words from prediction, text from composition) reaches the game.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// What a soft keyboard sends: text put in by the input method, without the
// key presses of a hardware keyboard.
async function softType(page, text) {
  await page.keyboard.insertText(text);
}

// Text composed by an input method (a suggestion, a character built from
// several key presses) and then committed.
async function compose(cdp, text) {
  for (let i = 1; i <= text.length; ++i) {
    await cdp.send('Input.imeSetComposition', { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
  }
  await cdp.send('Input.insertText', { text });
}

test('on a phone: a tap opens the keyboard, soft-keyboard text reaches the game, 80 columns stay 80', async () => {
  const { context, page } = await w.open(site, { context: PHONE, query: '?view=screen' });
  const cdp = await context.newCDPSession(page);
  await w.waitForRow(page, '*** Press any key ***');
  await page.evaluate(() => document.activeElement.blur());
  await page.tap('#screen');
  assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');

  for (let i = 0; i < 3; ++i) await softType(page, 'x');
  await w.waitForRow(page, /^Are you playing a saved game/);
  await compose(cdp, 'n');
  await page.keyboard.press('Enter');
  await w.waitForRow(page, /^Alright, what is your name, man\?$/);
  // A whole predicted word at once, with a letter beyond ASCII.
  await softType(page, 'Jürgen');
  await w.waitForRow(page, 'Alright, what is your name, man?Jürgen');
  await page.keyboard.press('Enter');
  await w.waitForRow(page, /^weird, pimp, cool, etc\.\):$/);
  await compose(cdp, 'cool');
  await w.waitForRow(page, 'weird, pimp, cool, etc.):cool');
  await page.keyboard.press('Enter');
  await w.skipPausesUntil(page, '>');

  // The room laid out for 80 columns, as on a wide screen: no row rewrapped.
  const lines = await w.screenLines(page);
  assert.deepEqual(lines.slice(0, 3), [
    'Outside Speaksville Mall (in a parking lot)',
    'You are outside in a parking lot near Speaksville Mall. It extends north near',
    "Fred's Mart, the local quickie mart owned by your uncle.",
  ]);
  assert.deepEqual(await w.screenSize(page), { columns: 80, rows: 25 });
  const fit = await page.evaluate(() => ({
    screen: document.querySelector('#screen .xterm-screen').getBoundingClientRect().width,
    page: document.documentElement.scrollWidth,
  }));
  assert.ok(fit.screen <= 390 && fit.page <= 390, `the screen (${fit.screen} px) fits the phone's width`);

  // A command through the soft keyboard: the score names the typed player.
  await softType(page, 'score');
  await page.keyboard.press('Enter');
  await w.skipPausesUntil(page, /Jürgen/);
  await context.close();
});
