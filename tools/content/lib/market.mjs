// Chapter 3, a street market: fruit, bakery, goods, evening stalls. Town houses at the back (cats in the
// windows and on the ledges under the roofs), a row of stalls in the middle (on the awnings, the shelves,
// the counters) and crates, baskets and the cobbles in front. How many stalls stand where, and what stands
// between them, changes from level to level.
import { W, H, shade, have } from './scene.mjs';
import { sizeOf } from './sizes.mjs';
import { cm, rect, lin, cloud, crate, awning, houses, balloon, kite } from './draw.mjs';

const FRUIT = ['red-apple', 'green-apple', 'pear', 'peach', 'grapes', 'lemon', 'banana', 'pineapple', 'cherries', 'melon', 'watermelon', 'tangerine', 'kiwi-fruit', 'coconut', 'mango', 'avocado'];
const MARKET = [
  { name: 'fruit', front: 'grocer', sky: '#9fd8f4', awn: ['#e0564a', '#2fa6a0', '#f39a3d'], goods: FRUIT, shelf: ['basket', 'balance-scale', 'watermelon', 'pineapple', 'melon', 'coconut', 'jar'], extra: ['basket', 'shopping-bags', 'watermelon', 'package'] },
  { name: 'bakery', front: 'bakery', sky: '#b5e0f2', awn: ['#f39a3d', '#6d7fcf', '#e0564a'], goods: ['bread', 'croissant', 'pretzel', 'bagel', 'cookie', 'doughnut', 'cupcake', 'shortcake', 'custard'], shelf: ['bread', 'baguette-bread', 'pie', 'birthday-cake', 'honey-pot', 'jar', 'basket', 'teapot', 'cheese-wedge'], extra: ['basket', 'shopping-bags', 'package', 'milk'] },
  { name: 'goods', tent: true, front: 'flea', sky: '#a8d4ef', awn: ['#9c7bc4', '#2fa6a0', '#e9a23b'], goods: ['yarn', 'thread', 'socks', 'ribbon', 'purse'], shelf: ['bouquet', 'potted-plant', 'scarf', 't-shirt', 'womans-hat', 'billed-cap', 'handbag', 'teapot', 'amphora', 'teddy-bear', 'japanese-dolls', 'vase'], extra: ['basket', 'shopping-bags', 'package', 'potted-plant'] },
  { name: 'evening', tent: true, front: 'night', sky: '#f4a36c', dusk: true, awn: ['#c8302a', '#e9a23b', '#2f6fa6'], goods: ['dumpling', 'fish-cake-with-swirl', 'moon-cake', 'fortune-cookie', 'rice-ball', 'rice-cracker', 'candy', 'chestnut'], shelf: ['oden', 'bento-box', 'steaming-bowl', 'takeout-box', 'dango', 'roasted-sweet-potato', 'lollipop', 'red-paper-lantern', 'hot-beverage', 'teapot'], extra: ['red-paper-lantern', 'basket', 'shopping-bags', 'package'] },
];
const SK = 0.85; // the stalls' depth scale
// what a crate of a stand holds: fruit a hand can hold, the melons and pineapples go in bins and barrows
const SMALL_FRUIT = FRUIT.filter((n) => !['watermelon', 'melon', 'pineapple', 'coconut'].includes(n));

