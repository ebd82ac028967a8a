// The game as text for a player who listens: the page's log gets every line
// the game shows once, in order, and a screen reader speaks each as it
// comes; a cleared screen leaves a separator, a command line stays in the
// log as shown (">e") without its typed part being spoken again, and the
// screen's own rows are hidden from assistive technology.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');
const { logLines, openListening, terminalTranscript, unspoken, stream } = require('./support/listen.js');

const OVER = 'The game is over. Press any key for a new game.';
const SEED = 7;

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// From the title page to the question of the player's title, as Sam.
async function toTheTitleQuestion(page) {
  await w.pastTheIntroduction(page);
  await w.typeLine(page, 'n');
  await w.waitForRow(page, /^Alright, what is your name, man\?/);
  await w.typeLine(page, 'Sam');
  await w.waitForRow(page, /^weird, pimp, cool, etc\.\):/);
}

test('a screen reader speaks every line of a game once, in order: the introduction, a new game, three moves, a fight to its end, quit and the notices', async () => {
  const { context, page, spoken } = await openListening(site, w, `?seed=${SEED}`);
  const intro = async () => {
    await toTheTitleQuestion(page);
    await w.typeLine(page, 'cool');
    await w.skipPausesUntil(page, /^>$/);
  };
  // The first game: three moves east to Center Court, where the Jock
  // kills a player with bare fists.
  await intro();
  for (const move of ['e', 'e', 'e']) await w.command(page, move);
  await w.typeLine(page, 'kill jock');
  await w.skipPausesUntil(page, OVER, 60000);
  // A key: the second game, which quits.
  await page.keyboard.press('x');
  await intro();
  await w.typeLine(page, 'quit');
  // Its pauses run out: a key cutting them short could land on the notice's
  // key wait and start a third game.
  await w.waitForRow(page, OVER, 20000);
  await page.waitForTimeout(300);

  const phrases = (await spoken()).filter((phrase) => phrase.startsWith('polite: ')).map((phrase) => phrase.slice(8));
  const firstGame = terminalTranscript(SEED, ['', '', '', 'n', 'Sam', 'cool', 'e', 'e', 'e', 'kill jock']);
  const secondGame = terminalTranscript(SEED, ['', '', '', 'n', 'Sam', 'cool', 'quit']);
  assert.ok(firstGame.includes('You died.') && secondGame.includes('Thanks for playing! :)'));
  const expected = [
    ...unspoken(firstGame, ['n', 'Sam', 'cool', 'e', 'e', 'e', 'kill jock']), OVER,
    ...unspoken(secondGame, ['n', 'Sam', 'cool', 'quit']), OVER,
  ];
  assert.equal(stream(phrases), stream(expected));
  // Each phrase is said once: no phrase of a line comes twice in a row.
  phrases.forEach((phrase, i) => {
    if (i > 0 && phrase.length > 3) assert.notEqual(phrase, phrases[i - 1], `"${phrase}" spoken twice`);
  });
  await context.close();
});

test('the log keeps the whole game: a separator where the screen was cleared, command lines as shown', async () => {
  const { context, page } = await w.open(site);
  await w.newGame(page);
  await w.command(page, 'look');
  const lines = await logLines(page);
  // The title and the three pages of the introduction (one screen) are
  // still there; the screen cleared for the saved-game question (twice in
  // a row: one separator) and for the first room leaves a separator each.
  assert.equal(lines[0], 'Blue Dot Markdown');
  assert.equal(lines.filter((line) => line === '*** Press any key ***').length, 3);
  const separators = await page.evaluate(() => [...document.querySelectorAll('#log span.line, #log hr')]
    .map((element, index, all) => element.tagName === 'HR' && all[index + 1] ? all[index + 1].textContent : null)
    .filter((after) => after !== null));
  assert.deepEqual(separators, ['Are you playing a saved game? (y/n):n', 'Outside Speaksville Mall (in a parking lot)']);
  // The command line as the game shows it, its typed part out of the live
  // region, in the colour it was typed in.
  assert.ok(lines.includes('>look'));
  const typed = await page.evaluate(() => {
    const line = [...document.querySelectorAll('#log span.line')].find((span) => span.textContent === '>look');
    const part = [...line.querySelectorAll('span')].find((span) => span.textContent === 'look');
    return { live: part.closest('[aria-live]').getAttribute('aria-live'), colour: getComputedStyle(part).color };
  });
  assert.deepEqual(typed, { live: 'off', colour: 'rgb(170, 170, 170)' });
  // A room text that the screen wraps after its 80th column is one line of
  // the log, its padding blanks one blank.
  assert.ok(lines.includes('You are outside in a parking lot near Speaksville Mall. It extends north near ' +
                           "Fred's Mart, the local quickie mart owned by your uncle."));
  await context.close();
});

