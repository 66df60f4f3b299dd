// Chapter 2, a garden: flower beds, vegetable patch, pond, greenhouse. Sky with a balloon and kites over a far
// hill, a big tree and a shed at the back, the beds, pond or greenhouse in the middle and the lawn and path in
// front. Where the tree, the shed and the beds stand changes from level to level.
import { W, H, shade, have } from './scene.mjs';
import { cm, rect, lin, cloud, tree, balloon, kite, houses } from './draw.mjs';

const GARDEN = [
  { name: 'flowers', sky: '#8fd3f4', grass: '#86c061', soil: '#8a5a3a', beds: ['tulip', 'rose', 'hibiscus', 'blossom', 'cherry-blossom', 'herb', 'seedling', 'tulip', 'rose'], tall: ['sunflower', 'tulip', 'hibiscus'], bugs: ['butterfly', 'snail'] },
  { name: 'veg', sky: '#a5dcf7', grass: '#9cc45a', soil: '#7a4f31', beds: ['carrot', 'leafy-green', 'broccoli', 'eggplant', 'ear-of-corn', 'cucumber', 'herb', 'seedling', 'onion', 'potato'], tall: ['ear-of-corn', 'sunflower', 'leafy-green'], bugs: ['snail', 'butterfly'] },
  { name: 'pond', sky: '#9fd8f0', grass: '#79b45a', soil: '#6f4b30', beds: ['tulip', 'herb', 'blossom', 'four-leaf-clover', 'mushroom', 'seedling', 'rock'], tall: ['tulip', 'herb'], bugs: ['butterfly', 'snail', 'frog'] },
  { name: 'greenhouse', sky: '#c7ecf5', grass: '#8dbf68', soil: '#7d5233', beds: ['potted-plant', 'cactus', 'tulip', 'rose', 'hibiscus', 'herb', 'seedling', 'potted-plant'], tall: ['sunflower', 'potted-plant'], bugs: ['butterfly'] },
];
const LAWN = ['rock', 'bucket', 'basket', 'wood', 'mushroom', 'four-leaf-clover', 'seedling', 'herb', 'snail', 'potted-plant', 'tulip'];
const HORIZON = 1000;

// A wooden shed standing on `base`: its window sill and the ledge under its roof are places for cats.
function shed(sc, x, base, k, v) {
  const w = cm(190, k), h = cm(175, k), top = base - h, roof = cm(80, k), c = sc.r.pick(['#b5654a', '#6f8fb0', '#c9a04a', '#8a6a9a']);
  let s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.56}" ry="24" fill="#000" opacity="0.15"/>` + rect(x, top, w, h, c);
  for (let xx = x + 30; xx < x + w; xx += 44) s += rect(xx, top, 5, h, shade(c, -0.18));
  s += `<path d="M${x - 40},${top + 8} L${x + w / 2},${top - roof} L${x + w + 40},${top + 8} Z" fill="#5a3a2a"/>` + rect(x - 40, top, w + 80, 20, '#4a2e20');
  const dx = x + w * 0.58, dw = w * 0.3;
  s += rect(dx, base - cm(150, k), dw, cm(150, k), shade(c, -0.3)) + `<circle cx="${dx + dw * 0.8}" cy="${base - cm(75, k)}" r="9" fill="#e0c070"/>`;
  const wx = x + w * 0.1, ww = w * 0.34, wy = top + cm(35, k), wh = cm(60, k);
  s += rect(wx - 10, wy - 10, ww + 20, wh + 20, '#fff4e0') + rect(wx, wy, ww, wh, '#3a4a5a') + rect(wx - 20, wy + wh, ww + 40, 18, '#fff4e0');
  sc.piece(s, x - 40, top - roof, x + w + 40, base, base);
  sc.surface({ y: wy + wh + 2, x0: wx - 18, x1: wx + ww + 18, scale: k, tint: '#3a4a5a', occ: ['potted-plant', 'tulip', 'cactus'], poses: ['sit', 'loaf', 'back', 'peek'] });
  sc.surface({ y: top + 4, x0: x - 30, x1: x + w + 30, scale: k, tint: shade(c, -0.3), poses: ['loaf', 'sit', 'stretch', 'back'] });
  sc.item('bucket', x + w + 60, base + 10, k); sc.item('broom', x - 40, base + 6, k, { shadow: 0 });
  return w;
}
// A garden bench whose seat and back are places for cats.
function bench(sc, x, base, k) {
  const w = cm(150, k), seat = base - cm(45, k), back = base - cm(90, k), wood = '#a0683e';
  let s = rect(x + 20, seat, 18, base - seat, '#3a3a3a') + rect(x + w - 38, seat, 18, base - seat, '#3a3a3a');
  for (const y of [back, back + cm(14, k), back + cm(28, k)]) s += rect(x, y, w, cm(9, k), wood, 'rx="6"');
  s += rect(x - 10, seat - cm(8, k), w + 20, cm(10, k), shade(wood, 0.1), 'rx="6"');
  sc.piece(s, x - 10, back, x + w + 10, base, base);
  sc.surface({ y: seat - cm(8, k), x0: x, x1: x + w, scale: k, tint: shade(wood, -0.2), occ: ['potted-plant', 'basket', 'bucket'], poses: ['sit', 'loaf', 'stretch', 'back'] });
  sc.surface({ y: back + 2, x0: x + 20, x1: x + w - 20, scale: k, tint: shade(wood, -0.2), poses: ['loaf', 'sit'] });
}
// A bed of soil with plants in a row along it.
function bed(sc, v, x0, x1, y, k, list) {
  sc.add(`<rect x="${x0}" y="${y - cm(20, k)}" width="${x1 - x0}" height="${cm(34, k)}" rx="${cm(14, k)}" fill="${v.soil}"/><rect x="${x0}" y="${y - cm(20, k)}" width="${x1 - x0}" height="${cm(8, k)}" rx="10" fill="${shade(v.soil, 0.2)}"/><rect x="${x0}" y="${y + cm(8, k)}" width="${x1 - x0}" height="${cm(8, k)}" rx="10" fill="#a4753e"/>`);
  const s = sc.surface({ y: y + cm(6, k), x0: x0 + 10, x1: x1 - 10, scale: k, tint: shade(v.soil, -0.05), occ: v.beds });
  sc.row(s, list, { gap: [-0.2, 0.2] });
}

