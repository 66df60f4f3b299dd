// Builds every picture and level file of the game into Content/.
//   node tools/content/build.mjs            everything
//   node tools/content/build.mjs ui 1-3 2   only the interface art, level 1-3 and all of chapter 2
//   node tools/content/build.mjs menu       only the menu-side interface art (part of ui)
//   node tools/content/build.mjs hub        only the main menu's own pieces (part of ui and menu)
//   node tools/content/build.mjs tutorial   only the tutorial gesture art (part of ui)
//   node tools/content/build.mjs cards      only the illustrations of the level's outcome cards (part of ui)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Scene, W, H } from './lib/scene.mjs';
import * as themes from './lib/themes.mjs';
import { renderSvg } from './lib/render.mjs';
import { writeFineTiles } from './lib/tiles.mjs';
import { readPicture, measureCat } from './lib/visibility.mjs';
import { buildUI, buildCardArt } from './lib/ui.mjs';
import { buildMenuUI } from './lib/menu.mjs';
import { buildHubUI } from './lib/hub.mjs';
import { buildTutorialArt } from './lib/tutorial.mjs';
import { buildAlbum, buildChapterArt, CHAPTERS, COLLECTION } from './lib/album.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const CONTENT = join(HERE, '..', '..', 'Content');

// How hard each level is: cat count, time, cat size (px), how much a hidden cat takes the scene's colour, how often it is covered.
export function levelPlan(C, L) {
  const chall = L === 0;
  const t = chall ? 1.15 : (L - 1) / 11;          // progress through the chapter
  const d = Math.min(1, (C - 1) / 3 * 0.6 + t * 0.4); // overall difficulty 0..1
  const counts = { 1: [3, 8, 9], 2: [6, 9, 11], 3: [8, 11, 13], 4: [10, 14, 15] }[C];
  const times = { 1: [180, 120, 120], 2: [150, 110, 110], 3: [130, 100, 100], 4: [120, 90, 90] }[C];
  let n, time;
  if (chall) { n = counts[2]; time = times[2]; }
  else { n = Math.round(counts[0] + (counts[1] - counts[0]) * t); time = Math.round((times[0] + (times[1] - times[0]) * t) / 5) * 5; }
  if (C === 1 && L >= 1 && L <= 2) { n = L === 1 ? 3 : 4; time = 180; }
  if (C === 1 && L >= 3) n = Math.max(5, n);
  const size = Math.round(250 - 110 * d - (chall ? 10 : 0));
  return { n, time, size, amount: 0.28 + 0.45 * d + (chall ? 0.06 : 0), cover: 0.25 + 0.5 * d + (chall ? 0.1 : 0) };
}

const THEME = { 1: themes.home, 2: themes.garden, 3: themes.market, 4: themes.harbour };

export function makeScene(C, L, attempt = 0) {
  const sc = new Scene(attempt ? `level-${C}-${L}-${attempt}` : `level-${C}-${L}`);
  const variant = L === 0 ? 3 + (C % 2) : Math.floor((L - 1) / 3);
  THEME[C](sc, variant);
  return sc;
}

// Renders a level's background and cat pictures and measures how much of each cat shows.
async function renderLevel(sc, dir, id) {
  const bgFile = join(dir, `Background${id}.jpg`);
  const jobs = [renderSvg(sc.svg(), bgFile, { jpeg: 84 })];
  sc.cats.forEach((c, i) => {
    jobs.push(renderSvg(sc.catSprite(c, 'hidden'), join(dir, `Cat${i}.png`)));
    jobs.push(renderSvg(sc.catSprite(c, 'found'), join(dir, `Cat${i}Found.png`)));
  });
  await Promise.all(jobs);
  const bg = readPicture(bgFile);
  return sc.cats.map((c, i) => measureCat(bg, readPicture(join(dir, `Cat${i}.png`)), readPicture(join(dir, `Cat${i}Found.png`)), c.left, c.top));
}

async function buildLevel(C, L) {
  const plan = levelPlan(C, L);
  const id = `${C}-${L}`;
  const rel = `Chapters/Chapter${C}/Level${id}`;
  const dir = join(CONTENT, rel);
  mkdirSync(dir, { recursive: true });
  // A layout where some cat cannot fairly be seen is laid out again from the next seed.
  let sc, seen;
  for (let attempt = 0; ; attempt++) {
    sc = makeScene(C, L, attempt);
    sc.hideCats(plan.n, plan);
    seen = await renderLevel(sc, dir, id);
    const unfair = seen.map((v, i) => (v.fair ? null : i)).filter((i) => i !== null);
    if (!unfair.length) break;
    if (attempt === 11) throw new Error(`level ${id}: cats ${unfair.join(', ')} stay too well hidden`);
  }
  // The background again at twice the resolution, in tiles, for the closest zooms.
  const jobs = [writeFineTiles(sc.svg(), W, H, join(dir, `Background${id}Tiles`))];
  const hero = sc.cats.reduce((a, c) => (c.f.w * c.f.h > a.f.w * a.f.h ? c : a));
  jobs.push(renderSvg(sc.vignette(hero), join(dir, `Success${id}.jpg`), { jpeg: 86 }));
  const infos = sc.cats.map((c, i) => {
    return {
      uncaughtSprite: { texture: `${rel}/Cat${i}` },
      caughtSprite: { texture: `${rel}/Cat${i}Found` },
      position: [Math.round(c.wx * 100) / 100, Math.round(c.wy * 100) / 100, 0],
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
  await Promise.all(jobs);
  console.log(`level ${id}: ${plan.n} cats, ${plan.time}s, least seen ${Math.round(Math.min(...seen.map((v) => v.area)) * 100)}%`);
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