// What goes into the log, node by node, as the page inserts it: a burst's
// lines, or a separator.
async function watchInserts(page) {
  await page.evaluate(() => {
    window.inserted = [];
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) {
          window.inserted.push(node.tagName === 'HR' ? '----' : [...node.querySelectorAll('span.line')].map((line) => line.textContent));
        }
      }
    }).observe(document.getElementById('log'), { childList: true });
  });
  return () => page.evaluate(() => window.inserted.splice(0));
}

test('what the game shows between two waits goes into the log as one node, its lines in order; a pause between lines makes two', async () => {
  const { context, page } = await w.open(site);
  const taken = await watchInserts(page);
  await toTheTitleQuestion(page);
  await taken();
  // The pauses after the title are let run: a second, an empty line and a
  // line; a second, two lines; three seconds, a cleared screen, the room.
  await w.typeLine(page, 'cool');
  await w.waitForRow(page, /^>$/, 15000);
  const room = ['Outside Speaksville Mall (in a parking lot)',
                "You are outside in a parking lot near Speaksville Mall. It extends north near Fred's Mart, " +
                'the local quickie mart owned by your uncle.',
                'Obvious exits: <   North   East   >', '', "Type 'toggle' to toggle funky display on or off", '>'];
  assert.deepEqual(await taken(), [
    ['', "Alright, you're ready to rock, man!"],
    ['Remember, find the game and price it with the', 'blue dot markdown before the mall closes!'],
    '----',
    room,
  ]);
  // A look: the line typed ends in place, the room comes again in one node.
  await w.command(page, 'look');
  assert.deepEqual(await taken(), [room]);
  // An empty line at a burst's end still takes a line of the reading view.
  await page.click('#view-switch');
  const heights = await page.evaluate(async () => {
    const { GameLog } = await import('./log.js');
    const log = new GameLog(document.getElementById('log'));
    const height = (lines) => {
      for (const text of lines) log.add([{ text, colour: 7, typed: false }], true, false);
      log.flush();
      return log.element.lastElementChild.getBoundingClientRect().height;
    };
    return [height(['a']), height(['a', '']), height([''])];
  });
  assert.ok(heights[0] > 0 && Math.abs(heights[1] - 2 * heights[0]) < 1 && Math.abs(heights[2] - heights[0]) < 1,
            `heights ${heights}`);
  await context.close();
});

test('the screen\'s rows are hidden from assistive technology, and there is nothing to switch on', async () => {
  const { context, page } = await w.open(site);
  await w.waitForRow(page, '*** Press any key ***');
  const found = await page.evaluate(() => ({
    hidden: document.querySelector('#screen .xterm-rows').closest('[aria-hidden="true"]') !== null,
    tree: document.querySelector('#screen .xterm-accessibility-tree') !== null,
    log: [document.getElementById('log').getAttribute('role'), document.getElementById('log').getAttribute('aria-live')],
    switches: [...document.querySelectorAll('input[type=checkbox]')].map((box) => box.parentElement.textContent.trim()),
  }));
  assert.deepEqual(found, { hidden: true, tree: false, log: ['log', 'polite'], switches: ['High contrast colours'] });
  await context.close();
});
