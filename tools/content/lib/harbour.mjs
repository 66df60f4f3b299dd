// Chapter 4, a harbour at night: quay with boats, fish market under lamps, lighthouse point, warehouse yard.
// The town's lit windows and roofs, masts and cranes reach up into the night sky; boats lie on the water in
// the middle; the quay, the market tables, the beach or the yard are in front. Lamps light what stands near
// them, the moon the rest. Where things stand changes from level to level.
import { W, H, shade, have } from './scene.mjs';
import { cm, rect, lin, crate, crateRow, awning, houses } from './draw.mjs';
import { sizeOf } from './sizes.mjs';

const HARB = [
  { name: 'quay', water: '#1f4a6e' }, { name: 'fishmarket', water: '#1c4360' }, { name: 'lighthouse', water: '#173a58' }, { name: 'warehouse', water: '#1a3f5e' },
];
const DOCK = ['package', 'oil-drum', 'ring-buoy', 'anchor', 'bucket', 'basket', 'toolbox', 'fish', 'crab', 'flashlight', 'chains', 'card-file-box', 'wood'];
const CATCH = ['fish', 'tropical-fish', 'blowfish', 'crab', 'shrimp', 'squid', 'lobster', 'oyster', 'octopus', 'ice'];
const SHORE = ['rock', 'spiral-shell', 'crab', 'oyster', 'bucket', 'wood', 'coral', 'basket'];
const YARD = ['package', 'oil-drum', 'toolbox', 'wrench', 'chains', 'card-file-box', 'bucket', 'ladder', 'construction', 'wood', 'flashlight', 'gear'];
// What lies on a container's roof: things that can be lifted up there, nothing that leans or stands on the ground.
const ON_CONTAINER = YARD.filter((n) => !['ladder', 'construction', 'oil-drum', 'wood'].includes(n));
const TOWN = ['#2a2e48', '#32304a', '#26324a', '#3a3048'];
// Moonlight on everything, warmer and brighter within reach of a lamp.
function nightLight(sc) {
  sc.lamps = [];
  sc.defs.push(
    `<filter id="moonlit" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.40 0.06 0.04 0 0  0.05 0.45 0.08 0 0.01  0.07 0.11 0.58 0 0.04  0 0 0 1 0"/></filter>`,
    `<filter id="lamplit" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.74 0.10 0.02 0 0.02  0.06 0.62 0.04 0 0.01  0.03 0.06 0.40 0 0.01  0 0 0 1 0"/></filter>`,
    // A found cat stands out, but half in the same light, so it does not glow like a sticker in the dark.
    `<filter id="moonlit-found" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.70 0.03 0.02 0 0  0.025 0.725 0.04 0 0.005  0.035 0.055 0.79 0 0.02  0 0 0 1 0"/></filter>`,
    `<filter id="lamplit-found" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.87 0.05 0.01 0 0.01  0.03 0.81 0.02 0 0.005  0.015 0.03 0.70 0 0.005  0 0 0 1 0"/></filter>`);
  sc.light = (x, y) => (sc.lamps.some((l) => Math.hypot((x - l.x) / l.rx, (y - l.y) / l.ry) < 1) ? 'lamplit' : 'moonlit');
}
function nightSky(sc, v, horizon) {
  const r = sc.r;
  sc.defs.push(lin('nsky', '#0e1430', '#3a3f78'),
    `<radialGradient id="glow"><stop offset="0" stop-color="#ffd98a" stop-opacity="0.75"/><stop offset="1" stop-color="#ffd98a" stop-opacity="0"/></radialGradient>`);
  sc.add(rect(0, 0, W, horizon + 40, 'url(#nsky)'));
  let st = ''; for (let i = 0; i < 160; i++) st += `<circle cx="${r.range(0, W)}" cy="${r.range(0, horizon - 160)}" r="${r.range(1.5, 4.5)}" fill="#fff" opacity="${r.range(0.4, 1)}"/>`;
  sc.add(st);
  const mx = r.range(300, 1700);
  sc.add(`<circle cx="${mx}" cy="230" r="220" fill="url(#glow)" opacity="0.5"/>`); sc.prop('full-moon', mx, 330, 200, { shadow: 0, flip: false, lit: false });
  for (let i = 0; i < 4; i++) sc.prop(r.pick(['glowing-star', 'star', 'sparkles']), r.range(80, W - 80), r.range(100, horizon - 300), r.range(50, 80), { shadow: 0, lit: false });
}
function farTown(sc, y, x0 = -20, x1 = W) {
  const r = sc.r;
  let x = x0, town = '';
  while (x < x1) { const w = r.range(120, 240), h = r.range(140, 360), top = y - h; town += rect(x, top, w, h, r.pick(['#22284a', '#2a3156', '#1e2344']));
    for (let wy = top + 24; wy < y - 30; wy += 56) for (let wx = x + 18; wx < x + w - 30; wx += 48) if (r.chance(0.45)) town += rect(wx, wy, 22, 30, r.pick(['#ffd77a', '#ffe9a8', '#ffb85a']));
    x += w; }
  sc.add(town);
}
function water(sc, v, y0, y1) {
  const r = sc.r;
  // in picture coordinates, so bands of water drawn later over boats match it
  sc.defs.push(`<linearGradient id="watu" gradientUnits="userSpaceOnUse" x1="0" y1="${y0}" x2="0" y2="${y1}"><stop offset="0" stop-color="${v.water}"/><stop offset="1" stop-color="${shade(v.water, -0.5)}"/></linearGradient>`);
  sc.add(rect(0, y0, W, y1 - y0, 'url(#watu)'));
  let waves = ''; for (let i = 0; i < 90; i++) { const wy = r.range(y0 + 20, y1), wx = r.range(0, W), l = 30 + (wy - y0) / 10; waves += `<path d="M${wx},${wy} q${l / 2},-10 ${l},0" fill="none" stroke="#7fb2d8" stroke-width="${2 + (wy - y0) / 250}" opacity="0.5"/>`; }
  for (let i = 0; i < 14; i++) { const wx = r.range(0, W); waves += rect(wx, y0 + 20, r.range(6, 16), r.range(200, Math.max(260, (y1 - y0) * 0.8)), '#ffd77a', 'opacity="0.12"'); }
  sc.add(waves);
}
// A lamp post: its head at (x, top), its foot on y = base; lights the props around it.
// With `later` it is only lit and its drawing returned, for a scene that draws it after things standing behind it.
function lampPost(sc, x, top, base, reach = 1, later = false) {
  sc.lamps.push({ x, y: (top + base) / 2 + 80, rx: 430 * reach, ry: (base - top) / 2 + 260 * reach });
  const svg = (`<ellipse cx="${x}" cy="${base}" rx="${420 * reach}" ry="${200 * reach}" fill="url(#glow)" opacity="0.5"/><circle cx="${x}" cy="${top}" r="${200 * reach}" fill="url(#glow)"/>` +
    rect(x - 10, top, 20, base - top, '#20242e') + `<rect x="${x - 40}" y="${top - 50}" width="80" height="70" rx="14" fill="#ffe49a" stroke="#20242e" stroke-width="10"/>`);
  if (later) return () => sc.piece(svg, x - 40, top - 50, x + 40, base, base);
  sc.add(svg);
}
function dockPlanks(sc, y0, y1, c = '#4a3526') {
  sc.add(rect(0, y0, W, y1 - y0, c));
  let pl = ''; for (let y = y0; y < y1; y += 80) { pl += rect(0, y, W, 5, shade(c, -0.35)); for (let xx = ((y - y0) / 80 % 3) * 170; xx < W; xx += 520) pl += rect(xx, y, 5, 80, shade(c, -0.35)); }
  sc.add(pl + rect(0, y0, W, 30, shade(c, 0.15)));
}
// A boat afloat with its waterline on y, bow to `dir`: deck and cabin roof are places for cats; a sailing boat
// has a mast with a lookout basket high up.
function boat(sc, v, x, y, k, { len = 600, sail = false, dir = 1 } = {}) {
  const r = sc.r, L = cm(len, k), hh = cm(110, k), deck = y - cm(60, k), c = r.pick(['#6a2a26', '#2a4a6a', '#e9e4d8', '#2e5a3a', '#7a5a2a']);
  const X = (t) => (dir > 0 ? x + t * L : x + L - t * L);
  let s = `<path d="M${X(0)},${deck} L${X(1)},${deck - cm(25, k)} L${X(0.88)},${y + hh * 0.45} L${X(0.08)},${y + hh * 0.45} Z" fill="${c}" stroke="${shade(c, -0.4)}" stroke-width="6"/>` +
    `<path d="M${X(0)},${deck + cm(14, k)} L${X(0.97)},${deck - cm(10, k)}" stroke="${shade(c, 0.3)}" stroke-width="${cm(5, k)}"/>`;
  const cab0 = 0.18, cab1 = 0.48, cabTop = deck - cm(120, k);
  s += rect(Math.min(X(cab0), X(cab1)), cabTop, Math.abs(X(cab1) - X(cab0)), deck - cabTop, '#d8d0c0') + rect(Math.min(X(cab0), X(cab1)) - 10, cabTop - 14, Math.abs(X(cab1) - X(cab0)) + 20, 20, '#5a4a3a') +
    rect(Math.min(X(cab0), X(cab1)) + cm(15, k), cabTop + cm(25, k), cm(40, k), cm(35, k), r.chance(0.6) ? '#ffd77a' : '#303848');
  let mastTop = null;
  if (sail) {
    const mx = X(0.62); mastTop = deck - cm(520, k);
    s += rect(mx - cm(5, k), mastTop, cm(10, k), deck - mastTop, '#6e5a44') + `<path d="M${mx},${mastTop + cm(80, k)} L${mx},${deck - cm(60, k)} L${X(0.95)},${deck - cm(60, k)} Z" fill="#d8d4cc" opacity="0.85"/>` +
      `<path d="M${mx},${mastTop} L${X(1)},${deck - cm(25, k)} M${mx},${mastTop} L${X(0.02)},${deck}" stroke="#8a8070" stroke-width="3"/>`;
  }
  sc.add(s);
  // the water laps over the hull's foot
  sc.add(`<rect x="${x - 20}" y="${y}" width="${L + 40}" height="${hh * 0.5}" fill="url(#watu)"/>` + [...Array(Math.ceil(L / 70)).keys()].map((i) => `<path d="M${x + i * 70},${y} q18,-9 36,0" fill="none" stroke="#7fb2d8" stroke-width="3" opacity="0.5"/>`).join(''));
  const d0 = Math.min(X(cab1), X(0.9)), d1 = Math.max(X(cab1), X(0.9));
  const ds = sc.surface({ y: deck - cm(4, k) - (dir > 0 ? cm(12, k) : 0), x0: d0 + 10, x1: d1 - 10, scale: k, tint: shade(c, -0.45), occ: ['package', 'basket', 'bucket', 'ring-buoy', 'fish'], poses: ['sit', 'loaf', 'back', 'stretch'] });
  sc.row(ds, ['package', 'bucket', 'ring-buoy', 'basket'], { gap: [0.8, 2.2] });
  sc.surface({ y: cabTop - 12, x0: Math.min(X(cab0), X(cab1)), x1: Math.max(X(cab0), X(cab1)), scale: k, tint: '#3a3028', occ: [], poses: ['loaf', 'sit', 'stretch'] });
  if (mastTop !== null) {
    // the lookout: a barrel round the mast, the cat peeking over its rim
    const mx = X(0.62), bw = cm(70, k), by = mastTop + cm(90, k), bh = cm(55, k);
    sc.piece(`<path d="M${mx - bw / 2},${by} L${mx + bw / 2},${by} L${mx + bw * 0.42},${by + bh} L${mx - bw * 0.42},${by + bh} Z" fill="#6e4a2e" stroke="#3a2414" stroke-width="5"/>` + rect(mx - bw / 2 - 4, by - 6, bw + 8, 12, '#3a2414'), mx - bw / 2 - 4, by - 6, mx + bw / 2 + 4, by + bh, by + bh);
    sc.surface({ y: by + bh * 0.6, x0: mx - bw / 2 + 4, x1: mx + bw / 2 - 4, scale: k, tint: '#2a2030', occ: [], poses: ['peek', 'sit'], coverOK: 0.42 });
  }
  return L;
}
// A stack of crates on the quay; the top crates are places for cats.
function crateStack(sc, x, base, k, wood = '#5a4636') {
  const r = sc.r, w = cm(r.range(70, 90), k), h = cm(r.range(50, 60), k), two = r.chance(0.6);
  let s = crate(x, base - h, w, h, wood) + crate(x + w + 8, base - h, w, h, shade(wood, 0.08));
  if (two) s += crate(x + w * 0.5, base - 2 * h, w, h, shade(wood, 0.12));
  sc.piece(s, x, base - (two ? 2 : 1) * h, x + 2 * w + 8, base, base);
  if (two) sc.surface({ y: base - 2 * h + 2, x0: x + w * 0.5 + 4, x1: x + w * 1.5 - 4, scale: k, tint: '#2a2228', occ: ['package', 'bucket', 'basket', 'fish'], poses: ['sit', 'loaf', 'back', 'peek'] });
  sc.surface({ y: base - h + 2, x0: two ? x + w * 1.5 + 10 : x + 4, x1: x + 2 * w + 4, scale: k, tint: '#2a2228', occ: ['package', 'bucket', 'basket'], poses: ['sit', 'loaf', 'back'] });
  return 2 * w + 8;
}
// Oil drums standing on the quay: their lids are places for cats.
function drums(sc, x, base, k, n = 2) {
  const w = cm(58, k), h = cm(88, k);
  let s = '';
  for (let i = 0; i < n; i++) { const dx = x + i * (w + 10), c = sc.r.pick(['#6a2a26', '#2a4a6a', '#4a5a2a']); s += rect(dx, base - h, w, h, c, 'rx="10"') + rect(dx, base - h + h * 0.3, w, 8, shade(c, -0.4)) + rect(dx, base - h + h * 0.7, w, 8, shade(c, -0.4)) + `<ellipse cx="${dx + w / 2}" cy="${base - h}" rx="${w / 2}" ry="${cm(8, k)}" fill="${shade(c, 0.15)}"/>`; }
  sc.piece(s, x, base - h - cm(8, k), x + n * (w + 10), base, base);
  sc.surface({ y: base - h + 2, x0: x, x1: x + n * (w + 10) - 10, scale: k, tint: '#22202a', poses: ['sit', 'loaf', 'back'] });
  return n * (w + 10);
}
// Things along the quay at depth k: stacks of crates, drums and loose things, lit by the lamps.
function quayRow(sc, y, k, list, occ, big = k < 1.15) {
  // near the player only small things: a drum or a stack of crates there would wall off the picture
  if (!big) list = list.filter((n) => !['oil-drum', 'ring-buoy', 'anchor', 'fishing-pole', 'ladder', 'construction', 'chains', 'wood'].includes(n));
  const r = sc.r;
  let x = r.range(30, 200);
  while (x < W - 300) {
    const pick = r.next();
    if (big && pick < 0.3) x += crateStack(sc, x, y, k);
    else if (big && pick < 0.5) x += drums(sc, x, y, k, r.int(1, 3));
    else { const b = sc.item(r.pick(have(list)), x + 80, y, k); x += b ? b.size : 100; }
    x += cm(r.range(30, 120), k);
  }
  const s = sc.surface({ y: y + 4, x0: 40, x1: W - 40, scale: k, tint: '#2a2428', occ, weight: 0.6 });
  return s;
}
function sea(sc, v, y0, y1) { water(sc, v, y0, y1); }

