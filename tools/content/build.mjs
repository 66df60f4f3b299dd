// Builds every picture and level file of the game into Content/.
//   node tools/content/build.mjs            everything
//   node tools/content/build.mjs ui 1-3 2   only the interface art, level 1-3 and all of chapter 2
//   node tools/content/build.mjs menu       only the menu-side interface art (part of ui)
//   node tools/content/build.mjs hub        only the main menu's own pieces (part of ui and menu)
//   node tools/content/build.mjs tutorial   only the tutorial gesture art (part of ui)
//   node tools/content/build.mjs cards      only the illustrations of the level's outcome cards (part of ui)
import { mkdirSync, writeFileSync, readdirSync, unlinkSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Scene, W, H } from './lib/scene.mjs';
import * as themes from './lib/themes.mjs';
import { renderSvg, cacheFile } from './lib/render.mjs';
import { writeFineTiles, TILE_SCALE } from './lib/tiles.mjs';
import { readPicture, measureCat, downscale, SEEN } from './lib/visibility.mjs';
import { buildUI, buildCardArt } from './lib/ui.mjs';
import { buildMenuUI } from './lib/menu.mjs';
import { buildHubUI } from './lib/hub.mjs';
import { buildTutorialArt } from './lib/tutorial.mjs';
import { buildAlbum, buildChapterArt, CHAPTERS, COLLECTION } from './lib/album.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
// CONTENT_DIR builds into another folder (trial renders) instead of the game's Content/.
const CONTENT = process.env.CONTENT_DIR || join(HERE, '..', '..', 'Content');

// How hard each level is. One row per chapter with three figures each: its first level, its twelfth, and its
// challenge level (levels between go evenly from the first figure to the second).
//   cats   how many cats to find
//   time   seconds on the clock
//   size   a cat's picture at depth scale 1, in px (nearer cats are drawn bigger, farther ones smaller)
//   blend  how much a hidden cat takes on the colour of where it sits
//   cover  how often something stands in front of a hidden cat
//   seen   the least share of every cat that must show (never below the fair-hiding rule's 40%)
const PLAN = {
  //        cats          time             size             blend               cover              seen
  1: { cats: [3, 8, 9],   time: [180, 130, 120], size: [250, 205, 195], blend: [0.25, 0.45, 0.50], cover: [0.20, 0.45, 0.50], seen: [0.80, 0.62, 0.58] },
  2: { cats: [6, 10, 11], time: [170, 125, 115], size: [225, 185, 175], blend: [0.35, 0.52, 0.56], cover: [0.30, 0.55, 0.60], seen: [0.72, 0.56, 0.52] },
  3: { cats: [8, 12, 13], time: [160, 115, 105], size: [205, 170, 160], blend: [0.42, 0.58, 0.62], cover: [0.40, 0.60, 0.65], seen: [0.64, 0.52, 0.48] },
  4: { cats: [10, 14, 15], time: [150, 105, 95], size: [190, 155, 145], blend: [0.48, 0.64, 0.68], cover: [0.45, 0.65, 0.70], seen: [0.58, 0.46, 0.43] },
};
export function levelPlan(C, L) {
  const row = PLAN[C], t = (L - 1) / 11;
  const at = ([first, last, chall]) => (L === 0 ? chall : first + (last - first) * t);
  return {
    n: Math.round(at(row.cats)), time: Math.round(at(row.time) / 5) * 5, size: Math.round(at(row.size)),
    amount: at(row.blend), cover: at(row.cover), seen: Math.max(0.4, at(row.seen)),
  };
}

const THEME = { 1: themes.home, 2: themes.garden, 3: themes.market, 4: themes.harbour };

export function makeScene(C, L, attempt = 0) {
  const sc = new Scene(attempt ? `level-${C}-${L}-${attempt}` : `level-${C}-${L}`);
  // Levels 1-3, 4-6, 7-9, 10-12 share a setting, each level its own arrangement of it; the challenge level
  // takes a late setting in an arrangement of its own.
  const setting = L === 0 ? (3 + (C % 2)) % 4 : Math.floor((L - 1) / 3);
  const arrangement = L === 0 ? 3 : (L - 1) % 3;
  THEME[C](sc, setting, arrangement);
  return sc;
}

