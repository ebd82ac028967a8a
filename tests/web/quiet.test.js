// Quiet for a listener: what assistive technology meets besides the game's
// own lines. A save changes the saves list without touching what is there
// or what is chosen; the screen is a named region a screen reader says it
// enters and leaves, not an application it goes silent in; each hint's
// button names its question; the command's prompt is shown but not said;
// the reading view flows a paragraph the game wrapped by hand, the screen
// keeps its rows; and "How to play" speaks of the page.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');
const r = require('./support/listen.js');

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// Every change to the saves list and every event it fires, from now on.
async function watchSaves(page) {
  await page.evaluate(() => {
    const list = document.getElementById('saves');
    window.savesSeen = [];
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) window.savesSeen.push(`+${node.textContent}`);
        for (const node of record.removedNodes) window.savesSeen.push(`-${node.textContent}`);
        if (record.type === 'attributes') window.savesSeen.push(`${record.attributeName} ${record.target.tagName}`);
      }
    }).observe(list, { childList: true, subtree: true, attributes: true, characterData: true });
    for (const type of ['change', 'input']) list.addEventListener(type, () => window.savesSeen.push(type));
  });
  return () => page.evaluate(() => window.savesSeen.splice(0));
}

// The saves there before, the one chosen, and what a new player's first
// save changes in the list: nothing but the new name (and, in an empty
// list, the first option's words), never the choice nor the list's state.
const SAVES_CASES = [
  { what: 'beside two saves, one chosen', stored: ['Amy', 'Zed'], chosen: 'Zed.sav', changes: ['+Sam'],
    names: ['(choose one)', 'Amy', 'Sam', 'Zed'] },
  { what: 'into an empty list', stored: [], chosen: '', changes: ['+(choose one)', '-(none yet)', '+Sam'],
    names: ['(choose one)', 'Sam'] },
];

for (const { what, stored, chosen, changes, names } of SAVES_CASES) {
  test(`a save ${what} adds its name to the saves list and changes nothing else there: no event, the choice stays`, async () => {
    const { context, page } = await w.open(site, {
      before: w.storing(Object.fromEntries(stored.map((name) => [`bluedot-markdown:${name}.sav`, w.savedWith({})]))),
    });
    await page.waitForSelector('#saves option', { state: 'attached' });
    if (chosen) await page.selectOption('#saves', chosen);
    const first = await page.evaluateHandle(() => document.getElementById('saves').options[0]);
    const seen = await watchSaves(page);
    await page.click('#screen');
    await w.newGame(page, 'Sam');
    await w.command(page, 'save');
    await page.waitForTimeout(100);
    assert.deepEqual(await seen(), changes);
    // Saved again: the list has it already.
    await w.command(page, 'save');
    await page.waitForTimeout(100);
    assert.deepEqual(await seen(), []);
    const list = await page.evaluate((kept) => ({
      names: [...document.querySelectorAll('#saves option')].map((option) => option.textContent),
      chosen: document.getElementById('saves').value,
      same: document.getElementById('saves').options[0] === kept,
    }), first);
    assert.deepEqual(list, { names, chosen, same: true });
    await context.close();
  });
}

test('what a screen reader finds: the screen a named region with a named field, no application; hints named with their question', async () => {
  const { context, page } = await w.open(site, { query: '?view=screen' });
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal(await page.locator('[role="application"]').count(), 0);
  const screen = await page.locator('#screen').ariaSnapshot();
  assert.match(screen, /^- region "The game's screen; its text is in the game's log":\n {2}- .*textbox "The game''s keyboard: type your commands here"/);
  await page.click('#hints summary');
  const hints = (await page.locator('#hints').ariaSnapshot()).split('\n');
  // Each hint after its question's heading, named with it.
  const named = [];
  let question = null;
  for (const line of hints) {
    const heading = /heading "(.*)" \[level=3\]/.exec(line);
    if (heading) question = heading[1];
    const hint = /group: "?(Hint \d.*?)"?$/.exec(line);
    if (hint) named.push([hint[1], question]);
  }
  assert.ok(named.length >= 9, hints.join('\n'));
  for (const [name, asked] of named) assert.match(name, new RegExp(`^Hint \\d\\b.*: ${asked.replace(/[?.()]/g, '\\$&')}$`));
  await context.close();
});