// One stall from x0 to x1 standing on `base`: awning, back shelf, counter with heaps and crates in front.
// Its back wall hides what stands farther back (the houses, a balloon), though not the cats on its own shelves
// and beam; a tent's canvas roof is its nearest part.
function stall(sc, v, x0, x1, base, c) {
  const r = sc.r, k = SK, top = base - cm(225, k), counter = base - cm(92, k), shelfY = base - cm(150, k), own = [];
  sc.piece(rect(x0 + 10, top, x1 - x0 - 20, counter - top, shade(c, 0.55)) + rect(x0, top, 24, base - top, '#7a4b2a') + rect(x1 - 24, top, 24, base - top, '#7a4b2a'), x0, top, x1, counter, base, { spares: own });
  sc.add(rect(x0 + 24, shelfY, x1 - x0 - 48, 22, '#8a5a36'));
  const bs = sc.surface({ y: shelfY, x0: x0 + 30, x1: x1 - 30, scale: k, tint: shade(c, 0.15), occ: v.shelf });
  own.push(bs);
  sc.row(bs, v.shelf, { gap: [-0.1, 0.25] });
  if (v.tent) {
    // a peaked canvas roof whose eave is the stall's top; under it a beam across the tent, a timber with its top
    // catching the light and its shadow on the canvas, where cats sit (their shadows on it too)
    const eave = top + cm(4, k), peak = eave - cm(84, k), beamY = top + cm(46, k), bx0 = x0 + 24, bw = x1 - x0 - 48;
    // (in front of the shelf: a cat on the shelf reaching up to it is behind it)
    const beam = [];
    sc.piece(rect(bx0, beamY + cm(8, k), bw, cm(9, k), '#000', 'opacity="0.14"') + rect(bx0, beamY + cm(3, k), bw, cm(6, k), '#6a3e22') + rect(bx0, beamY, bw, cm(3, k), '#a0683e') +
      rect(x0 + 24, beamY + cm(3, k), cm(6, k), cm(16, k), '#5a3a20') + rect(x1 - 24 - cm(6, k), beamY + cm(3, k), cm(6, k), cm(16, k), '#5a3a20'), bx0, beamY, bx0 + bw, beamY + cm(9, k), shelfY + 10, { spares: beam });
    const shadows = sc.back.length; sc.add('');
    beam.push(sc.surface({ y: beamY + 2, x0: x0 + 40, x1: x1 - 40, scale: k * 0.98, tint: shade(c, -0.1), occ: v.shelf, poses: ['loaf', 'sit', 'back'], weight: 0.7, shadows }));
    own.push(beam[0]);
    let t = `<path d="M${x0 - 30},${eave} L${(x0 + x1) / 2},${peak} L${x1 + 30},${eave} Z" fill="${c}"/>`;
    for (let i = 1; i < 6; i += 2) t += `<path d="M${(x0 + x1) / 2},${peak} L${x0 - 30 + (x1 - x0 + 60) * i / 6},${eave} L${x0 - 30 + (x1 - x0 + 60) * (i + 1) / 6},${eave} Z" fill="#fff7ea" opacity="0.9"/>`;
    sc.piece(t + rect(x0 - 30, eave - 8, x1 - x0 + 60, 18, shade(c, -0.3), 'rx="8"'), x0 - 30, peak, x1 + 30, eave + 10, base);
  } else {
    awning(sc, x0 - 10, x1 + 10, top, cm(26, k), c);
    own.push(sc.surface({ y: top - 18, x0: x0 + 10, x1: x1 - 10, scale: k * 0.98, tint: shade(c, -0.25), occ: [], poses: ['loaf', 'sit', 'stretch', 'back'], weight: 0.7 }));
  }
  // the counter, heaps of goods on it
  sc.add(rect(x0 + 10, counter, x1 - x0 - 20, base - counter, '#a0683e', 'rx="8"') + rect(x0, counter - 16, x1 - x0, 26, '#7a4b2a', 'rx="8"'));
  for (let cx = x0 + 30; cx < x1 - cm(50, k); cx += cm(56, k)) sc.add(crate(cx, counter + 40, cm(50, k), cm(40, k), '#c48a55'));
  const cs = sc.surface({ y: counter - 14, x0: x0 + 10, x1: x1 - 10, scale: k, tint: '#8a5a36', occ: v.shelf.concat(v.extra) });
  own.push(cs);
  let hx = x0 + 30;
  while (hx < x1 - 160) { const w = r.range(150, 260); if (r.chance(0.7)) sc.heap(v.goods, hx, Math.min(hx + w, x1 - 20), counter - 14, k, 3); else sc.item(r.pick(have(v.shelf)), hx + w / 2, counter - 14, k); hx += w + r.range(30, 120); }
  // a sign on a post (a tent has its beam there)
  if (r.chance(0.5) && !v.tent) { const sx = r.range(x0 + 60, x1 - 200); sc.add(`<rect x="${sx}" y="${top + cm(40, k)}" width="${cm(50, k)}" height="${cm(30, k)}" rx="8" fill="#fff8e6" stroke="#7a4b2a" stroke-width="5"/><path d="M${sx + 20},${top + cm(52, k)} h${cm(30, k)} M${sx + 20},${top + cm(60, k)} h${cm(22, k)}" stroke="${c}" stroke-width="8"/>`); }
  return cs;
}
export function market(sc, vi, arr) {
  const v = MARKET[vi % MARKET.length], r = sc.r;
  sc.occ = v.extra.concat(v.shelf);
  sc.defs.push(lin('msky', v.dusk ? '#4a3a7a' : shade(v.sky, -0.1), v.dusk ? v.sky : shade(v.sky, 0.5)));
  sc.add(rect(0, 0, W, 1300, 'url(#msky)'));
  for (let i = 0; i < 4; i++) sc.add(cloud(r.range(0, W), r.range(60, 300), r.range(0.5, 0.9), v.dusk ? 0.35 : 0.85));
  // town houses behind the market, two storeys under their roofs
  const hk = 0.3, hBase = 1480;
  const colours = v.dusk ? ['#c9a08a', '#b98a7a', '#a88aa6', '#8fa8a0', '#c4aa88'] : ['#f2d2a9', '#e9b89a', '#d9c2e6', '#bfe0d8', '#f4e2b8'];
  houses(sc, -30 - r.range(0, 200), W + 30, hBase, hk, { colours, night: v.dusk, glass: '#7fb4d6', occ: ['cactus', 'herb', 'seedling'], storeys: [2, 2] });
  if (arr === 1 || arr === 3) clockTower(sc, r.range(500, 1550), hBase, hk, v);
  // something in the sky over the roofs: a balloon or kites
  if (arr % 2 === 0) { const bk = 0.3; balloon(sc, r.range(300, 1750), cm(116, bk) + 20, bk, r.pick([['#e0564a', '#ffd77a'], ['#2fa6a0', '#fff4e0']]), shade(v.sky, -0.3)); }
  else for (let i = 0; i < 2; i++) sc.add(kite(r.range(200, 1800), r.range(80, 220), 0.7, r.pick(['#e0564a', '#f39a3d', '#6d7fcf']), '#fff4e0', r.range(0, W), 700));
  // strings of lanterns or bunting across the street
  for (const ly of [r.range(520, 640)]) {
    sc.add(`<path d="M0,${ly} Q512,${ly + 110} 1024,${ly} T2048,${ly}" fill="none" stroke="#4a3a30" stroke-width="5"/>`);
    for (let lx = 80; lx < W; lx += 170) { const yy = ly + Math.sin((lx / 1024) * Math.PI) * 55 * (lx < 1024 ? 1 : -1); if (v.dusk || r.chance(0.5)) sc.item('red-paper-lantern', lx, yy + cm(40, 0.5), 0.5, { shadow: 0, flip: false }); else sc.add(`<path d="M${lx - 40},${yy} L${lx + 40},${yy} L${lx},${yy + 70} Z" fill="${r.pick(v.awn)}"/>`); }
  }
  // the street
  sc.add(rect(0, hBase, W, H - hBase, v.dusk ? '#9a8a80' : '#b9aa96'));
  let cob = ''; for (let yy = hBase + 20; yy < H; yy += 40 + (yy - hBase) / 30) for (let xx = (Math.round(yy) % 2) * 40; xx < W; xx += 70 + (yy - hBase) / 14) cob += `<rect x="${xx + r.range(-6, 6)}" y="${yy}" width="${60 + (yy - hBase) / 16}" height="${30 + (yy - hBase) / 40}" rx="12" fill="${r.pick(['#c9bba6', '#bfae97', '#d4c6b0'])}" opacity="0.8"/>`;
  sc.add(cob);
  // the row of stalls: two or three, with a tree or a fountain between in some levels
  const base = 1960;
  const n = arr === 1 || arr === 3 ? 3 : 2;
  const between = arr === 2 ? 'tree' : arr === 0 ? 'none' : r.pick(['none', 'lamp']);
  const gapW = between === 'tree' ? 360 : between === 'lamp' ? 160 : 60;
  const sw = (W - 80 - gapW * (n - 1)) / n;
  let x = 40;
  for (let i = 0; i < n; i++) {
    const c = v.awn[(i + arr) % v.awn.length];
    stall(sc, v, x, x + sw, base, c);
    x += sw;
    if (i < n - 1) {
      if (between === 'tree') planterTree(sc, x + gapW / 2, base, SK);
      else if (between === 'lamp') sc.add(rect(x + gapW / 2 - 10, base - cm(300, SK), 20, cm(300, SK), '#2a2a30') + `<circle cx="${x + gapW / 2}" cy="${base - cm(300, SK)}" r="36" fill="#ffe49a" stroke="#2a2a30" stroke-width="8"/>`);
      x += gapW;
    }
  }
  FRONTS[v.front](sc, v, arr);
}
function planterTree(sc, x, base, k) {
  const r = sc.r;
  sc.add(`<rect x="${x - 8 * k * 5}" y="${base - cm(330, k)}" width="${cm(16, k)}" height="${cm(290, k)}" fill="#7a5334"/>` +
    [...Array(9).keys()].map(() => `<circle cx="${x + r.range(-170, 170)}" cy="${base - cm(r.range(300, 400), k)}" r="${r.range(90, 140)}" fill="${shade('#5f9e45', r.range(-0.1, 0.1))}"/>`).join(''));
  sc.piece(rect(x - cm(40, k), base - cm(50, k), cm(80, k), cm(50, k), '#b8a890', 'rx="10"') + rect(x - cm(44, k), base - cm(54, k), cm(88, k), 16, '#9a8a72'), x - cm(44, k), base - cm(54, k), x + cm(44, k), base, base);
  sc.surface({ y: base - cm(52, k), x0: x - cm(40, k), x1: x + cm(40, k), scale: k, tint: '#8a7a62', poses: ['sit', 'loaf', 'back'] });
}