// Cat pictures are stored at the background's finest resolution (its fine tiles' 200 px per unit), so
// they stay as sharp as the scene at the closest zoom; the level file tells the game their resolution.
export const CAT_SCALE = TILE_SCALE;

// Renders a level's background, and its cats at the background's own resolution into scratch files, and
// measures how much of each cat shows. Layouts are chosen on these figures.
async function renderLevel(sc, dir, id) {
  const bgFile = join(dir, `Background${id}.jpg`);
  const jobs = [renderSvg(sc.svg(), bgFile, { jpeg: 84 })];
  const files = sc.cats.map(() => ({ hidden: cacheFile('.png'), found: cacheFile('.png') }));
  sc.cats.forEach((c, i) => {
    jobs.push(renderSvg(sc.catSprite(c, 'hidden'), files[i].hidden));
    jobs.push(renderSvg(sc.catSprite(c, 'found'), files[i].found));
  });
  await Promise.all(jobs);
  const bg = readPicture(bgFile);
  return sc.cats.map((c, i) => {
    const hidden = readPicture(files[i].hidden), found = readPicture(files[i].found);
    unlinkSync(files[i].hidden); unlinkSync(files[i].found);
    const v = measureCat(bg, hidden, found, c.left, c.top);
    // Fair by the game's rule even where its JPEG decoder rounds a dark pixel a few levels the other way.
    v.fair = v.fair && measureCat(bg, hidden, found, c.left, c.top, { seen: SEEN + 4 }).fair;
    return v;
  });
}

// Writes the chosen layout's cat pictures at CAT_SCALE and checks them as the game's content check
// does: brought down to the background's pixels, each cat still fairly seen.
async function writeCats(sc, dir, id) {
  await Promise.all(sc.cats.flatMap((c, i) => [
    renderSvg(sc.catSprite(c, 'hidden'), join(dir, `Cat${i}.png`), { zoom: CAT_SCALE }),
    renderSvg(sc.catSprite(c, 'found'), join(dir, `Cat${i}Found.png`), { zoom: CAT_SCALE }),
  ]));
  const bg = readPicture(join(dir, `Background${id}.jpg`));
  sc.cats.forEach((c, i) => {
    const hidden = downscale(readPicture(join(dir, `Cat${i}.png`)), CAT_SCALE);
    const found = downscale(readPicture(join(dir, `Cat${i}Found.png`)), CAT_SCALE);
    const v = measureCat(bg, hidden, found, c.left, c.top);
    if (!v.fair) console.error(`level ${id}: cat ${i} at ${CAT_SCALE}x falls below the fair-hiding rule: area ${v.area.toFixed(2)}, outline ${v.outline.toFixed(2)}, contrast ${v.contrast.toFixed(0)}`);
  });
}

