// The last step of the site's build, once all its other files are in place:
//   - build.js: which build of the game this is (a digest of its
//     WebAssembly), so that a game in progress is only ever replayed by the
//     game that recorded it;
//   - the blue dot icons, 192 and 512 px, for the installed page;
//   - service-worker.js: the game's files kept for playing with no network,
//     in a cache named by a digest of them all, so every new build is a new
//     cache and the old one goes.
//
//   node site_stamp.js SITE_FOLDER SERVICE_WORKER_TEMPLATE
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [site, template] = process.argv.slice(2);
if (!site || !template) {
  console.error('usage: node site_stamp.js SITE_FOLDER SERVICE_WORKER_TEMPLATE');
  process.exit(2);
}
const digest = (...buffers) => {
  const hash = crypto.createHash('sha256');
  for (const buffer of buffers) hash.update(buffer);
  return hash.digest('hex').slice(0, 16);
};
const write = (name, bytes) => {
  const file = path.join(site, name);
  // Unchanged files keep their time, so nothing downstream builds again.
  if (fs.existsSync(file) && Buffer.compare(fs.readFileSync(file), Buffer.from(bytes)) === 0) return;
  fs.writeFileSync(file, bytes);
};

write('build.js', '// Which build of the game this page runs (its WebAssembly\'s digest).\n' +
      `export const BUILD = '${digest(fs.readFileSync(path.join(site, 'bluedot.wasm')))}';\n`);

// ---- The icons: the blue dot on black -------------------------------------------
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
// The game's blue (VGA light blue) dot, its edge smoothed, on black; the dot
// fills the middle 60 %, inside the safe zone of a round or squircle mask.
function icon(size) {
  const rows = [];
  const centre = size / 2;
  const radius = size * 0.3;
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; ++x) {
      const distance = Math.hypot(x + 0.5 - centre, y + 0.5 - centre);
      const cover = Math.max(0, Math.min(1, radius - distance + 0.5));
      row[1 + x * 3] = Math.round(0x55 * cover);
      row[2 + x * 3] = Math.round(0x55 * cover);
      row[3 + x * 3] = Math.round(0xff * cover);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
for (const size of [192, 512]) write(`icon-${size}.png`, icon(size));

// ---- The service worker -------------------------------------------------------------
const WORKER = 'service-worker.js';
const files = fs.readdirSync(site).filter((name) => name !== WORKER && fs.statSync(path.join(site, name)).isFile()).sort();
const version = digest(...files.flatMap((name) => [name, fs.readFileSync(path.join(site, name))]));
write(WORKER, fs.readFileSync(template, 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("'@FILES@'", JSON.stringify(['./', ...files])));
