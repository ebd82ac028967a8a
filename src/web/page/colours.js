import { GAME_COLOUR_OF_TERMINAL, TEXT_COLOUR } from './numbers.js';

// The game's 16 colours, by the game's own numbers (0 black, 1 blue ... 7
// light grey, 8 dark grey ... 15 white), in two palettes: the VGA's, and one
// where every colour the game writes text in is at least 7:1 on black, each
// keeping its hue (only lighter), the light ones still apart from the dark.
export const PALETTES = Object.freeze({
  vga: Object.freeze(['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
                      '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff']),
  contrast: Object.freeze(['#000000', '#8989ff', '#00ae00', '#00aaaa', '#ff5f5f', '#ff2cff', '#eb7600', '#c4c4c4',
                           '#969696', '#b4b4ff', '#55ff55', '#55ffff', '#ff9999', '#ff99ff', '#ffff55', '#ffffff']),
});

// xterm's ANSI colours in its own order (red before blue); the game's colour
// for each is GAME_COLOUR_OF_TERMINAL's, +8 for the bright ones.
const XTERM_NAMES = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];

// The palette as xterm.js takes it, on true black.
export function xtermTheme(palette) {
  const grey = palette[TEXT_COLOUR];
  const theme = {
    background: '#000000',
    foreground: grey,
    cursor: grey,
    cursorAccent: '#000000',
    selectionBackground: grey,
    selectionForeground: '#000000',
    scrollbarSliderBackground: 'rgba(170, 170, 170, 0.2)',
    scrollbarSliderHoverBackground: 'rgba(170, 170, 170, 0.4)',
    scrollbarSliderActiveBackground: 'rgba(170, 170, 170, 0.5)',
  };
  XTERM_NAMES.forEach((name, ansi) => {
    theme[name] = palette[GAME_COLOUR_OF_TERMINAL[ansi]];
    theme['bright' + name[0].toUpperCase() + name.slice(1)] = palette[GAME_COLOUR_OF_TERMINAL[ansi] + 8];
  });
  return theme;
}

// The page's style sheet takes the palette as --colour-0 ... --colour-15.
export function applyPalette(palette, root = document.documentElement) {
  palette.forEach((colour, number) => root.style.setProperty(`--colour-${number}`, colour));
}
