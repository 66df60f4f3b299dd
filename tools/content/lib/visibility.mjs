// How much of each hidden cat a player can see on the built pictures: the hidden look laid over the
// background at the cat's place, compared with the background alone (the same rule the game's content
// check applies). A level whose cats fall below it is built again from another seed.
import { readFileSync } from 'node:fs';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';

export const MIN_AREA = 0.4, MIN_OUTLINE = 0.4, MIN_CONTRAST = 24;
export const SEEN = 14; // more than the JPEG noise around a prop copied from the background

export function readPicture(file) {
  return file.endsWith('.jpg') ? jpeg.decode(readFileSync(file), { useTArray: true, maxMemoryUsageInMB: 1024 }) : PNG.sync.read(readFileSync(file));
}

// A cat picture stored finer than the background (`factor` of its pixels to one of the background's, a
// whole number) brought to the background's pixels: each block averaged with its colours weighted by
// their alpha, so laying the result over the background gives the block's mean of the finer blend.
export function downscale(picture, factor) {
  if (factor === 1) return picture;
  const w = Math.floor(picture.width / factor), h = Math.floor(picture.height / factor), src = picture.data;
  const data = new Uint8Array(w * h * 4), n = factor * factor;
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    let r = 0, g = 0, b = 0, a = 0;
    for (let dy = 0; dy < factor; dy++) for (let dx = 0; dx < factor; dx++) {
      const i = ((y * factor + dy) * picture.width + x * factor + dx) * 4, al = src[i + 3];
      r += src[i] * al; g += src[i + 1] * al; b += src[i + 2] * al; a += al;
    }
    const o = (y * w + x) * 4;
    const half = a >> 1; // rounded as the game's content check rounds
    if (a > 0) { data[o] = Math.floor((r + half) / a); data[o + 1] = Math.floor((g + half) / a); data[o + 2] = Math.floor((b + half) / a); }
    data[o + 3] = Math.floor((a + (n >> 1)) / n);
  }
  return { width: w, height: h, data };
}

// `seen` is how much a pixel must differ to count as seen; the build asks a little more than the game's
// check so that JPEG decoders, which round a little differently in dark scenes, still agree.
export function measureCat(bg, hidden, found, left, top, { seen: threshold = SEEN } = {}) {
  const w = Math.min(hidden.width, found.width), h = Math.min(hidden.height, found.height);
  const shape = new Uint8Array(w * h), seen = new Uint8Array(w * h);
  let sum = 0, nSeen = 0, area = 0;
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const bx = left + x, by = top + y;
    if (bx < 0 || by < 0 || bx >= bg.width || by >= bg.height) continue;
    const hi = (y * hidden.width + x) * 4, fi = (y * found.width + x) * 4, bi = (by * bg.width + bx) * 4;
    const a = hidden.data[hi + 3];
    if (a < 128 || found.data[fi + 3] < 128) continue;
    shape[y * w + x] = 1; area++;
    let d = 0;
    for (let c = 0; c < 3; c++) {
      const b = bg.data[bi + c];
      d = Math.max(d, Math.abs(Math.floor((hidden.data[hi + c] * a + b * (255 - a)) / 255) - b));
    }
    if (d > threshold) { seen[y * w + x] = 1; sum += d; nSeen++; }
  }
  let edge = 0, edgeSeen = 0;
  const at = (x, y) => x >= 0 && y >= 0 && x < w && y < h && shape[y * w + x];
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    if (!shape[y * w + x] || (at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1))) continue;
    edge++;
    let near = false;
    for (let dy = -2; dy <= 2 && !near; dy++) for (let dx = -2; dx <= 2 && !near; dx++) {
      const nx = x + dx, ny = y + dy;
      near = nx >= 0 && ny >= 0 && nx < w && ny < h && seen[ny * w + nx] === 1;
    }
    if (near) edgeSeen++;
  }
  const v = { area: area ? nSeen / area : 0, outline: edge ? edgeSeen / edge : 0, contrast: nSeen ? sum / nSeen : 0 };
  v.fair = v.area >= MIN_AREA && v.outline >= MIN_OUTLINE && v.contrast >= MIN_CONTRAST;
  return v;
}
