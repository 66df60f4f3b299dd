// Turns SVG text into PNG/JPEG files with rsvg-convert and ImageMagick, a few at a time.
import { execFile } from 'node:child_process';
import { writeFileSync, mkdirSync, unlinkSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { cpus } from 'node:os';

const CACHE = join(dirname(new URL(import.meta.url).pathname), '..', '.cache');
mkdirSync(CACHE, { recursive: true });

function run(cmd, args) {
  return new Promise((res, rej) => execFile(cmd, args, { maxBuffer: 1 << 26 }, (e, so, se) => (e ? rej(new Error(`${cmd} ${args.join(' ')}\n${se}`)) : res(so))));
}

const limit = Math.max(2, cpus().length);
let active = 0; const waiting = [];
export async function slot(fn) {
  if (active >= limit) await new Promise((r) => waiting.push(r));
  active++;
  try { return await fn(); } finally { active--; const n = waiting.shift(); if (n) n(); }
}
let counter = 0;
// A scratch file name of this run in the tool's cache.
export const cacheFile = (ext) => join(CACHE, `r${process.pid}_${counter++}${ext}`);

// opts: { jpeg: quality, zoom: pixels per SVG unit (default 1) }
export function renderSvg(svg, out, opts = {}) {
  return slot(async () => {
    mkdirSync(dirname(out), { recursive: true });
    const tmp = cacheFile('.svg');
    writeFileSync(tmp, svg);
    try {
      if (opts.jpeg) {
        const png = tmp.replace(/\.svg$/, '.png');
        await run('rsvg-convert', ['-b', 'white', '-o', png, tmp]);
        await run('convert', [png, '-strip', '-interlace', 'none', '-sampling-factor', '4:2:0', '-quality', String(opts.jpeg), out]);
        unlinkSync(png);
      } else {
        const png = tmp.replace(/\.svg$/, '.png');
        await run('rsvg-convert', [...(opts.zoom ? ['-z', String(opts.zoom)] : []), '-o', png, tmp]);
        // small palette-free re-encode, no timestamps so builds are byte-identical
        await run('convert', [png, '-strip', '-define', 'png:compression-level=9', '-define', 'png:exclude-chunks=date,time', out]);
        unlinkSync(png);
      }
    } finally { unlinkSync(tmp); }
  });
}
export { run };