async function buildLevel(C, L) {
  const plan = levelPlan(C, L);
  const id = `${C}-${L}`;
  const rel = `Chapters/Chapter${C}/Level${id}`;
  const dir = join(CONTENT, rel);
  mkdirSync(dir, { recursive: true });
  // A layout where some cat cannot fairly be seen, or shows less than the plan wants, is laid out again from
  // the next seed; if no layout reaches the plan's share, the one whose least seen cat shows most is kept.
  let sc, seen, best = null;
  const ATTEMPTS = 16;
  for (let attempt = 0; attempt <= ATTEMPTS; attempt++) {
    const last = attempt === ATTEMPTS;
    sc = last ? makeScene(C, L, best.attempt) : makeScene(C, L, attempt);
    sc.hideCats(plan.n, plan);
    seen = await renderLevel(sc, dir, id);
    if (last) break;
    const least = seen.every((v) => v.fair) ? Math.min(...seen.map((v) => v.area)) : -1;
    if (process.env.CONTENT_VERBOSE) console.error(id, attempt, seen.map((v, i) => (v.fair ? '' : `cat ${i} ${sc.cats[i].pose} at ${sc.cats[i].left},${sc.cats[i].top} area ${v.area.toFixed(2)} outline ${v.outline.toFixed(2)} contrast ${v.contrast.toFixed(0)}`)).filter(Boolean).join('; '));
    if (least >= plan.seen) break;
    if (least >= 0 && (!best || least > best.least)) best = { attempt, least };
    if (attempt === ATTEMPTS - 1 && !best) throw new Error(`level ${id}: some cat stays too well hidden in every layout`);
  }
  // The background again at twice the resolution, in tiles, for the closest zooms; the cats as fine.
  const jobs = [writeFineTiles(sc.svg(), W, H, join(dir, `Background${id}Tiles`)), writeCats(sc, dir, id)];
  const hero = sc.cats.reduce((a, c) => (c.f.w * c.f.h > a.f.w * a.f.h ? c : a));
  jobs.push(renderSvg(sc.vignette(hero), join(dir, `Success${id}.jpg`), { jpeg: 86 }));
  const infos = sc.cats.map((c, i) => {
    return {
      uncaughtSprite: { texture: `${rel}/Cat${i}`, pixelsPerUnit: 100 * CAT_SCALE },
      caughtSprite: { texture: `${rel}/Cat${i}Found`, pixelsPerUnit: 100 * CAT_SCALE },
      // the picture's centre to its exact pixel (a half pixel of the background where its width is odd)
      position: [Math.round(c.wx * 1000) / 1000, Math.round(c.wy * 1000) / 1000, 0],
      rotation: [0, 0, 0],
      scale: [1, 1, 1],
    };
  });
  const album = L > 0 && L % 3 === 0;
  const info = {
    chapterNumber: C,
    levelNumber: L,
    countDown: plan.time,
    levelBackgroundImage: { texture: `${rel}/Background${id}`, pixelsPerUnit: 100 },
    levelSuccessImage: { texture: `${rel}/Success${id}` },
    catCollectionID: album ? (C - 1) * 4 + L / 3 : 0,
    // Every level of a trio names the album cat its pieces add up to; the third unlocks it.
    catCollectionName: L > 0 ? COLLECTION[(C - 1) * 4 + Math.ceil(L / 3) - 1].name : '',
    miniLevelNumber: L === 0 ? 0 : ((L - 1) % 3) + 1,
    requiredCatInfos: infos,
  };
  writeFileSync(join(dir, `LevelInfo${id}.json`), JSON.stringify(info, null, 2) + '\n');
  // a level that now has fewer cats leaves no pictures of the ones it lost
  for (const f of readdirSync(dir)) { const m = /^Cat(\d+)(Found)?\.png$/.exec(f); if (m && Number(m[1]) >= infos.length) unlinkSync(join(dir, f)); }
  await Promise.all(jobs);
  const pct = (v) => `${Math.round(v * 100)}%`;
  console.log(`level ${id}: ${plan.n} cats, ${plan.time}s, least seen ${pct(Math.min(...seen.map((v) => v.area)))}, mean seen ${pct(seen.reduce((a, v) => a + v.area, 0) / seen.length)}, ${sc.cats.filter((c) => c.occ || c.covers.length).length} partly behind something`);
}

const args = process.argv.slice(2);
const want = (k) => args.length === 0 || args.includes(k);
const order = [];
for (const C of [1, 2]) for (let L = 1; L <= 3; L++) order.push([C, L]);
for (const C of [1, 2]) for (let L = 4; L <= 12; L++) order.push([C, L]);
for (const C of [3, 4]) for (let L = 1; L <= 12; L++) order.push([C, L]);
for (const C of [1, 2, 3, 4]) order.push([C, 0]);

const tasks = [];
if (want('ui')) tasks.push(buildUI(join(CONTENT, 'UI')));
if (want('ui') || want('menu')) tasks.push(buildMenuUI(join(CONTENT, 'UI')));
if (want('ui') || want('menu') || want('hub')) tasks.push(buildHubUI(join(CONTENT, 'UI')));
if (want('ui') || want('tutorial')) tasks.push(buildTutorialArt(join(CONTENT, 'UI')));
if (want('ui') || want('cards')) tasks.push(buildCardArt(join(CONTENT, 'UI')));
for (const [C, L] of order) if (want(`${C}-${L}`) || want(String(C)) || want('levels')) tasks.push(buildLevel(C, L));
if (want('album')) tasks.push(buildAlbum(CONTENT, makeScene));
if (want('chapters')) tasks.push(buildChapterArt(CONTENT, makeScene));
await Promise.all(tasks);
console.log('done');