export function harbour(sc, vi, arr) {
  const v = HARB[vi % HARB.length];
  nightLight(sc);
  sc.occ = ['package', 'bucket', 'basket', 'fish', 'toolbox', 'card-file-box', 'crab'];
  ({ quay, fishmarket, lighthouse, warehouse })[v.name](sc, v, arr);
}

function quay(sc, v, arr) {
  const r = sc.r, left = (arr % 2 === 0) === r.chance(0.7);
  nightSky(sc, v, 900);
  // the town on the far shore, its windows lit: cats sit in them and on the ledges under the roofs
  houses(sc, left ? -30 : 900, left ? 1150 : W + 30, 940, 0.24, { colours: TOWN, night: true, storeys: [1, 2] });
  sea(sc, v, 940, 1760);
  // boats: a sailing boat far out, a fishing boat nearer
  boat(sc, v, left ? r.range(1100, 1300) : r.range(80, 260), 1180, 0.3, { len: 700, sail: true, dir: left ? -1 : 1 });
  boat(sc, v, r.range(60, 500), 1560, 0.45, { len: 560, sail: arr === 2, dir: r.chance(0.5) ? 1 : -1 });
  // the quay
  dockPlanks(sc, 1760, H);
  for (const lx of [300 + r.range(-100, 100), 1024 + r.range(-100, 100), 1750 + r.range(-100, 100)]) lampPost(sc, lx, 1400, 1990);
  quayRow(sc, 1980, 0.95, DOCK, ['package', 'basket', 'bucket', 'ring-buoy']);
  sc.scatter(['fish', 'crab', 'bucket', 'wood', 'chains'], 80, W - 80, 2080, 2250, 6, 1.05, 1.15);
  quayRow(sc, 2545, 1.3, DOCK, ['package', 'basket', 'bucket']);
  sc.add(`<g stroke="#8a8070" stroke-width="4" opacity="0.6" fill="none">${[...Array(8).keys()].map((i) => `<path d="M${1300 + i * 40},2160 L${1500 + i * 40},2340 M${1580 - i * 40},2160 L${1380 - i * 40},2340"/>`).join('')}</g>`);
  sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#2a2428', occ: ['package', 'basket', 'bucket'] });
}

