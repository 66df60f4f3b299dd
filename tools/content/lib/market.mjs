// Chapter 3, a street market: fruit, bakery, goods, evening stalls. Town houses at the back (cats in the
// windows and on the ledges under the roofs), a row of stalls in the middle (on the awnings, the shelves,
// the counters) and crates, baskets and the cobbles in front. How many stalls stand where, and what stands
// between them, changes from level to level.
import { W, H, shade, have } from './scene.mjs';
import { cm, rect, lin, cloud, crate, crateRow, awning, houses, balloon, kite } from './draw.mjs';

const FRUIT = ['red-apple', 'green-apple', 'pear', 'peach', 'grapes', 'lemon', 'banana', 'pineapple', 'cherries', 'melon', 'watermelon', 'tangerine', 'kiwi-fruit', 'coconut', 'mango', 'avocado'];
const MARKET = [
  { name: 'fruit', sky: '#9fd8f4', awn: ['#e0564a', '#2fa6a0', '#f39a3d'], goods: FRUIT, shelf: ['basket', 'balance-scale', 'watermelon', 'pineapple', 'melon', 'coconut', 'jar'], extra: ['basket', 'shopping-bags', 'watermelon', 'package'] },
  { name: 'bakery', sky: '#b5e0f2', awn: ['#f39a3d', '#6d7fcf', '#e0564a'], goods: ['bread', 'croissant', 'pretzel', 'bagel', 'cookie', 'doughnut', 'cupcake', 'shortcake', 'custard'], shelf: ['bread', 'baguette-bread', 'pie', 'birthday-cake', 'honey-pot', 'jar', 'basket', 'teapot', 'cheese-wedge'], extra: ['basket', 'shopping-bags', 'package', 'milk'] },
  { name: 'goods', tent: true, sky: '#a8d4ef', awn: ['#9c7bc4', '#2fa6a0', '#e9a23b'], goods: ['yarn', 'thread', 'socks', 'ribbon', 'purse'], shelf: ['bouquet', 'potted-plant', 'scarf', 't-shirt', 'womans-hat', 'billed-cap', 'handbag', 'teapot', 'amphora', 'teddy-bear', 'japanese-dolls', 'vase'], extra: ['basket', 'shopping-bags', 'package', 'potted-plant'] },
  { name: 'evening', tent: true, sky: '#f4a36c', dusk: true, awn: ['#c8302a', '#e9a23b', '#2f6fa6'], goods: ['dumpling', 'fish-cake-with-swirl', 'moon-cake', 'fortune-cookie', 'rice-ball', 'rice-cracker', 'candy', 'chestnut'], shelf: ['oden', 'bento-box', 'steaming-bowl', 'takeout-box', 'dango', 'roasted-sweet-potato', 'lollipop', 'red-paper-lantern', 'hot-beverage', 'teapot'], extra: ['red-paper-lantern', 'basket', 'shopping-bags', 'package'] },
];
const SK = 0.85; // the stalls' depth scale