// The town's clock tower over the roofs: the ledge under its clock and the one under its roof are places
// for cats.
function clockTower(sc, x, base, k, v) {
  const w = cm(420, k), top = 60 + sc.r.range(0, 60), c = v.dusk ? '#b08a78' : '#e6cfa8';
  let s = rect(x - w / 2, top + cm(120, k), w, base - top - cm(120, k), c) + `<path d="M${x - w / 2 - 20},${top + cm(120, k)} L${x},${top} L${x + w / 2 + 20},${top + cm(120, k)} Z" fill="#7a4a3a"/>`;
  const cy = top + cm(260, k);
  s += `<circle cx="${x}" cy="${cy}" r="${w * 0.32}" fill="#fff8e6" stroke="#7a5a3a" stroke-width="10"/><path d="M${x},${cy} L${x},${cy - w * 0.22} M${x},${cy} L${x + w * 0.15},${cy + 6}" stroke="#3a2a20" stroke-width="10" stroke-linecap="round"/>`;
  const l1 = cy + w * 0.32 + cm(40, k), l2 = top + cm(120, k);
  s += rect(x - w / 2 - 24, l1, w + 48, 20, shade(c, -0.3)) + rect(x - w / 2 - 24, l2 - 4, w + 48, 20, shade(c, -0.3));
  s += rect(x - w * 0.2, l1 + cm(70, k), w * 0.4, cm(160, k), v.dusk ? '#ffd77a' : '#7fb4d6', 'rx="40"');
  sc.add(s);
  sc.surface({ y: l1 + 2, x0: x - w / 2 - 20, x1: x + w / 2 + 20, scale: k * 1.2, tint: shade(c, -0.35), poses: ['sit', 'loaf', 'back'] });
  sc.surface({ y: l2 - 2, x0: x - w / 2 - 20, x1: x + w / 2 + 20, scale: k * 1.2, tint: shade(c, -0.35), poses: ['sit', 'loaf', 'back'] });
}
// A stone fountain on the cobbles: its rim is a place for cats.
function fountain(sc, x, base, k) {
  const w = cm(150, k), rim = base - cm(45, k);
  let s = `<ellipse cx="${x}" cy="${base}" rx="${w / 2 + 20}" ry="${cm(22, k)}" fill="#000" opacity="0.15"/>` + rect(x - w / 2, rim, w, base - rim, '#b8ada0', 'rx="14"') + `<ellipse cx="${x}" cy="${rim}" rx="${w / 2}" ry="${cm(14, k)}" fill="#cfc6ba"/><ellipse cx="${x}" cy="${rim}" rx="${w / 2 - 30}" ry="${cm(10, k)}" fill="#7fc4e0"/>`;
  s += rect(x - cm(10, k), rim - cm(70, k), cm(20, k), cm(70, k), '#b8ada0') + `<ellipse cx="${x}" cy="${rim - cm(70, k)}" rx="${cm(30, k)}" ry="${cm(10, k)}" fill="#cfc6ba"/>` +
    `<path d="M${x},${rim - cm(85, k)} q${-cm(25, k)},${cm(15, k)} ${-cm(40, k)},${cm(75, k)} M${x},${rim - cm(85, k)} q${cm(25, k)},${cm(15, k)} ${cm(40, k)},${cm(75, k)}" fill="none" stroke="#bfe6f5" stroke-width="10" opacity="0.9"/>`;
  sc.piece(s, x - w / 2, rim - cm(85, k), x + w / 2, base, base);
  sc.surface({ y: rim + 4, x0: x - w / 2 + 10, x1: x + w / 2 - 10, scale: k, tint: '#8a8276', poses: ['sit', 'loaf', 'back', 'stretch'] });
}
// ----- the street in front of the tents: each setting its own pieces, each level its own choice and order -----
// Pieces are set out first and drawn from the farthest to the nearest, so a nearer one is drawn over a farther.
function setOut(sc, list) {
  const before = sc.pieces.length;
  // an entry is [fn, x, base, ...] or, for a piece that takes the setting, [fn, v, x, base, ...]
  const baseOf = (e) => (typeof e[1] === 'object' ? e[3] : e[2]);
  for (const [fn, ...args] of list.sort((a, b) => baseOf(a) - baseOf(b))) fn(sc, ...args);
  // where the pieces stand, for the loose things strewn after them: none goes behind one of them
  const placed = sc.pieces.slice(before);
  return [(x, y) => placed.some((p) => p.base > y && x > p.x0 - 60 && x < p.x1 + 60 && y > p.y0 - 40)];
}
const FRONTS = {
  // a flea market: a rail of clothes, a trestle of bric-a-brac, buckets of flowers, a bench, a bicycle
  flea(sc, v, arr) {
    const r = sc.r, flip = r.chance(0.5), X = (x, w = 0) => (flip ? W - x - w : x);
    const layouts = [
      [[clothesRail, X(60, cm(130)), 2170, 1.0], [trestle, v, X(1060, cm(130, 1.08)), 2330, 1.08], [flowerBuckets, X(820, cm(100, 1.0)), 2190, 1.0, 3]],
      [[trestle, v, X(1240, cm(130)), 2170, 1.0], [parkedBicycle, X(620), 2200, 1.0], [bench, X(1150, cm(120, 1.1)), 2380, 1.1], [flowerBuckets, X(60, cm(90, 1.1)), 2380, 1.1, 2]],
      [[fountainAt, X(1340), 2330, 1.05], [clothesRail, X(60, cm(130)), 2180, 1.0], [flowerBuckets, X(60, cm(120, 1.12)), 2400, 1.12, 3]],
    ];
    const keepOut = setOut(sc, layouts[arr % layouts.length]);
    sc.scatter(['dove', 'bird', 'basket', 'shopping-bags'], 80, W - 80, 2240, 2420, 4, 1.12, 1.2, { shadow: 0.1, keepOut });
    sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#a89a86', occ: v.extra.concat(['basket', 'package']) });
    nearRow(sc, ['basket', 'yarn', 'potted-plant', 'shopping-bags', 'teddy-bear', 'package', 'vase'], v.extra, r.chance(0.5));
  },
  // a greengrocer's street: a tiered stand of fruit crates, a barrow, sacks of potatoes and onions, a bin of melons
  grocer(sc, v, arr) {
    const r = sc.r, flip = r.chance(0.5), X = (x, w = 0) => (flip ? W - x - w : x), bw = (k) => cm(BARROW_CM, k);
    const layouts = [
      [[fruitStand, v, X(60, cm(150)), 2190, 1.0], [sacks, v, X(1440, cm(104)), 2200, 1.0, 2], [barrow, v, X(980, bw(1.1)), 2360, 1.1, 'fruit']],
      [[melonBin, v, X(1220, cm(140)), 2190, 1.0], [fruitStand, v, X(80, cm(150, 1.08)), 2330, 1.08], [sacks, v, X(1060, cm(104, 1.14)), 2420, 1.14, 2]],
      [[fountainAt, X(1540), 2300, 1.0], [barrow, v, X(100, bw(1.0)), 2200, 1.0, 'fruit'], [melonBin, v, X(640, cm(140, 1.12)), 2410, 1.12]],
      [[fruitStand, v, X(1160, cm(150)), 2180, 1.0], [sacks, v, X(90, cm(156)), 2190, 1.0, 3], [barrow, v, X(480, bw(1.12)), 2390, 1.12, 'fruit']],
    ];
    const keepOut = setOut(sc, layouts[arr % layouts.length]);
    sc.scatter(['dove', 'bird', 'dove', 'basket'], 80, W - 80, 2240, 2420, 4, 1.12, 1.2, { shadow: 0.1, keepOut });
    sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#a89a86', occ: v.extra.concat(['basket', 'package']) });
    nearRow(sc, ['basket', 'watermelon', 'shopping-bags', 'package'], v.extra, false);
  },
  // a bakery's street: a rack of loaves, café tables under parasols, a chalk board, crates of milk, the baker's cart
  bakery(sc, v, arr) {
    const r = sc.r, flip = r.chance(0.5), X = (x, w = 0) => (flip ? W - x - w : x), bw = (k) => cm(BARROW_CM, k);
    const layouts = [
      [[breadRack, v, X(80, cm(100)), 2180, 1.0], [chalkBoard, v, X(760, cm(60)), 2230, 1.0], [cafeTable, v, X(1380), 2350, 1.08]],
      [[cafeTable, v, X(560), 2200, 1.0], [barrow, v, X(1060, bw(1.0)), 2210, 1.0, 'bread'], [milkCrates, v, X(90, cm(110, 1.14)), 2420, 1.14]],
      [[breadRack, v, X(1460, cm(100)), 2185, 1.0], [cafeTable, v, X(720), 2200, 1.0], [chalkBoard, v, X(1180, cm(60, 1.1)), 2380, 1.1], [milkCrates, v, X(90, cm(110, 1.14)), 2430, 1.14]],
    ];
    const keepOut = setOut(sc, layouts[arr % layouts.length]);
    sc.scatter(['dove', 'bird', 'shopping-bags', 'basket'], 80, W - 80, 2240, 2420, 4, 1.12, 1.2, { shadow: 0.1, keepOut });
    sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#a89a86', occ: v.extra.concat(['basket', 'package']) });
    nearRow(sc, ['basket', 'shopping-bags', 'package', 'potted-plant'], v.extra, false);
  },
  // an evening food market: a food cart under its lanterns, folding tables with stools, lanterns on poles
  night(sc, v, arr) {
    const r = sc.r, flip = r.chance(0.5), X = (x, w = 0) => (flip ? W - x - w : x);
    const layouts = [
      [[foodCart, v, X(60, cm(160)), 2190, 1.0], [stoolTable, v, X(1180, cm(150, 1.1)), 2340, 1.1], [lanternPole, X(1100), 2200, 1.0]],
      [[stoolTable, v, X(80, cm(150)), 2180, 1.0], [stoolTable, v, X(1200, cm(150)), 2190, 1.0], [foodCart, v, X(600, cm(160, 1.12)), 2360, 1.12]],
      [[foodCart, v, X(1060, cm(160)), 2180, 1.0], [lanternPole, X(140), 2190, 1.0], [stoolTable, v, X(260, cm(150, 1.1)), 2350, 1.1]],
    ];
    const keepOut = setOut(sc, layouts[arr % layouts.length]);
    sc.scatter(['basket', 'shopping-bags', 'package'], 80, W - 80, 2250, 2420, 3, 1.12, 1.2, { shadow: 0.1, keepOut });
    sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#8a7a70', occ: v.extra.concat(['basket', 'package']) });
    nearRow(sc, ['basket', 'shopping-bags', 'package', 'bucket', 'basket'], v.extra, true);
  },
};
// The nearest row, cut by the bottom of the picture: low stools or flower pots and baskets along the cobbles.
function nearRow(sc, list, occ, stools) {
  const r = sc.r, k = 1.32, y = 2548;
  let x = r.range(20, 160);
  while (x < W - 120) {
    if (stools && r.chance(0.35)) { stool(sc, x, y + cm(12, k), k); x += cm(40, k); }
    else { const b = sc.item(r.pick(have(list)), x + cm(22, k), y, k); x += b ? b.size : cm(30, k); }
    x += cm(r.range(15, 70), k);
  }
  sc.surface({ y: y - 4, x0: 40, x1: W - 40, scale: k, tint: '#8a7a68', occ });
}
// A trestle table under a cloth, its top set with bric-a-brac: a place for a cat among the things.
function trestle(sc, v, x, base, k) {
  const r = sc.r, w = cm(130, k), top = base - cm(76, k), cloth = r.pick(['#c8553d', '#3f8f8a', '#e9a23b', '#6d7fcf']), hem = base - cm(22, k);
  let hemPath = `M${x},${top + 10} H${x + w} V${hem}`;
  for (let i = 6; i > 0; i--) hemPath += ` Q${x + w * (i - 0.5) / 6},${hem + cm(6, k)} ${x + w * (i - 1) / 6},${hem}`;
  sc.piece(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.55}" ry="${cm(8, k)}" fill="#000" opacity="0.16"/>` + rect(x + cm(8, k), top, cm(5, k), base - top, '#6e4a2e') + rect(x + w - cm(13, k), top, cm(5, k), base - top, '#6e4a2e') +
    `<path d="${hemPath} Z" fill="${cloth}"/>` + rect(x - 6, top, w + 12, cm(5, k), shade(cloth, 0.2), 'rx="6"') +
    [1, 3, 5].map((i) => rect(x + w * i / 6 - 4, top + cm(8, k), 8, hem - top - cm(10, k), shade(cloth, 0.3), 'opacity="0.6"')).join(''), x - 6, top, x + w + 6, base, base);
  const s = sc.surface({ y: top + 4, x0: x + 10, x1: x + w - 10, scale: k, tint: shade(cloth, -0.3), occ: v.shelf });
  sc.row(s, v.shelf, { gap: [0.15, 0.7] });
}
// A rail of second-hand clothes on two posts.
function clothesRail(sc, x, base, k) {
  const r = sc.r, w = cm(130, k), rail = base - cm(165, k);
  sc.add(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.55}" ry="${cm(7, k)}" fill="#000" opacity="0.14"/>` + rect(x, rail, cm(4, k), base - rail, '#5a5a62') + rect(x + w - cm(4, k), rail, cm(4, k), base - rail, '#5a5a62') +
    rect(x - cm(6, k), base - cm(3, k), cm(16, k), cm(3, k), '#4a4a52') + rect(x + w - cm(10, k), base - cm(3, k), cm(16, k), cm(3, k), '#4a4a52') + rect(x, rail, w, cm(3, k), '#6a6a72', 'rx="4"'));
  const clothes = have(['t-shirt', 'dress', 'scarf', 'jeans', 't-shirt', 'dress']);
  for (let cx = x + cm(22, k); cx < x + w - cm(20, k); cx += cm(r.range(24, 32), k)) {
    const name = r.pick(clothes), size = sizeOf(name, k * 0.9);
    sc.add(`<path d="M${cx - 14},${rail + 26} Q${cx},${rail - 10} ${cx + 14},${rail + 26}" fill="none" stroke="#3a3a40" stroke-width="5"/>`);
    const b = sc.prop(name, cx, rail + 20 + size * 0.95, size, { shadow: 0 });
    b.base = base; // it hangs from the rail: as near as the rail's feet
  }
}
// Galvanised buckets of cut flowers in a row.
function flowerBuckets(sc, x, base, k, n) {
  const r = sc.r, bw = cm(32, k), bh = cm(30, k), flowers = have(['tulip', 'rose', 'bouquet', 'hibiscus', 'tulip', 'rose']);
  for (let i = 0; i < n; i++) {
    const bx = x + i * (bw + cm(10, k)), name = r.pick(flowers);
    sc.item(name, bx + bw / 2, base - bh * 0.55, k, { shadow: 0 });
    sc.piece(`<ellipse cx="${bx + bw / 2}" cy="${base}" rx="${bw * 0.6}" ry="${cm(4, k)}" fill="#000" opacity="0.18"/><path d="M${bx},${base - bh} L${bx + bw},${base - bh} L${bx + bw * 0.9},${base} L${bx + bw * 0.1},${base} Z" fill="#9aa4ac" stroke="#6e7880" stroke-width="4"/>` + rect(bx - 4, base - bh - 6, bw + 8, 12, '#b8c2ca', 'rx="5"'), bx, base - bh - 6, bx + bw, base, base);
  }
}
// A park bench: two slats of back rest over a seat seen a little from above, on iron legs; cats sit on it.
function bench(sc, x, base, k) {
  const w = cm(120, k), seat = base - cm(45, k), back = base - cm(88, k), wood = '#9a6a40', iron = '#3a3a40';
  sc.piece(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.55}" ry="${cm(7, k)}" fill="#000" opacity="0.16"/>` +
    rect(x + cm(10, k), back, cm(4, k), seat - back, iron) + rect(x + w - cm(14, k), back, cm(4, k), seat - back, iron) +
    [0, 1].map((i) => rect(x, back + i * cm(13, k), w, cm(9, k), shade(wood, -0.05 + i * 0.05), 'rx="4"')).join('') +
    rect(x + cm(4, k), seat, cm(5, k), base - seat, iron) + rect(x + w - cm(9, k), seat, cm(5, k), base - seat, iron) +
    rect(x - cm(3, k), seat - cm(9, k), w + cm(6, k), cm(9, k), shade(wood, 0.2), 'rx="4"') + rect(x - cm(3, k), seat, w + cm(6, k), cm(5, k), shade(wood, -0.25), 'rx="3"'), x - cm(3, k), back, x + w + cm(3, k), base, base);
  sc.surface({ y: seat - cm(4, k), x0: x + 10, x1: x + w - 10, scale: k, tint: shade(wood, -0.3), occ: ['shopping-bags', 'basket', 'newspaper', 'bouquet'], poses: ['sit', 'loaf', 'stretch', 'back'] });
}
function parkedBicycle(sc, x, base, k) { const b = sc.item('bicycle', x, base, k, { shadow: 0.15 }); if (b) sc.item('basket', x + (b.x1 - b.x0) * 0.3, base - cm(85, k), k * 0.9, { shadow: 0 }); }
function fountainAt(sc, x, base, k) { fountain(sc, x, base, k); }
// A night food cart: a wooden counter on wheels with a rack of lanterns over its back and a cloth along its
// front; its counter is a place for cats.
function foodCart(sc, v, x, base, k) {
  const r = sc.r, w = cm(160, k), counter = base - cm(92, k), rack = base - cm(150, k), c = r.pick(['#c8302a', '#2f6fa6', '#e9a23b']);
  sc.add(rect(x + cm(4, k), rack, cm(5, k), counter - rack, '#4a2e1c') + rect(x + w - cm(9, k), rack, cm(5, k), counter - rack, '#4a2e1c') + rect(x, rack - cm(3, k), w, cm(5, k), '#4a2e1c', 'rx="4"'));
  for (const t of [0.16, 0.5, 0.84]) sc.item('red-paper-lantern', x + w * t, rack + cm(44, k), k * 0.85, { shadow: 0, flip: false });
  let cloth = ''; const nw = (w - 28) / 4;
  for (let i = 0; i < 4; i++) cloth += rect(x + 14 + i * nw + 3, counter + 16, nw - 6, cm(26, k), i % 2 ? shade(c, 0.15) : c);
  sc.piece(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.55}" ry="${cm(9, k)}" fill="#000" opacity="0.2"/>` +
    rect(x, counter, w, base - counter - cm(22, k), '#8a5a36', 'rx="6"') + rect(x + 14, counter + 16, w - 28, base - counter - cm(22, k) - 32, '#a0683e', 'rx="6"') + cloth + rect(x - 10, counter - 14, w + 20, 22, '#5a3a22', 'rx="6"') +
    [0.22, 0.78].map((t) => `<circle cx="${x + w * t}" cy="${base - cm(22, k)}" r="${cm(22, k)}" fill="#3a2a20"/><circle cx="${x + w * t}" cy="${base - cm(22, k)}" r="${cm(9, k)}" fill="#8a6a4a"/>`).join(''), x - 10, counter - 14, x + w + 10, base, base);
  const cs = sc.surface({ y: counter - 12, x0: x + 10, x1: x + w - 10, scale: k, tint: '#5a3a22', occ: v.shelf, poses: ['sit', 'loaf', 'back'] });
  sc.row(cs, ['steaming-bowl', 'oden', 'dango', 'bento-box', 'takeout-box', 'teapot', 'hot-beverage'], { gap: [0.2, 0.8] });
}
// A low stool: a round seat on three legs.
function stool(sc, x, base, k) {
  const w = cm(34, k), seat = base - cm(44, k);
  sc.piece(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.6}" ry="${cm(4, k)}" fill="#000" opacity="0.16"/>` + `<path d="M${x + w * 0.2},${seat} L${x + w * 0.05},${base} M${x + w * 0.8},${seat} L${x + w * 0.95},${base} M${x + w * 0.5},${seat} L${x + w * 0.5},${base}" stroke="#6e4a2e" stroke-width="${cm(3, k)}"/>` +
    `<ellipse cx="${x + w / 2}" cy="${seat}" rx="${w / 2}" ry="${cm(5, k)}" fill="#c0392b"/>`, x, seat - cm(5, k), x + w, base, base);
  return w;
}
// A folding table with bowls on it and stools round it: the table top and the stools are places for cats.
function stoolTable(sc, v, x, base, k) {
  const tw = cm(80, k), tx = x + cm(36, k), top = base - cm(70, k);
  stool(sc, x, base - cm(4, k), k);
  sc.piece(`<ellipse cx="${tx + tw / 2}" cy="${base}" rx="${tw * 0.6}" ry="${cm(7, k)}" fill="#000" opacity="0.16"/>` + `<path d="M${tx + tw * 0.15},${top} L${tx + tw * 0.85},${base} M${tx + tw * 0.85},${top} L${tx + tw * 0.15},${base}" stroke="#6a6a70" stroke-width="${cm(3, k)}"/>` +
    rect(tx - 6, top - cm(4, k), tw + 12, cm(5, k), '#e8dcc8', 'rx="6"'), tx - 6, top - cm(4, k), tx + tw + 6, base, base);
  const s = sc.surface({ y: top - cm(4, k) + 2, x0: tx, x1: tx + tw, scale: k, tint: '#8a7a68', occ: v.shelf, poses: ['sit', 'loaf', 'back'] });
  sc.row(s, ['steaming-bowl', 'dumpling', 'dango', 'hot-beverage', 'bento-box'], { gap: [0.4, 1.2] });
  stool(sc, tx + tw + cm(2, k), base + cm(6, k), k);
}
// A lantern on a pole, standing on the cobbles.
function lanternPole(sc, x, base, k) {
  const top = base - cm(260, k);
  sc.add(rect(x - 6, top, 12, base - top, '#3a2a20') + rect(x - 6, top, cm(40, k), 10, '#3a2a20') + `<ellipse cx="${x}" cy="${base}" rx="${cm(18, k)}" ry="${cm(4, k)}" fill="#000" opacity="0.2"/>`);
  sc.item('red-paper-lantern', x + cm(34, k), top + cm(50, k), k, { shadow: 0, flip: false });
}