function fishmarket(sc, v, arr) {
  const r = sc.r;
  nightSky(sc, v, 700);
  houses(sc, -30 - r.range(0, 300), W + 30, 760, 0.22, { colours: TOWN, night: true, storeys: [1, 2] });
  sea(sc, v, 760, 1200);
  boat(sc, v, r.range(60, 1100), 1120, 0.3, { len: 640, sail: true, dir: r.chance(0.5) ? 1 : -1 });
  dockPlanks(sc, 1200, H, '#3e3430');
  // the market hall: a roof on posts, its eave a place for cats; strings of bulbs under it
  const eave = 1330;
  sc.add(`<path d="M-40,${eave} L1024,${eave - 170} L2088,${eave} L2088,${eave + 40} L-40,${eave + 40} Z" fill="#26242e"/>` + rect(-40, eave + 30, W + 80, 22, '#3a3442'));
  sc.surface({ y: eave + 30, x0: 60, x1: W - 60, scale: 0.8, tint: '#1c1a24', poses: ['sit', 'loaf', 'back', 'stretch'], weight: 0.5 });
  for (const px of [60, 1024, 1988]) sc.add(rect(px - 14, eave + 40, 28, 700, '#1e1c24'));
  const bulbs = [];
  sc.add(`<path d="M0,${eave + 110} Q512,${eave + 180} 1024,${eave + 110} T2048,${eave + 110}" fill="none" stroke="#1a1820" stroke-width="5"/>`);
  for (let bx = 70; bx < W; bx += 150) { const by = eave + 110 + Math.sin((bx / 1024) * Math.PI) * 38 * (bx < 1024 ? 1 : -1); bulbs.push(`<circle cx="${bx}" cy="${by + 16}" r="46" fill="url(#glow)"/><circle cx="${bx}" cy="${by + 16}" r="11" fill="#ffe9a8"/>`); }
  // the fish tables: two or three in a row, lamps over them, the catch on ice
  const n = arr === 1 ? 3 : 2, k = 0.95, ty = 1860;
  const tw = (W - 80 - (n - 1) * 60) / n;
  for (let i = 0; i < n; i++) {
    const x0 = 40 + i * (tw + 60), x1 = x0 + tw;
    const c = r.pick(['#7a2e2e', '#2e5a6a', '#6a5a2a', '#4a3a6a']);
    lampPost(sc, (x0 + x1) / 2 + r.range(-100, 100), ty - cm(250, k), ty + 60, 0.9);
    awning(sc, x0, x1, ty - cm(230, k), cm(24, k), c, '#6e6a66');
    sc.surface({ y: ty - cm(230, k) - 18, x0: x0 + 10, x1: x1 - 10, scale: k, tint: '#2a2230', poses: ['loaf', 'sit', 'stretch'] });
    const top = ty - cm(85, k);
    sc.add(rect(x0 + 10, top, x1 - x0 - 20, ty - top, '#4a3a30', 'rx="8"') + rect(x0, top - 16, x1 - x0, 26, '#5e6a74', 'rx="8"') + `<rect x="${x0 + 20}" y="${top - 40}" width="${x1 - x0 - 40}" height="26" rx="10" fill="#9fc4d8" opacity="0.55"/>`);
    for (let cx = x0 + 30; cx < x1 - cm(50, k); cx += cm(56, k)) sc.add(crate(cx, top + 40, cm(50, k), cm(40, k), '#5a4636'));
    const t = sc.surface({ y: top - 14, x0: x0 + 10, x1: x1 - 10, scale: k, tint: '#34363e', occ: CATCH.concat(['basket', 'bucket']) });
    sc.row(t, CATCH, { gap: [-0.3, 0.1] });
  }
  sc.add(bulbs.join(''));
  // the market floor in front of the tables: wet planks shining under the lamps, a gutter, the day's catch in
  // boxes of ice stacked on the floor and barrels, and the nearest boxes cut by the edge of the picture
  let wet = '';
  for (let i = 0; i < 9; i++) wet += `<ellipse cx="${r.range(80, W - 80)}" cy="${r.range(1990, 2480)}" rx="${r.range(90, 220)}" ry="${r.range(14, 30)}" fill="#9fc4d8" opacity="${r.range(0.08, 0.16).toFixed(2)}"/>`;
  sc.add(wet + rect(0, 2330, W, 26, '#2a2628') + rect(0, 2330, W, 6, '#4a4248') +
    [...Array(16).keys()].map((i) => rect(i * 130 + 40, 2338, 70, 10, '#18161a')).join(''));
  const boxRow = (y, k, x0, x1, stack) => {
    let x = x0 + r.range(0, 120);
    while (x < x1 - cm(70, k)) {
      const pick = r.next();
      if (pick < 0.65) x += fishBoxes(sc, x, y, k, stack && r.chance(0.55) ? 2 : 1);
      else if (pick < 0.82) x += barrel(sc, x, y, k);
      else { const b = sc.item(r.pick(have(['bucket', 'basket', 'ice'])), x + cm(22, k), y, k); x += b ? b.size : cm(40, k); }
      x += cm(r.range(8, 45), k);
    }
  };
  boxRow(2120, 1.0, 30, W - 30, true);
  sc.scatter(['bucket', 'basket', 'ice', 'crab'], 80, W - 80, 2190, 2290, 4, 1.1, 1.15);
  ropeCoil(sc, r.range(200, W - 200), 2300, 1.1);
  sc.surface({ y: 2300, x0: 40, x1: W - 40, scale: 1.15, tint: '#2a2428', occ: ['basket', 'bucket', 'package', 'ice'] });
  sc.scatter(['basket', 'bucket', 'ice'], 80, W - 80, 2420, 2480, 2, 1.22, 1.28);
  boxRow(2640, 1.32, -60, W + 60, false);
}
// The catch laid out on ice: small things that lie several to a box.
const ON_ICE = ['shrimp', 'oyster', 'crab', 'tropical-fish', 'spiral-shell', 'blowfish'];
// A stack of `n` shallow fish boxes on the floor (one or two high), the top one heaped with the catch on ice or
// left empty for a cat to sit in. Returns the width.
function fishBoxes(sc, x, base, k, n = 1) {
  const r = sc.r, w = cm(r.range(62, 78), k), h = cm(24, k), wood = r.pick(['#5a4636', '#4e3e30', '#66503c']);
  let s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.55}" ry="${cm(6, k)}" fill="#000" opacity="0.3"/>`;
  for (let i = 0; i < n; i++) {
    const y = base - (i + 1) * h, bx = x + (i ? r.range(-12, 12) : 0);
    s += `<rect x="${bx}" y="${y}" width="${w}" height="${h}" rx="5" fill="${shade(wood, i * 0.06)}" stroke="${shade(wood, -0.35)}" stroke-width="5"/>` +
      rect(bx + 6, y + h * 0.48, w - 12, 5, shade(wood, -0.3)) + rect(bx + 10, y + 8, 16, h - 16, shade(wood, -0.2)) + rect(bx + w - 26, y + 8, 16, h - 16, shade(wood, -0.2));
  }
  const top = base - n * h;
  sc.piece(s, x - 12, top, x + w + 12, base, base);
  const catch_ = have(ON_ICE).filter((name) => { const sz = sizeOf(name, k); return sz && sz <= w / 2.4; });
  if (r.chance(0.7) && catch_.length) {
    sc.add(`<path d="M${x + 8},${top + 6} Q${x + w / 2},${top - cm(9, k)} ${x + w - 8},${top + 6} Z" fill="#8fa8bc"/>`);
    sc.heap(catch_, x + 10, x + w - 10, top + 4, k, 2);
  } else sc.surface({ y: top + 2, x0: x + 6, x1: x + w - 6, scale: k, tint: '#2a2228', occ: ['bucket', 'basket', 'ice'], poses: ['sit', 'loaf', 'back', 'peek'] });
  return w;
}
// A wooden barrel of the catch: its lid is a place for a cat.
function barrel(sc, x, base, k) {
  const w = cm(48, k), h = cm(64, k), c = '#5e4632';
  const s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.6}" ry="${cm(6, k)}" fill="#000" opacity="0.3"/>` +
    `<path d="M${x + w * 0.06},${base - h} Q${x - w * 0.06},${base - h / 2} ${x + w * 0.06},${base} L${x + w * 0.94},${base} Q${x + w * 1.06},${base - h / 2} ${x + w * 0.94},${base - h} Z" fill="${c}" stroke="${shade(c, -0.4)}" stroke-width="5"/>` +
    [0.18, 0.5, 0.82].map((t) => rect(x - w * 0.02, base - h + h * t - 6, w * 1.04, 12, '#3a3a40')).join('') +
    `<ellipse cx="${x + w / 2}" cy="${base - h}" rx="${w * 0.44}" ry="${cm(6, k)}" fill="${shade(c, 0.12)}" stroke="${shade(c, -0.4)}" stroke-width="4"/>`;
  sc.piece(s, x - w * 0.06, base - h - cm(6, k), x + w * 1.06, base, base);
  sc.surface({ y: base - h + 2, x0: x + 4, x1: x + w - 4, scale: k, tint: '#2a2228', occ: [], poses: ['sit', 'loaf', 'back'] });
  return w;
}
// A coil of rope lying on the floor.
function ropeCoil(sc, x, y, k) {
  const rx = cm(38, k), ry = cm(12, k);
  let s = `<ellipse cx="${x}" cy="${y}" rx="${rx + 10}" ry="${ry + 6}" fill="#000" opacity="0.25"/>`;
  for (let i = 0; i < 4; i++) s += `<ellipse cx="${x}" cy="${y - i * 9}" rx="${rx - i * 14}" ry="${ry - i * 3}" fill="none" stroke="${i % 2 ? '#8a7a5a' : '#7a6a4c'}" stroke-width="16"/>`;
  sc.add(s + `<path d="M${x + rx - 10},${y} q${cm(30, k)},${cm(8, k)} ${cm(60, k)},${-cm(2, k)}" fill="none" stroke="#7a6a4c" stroke-width="14" stroke-linecap="round"/>`);
}