// One stall from x0 to x1 standing on `base`: awning, back shelf, counter with heaps and crates in front.
function stall(sc, v, x0, x1, base, c) {
  const r = sc.r, k = SK, top = base - cm(225, k), counter = base - cm(92, k), shelfY = base - cm(150, k);
  sc.add(rect(x0 + 10, top, x1 - x0 - 20, counter - top, shade(c, 0.55)) + rect(x0, top, 24, base - top, '#7a4b2a') + rect(x1 - 24, top, 24, base - top, '#7a4b2a'));
  sc.add(rect(x0 + 24, shelfY, x1 - x0 - 48, 22, '#8a5a36'));
  const bs = sc.surface({ y: shelfY, x0: x0 + 30, x1: x1 - 30, scale: k, tint: shade(c, 0.15), occ: v.shelf });
  sc.row(bs, v.shelf, { gap: [-0.1, 0.25] });
  if (v.tent) {
    // a peaked canvas roof; the ridge is no place to sit, but the beam under it is
    const peak = top - cm(70, k);
    let t = `<path d="M${x0 - 30},${top + cm(20, k)} L${(x0 + x1) / 2},${peak} L${x1 + 30},${top + cm(20, k)} Z" fill="${c}"/>`;
    for (let i = 1; i < 6; i += 2) t += `<path d="M${(x0 + x1) / 2},${peak} L${x0 - 30 + (x1 - x0 + 60) * i / 6},${top + cm(20, k)} L${x0 - 30 + (x1 - x0 + 60) * (i + 1) / 6},${top + cm(20, k)} Z" fill="#fff7ea" opacity="0.9"/>`;
    sc.add(t + rect(x0 - 30, top + cm(20, k) - 8, x1 - x0 + 60, 18, shade(c, -0.3), 'rx="8"'));
    sc.add(rect(x0 + 24, top + cm(34, k), x1 - x0 - 48, 18, '#7a4b2a'));
    sc.surface({ y: top + cm(34, k), x0: x0 + 40, x1: x1 - 40, scale: k * 0.98, tint: shade(c, -0.1), occ: v.shelf, poses: ['loaf', 'sit', 'back', 'peek'], weight: 0.7 });
  } else {
    awning(sc, x0 - 10, x1 + 10, top, cm(26, k), c);
    sc.surface({ y: top - 18, x0: x0 + 10, x1: x1 - 10, scale: k * 0.98, tint: shade(c, -0.25), occ: [], poses: ['loaf', 'sit', 'stretch', 'back'], weight: 0.7 });
  }
  // the counter, heaps of goods on it
  sc.add(rect(x0 + 10, counter, x1 - x0 - 20, base - counter, '#a0683e', 'rx="8"') + rect(x0, counter - 16, x1 - x0, 26, '#7a4b2a', 'rx="8"'));
  for (let cx = x0 + 30; cx < x1 - cm(50, k); cx += cm(56, k)) sc.add(crate(cx, counter + 40, cm(50, k), cm(40, k), '#c48a55'));
  const cs = sc.surface({ y: counter - 14, x0: x0 + 10, x1: x1 - 10, scale: k, tint: '#8a5a36', occ: v.shelf.concat(v.extra) });
  let hx = x0 + 30;
  while (hx < x1 - 160) { const w = r.range(150, 260); if (r.chance(0.7)) sc.heap(v.goods, hx, Math.min(hx + w, x1 - 20), counter - 14, k, 3); else sc.item(r.pick(have(v.shelf)), hx + w / 2, counter - 14, k); hx += w + r.range(30, 120); }
  // a sign on a post
  if (r.chance(0.5)) { const sx = r.range(x0 + 60, x1 - 200); sc.add(`<rect x="${sx}" y="${top + cm(40, k)}" width="${cm(50, k)}" height="${cm(30, k)}" rx="8" fill="#fff8e6" stroke="#7a4b2a" stroke-width="5"/><path d="M${sx + 20},${top + cm(52, k)} h${cm(30, k)} M${sx + 20},${top + cm(60, k)} h${cm(22, k)}" stroke="${c}" stroke-width="8"/>`); }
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
  // in front: a café table, a handcart or the fountain, crates of goods, baskets, pigeons
  const fx = r.range(300, 1500);
  if (arr === 2 || arr === 3) fountain(sc, fx, 2330, 1.05);
  if (arr === 0) cafe(sc, fx, 2330, 1.08, r.pick(v.awn));
  if (arr === 1 || arr === 3) handcart(sc, v, arr === 3 ? (fx < 1000 ? fx + 700 : fx - 700) : fx, 2300, 1.08);
  crateRow(sc, v.goods, v.extra, 2190, 1.05);
  sc.scatter(['dove', 'bird', 'dove'].concat(v.extra), 80, W - 80, 2230, 2400, 7, 1.1, 1.2, { shadow: 0.1 });
  crateRow(sc, v.goods, v.extra, 2548, 1.32, { x0: 40, x1: W - 40 });
  sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#a89a86', occ: v.extra.concat(['basket', 'package']) });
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
// A café table under a parasol: the table top is a place for cats.
function cafe(sc, x, base, k, c) {
  const top = base - cm(74, k), w = cm(80, k);
  sc.add(rect(x - 6, base - cm(230, k), 12, cm(230, k) - cm(74, k), '#6a6a70') + `<path d="M${x - cm(85, k)},${base - cm(200, k)} Q${x},${base - cm(250, k)} ${x + cm(85, k)},${base - cm(200, k)} Z" fill="${c}"/><path d="M${x - cm(85, k)},${base - cm(200, k)} Q${x - cm(42, k)},${base - cm(185, k)} ${x},${base - cm(200, k)} Q${x + cm(42, k)},${base - cm(185, k)} ${x + cm(85, k)},${base - cm(200, k)}" fill="#fff7ea"/>`);
  sc.piece(rect(x - w / 2, top, w, 20, '#e8e0d4', 'rx="8"') + rect(x - 8, top, 16, base - top, '#6a6a70') + rect(x - cm(20, k), base - 12, cm(40, k), 12, '#6a6a70'), x - w / 2, top, x + w / 2, base, base);
  sc.item('chair', x - w / 2 - cm(30, k), base + 20, k); sc.item('chair', x + w / 2 + cm(30, k), base + 20, k);
  const s = sc.surface({ y: top + 2, x0: x - w / 2 + 4, x1: x + w / 2 - 4, scale: k, tint: '#a89e90', poses: ['sit', 'loaf', 'back'] });
  sc.item('hot-beverage', x + w * 0.3, top + 2, k, { shadow: 0.1 });
}
// A wooden handcart laden with goods: the cart bed between the heaps is a place for cats.
function handcart(sc, v, x, base, k) {
  const w = cm(150, k), bed = base - cm(70, k);
  sc.piece(rect(x - w / 2, bed, w, cm(30, k), '#a0683e', 'rx="8"') + rect(x - w / 2, bed - cm(20, k), w, 14, '#7a4b2a') + `<circle cx="${x - w * 0.25}" cy="${base - cm(30, k)}" r="${cm(30, k)}" fill="none" stroke="#5a3a22" stroke-width="14"/><circle cx="${x + w * 0.25}" cy="${base - cm(30, k)}" r="${cm(30, k)}" fill="none" stroke="#5a3a22" stroke-width="14"/>` +
    `<path d="M${x + w / 2},${bed + 10} L${x + w / 2 + cm(80, k)},${bed + cm(30, k)}" stroke="#7a4b2a" stroke-width="14"/>`, x - w / 2, bed - cm(20, k), x + w / 2 + cm(80, k), base, base);
  sc.heap(v.goods, x - w / 2 + 10, x - 20, bed, k, 3);
  sc.surface({ y: bed, x0: x, x1: x + w / 2 - 6, scale: k, tint: '#7a4b2a', occ: v.extra, poses: ['sit', 'loaf', 'peek'] });
}