// ----- the fruit and bakery streets' own pieces (each drawn as the pieces it is made of, farthest first) -----
const WOODS = ['#c48a55', '#b07a48', '#d49a62'];
// A greengrocer's stand: three tiers of crates stepping down to the street, each heaped with fruit; the top tier
// keeps a crate free, a place for a cat.
function fruitStand(sc, v, x, base, k) {
  const r = sc.r, w = cm(150, k), rise = cm(30, k), top = (i) => base - cm(40, k) - i * rise, post = cm(5, k);
  let s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.56}" ry="${cm(8, k)}" fill="#000" opacity="0.16"/>` +
    rect(x, top(2), post, base - top(2), '#6e4a2e') + rect(x + w - post, top(2), post, base - top(2), '#6e4a2e');
  const tiers = [];
  for (let i = 2; i >= 0; i--) {
    const n = i === 2 ? 2 : 3, cw = (w - 2 * post) / n, h = i === 0 ? base - top(0) - cm(3, k) : rise;
    const crates = [];
    for (let j = 0; j < n; j++) { const cx = x + post + j * cw + 3; s += crate(cx, top(i), cw - 6, h, r.pick(WOODS)); crates.push([cx + 6, cx + cw - 12]); }
    tiers.push({ y: top(i), crates });
  }
  sc.piece(s, x, top(2), x + w, base, base);
  // fruit from the top tier down, so a nearer heap is drawn over the crate behind it
  const free = r.int(0, 1);
  for (const [t, { y, crates }] of tiers.entries()) crates.forEach(([c0, c1], j) => {
    if (t === 0 && j === free) sc.surface({ y: y + 2, x0: c0, x1: c1, scale: k, tint: '#8a5a36', occ: v.extra, poses: ['sit', 'loaf', 'back', 'peek'] });
    else sc.heap(SMALL_FRUIT, c0, c1, y + 4, k, 2);
  });
  // a price card stuck in the lowest heap
  const px = x + w * r.range(0.2, 0.7), py = top(0) - cm(26, k);
  sc.piece(rect(px, py, cm(3, k) / 3, cm(20, k), '#6e4a2e') + rect(px - cm(9, k), py - cm(10, k), cm(18, k), cm(11, k), '#fff8e6', 'rx="4" stroke="#7a4b2a" stroke-width="3"') + rect(px - cm(6, k), py - cm(6, k), cm(12, k), cm(2, k), '#c8302a'), px - cm(9, k), py - cm(10, k), px + cm(9, k), py + cm(20, k), base);
}
// A barrow: a box on one big wheel in front, its handles reaching back; half its box heaped with goods, the
// other half a place for a cat. The fruit seller's holds fruit, the baker's loaves and croissants.
const BARROW_CM = 170;
function barrow(sc, v, x, base, k, kind) {
  const r = sc.r, box = cm(120, k), bed = base - cm(70, k), side = cm(28, k), wheel = cm(30, k), wood = kind === 'bread' ? '#6d7fcf' : '#a0683e';
  // x is the left end of the whole barrow; its handles point to the left or the right
  const left = r.chance(0.5), reach = cm(50, k);
  if (!left) x += reach;
  const wx = x + box * (left ? 0.72 : 0.28), handle = left ? `M${x + box - 10},${bed + side * 0.4} L${x + box + reach},${bed + side * 0.9}` : `M${x + 10},${bed + side * 0.4} L${x - reach},${bed + side * 0.9}`;
  let s = `<ellipse cx="${x + box / 2}" cy="${base}" rx="${box * 0.6}" ry="${cm(8, k)}" fill="#000" opacity="0.16"/>` +
    `<path d="${handle}" stroke="#5a3a22" stroke-width="${cm(4, k)}" stroke-linecap="round"/>` +
    rect(x + box * (left ? 0.1 : 0.82), bed + side, cm(4, k), base - bed - side, '#5a3a22') +
    rect(x, bed, box, side, wood, 'rx="6"') + rect(x, bed, box, cm(5, k), shade(wood, 0.2), 'rx="4"') +
    [0.33, 0.66].map((t) => rect(x + box * t - 3, bed + cm(5, k), 6, side - cm(5, k), shade(wood, -0.25))).join('') +
    `<circle cx="${wx}" cy="${base - wheel}" r="${wheel}" fill="none" stroke="#3a2a20" stroke-width="${cm(4, k)}"/>` +
    [0, 1, 2].map((i) => `<path d="M${wx + Math.cos(i * 1.05) * wheel},${base - wheel + Math.sin(i * 1.05) * wheel} L${wx - Math.cos(i * 1.05) * wheel},${base - wheel - Math.sin(i * 1.05) * wheel}" stroke="#5a3a22" stroke-width="${cm(2, k)}"/>`).join('') +
    `<circle cx="${wx}" cy="${base - wheel}" r="${cm(4, k)}" fill="#5a3a22"/>`;
  sc.piece(s, left ? x : x - reach, bed, x + box + (left ? reach : 0), base, base);
  const goods = kind === 'bread' ? ['croissant', 'pretzel', 'bread', 'bagel'] : FRUIT, half = x + box * 0.55;
  const [g0, g1, c0, c1] = left ? [x + 8, half, half + 8, x + box - 8] : [x + box - (half - x), x + box - 8, x + 8, x + box - (half - x) - 8];
  sc.heap(goods, g0, g1, bed + 4, k, 3);
  sc.surface({ y: bed + 2, x0: c0, x1: c1, scale: k, tint: shade(wood, -0.35), occ: v.extra, poses: ['sit', 'loaf', 'back', 'peek'] });
}
// Burlap sacks with their necks rolled down, potatoes, onions or coconuts heaped in the mouth.
function sacks(sc, v, x, base, k, n) {
  const r = sc.r, sw = cm(46, k), sh = cm(58, k), rim = cm(8, k);
  for (let i = 0; i < n; i++) {
    const bx = x + i * (sw + cm(6, k)), top = base - sh;
    sc.piece(`<ellipse cx="${bx + sw / 2}" cy="${base}" rx="${sw * 0.55}" ry="${cm(4, k)}" fill="#000" opacity="0.18"/>` +
      `<path d="M${bx + sw * 0.08},${base} Q${bx - sw * 0.06},${top + sh * 0.45} ${bx + sw * 0.04},${top} L${bx + sw * 0.96},${top} Q${bx + sw * 1.06},${top + sh * 0.45} ${bx + sw * 0.92},${base} Z" fill="#c9a877" stroke="#8a6a44" stroke-width="4"/>` +
      `<path d="M${bx + sw * 0.3},${top + rim} q${-sw * 0.05},${sh * 0.4} ${sw * 0.02},${sh * 0.8} M${bx + sw * 0.7},${top + rim} q${sw * 0.05},${sh * 0.4} ${-sw * 0.02},${sh * 0.8}" stroke="#a8865a" stroke-width="4" fill="none"/>` +
      rect(bx - 4, top - 2, sw + 8, rim, '#b8955f', 'rx="8" stroke="#8a6a44" stroke-width="3"'), bx - 4, top - 2, bx + sw + 4, base, base);
    sc.heap([r.pick(['potato', 'onion', 'coconut', 'potato'])], bx + 2, bx + sw - 2, top + 4, k, 2);
  }
}
// A low wooden bin of watermelons with a price card on a stick; its far end is empty, a place for a cat.
function melonBin(sc, v, x, base, k) {
  const r = sc.r, w = cm(140, k), top = base - cm(48, k), full = x + w * 0.62, wood = r.pick(WOODS);
  let s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.56}" ry="${cm(8, k)}" fill="#000" opacity="0.16"/>` + crate(x, top, w, base - top - cm(4, k), wood) +
    rect(x + cm(4, k), base - cm(6, k), cm(8, k), cm(6, k), '#5a3a22') + rect(x + w - cm(12, k), base - cm(6, k), cm(8, k), cm(6, k), '#5a3a22');
  sc.piece(s, x, top, x + w, base, base);
  sc.heap(['watermelon', 'melon'], x + 8, full, top + 8, k, 2);
  sc.surface({ y: top + 2, x0: full + 8, x1: x + w - 8, scale: k, tint: shade(wood, -0.35), occ: v.extra, poses: ['sit', 'loaf', 'back', 'peek'] });
  const px = x + w * r.range(0.15, 0.45), py = top - cm(40, k);
  sc.piece(rect(px - 3, py, 6, cm(30, k), '#6e4a2e') + rect(px - cm(12, k), py - cm(14, k), cm(24, k), cm(15, k), '#fff8e6', 'rx="4" stroke="#7a4b2a" stroke-width="3"') + rect(px - cm(8, k), py - cm(9, k), cm(16, k), cm(2.5, k), '#2f8a3a'), px - cm(12, k), py - cm(14, k), px + cm(12, k), py + cm(30, k), base);
}
// A baker's open rack: three shelves of loaves and pastries under a board top, a place for a cat.
function breadRack(sc, v, x, base, k) {
  const w = cm(100, k), h = cm(140, k), top = base - h, post = cm(5, k), gap = (h - cm(12, k)) / 3, wood = '#8a5a36';
  let s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.58}" ry="${cm(8, k)}" fill="#000" opacity="0.16"/>` + rect(x + post, top, w - 2 * post, h - cm(10, k), '#e8d2aa') +
    rect(x, top - cm(3, k), post, h + cm(3, k), wood) + rect(x + w - post, top - cm(3, k), post, h + cm(3, k), wood) + rect(x - cm(3, k), top - cm(4, k), w + cm(6, k), cm(5, k), shade(wood, 0.15), 'rx="4"');
  const shelves = [1, 2, 3].map((i) => top + i * gap);
  for (const y of shelves) s += rect(x + post, y - cm(1, k), w - 2 * post, cm(3, k), wood);
  sc.piece(s, x - cm(3, k), top - cm(4, k), x + w + cm(3, k), base, base);
  sc.surface({ y: top - cm(4, k) + 2, x0: x + 6, x1: x + w - 6, scale: k, tint: shade(wood, -0.3), occ: ['basket', 'bread', 'pie'], poses: ['sit', 'loaf', 'back', 'stretch'] });
  // what stands on a shelf keeps below the shelf over it
  const fits = have(['bread', 'croissant', 'pretzel', 'bagel', 'pie', 'birthday-cake', 'cupcake', 'doughnut', 'shortcake']).filter((n) => sizeOf(n, k) && sizeOf(n, k) < gap * 0.8);
  for (const y of shelves) sc.row(sc.surface({ y: y - cm(1, k), x0: x + post + 4, x1: x + w - post - 4, scale: k, catOK: false }), fits, { gap: [-0.05, 0.3], shadow: 0 });
}
// A café table under a parasol with a chair on either side and a cup and a pastry on the table, a place for a cat.
function cafeTable(sc, v, x, base, k) {
  const r = sc.r, top = base - cm(74, k), w = cm(80, k), c = r.pick(v.awn), pole = base - cm(195, k), span = cm(72, k);
  // the parasol stands as near as the table: a cat on a stall behind it sits behind its canopy and pole (a cat
  // on the table itself sits before the pole)
  const own = [];
  sc.piece(rect(x - 6, pole, 12, top - pole, '#6a6a70') + `<path d="M${x - span},${pole + cm(30, k)} Q${x},${pole - cm(20, k)} ${x + span},${pole + cm(30, k)} Z" fill="${c}"/>` +
    `<path d="M${x - span},${pole + cm(30, k)} Q${x - span / 2},${pole + cm(45, k)} ${x},${pole + cm(30, k)} Q${x + span / 2},${pole + cm(45, k)} ${x + span},${pole + cm(30, k)}" fill="#fff7ea"/>`,
  x - span, pole, x + span, pole + cm(40, k), base, { reach: { x0: x - span, y0: pole, x1: x + span, y1: top }, spares: own });
  // the chair behind the table stands farther back: drawn first; the one in front after the table
  const side = r.chance(0.5) ? 1 : -1;
  sc.item('chair', x - side * (w / 2 + cm(22, k)), base - cm(6, k), k * 0.97, { flip: side < 0 });
  sc.piece(`<ellipse cx="${x}" cy="${base}" rx="${w * 0.5}" ry="${cm(6, k)}" fill="#000" opacity="0.16"/>` + rect(x - w / 2, top, w, cm(4, k), '#e8e0d4', 'rx="8"') + rect(x - w / 2 + 6, top + cm(4, k), w - 12, cm(3, k), '#b8b0a4') +
    rect(x - cm(2, k), top, cm(4, k), base - top, '#6a6a70') + rect(x - cm(20, k), base - cm(2, k), cm(40, k), cm(2, k), '#6a6a70'), x - w / 2, top, x + w / 2, base, base);
  own.push(sc.surface({ y: top + 2, x0: x - w / 2 + 4, x1: x + w / 2 - 4, scale: k, tint: '#a89e90', occ: ['hot-beverage', 'teapot'], poses: ['sit', 'loaf', 'back'] }));
  sc.item('hot-beverage', x + side * w * 0.3, top + 2, k, { shadow: 0.1 });
  sc.item(r.pick(['croissant', 'cupcake', 'shortcake']), x - side * w * 0.28, top + 2, k, { shadow: 0.1 });
  sc.item('chair', x + side * (w / 2 + cm(26, k)), base + cm(8, k), k * 1.03, { flip: side > 0 });
}
// A chalk board on an A-frame by the kerb, the day's loaves written on it.
function chalkBoard(sc, v, x, base, k) {
  const w = cm(60, k), h = cm(95, k), top = base - h;
  sc.piece(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.6}" ry="${cm(4, k)}" fill="#000" opacity="0.16"/>` +
    `<path d="M${x + w * 0.1},${base} L${x + w * 0.28},${top} M${x + w * 0.9},${base} L${x + w * 0.72},${top}" stroke="#6e4a2e" stroke-width="${cm(4, k)}"/>` +
    rect(x, top + cm(6, k), w, h * 0.72, '#7a4b2a', 'rx="6"') + rect(x + cm(4, k), top + cm(10, k), w - cm(8, k), h * 0.72 - cm(8, k), '#2e3a34', 'rx="4"') +
    `<ellipse cx="${x + w * 0.5}" cy="${top + cm(26, k)}" rx="${w * 0.22}" ry="${cm(7, k)}" fill="none" stroke="#f2e6c8" stroke-width="4"/>` +
    [0, 1, 2].map((i) => `<path d="M${x + cm(10, k)},${top + cm(44 + i * 10, k)} h${w * (0.6 - i * 0.12)}" stroke="#f2e6c8" stroke-width="4" stroke-linecap="round"/>`).join(''), x, top, x + w, base, base);
}
// Crates of milk bottles, an upturned empty crate on the other one: its bottom is a place for a cat.
function milkCrates(sc, v, x, base, k) {
  const r = sc.r, cw = cm(52, k), ch = cm(18, k);
  // the bottles stand in the crate: drawn first, the crate's side over their lower part
  const bw = cm(9, k), bh = cm(28, k), bottles = [0.12, 0.42, 0.72].map((t) => {
    const bx = x + cw * t, by = base - cm(3, k) - bh;
    return `<path d="M${bx},${by + bh} V${by + bh * 0.4} Q${bx},${by + bh * 0.25} ${bx + bw * 0.3},${by + bh * 0.18} V${by + cm(2, k)} H${bx + bw * 0.7} V${by + bh * 0.18} Q${bx + bw},${by + bh * 0.25} ${bx + bw},${by + bh * 0.4} V${by + bh} Z" fill="#f8f6f0" stroke="#b8c2ca" stroke-width="3"/>` +
      rect(bx + bw * 0.25, by, bw * 0.5, cm(3, k), '#2f6fa6', 'rx="3"') + rect(bx + 3, by + bh * 0.55, bw - 6, bh * 0.2, '#6da8d8');
  }).join('');
  sc.piece(bottles + crate(x, base - ch, cw, ch, r.pick(WOODS)), x, base - cm(31, k), x + cw, base, base);
  const x2 = x + cw + cm(6, k);
  sc.piece(crate(x2, base - ch, cw, ch, r.pick(WOODS)) + crate(x2 + cm(2, k), base - 2 * ch, cw - cm(4, k), ch, r.pick(WOODS)), x2, base - 2 * ch, x2 + cw, base, base);
  sc.surface({ y: base - 2 * ch + 2, x0: x2 + 4, x1: x2 + cw - 4, scale: k, tint: '#8a5a36', occ: ['milk', 'basket'], poses: ['sit', 'loaf', 'back'] });
}