function lighthouse(sc, v, arr) {
  const r = sc.r, left = (arr % 2 === 0) !== r.chance(0.3);
  nightSky(sc, v, 1000);
  houses(sc, left ? 1100 : -30, left ? W + 30 : 950, 1000, 0.2, { colours: TOWN, night: true, storeys: [1, 1] });
  sea(sc, v, 1000, 2000);
  // the headland with its lighthouse: its gallery, high up, is a place for a cat
  const hx = left ? 0 : W, dir = left ? 1 : -1, X = (d) => hx + dir * d;
  sc.add(`<path d="M${X(0)},700 L${X(520)},760 L${X(760)},1180 L${X(980)},1460 L${X(1080)},1800 L${X(900)},2000 L${X(0)},2000 Z" fill="#2a3040"/>` +
    `<path d="M${X(0)},760 L${X(480)},800 L${X(640)},1060 L${X(0)},1100 Z" fill="#323a4c"/>`);
  const lx = X(300);
  sc.lamps.push({ x: lx, y: 560, rx: 520, ry: 420 });
  sc.add(`<path d="M${lx},300 L${X(300 + 1500)},80 L${X(300 + 1500)},560 Z" fill="#fff3b0" opacity="0.2"/><circle cx="${lx}" cy="300" r="260" fill="url(#glow)"/>` +
    `<path d="M${lx - 90},760 L${lx - 60},330 L${lx + 60},330 L${lx + 90},760 Z" fill="#d8d4cc"/>` +
    [420, 560, 700].map((y) => `<path d="M${lx - 60 - (y - 330) * 0.07},${y - 50} L${lx + 60 + (y - 330) * 0.07},${y - 50} L${lx + 64 + (y - 280) * 0.07},${y} L${lx - 64 - (y - 280) * 0.07},${y} Z" fill="#a8383a"/>`).join('') +
    rect(lx - 130, 310, 260, 26, '#3a3a44') + rect(lx - 50, 240, 100, 70, '#ffe49a') + `<path d="M${lx - 66},240 L${lx},180 L${lx + 66},240 Z" fill="#3a3a44"/>` + rect(lx - 140, 750, 280, 30, '#4a4a54'));
  sc.surface({ y: 312, x0: lx - 125, x1: lx + 125, scale: 0.5, tint: '#4a4238', occ: [], poses: ['sit', 'loaf', 'back'] });
  sc.surface({ y: 752, x0: lx - 135, x1: lx + 135, scale: 0.6, tint: '#2a3040', poses: ['sit', 'loaf', 'back', 'stretch'] });
  // ledges on the headland
  for (const [a, b, y, scale] of [[520, 980, 1450, 0.85], [620, 1060, 1790, 1.0]]) {
    const x0 = Math.min(X(a - 300), X(b - 60)), x1 = Math.max(X(a - 300), X(b - 60));
    sc.add(`<rect x="${x0}" y="${y}" width="${x1 - x0}" height="40" rx="18" fill="#3c4458"/>`);
    const s = sc.surface({ y: y + 6, x0: x0 + 10, x1: x1 - 10, scale, tint: '#2e3444', occ: SHORE });
    sc.row(s, SHORE, { gap: [0.4, 1.5] });
  }
  // a sailing boat out on the open water and big rocks standing out of it
  boat(sc, v, left ? r.range(1150, 1300) : r.range(60, 200), 1300, 0.3, { len: 620, sail: true, dir: left ? -1 : 1 });
  for (let i = 0; i < 3; i++) {
    const x = left ? r.range(1200, W - 200) : r.range(150, 850), y = r.range(1620, 1900), w = r.range(150, 230);
    sc.add(`<path d="M${x - w},${y} Q${x - w * 0.7},${y - w * 0.7} ${x},${y - w * 0.8} Q${x + w * 0.7},${y - w * 0.7} ${x + w},${y} Z" fill="#283040"/><ellipse cx="${x}" cy="${y}" rx="${w}" ry="${w * 0.15}" fill="#7fb2d8" opacity="0.3"/>`);
    sc.surface({ y: y - w * 0.78, x0: x - w * 0.4, x1: x + w * 0.4, scale: 0.8, tint: '#1e2430', poses: ['sit', 'loaf', 'back'] });
  }
  // the pebble beach in front, a rowing boat pulled up on it
  sc.add(`<path d="M0,2000 Q512,1940 1024,1990 T2048,1970 L2048,2560 L0,2560 Z" fill="#3a3834"/>`);
  let peb = ''; for (let i = 0; i < 260; i++) { const x = r.range(0, W), y = r.range(2010, H), k = 0.6 + (y - 2000) / 560; peb += `<ellipse cx="${x}" cy="${y}" rx="${14 * k}" ry="${8 * k}" fill="${r.pick(['#4a4844', '#2e2c2a', '#55524c'])}"/>`; }
  sc.add(peb + `<path d="M0,2000 Q512,1940 1024,1990 T2048,1970" fill="none" stroke="#9fc4d8" stroke-width="8" opacity="0.35"/>`);
  const bx = left ? r.range(1300, 1700) : r.range(350, 750);
  lampPost(sc, bx, 1900, 2300, 1.0);
  const rx = left ? r.range(150, 500) : r.range(1100, 1500), rw = cm(200, 1.05), ry = 2240;
  const rk = 1.05, gun = ry - cm(55, rk);
  sc.piece(`<path d="M${rx},${gun} L${rx + rw},${gun - cm(8, rk)} Q${rx + rw * 0.96},${ry} ${rx + rw * 0.7},${ry} L${rx + rw * 0.2},${ry} Q${rx + 20},${ry} ${rx},${gun} Z" fill="#7a4a2a" stroke="#3a2414" stroke-width="6"/>` +
    `<path d="M${rx + 10},${gun + cm(12, rk)} L${rx + rw - 10},${gun + cm(4, rk)}" stroke="#a8703e" stroke-width="${cm(5, rk)}"/>`, rx, gun - cm(8, rk), rx + rw, ry, ry);
  sc.surface({ y: gun + cm(20, rk), x0: rx + rw * 0.2, x1: rx + rw * 0.75, scale: rk, tint: '#3a2a20', occ: [], poses: ['peek', 'sit'], coverOK: 0.4 });
  const BEACH = ['rock', 'spiral-shell', 'crab', 'oyster', 'bucket', 'coral', 'basket', 'rock'];
  for (const [y, k] of [[2150, 1.05], [2360, 1.15], [2545, 1.3]]) { const s = sc.surface({ y, x0: 40, x1: W - 40, scale: k, tint: '#2c2c2e', occ: BEACH }); sc.row(s, BEACH, { gap: [0.6, 2.0] }); }
}