test('the prompt is shown in the log but not said; the typed command is said once, by the echo of its keys', async () => {
  const { context, page } = await w.open(site, { query: '?view=reading' });
  await r.readingNewGame(page);
  await r.readingCommand(page, 'score');
  const lines = await r.logLines(page);
  assert.ok(lines.includes('>score') && lines[lines.length - 1] === '>');
  const tree = await page.locator('#log').ariaSnapshot();
  // The room's last line, then the command without its prompt.
  assert.match(tree, /toggle funky display on or off score"?\n/);
  assert.doesNotMatch(tree, />\s*score/);
  // The command stays in the log to read back, out of what is announced.
  const said = await page.evaluate(() => {
    const line = [...document.querySelectorAll('#log span.line')].find((span) => span.textContent === '>score');
    return [...line.children].map((part) => [part.textContent, part.getAttribute('aria-hidden'), part.getAttribute('aria-live')]);
  });
  assert.deepEqual(said, [['>', 'true', null], ['score', null, 'off']]);
  await context.close();
});

test('on a phone, the lines of one paragraph of the game flow as one; a line laid out in columns keeps its own', async () => {
  const { context, page } = await w.open(site, {
    context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  });
  // "Remember, find the game and price it with the" / "blue dot markdown
  // before the mall closes!", then the pause of 3 before the room.
  await r.readingNewGame(page, { upTo: 'blue dot markdown before the mall closes!' });
  // The screen keeps the game's rows.
  await page.click('#view-switch');
  await w.waitForLines(page, (lines) => lines.includes('Remember, find the game and price it with the') &&
    lines[lines.indexOf('Remember, find the game and price it with the') + 1] === 'blue dot markdown before the mall closes!',
  'the two rows');
  await page.click('#view-switch');
  // The rows the reading view lays the paragraph's words on, by their tops.
  const rows = await page.evaluate(() => {
    const burst = [...document.querySelectorAll('#log p.burst')]
      .find((p) => p.textContent.includes('Remember, find the game'));
    const byTop = new Map();
    const walker = document.createTreeWalker(burst, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const word of node.textContent.matchAll(/\S+/g)) {
        const range = document.createRange();
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        const top = Math.round(range.getClientRects()[0].top);
        byTop.set(top, [...(byTop.get(top) || []), word[0]]);
      }
    }
    return [...byTop.values()].map((words) => words.join(' '));
  });
  const text = 'Remember, find the game and price it with the blue dot markdown before the mall closes!';
  const paragraph = rows.slice(rows.findIndex((row) => row.startsWith('Remember')));
  assert.equal(paragraph.join(' '), text);
  assert.ok(paragraph.length >= 3, paragraph.join('\n'));
  paragraph.slice(0, -1).forEach((row) => assert.ok(row.split(' ').length > 1, `"${row}" alone on a row`));
  // The room's exits, laid out in columns, start a row of their own.
  await r.skipPausesUntilLog(page, '>');
  const exits = await page.evaluate(() => {
    const line = [...document.querySelectorAll('#log span.line')].find((span) => span.textContent.startsWith('Obvious exits'));
    const range = document.createRange();
    range.selectNodeContents(line);
    return range.getClientRects()[0].left - line.closest('p').getBoundingClientRect().left;
  });
  assert.equal(exits, 0);
  await context.close();
});

// Which of the game's lines go on the line before them as one paragraph.
const FLOWS = [
  ['Remember, find the game and price it with the', 'blue dot markdown before the mall closes!', true],
  ['And what will you be known as (i.e. brave,', 'weird, pimp, cool, etc.):', true],
  ["his Gamestar console. The game, 'Hamster", "Adventures' costs $50 and you only", true],
  ['have on hand.', '', false],
  ['You are Sam the cool!', 'You have 150 hit points (of 150 ) and 25 magic points (of 25 ).', false],
  ['Outside Speaksville Mall (in a parking lot)', 'You are outside in a parking lot near Speaksville Mall.', false],
  ['Obvious exits: <   North   East   >', 'the next', false],
  ['1. go 2. get 3. take', '9. climb 10. examine     11. read', false],
  ["Type 'toggle' to toggle funky display on or off", '>', false],
  ['*** Press any key ***', 'The only way you can afford a copy', false],
];

test('a line flows on the one before only where the game wrapped a paragraph by hand', async () => {
  const { context, page } = await w.open(site, { query: '?view=reading' });
  const found = await page.evaluate(async (cases) => {
    const { flowsOn } = await import('./log.js');
    return cases.map(([before, text]) => flowsOn(before, text));
  }, FLOWS);
  assert.deepEqual(found, FLOWS.map(([, , flows]) => flows));
  await context.close();
});

test('"How to play" speaks of the page: the game kept in this browser, Continue or New game, no piped input, no make', async () => {
  const { context, page } = await w.open(site);
  await page.click('#how-to-play summary');
  const text = (await page.textContent('#how-to-play')).replace(/\s+/g, ' ');
  for (const said of ['keeps the game in progress in this browser after every command', 'Continue or New game',
                      'A game that ended (won, lost, quit or out of time) is not offered',
                      '"Are you playing a saved game? (y/n):"', 'Download the game\'s text']) {
    assert.ok(text.includes(said), `"${said}" in: ${text}`);
  }
  assert.doesNotMatch(text, /pipe|\bmake (web|play|test|dist)|WALKTHROUGH/);
  await context.close();
});
