// Renders every built level for review, each as a pair: on the left the level as the player first sees it
// (cats in their hidden look, each labelled with the share of it that shows), on the right the cats in
// their found look with a red circle for each tap area.   node tools/content/contact-sheet.mjs out.png [scale] [level ...]
import { existsSync, readFileSync, mkdirSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { run } from './lib/render.mjs';
import { readPicture, measureCat, downscale } from './lib/visibility.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const CONTENT = process.env.CONTENT_DIR || join(HERE, '..', '..', 'Content');
const out = process.argv[2] || 'contact-sheet.png';
const k = Number(process.argv[3] || 0.2);
const only = process.argv.slice(4);
const tmp = join(HERE, '.cache', `sheet-${process.pid}`); mkdirSync(tmp, { recursive: true }); // runs side by side keep apart

// The game's tap circle (Cat::TapRadiusFor): half the found picture's diagonal, enlarged for small cats.
function tapRadius(w, h) {
  const r = 0.5 * Math.hypot(w, h);
  return r <= 0.2 ? r * 1.5 : r <= 0.35 ? r * 1.3 : r <= 0.5 ? r * 1.2 : r;
}

const levels = [];
for (let C = 1; C <= 4; C++) for (const L of [...Array(12).keys()].map((i) => i + 1).concat([0])) {
  const f = join(CONTENT, `Chapters/Chapter${C}/Level${C}-${L}/LevelInfo${C}-${L}.json`);
  if (existsSync(f) && (only.length === 0 || only.includes(`${C}-${L}`))) levels.push({ id: `${C}-${L}`, info: JSON.parse(readFileSync(f, 'utf8')) });
}
async function tile(id, info, look) {
  const bg = join(CONTENT, info.levelBackgroundImage.texture + '.jpg');
  const args = [bg, '-resize', `${k * 100}%`];
  const Wp = 2048 * k, Hp = 2560 * k;
  const bgPx = look === 'hidden' ? readPicture(bg) : null;
  const draws = [], labels = [];
  for (const c of info.requiredCatInfos) {
    const hiddenPng = join(CONTENT, c.uncaughtSprite.texture + '.png'), foundPng = join(CONTENT, c.caughtSprite.texture + '.png');
    const png = look === 'hidden' ? hiddenPng : foundPng;
    // a cat stored finer than the background (pixelsPerUnit above its 100) is drawn and measured at the background's pixels
    const fine = Math.round((c.uncaughtSprite.pixelsPerUnit ?? 100) / 100);
    const dims = (await run('identify', ['-format', '%w %h', png])).split(' ').map((d) => Math.floor(Number(d) / fine));
    const cx = Wp / 2 + c.position[0] * 100 * k, cy = Hp / 2 - c.position[1] * 100 * k;
    const w = dims[0] * k, h = dims[1] * k;
    args.push('(', png, '-resize', `${Math.max(1, Math.round(w))}x${Math.max(1, Math.round(h))}!`, ')', '-geometry', `+${Math.round(cx - w / 2)}+${Math.round(cy - h / 2)}`, '-composite');
    if (look === 'hidden') {
      const left = Math.round(2048 / 2 + c.position[0] * 100 - dims[0] / 2), top = Math.round(2560 / 2 - c.position[1] * 100 - dims[1] / 2);
      const v = measureCat(bgPx, downscale(readPicture(hiddenPng), fine), downscale(readPicture(foundPng), fine), left, top);
      labels.push(`text ${Math.round(cx - w / 2)},${Math.round(cy + h / 2 + 12 * k / 0.2)} '${Math.round(v.area * 100)}%'`);
    } else {
      const rad = tapRadius(dims[0] / 100, dims[1] / 100) * Math.max(Math.abs(c.scale?.[0] ?? 1), Math.abs(c.scale?.[1] ?? 1)) * 100 * k;
      draws.push(`circle ${cx.toFixed(1)},${cy.toFixed(1)} ${(cx + rad).toFixed(1)},${cy.toFixed(1)}`);
    }
  }
  if (draws.length) args.push('-fill', 'none', '-stroke', 'red', '-strokewidth', '2', '-draw', draws.join(' '));
  if (labels.length) args.push('-fill', 'yellow', '-stroke', 'black', '-strokewidth', '1', '-pointsize', String(Math.round(16 * k / 0.2)), '-draw', labels.join(' '));
  args.push('-fill', 'black', '-stroke', 'none', '-draw', `rectangle 0,0 ${Math.round(150 * k / 0.2)},${Math.round(34 * k / 0.2)}`,
    '-fill', 'white', '-pointsize', String(Math.round(28 * k / 0.2)), '-annotate', `+6+${Math.round(27 * k / 0.2)}`, `${id} ${info.requiredCatInfos.length} cats ${info.countDown}s`);
  const t = join(tmp, `${id}-${look}.png`);
  await run('convert', [...args, t]);
  return t;
}
const tiles = (await Promise.all(levels.map(({ id, info }) => Promise.all([tile(id, info, 'hidden'), tile(id, info, 'found')])))).flat();
const perRow = 8; // four levels, each hidden beside found
const rows = [];
for (let i = 0; i < tiles.length; i += perRow) {
  const r = join(tmp, `row${i}.png`);
  await run('convert', [...tiles.slice(i, i + perRow), '-background', '#333', '-splice', '8x8', '+append', r]);
  rows.push(r);
}
await run('convert', [...rows, '-background', '#333', '-append', out]);
console.log(`${out}: ${levels.length} levels`);