export function garden(sc, vi, arr) {
  const v = GARDEN[vi % GARDEN.length], r = sc.r;
  sc.occ = v.beds.concat(['bucket', 'basket', 'rock']);
  const treeLeft = (arr + vi) % 2 === 0 ? r.chance(0.75) : r.chance(0.25);
  sc.defs.push(lin('sky', shade(v.sky, -0.1), shade(v.sky, 0.5)), lin('grass', shade(v.grass, 0.05), shade(v.grass, -0.15)));
  sc.add(rect(0, 0, W, HORIZON + 40, 'url(#sky)'));
  sc.add(`<circle cx="${treeLeft ? r.range(1300, 1800) : r.range(250, 700)}" cy="${r.range(140, 260)}" r="110" fill="#fff4b8"/>`);
  for (let i = 0; i < 5; i++) sc.add(cloud(r.range(0, W), r.range(90, 640), r.range(0.6, 1.3)));
  // far hills and houses
  sc.add(`<path d="M0,${HORIZON - 200} Q300,${HORIZON - 360} 700,${HORIZON - 240} T1400,${HORIZON - 280} T2048,${HORIZON - 230} L2048,${HORIZON + 40} L0,${HORIZON + 40} Z" fill="${shade(v.grass, -0.05)}" opacity="0.85"/>`);
  for (let i = 0; i < 5; i++) sc.item(r.pick(['house-with-garden', 'deciduous-tree', 'evergreen-tree', 'hut']), r.range(60, W - 60), HORIZON - r.range(200, 280), 0.07, { shadow: 0 });
  sc.add(rect(0, HORIZON, W, H - HORIZON, 'url(#grass)'));
  // hedge and fence at the back of the garden: the fence's top rail is a place for cats
  const fk = 0.6, fTop = HORIZON + 40 - cm(90, fk), fBase = HORIZON + 60;
  let hedge = ''; for (let x = -40; x < W + 80; x += 110) hedge += `<circle cx="${x}" cy="${fTop - 20 + r.range(-15, 15)}" r="${r.range(70, 95)}" fill="${shade(v.grass, -0.3 + r.range(-0.05, 0.05))}"/>`;
  let fence = ''; for (let x = 10; x < W; x += 64) fence += `<path d="M${x},${fBase} L${x},${fTop + 30} L${x + 22},${fTop} L${x + 44},${fTop + 30} L${x + 44},${fBase} Z" fill="#fbf6ec" stroke="#d8ccb6" stroke-width="4"/>`;
  // the neighbours' houses over the fence on the tree's other side: cats in their windows and under the roofs
  houses(sc, treeLeft ? r.range(1000, 1250) : -30 - r.range(0, 150), treeLeft ? W + 30 : r.range(850, 1050), fTop + 240, 0.3, { colours: ['#f2d2a9', '#e9b89a', '#d9c2e6', '#bfe0d8', '#f4e2b8'], occ: ['cactus', 'herb'], storeys: [1, 1] });
  // in the sky: a balloon with a basket (a cat may ride in it) and kites flown from the lawn
  const bx = treeLeft ? r.range(1350, 1750) : r.range(300, 700); // clear of the tree's crown
  const bk = r.range(0.25, 0.27);
  balloon(sc, bx, cm(116, bk) + r.range(30, 90), bk, r.pick([['#e0564a', '#ffd77a'], ['#2fa6a0', '#fff4e0'], ['#9c7bc4', '#ffd77a'], ['#f39a3d', '#e0564a']]), shade(v.sky, -0.25));
  for (let i = 0; i < 2; i++) { const kx = treeLeft ? r.range(900, 1900) : r.range(150, 1100); sc.add(kite(kx, r.range(250, 700), r.range(0.9, 1.3), r.pick(['#e0564a', '#f39a3d', '#6d7fcf', '#2fa6a0']), '#fff4e0', kx + r.range(-300, 300), 2000)); }
  sc.add(hedge + rect(0, fTop - 20, W, fBase - fTop + 20, shade(v.grass, -0.3)) + rect(0, fTop + 50, W, 22, '#e9dfcc') + rect(0, fBase - 90, W, 22, '#e9dfcc') + fence + rect(0, fTop + 30, W, 14, '#e9dfcc'));
  sc.surface({ y: fTop + 32, x0: 40, x1: W - 40, scale: fk, tint: '#cfc3ae', poses: ['sit', 'loaf', 'back', 'stretch'], weight: 0.5 });
  const fs = sc.surface({ y: fBase + 20, x0: 40, x1: W - 40, scale: fk * 1.05, tint: shade(v.grass, -0.25), occ: v.beds });
  sc.row(fs, v.tall.concat(v.beds), { gap: [0.1, 0.9] });
  if (v.name !== 'greenhouse' && v.name !== 'pond') shed(sc, treeLeft ? r.range(1250, 1500) : r.range(80, 300), HORIZON + 330, 0.62, v);
  const tk = 0.95, tx = treeLeft ? r.range(220, 420) : r.range(1630, 1830);
  tree(sc, tx, HORIZON + 560, r.range(60, 140), tk, { leaf: shade(v.grass, -0.12), dir: treeLeft ? 1 : -1, tint: shade(v.grass, -0.35) });
  // the middle of the garden, by setting
  const midY = HORIZON + 560;
  if (v.name === 'pond') pond(sc, v, arr);
  else if (v.name === 'greenhouse') greenhouse(sc, v, treeLeft);
  else {
    const rows = v.name === 'veg' ? 3 : 2;
    for (let i = 0; i < rows; i++) {
      const y = midY + 140 + i * (v.name === 'veg' ? 230 : 320), k = 0.95 + i * 0.12;
      const gapAt = r.range(700, 1300);
      bed(sc, v, 80, gapAt - 90, y, k, v.name === 'veg' ? [r.pick(v.beds), r.pick(v.beds)] : v.beds);
      bed(sc, v, gapAt + 90, W - 80, y, k, v.name === 'veg' ? [r.pick(v.beds), r.pick(v.beds)] : v.beds);
    }
    if (v.name === 'flowers') bench(sc, treeLeft ? r.range(1200, 1650) : r.range(200, 600), midY + 40, 0.95);
    else scarecrow(sc, r.range(500, 1500), midY + 60, 0.95);
  }
  // tufts on the lawn, never on the water
  const onWater = (x, y) => v.name === 'pond' && ((x - 1024) / 900) ** 2 + ((y - 1760) / 330) ** 2 < 1;
  let tufts = ''; for (let i = 0; i < 150; i++) { const x = r.range(0, W), y = r.range(HORIZON + 60, H), k = 0.6 + (y - HORIZON) / 1460; if (onWater(x, y)) continue; tufts += `<path d="M${x},${y} l${-14 * k},${-30 * k} l${10 * k},${18 * k} l${6 * k},${-34 * k} l${6 * k},${32 * k} l${12 * k},${-22 * k} l${-6 * k},${36 * k} Z" fill="${shade(v.grass, r.range(-0.3, -0.1))}"/>`; }
  sc.add(tufts);
  // the path and the lawn in front
  const px = r.range(700, 1300);
  sc.add(`<path d="M${px - 200},2560 C${px - 150},2350 ${px + 60},2260 ${px - 20},2130 L${px + 120},2130 C${px + 240},2260 ${px + 50},2350 ${px + 250},2560 Z" fill="#d8c6a2"/>`);
  sc.scatter(LAWN.concat(v.bugs), 80, W - 80, 2150, 2300, 8, 1.05, 1.15, { keepOut: [onWater, (x) => Math.abs(x - px) < 240] });
  const g1 = sc.surface({ y: 2200, x0: 40, x1: W - 40, scale: 1.15, tint: shade(v.grass, -0.15), occ: v.beds.concat(['bucket', 'basket', 'rock']) });
  const g2 = sc.surface({ y: 2530, x0: 40, x1: W - 40, scale: 1.32, tint: shade(v.grass, -0.2), occ: v.beds.concat(['bucket', 'basket', 'rock']) });
  sc.row(g2, v.beds.concat(['bucket', 'basket', 'rock', 'potted-plant']), { gap: [0.0, 0.7], shadow: 0.22 });
  for (let i = 0; i < 5; i++) sc.item(r.pick(have(['butterfly'])), r.range(100, W - 100), r.range(HORIZON + 200, 2400), 1.3, { shadow: 0 });
}