function warehouse(sc, v, arr) {
  const r = sc.r;
  nightSky(sc, v, 700);
  sea(sc, v, 700, 960);
  // a crane over the water: its jib, high up, is a place for a cat
  const cx = arr % 2 ? r.range(200, 500) : r.range(1500, 1800), dir = cx < 1024 ? 1 : -1, jy = r.range(200, 300);
  let cr = rect(cx - 40, jy, 80, 1100 - jy, 'none', 'stroke="#c9a04a" stroke-width="14"');
  for (let y = jy; y < 1100; y += 80) cr += `<path d="M${cx - 40},${y} L${cx + 40},${y + 80} M${cx + 40},${y} L${cx - 40},${y + 80}" stroke="#c9a04a" stroke-width="6"/>`;
  const jx1 = cx + dir * 900;
  cr += rect(Math.min(cx, jx1) - 40, jy - 40, 980, 40, '#c9a04a') + `<path d="M${jx1},${jy} L${jx1},${jy + 400}" stroke="#8a8070" stroke-width="5"/>` + rect(jx1 - 40, jy + 400, 80, 40, '#6a6a70');
  sc.add(cr);
  sc.surface({ y: jy - 40, x0: Math.min(cx + dir * 120, jx1) + 20, x1: Math.max(cx + dir * 120, jx1) - 20, scale: 0.5, tint: '#5a4a2a', occ: [], poses: ['loaf', 'sit', 'stretch', 'back'] });
  // the quay wall and the warehouses: windows and roof ledges for cats
  sc.add(rect(0, 940, W, 600, '#1e222c') + rect(0, 940, W, 14, '#2c3240'));
  houses(sc, -30, W + 30, 1540, 0.26, { colours: ['#4a2e2a', '#3e3236', '#2e3440'], night: true, storeys: [2, 2] });
  dockPlanks(sc, 1540, H, '#34343a');
  sc.add([...Array(6).keys()].map((i) => rect(i * 380 + 60, 2100, 200, 14, '#c9b24a', 'opacity="0.5"')).join(''));
  // the lamps stand nearer than the container and the crates: lit now, drawn after them
  const posts = [260 + r.range(-80, 80), 1024 + r.range(-80, 80), 1790 + r.range(-80, 80)].map((lx) => lampPost(sc, lx, 1300, 1960, 1.05, true));
  // shipping containers: cats sit on top of them
  const ck = 0.42;
  let x0c = 0, x1c = 0;
  for (let cx2 = arr % 2 ? r.range(700, 900) : r.range(30, 200), i = 0; i < 1; i++) {
    const c = r.pick(['#6a2a26', '#2a4a6a', '#2e5a3a', '#6a5a22']), cw = cm(600, ck) / 1.05, ch = cm(260, ck);
    let s = `<rect x="${cx2}" y="${1900 - ch}" width="${cw * 1.05}" height="${ch}" fill="${c}" stroke="${shade(c, -0.4)}" stroke-width="6"/>`;
    for (let kk = 1; kk < 14; kk++) s += rect(cx2 + kk * cw * 1.05 / 14, 1900 - ch + 6, 5, ch - 12, shade(c, -0.3));
    sc.piece(s, cx2, 1900 - ch, cx2 + cw * 1.05, 1900, 1900);
    const s1 = sc.surface({ y: 1900 - ch, x0: cx2 + 10, x1: cx2 + cw - 10, scale: ck * 1.1, tint: shade(c, -0.45), occ: YARD, poses: ['sit', 'loaf', 'back', 'stretch'] });
    sc.row(s1, ON_CONTAINER, { gap: [1.0, 2.5] });
    x0c = cx2; x1c = cx2 + cw * 1.05;
  }
  // crates and drums beside the container
  let fx = x0c < 500 ? x1c + r.range(60, 200) : r.range(40, 200);
  fx += crateStack(sc, fx, 1900, 0.85) + r.range(60, 160);
  if (fx < (x0c < 500 ? W - 400 : x0c - 300)) drums(sc, fx, 1900, 0.85, r.int(2, 3));
  for (const draw of posts) draw();
  quayRow(sc, 2200, 1.1, YARD, ['package', 'toolbox', 'card-file-box', 'bucket'], false);
  sc.scatter(['package', 'toolbox', 'bucket', 'wrench', 'gear', 'flashlight', 'card-file-box'], 80, W - 80, 2260, 2460, 8, 1.15, 1.25);
  quayRow(sc, 2548, 1.3, YARD, ['package', 'toolbox', 'card-file-box', 'bucket']);
}
