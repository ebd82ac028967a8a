// A long evening's game: the page costs no more at the thousandth command
// than at the hundredth, in either view, and loses nothing on the way. The
// live log keeps its last few hundred lines; what leaves it is in the
// earlier text, in order, and the whole game downloads as the terminal
// build's own transcript of it.
'use strict';

const fs = require('fs');
const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');
const r = require('./support/listen.js');
const { playLong } = require('./support/long_game.js');

const OVER = 'The game is over. Press any key for a new game.';

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// What the page holds after the garbage is collected: its nodes and the
// objects the browser lays out (counts, not times: they do not depend on
// how busy the machine is), and the lines of the live log.
async function holding(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name).value;
  return {
    nodes: metric('Nodes'),
    laidOut: metric('LayoutObjects'),
    lines: await page.evaluate(() => document.querySelectorAll('#log span.line').length),
  };
}

// A few commands typed in the view shown, each to its prompt.
async function typedCommands(page, view) {
  for (const line of ['look', 'score', 'i']) {
    if (view === 'reading') await r.readingCommand(page, line);
    else await w.command(page, line);
  }
}

test('a long game: the page holds as much at 1,600 commands as at 200, in both views, and the earlier text the rest', async () => {
  const { context, page } = await w.open(site, { query: '?view=reading&seed=7' });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForSelector('#log span.line');
  const at = {};
  let read = 0;
  for (const commands of [200, 1400]) {
    // Five lines at a time make bursts of the size a player's own make.
    read += await playLong(page, commands, { batch: 5 });
    for (const view of ['reading', 'screen']) {
      if (view === 'screen') await page.click('#view-switch');
      await typedCommands(page, view);
      at[`${view} ${read}`] = await holding(page, cdp);
      if (view === 'screen') await page.click('#view-switch');
    }
  }
  assert.equal(read, 1600);
  if (process.env.BLUEDOT_SHOW) console.log(at);
  // Before the live log was bounded, every command added about 18 nodes:
  // 1,400 commands more would be 25,000 more. A burst more or less at the
  // edge of the live log is the only difference allowed.
  for (const view of ['reading', 'screen']) {
    const [early, late] = [at[`${view} 200`], at[`${view} 1600`]];
    for (const what of ['nodes', 'laidOut']) {
      assert.ok(late[what] <= early[what] * 1.1, `${view} view: ${what} ${early[what]} at 200 commands, ${late[what]} at 1600`);
    }
    assert.ok(late.lines <= 440, `${view} view: ${late.lines} lines in the live log`);
  }

  // The earlier text holds what left, in order, before the live log: with
  // it the lines are the whole game's, as its download gives them (there,
  // wrapped for 80 columns as the terminal does).
  assert.equal(await page.isVisible('#earlier'), true);
  const summary = await page.textContent('#earlier summary');
  await page.click('#earlier summary');
  // The disclosure fills as it opens (its toggle event comes after).
  await page.waitForSelector('#earlier span.line', { state: 'attached' });
  const lines = await page.evaluate(() => [...document.querySelectorAll('#earlier span.line, #log span.line')]
    .map((line) => line.textContent));
  const earlier = await page.evaluate(() => document.querySelectorAll('#earlier span.line').length);
  assert.equal(summary, `Earlier text (${earlier.toLocaleString('en')} lines)`);
  assert.equal(lines[0], 'Blue Dot Markdown');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-text')]);
  const text = fs.readFileSync(await download.path(), 'utf8');
  assert.equal(lines.join('').replace(/\s+/g, ''), text.replace(/\s+/g, ''));
  // Closed again, the earlier text costs nothing.
  await page.click('#earlier summary');
  await page.waitForFunction(() => document.querySelectorAll('#earlier span.line').length === 0);
  await context.close();
});

test('the game\'s text downloads as the terminal\'s transcript of the same seed and keys, in both views', async () => {
  const SEED = 7;
  for (const view of ['screen', 'reading']) {
    const { context, page } = await w.open(site, { query: `?view=${view}&seed=${SEED}` });
    if (view === 'screen') {
      await w.newGame(page);
      for (const move of ['e', 'e', 'e']) await w.command(page, move);
      await w.typeLine(page, 'kill jock');
      await w.skipPausesUntil(page, OVER, 60000);
    } else {
      await r.readingNewGame(page);
      for (const move of ['e', 'e', 'e']) await r.readingCommand(page, move);
      await r.typeLine(page, 'kill jock');
      await r.skipPausesUntilLog(page, OVER, 60000);
    }
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-text')]);
    assert.equal(download.suggestedFilename(), 'blue-dot-markdown.txt');
    const text = fs.readFileSync(await download.path(), 'utf8');
    const terminal = r.terminalTranscript(SEED, ['', '', '', 'n', 'Sam', 'cool', 'e', 'e', 'e', 'kill jock']);
    assert.ok(terminal.includes('You died.'));
    // The page's own notice after the game, as it shows it.
    assert.equal(text, [...terminal, '', OVER, ''].join('\n'), `${view} view`);
    await context.close();
  }
});