function scarecrow(sc, x, base, k) {
  const h = cm(170, k);
  sc.piece(rect(x - 8, base - h, 16, h, '#7a5334') + rect(x - cm(55, k), base - h * 0.72, cm(110, k), 14, '#7a5334') +
    `<path d="M${x - cm(30, k)},${base - h * 0.75} L${x + cm(30, k)},${base - h * 0.75} L${x + cm(24, k)},${base - h * 0.35} L${x - cm(24, k)},${base - h * 0.35} Z" fill="#3f6fa8"/><circle cx="${x}" cy="${base - h * 0.86}" r="${cm(16, k)}" fill="#f2d29a"/>` +
    `<path d="M${x - cm(30, k)},${base - h * 0.9} L${x + cm(30, k)},${base - h * 0.9} L${x},${base - h * 1.05} Z" fill="#c9a04a"/>`, x - cm(55, k), base - h * 1.05, x + cm(55, k), base, base);
  sc.surface({ y: base - h * 0.72 + 2, x0: x + cm(14, k), x1: x + cm(55, k), scale: k * 0.9, tint: '#6a4a2a', poses: ['loaf', 'sit'], catOK: false });
}
function pond(sc, v, arr) {
  const r = sc.r, cx = 1024 + r.range(-120, 120), cy = 1760, rx = 880, ry = 320;
  sc.add(`<ellipse cx="${cx}" cy="${cy}" rx="${rx + 40}" ry="${ry + 30}" fill="#6f8a5a"/><ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="#4aa3c7"/><ellipse cx="${cx - 30}" cy="${cy - 40}" rx="${rx * 0.75}" ry="${ry * 0.55}" fill="#6cc0de" opacity="0.6"/>`);
  // lily pads afloat, a frog or a lotus on some of them
  for (let i = 0; i < 8; i++) {
    const a = r.range(0, 6.28), d = r.range(0.25, 0.8), x = cx + Math.cos(a) * rx * d, y = cy + Math.sin(a) * ry * d;
    sc.add(`<ellipse cx="${x}" cy="${y}" rx="62" ry="24" fill="#5fa640"/><path d="M${x},${y} L${x + 62},${y - 8} L${x + 62},${y + 8} Z" fill="#4aa3c7"/>`);
    if (r.chance(0.5)) sc.item(r.pick(['lotus', 'frog']), x, y + 6, 1.0, { shadow: 0 });
  }
  for (let i = 0; i < 2; i++) sc.item('duck', cx + r.range(-500, 500), cy + r.range(-150, 150), 1.0, { shadow: 0 });
  // a wooden footbridge across the water and stones round the edge: places for cats, never on the water
  const bw = 520, bx = cx + (arr % 2 ? -1 : 1) * r.range(120, 300) - bw / 2, by = cy + 40;
  sc.add(`<path d="M${bx},${by} Q${bx + bw / 2},${by - 90} ${bx + bw},${by} L${bx + bw},${by + 36} Q${bx + bw / 2},${by - 54} ${bx},${by + 36} Z" fill="#8a5a36"/>` +
    [0.12, 0.5, 0.88].map((t) => rect(bx + bw * t - 10, by - 80 * (1 - Math.abs(t - 0.5) * 2) - 30, 20, 110, '#6e4a2e')).join('') + `<path d="M${bx},${by - 40} Q${bx + bw / 2},${by - 140} ${bx + bw},${by - 40}" fill="none" stroke="#6e4a2e" stroke-width="14"/>`);
  sc.surface({ y: by - 62, x0: bx + bw * 0.3, x1: bx + bw * 0.7, scale: 0.95, tint: '#6e4a2e', poses: ['sit', 'loaf', 'back', 'stretch'] });
  let rocks = ''; const rim = [];
  for (let i = 0; i < 28; i++) { const a = i / 28 * 6.28, x = cx + Math.cos(a) * (rx + 20), y = cy + Math.sin(a) * (ry + 16); rocks += `<ellipse cx="${x}" cy="${y}" rx="${r.range(44, 70)}" ry="${r.range(26, 40)}" fill="${r.pick(['#a8a29a', '#8f8980', '#bdb6ab'])}"/>`; if (Math.sin(a) > 0.5) rim.push([x, y]); }
  sc.add(rocks);
  const reeds = (x0, x1, y) => { let s = ''; for (let x = x0; x < x1; x += 26) s += `<path d="M${x},${y} q${r.range(-20, 20)},-120 ${r.range(-10, 10)},-${r.range(150, 230)}" stroke="#4f7f3a" stroke-width="8" fill="none"/>`; return s; };
  sc.add(reeds(cx - rx - 20, cx - rx + 160, cy + 40) + reeds(cx + rx - 160, cx + rx + 20, cy + 20));
  const front = sc.surface({ y: cy + ry + 40, x0: cx - rx * 0.7, x1: cx + rx * 0.7, scale: 1.1, tint: '#8f8980', occ: ['rock', 'herb', 'tulip'] });
  sc.row(front, ['rock', 'herb', 'frog', 'tulip', 'mushroom'], { gap: [0.5, 1.6] });
  const back = sc.surface({ y: cy - ry - 4, x0: cx - rx * 0.6, x1: cx + rx * 0.6, scale: 0.95, tint: '#8f8980', occ: ['rock', 'herb', 'tulip'] });
  sc.row(back, v.beds, { gap: [0.4, 1.4] });
}
function greenhouse(sc, v, treeLeft) {
  const r = sc.r, x0 = treeLeft ? 700 : 160, x1 = treeLeft ? 1900 : 1360, top = HORIZON + 80, base = HORIZON + 900;
  const mid = (x0 + x1) / 2;
  sc.add(`<path d="M${x0},${top + 260} L${mid},${top} L${x1},${top + 260} L${x1},${base} L${x0},${base} Z" fill="#dff3f2" opacity="0.78" stroke="#e8f0ee" stroke-width="18"/>`);
  let g = ''; for (let x = x0 + 120; x < x1; x += 150) g += `<path d="M${x},${top + 260 - Math.max(0, 260 - Math.abs(x - mid) * 260 / (mid - x0))} L${x},${base}" stroke="#ffffff" stroke-width="10"/>`;
  sc.add(g);
  for (const [y, k] of [[top + 470, 0.85], [base - 40, 0.95]]) {
    sc.add(rect(x0 + 40, y, x1 - x0 - 80, 26, '#8a6a4a', 'rx="6"') + rect(x0 + 70, y + 26, 18, base - y - 26, '#6a4a2a') + rect(x1 - 88, y + 26, 18, base - y - 26, '#6a4a2a'));
    const s = sc.surface({ y, x0: x0 + 50, x1: x1 - 50, scale: k, tint: '#a9c9b8', occ: ['potted-plant', 'cactus'] });
    sc.row(s, v.beds, { gap: [-0.1, 0.3] });
  }
  // beds beside the greenhouse
  const bx0 = treeLeft ? 80 : x1 + 60, bx1 = treeLeft ? x0 - 60 : W - 80;
  if (bx1 - bx0 > 300) for (const [y, k] of [[base - 300, 0.95], [base, 1.05]]) bed(sc, v, bx0, bx1, y, k, ['tulip', 'rose', 'herb', 'seedling']);
  bench(sc, r.range(300, 1500), base + 380, 1.1);
}
