// Colours as the page paints them ("rgb(r, g, b)"), measured as WCAG
// measures contrast and as HSL measures hue.
'use strict';

const assert = require('node:assert/strict');

function channels(css) {
  const found = /rgb\((\d+), (\d+), (\d+)\)/.exec(css);
  if (!found) throw new Error(`not a colour: ${css}`);
  return found.slice(1).map(Number);
}

function luminance(css) {
  const [r, g, b] = channels(css).map((value) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// Against black.
function contrastOnBlack(css) {
  return (luminance(css) + 0.05) / 0.05;
}

// The hue in degrees, or null for a grey.
function hue(css) {
  const [r, g, b] = channels(css).map((value) => value / 255);
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  if (max - min < 1e-9) return null;
  const d = max - min;
  let h;
  if (max === r) h = ((g - b) / d) % 6;
  else if (max === g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  return (h * 60 + 360) % 360;
}

// The game writes no text in black (colour 0): colours 1 to 15 are held to
// the contrast palette's promise.
function checkPalettes(vga, high) {
  for (let n = 1; n < 16; ++n) {
    assert.ok(contrastOnBlack(high[n]) >= 7, `colour ${n} (${high[n]}) is ${contrastOnBlack(high[n]).toFixed(2)}:1`);
    const from = hue(vga[n]);
    const to = hue(high[n]);
    if (from === null) assert.equal(to, null, `colour ${n} stays a grey`);
    else assert.ok(Math.abs(from - to) < 3, `colour ${n} keeps its hue (${from} to ${to})`);
  }
  assert.equal(new Set(high.slice(1)).size, 15, 'every colour still its own');
}

module.exports = { contrastOnBlack, checkPalettes };
