// The page against the WCAG 2.1 AA rules (axe), in both views, with the
// game on the screen: with the contrast colours nothing fails; with the VGA
// palette only the contrast of its darker colours may.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { AxeBuilder } = require('@axe-core/playwright');
const w = require('./support/page.js');
const { readingNewGame, readingCommand } = require('./support/listen.js');
const { checkPalettes } = require('./support/contrast.js');

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

const CASES = [
  { view: 'screen', contrast: true },
  { view: 'reading', contrast: true },
  { view: 'screen', contrast: false },
  { view: 'reading', contrast: false },
];

for (const { view, contrast } of CASES) {
  test(`the ${view} view with the ${contrast ? 'contrast' : 'VGA'} colours meets WCAG 2.1 AA` +
       `${contrast ? '' : ' but for colour contrast'}`, async () => {
    const { context, page } = await w.open(site, {
      query: `?view=${view}`,
      before: (p) => p.addInitScript((on) => {
        localStorage.setItem('bluedot-markdown-setting:contrast', on ? 'on' : 'off');
      }, contrast),
    });
    // The coloured lines of the game: the room's exits, the inventory.
    if (view === 'reading') {
      await readingNewGame(page);
      await readingCommand(page, 'i');
    } else {
      await w.newGame(page);
      await w.command(page, 'i');
    }
    await page.click('#hints summary');
    const results = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
    const failed = results.violations.map((violation) => violation.id);
    if (contrast) assert.deepEqual(failed, [], JSON.stringify(results.violations, null, 1).slice(0, 3000));
    else assert.deepEqual(failed.filter((id) => id !== 'color-contrast'), []);
    // The VGA palette stays as it was: its brown and dark grey are under
    // AA's 4.5:1 in the reading view's text.
    if (!contrast && view === 'reading') assert.ok(failed.includes('color-contrast'));
    await context.close();
  });
}

test('the contrast colours: each at least 7:1 on black, each of the hue of its VGA colour, none the same as another', async () => {
  const { context, page } = await w.open(site, { query: '?view=reading' });
  await page.waitForSelector('#log span.line');
  const painted = async () => page.evaluate(() => {
    const probe = document.createElement('span');
    document.body.appendChild(probe);
    const colours = [];
    for (let n = 0; n < 16; ++n) {
      probe.className = `c${n}`;
      colours.push(getComputedStyle(probe).color);
    }
    probe.remove();
    return colours;
  });
  const vga = await painted();
  await page.check('#contrast');
  const high = await painted();
  checkPalettes(vga, high);
  // Remembered: a new load keeps the contrast colours, on the screen too.
  await page.reload();
  assert.equal(await page.isChecked('#contrast'), true);
  assert.deepEqual(await painted(), high);
  await context.close();
});
