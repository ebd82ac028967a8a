// Seeds in the page's address: ?seed=N takes exactly what the terminal's
// --seed N takes (the same parser, compiled into the page), plays the same
// game as the terminal build, names a seed it cannot take and plays
// unseeded; without a seed every new game draws afresh.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');
const r = require('./support/listen.js');

const OVER = 'The game is over. Press any key for a new game.';

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// The Jock's fight at Center Court, where bare fists lose: its lines in the
// log, from the command to the death.
async function fightInThePage(page) {
  await w.newGame(page);
  for (const move of ['e', 'e', 'e']) await w.command(page, move);
  await w.typeLine(page, 'kill jock');
  await w.skipPausesUntil(page, OVER, 60000);
  const lines = await r.logLines(page);
  return lines.slice(lines.lastIndexOf('>kill jock') + 1, lines.lastIndexOf('You died.') + 1);
}

test('a seed with leading zeros plays the same game as the terminal build with that seed', async () => {
  const { context, page } = await w.open(site, { query: '?seed=0000000007' });
  const fight = await fightInThePage(page);
  const terminal = r.terminalTranscript('7', ['', '', '', 'n', 'Sam', 'cool', 'e', 'e', 'e', 'kill jock']);
  const inTerminal = terminal.slice(terminal.indexOf('>kill jock') + 1, terminal.indexOf('You died.') + 1);
  assert.ok(inTerminal.length > 10, 'a fight of many rounds');
  assert.equal(r.stream(fight), r.stream(inTerminal));
  assert.equal(await page.textContent('#message'), '', 'nothing to say about a seed it took');
  await context.close();
});

// Each refused as the terminal refuses it: not digits only, past 2^32 - 1,
// empty.
for (const asked of ['12x', '4294967296', '-1', '', '7 ']) {
  test(`?seed=${encodeURIComponent(asked)} is named on the page, and the game plays unseeded`, async () => {
    const { context, page } = await w.open(site, { query: `?seed=${encodeURIComponent(asked)}` });
    await w.newGame(page);
    const said = await page.textContent('#message');
    assert.ok(said.includes(`"${asked}"`), said);
    assert.match(said, /not seeded/);
    await context.close();
  });
}

test('the largest seed is taken', async () => {
  const { context, page } = await w.open(site, { query: '?seed=4294967295' });
  await w.newGame(page);
  assert.equal(await page.textContent('#message'), '');
  await context.close();
});

// The funky display draws the first colour of each text: four looks of the
// same room give twelve draws, as good as never the same in two games that
// draw their own seeds.
async function funkyLooks(page, name) {
  await w.newGame(page, name);
  await w.command(page, 'toggle');
  for (let i = 0; i < 4; ++i) await w.command(page, 'look');
  const shown = await page.evaluate(() => [...document.querySelectorAll('#log span.line')].slice(-40)
    .map((line) => [...line.children].map((span) => span.className).join(' ')));
  return shown;
}

test('without a seed, two new games of one page load draw differently', async () => {
  const { context, page } = await w.open(site);
  const first = await funkyLooks(page, 'Sam');
  await w.typeLine(page, 'quit');
  await w.skipPausesUntil(page, OVER, 15000);
  await page.keyboard.press('x');
  const second = await funkyLooks(page, 'Pat');
  assert.notDeepEqual(second, first);
  await context.close();
});
