// Drawing pieces the chapter settings share: plain shapes, crates, awnings, trees, houses, balloons.
// Sizes come from real-world figures (cm) through the depth scale, like the emoji props (sizes.mjs).
import { W, H, shade, mix, have } from './scene.mjs';
import { PX_PER_CM } from './sizes.mjs';

export const cm = (v, k = 1) => v * PX_PER_CM * k;
export const rect = (x, y, w, h, fill, extra = '') => `<rect x="${x.toFixed(1)}" y="${y.toFixed(1)}" width="${w.toFixed(1)}" height="${h.toFixed(1)}" fill="${fill}" ${extra}/>`;
export const lin = (id, c0, c1, vertical = true) => `<linearGradient id="${id}" x1="0" y1="0" x2="${vertical ? 0 : 1}" y2="${vertical ? 1 : 0}"><stop offset="0" stop-color="${c0}"/><stop offset="1" stop-color="${c1}"/></linearGradient>`;
export function crate(x, y, w, h, wood) {
  return `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="6" fill="${wood}" stroke="${shade(wood, -0.3)}" stroke-width="5"/><path d="M${x},${y + h / 2} H${x + w} M${x + 10},${y + 10} L${x + w - 10},${y + h - 10}" stroke="${shade(wood, -0.25)}" stroke-width="6"/>`;
}
export function cloud(cx, cy, s, op = 0.9) {
  return `<g fill="#fff" opacity="${op}"><ellipse cx="${cx}" cy="${cy}" rx="${120 * s}" ry="${40 * s}"/><ellipse cx="${cx - 50 * s}" cy="${cy - 25 * s}" rx="${60 * s}" ry="${45 * s}"/><ellipse cx="${cx + 40 * s}" cy="${cy - 35 * s}" rx="${70 * s}" ry="${55 * s}"/></g>`;
}
// A striped awning from x0 to x1 whose top edge is at y; its sloped top is a place a cat can sit.
export function awning(sc, x0, x1, y, h, c, base = '#fff7ea') {
  let s = `<rect x="${x0}" y="${y}" width="${x1 - x0}" height="${h}" fill="${base}"/>`;
  const n = Math.max(2, Math.round((x1 - x0) / 110)), sw = (x1 - x0) / n;
  for (let i = 0; i < n; i += 2) s += rect(x0 + i * sw, y, sw, h, c);
  let sc2 = `M${x0},${y + h}`; for (let i = 0; i < n; i++) sc2 += ` q${sw / 2},${sw * 0.6} ${sw},0`;
  s += `<path d="${sc2} Z" fill="${c}"/>` + `<path d="${sc2}" fill="none" stroke="${shade(c, -0.3)}" stroke-width="6"/>` + rect(x0 - 10, y - 20, x1 - x0 + 20, 26, shade(c, -0.3), 'rx="12"');
  sc.add(`<rect x="${x0}" y="${y + h}" width="${x1 - x0}" height="60" fill="#000" opacity="0.12"/>` + s);
}
// A tree whose trunk stands on `base` at x and whose crown reaches up to `top`; its branches are places for
// cats (the top of the picture). `dir` is the side the branches reach out to.
export function tree(sc, x, base, top, k, { leaf = '#5f9e45', bark = '#7a5334', dir = 1, tint, night = false } = {}) {
  const r = sc.r, tw = cm(34, k);
  let s = `<path d="M${x - tw / 2},${base} C${x - tw * 0.4},${(base + top) / 2} ${x - tw * 0.3},${top + 300} ${x},${top + 180} C${x + tw * 0.3},${top + 300} ${x + tw * 0.4},${(base + top) / 2} ${x + tw / 2},${base} Z" fill="${bark}"/>`;
  const blobs = [];
  for (let i = 0; i < 16; i++) blobs.push([x + dir * r.range(-220, 600), r.range(top + 120, top + 600), r.range(120, 210)]);
  let crown = blobs.map(([bx, by, br]) => `<circle cx="${bx}" cy="${by}" r="${br}" fill="${shade(leaf, r.range(-0.12, 0.08))}"/>`).join('');
  const branches = [];
  for (const [by, len] of [[top + 250 + r.range(0, 80), r.range(520, 720)], [top + 560 + r.range(0, 80), r.range(420, 620)]]) {
    const x1 = x + dir * len;
    s += `<path d="M${x},${by + 60} Q${(x + x1) / 2},${by + 20} ${x1},${by} L${x1},${by + 22} Q${(x + x1) / 2},${by + 48} ${x},${by + 100} Z" fill="${shade(bark, -0.08)}"/>`;
    branches.push({ x0: Math.min(x, x1) + 60, x1: Math.max(x, x1) - 30, y: by + 16 });
  }
  sc.add(`<ellipse cx="${x}" cy="${base}" rx="${tw * 1.6}" ry="${tw * 0.3}" fill="#000" opacity="0.15"/>` + crown);
  sc.piece(s, x - tw / 2, top + 180, x + tw / 2, base, base);
  for (const b of branches) sc.surface({ y: b.y, x0: b.x0, x1: b.x1, scale: k, tint: tint || shade(leaf, -0.25), occ: [], poses: ['loaf', 'sit', 'stretch', 'back'] });
}
// A hot-air balloon with a basket a cat can ride in (seen from the basket's rim up); y is the widest line of
// its envelope, whose top is cm(116, k) above it.
export function balloon(sc, x, y, k, colours, tint) {
  const rw = cm(240, k), rh = cm(210, k), bw = cm(120, k), bh = cm(80, k), by = y + rh * 0.9 + cm(40, k);
  let s = `<path d="M${x - rw * 0.5},${y} C${x - rw * 0.6},${y + rh * 0.6} ${x - bw * 0.45},${y + rh * 0.85} ${x - bw * 0.4},${y + rh * 0.95} L${x + bw * 0.4},${y + rh * 0.95} C${x + bw * 0.45},${y + rh * 0.85} ${x + rw * 0.6},${y + rh * 0.6} ${x + rw * 0.5},${y} A${rw * 0.5},${rh * 0.55} 0 0 0 ${x - rw * 0.5},${y} Z" fill="${colours[0]}"/>`;
  for (let i = 1; i < 4; i++) { const dx = (i - 2) * rw * 0.2; s += `<path d="M${x + dx},${y - rh * 0.53} C${x + dx * 1.6},${y} ${x + dx * 1.2},${y + rh * 0.6} ${x + dx * 0.35},${y + rh * 0.95}" fill="none" stroke="${colours[1]}" stroke-width="${cm(16, k)}"/>`; }
  s += `<path d="M${x - bw * 0.4},${y + rh * 0.95} L${x - bw * 0.45},${by} M${x + bw * 0.4},${y + rh * 0.95} L${x + bw * 0.45},${by}" stroke="#5a4030" stroke-width="${cm(3, k) + 2}"/>`;
  sc.add(s);
  const basket = `<path d="M${x - bw / 2},${by} L${x + bw / 2},${by} L${x + bw * 0.42},${by + bh} L${x - bw * 0.42},${by + bh} Z" fill="#a8733f" stroke="#6e4a26" stroke-width="6"/>` +
    rect(x - bw / 2 - 6, by - 8, bw + 12, 18, '#7a5030', 'rx="8"') + `<path d="M${x - bw * 0.4},${by + bh * 0.4} H${x + bw * 0.4} M${x - bw * 0.38},${by + bh * 0.72} H${x + bw * 0.38}" stroke="#6e4a26" stroke-width="5"/>`;
  sc.piece(basket, x - bw / 2 - 6, by - 8, x + bw / 2 + 6, by + bh, by + bh);
  sc.surface({ y: by + bh * 0.62, x0: x - bw / 2 + 4, x1: x + bw / 2 - 4, scale: k, tint, occ: [], poses: ['peek', 'sit', 'back'], coverOK: 0.42 });
}
// A kite on its string, flown from (fx, fy).
export function kite(x, y, s, c1, c2, fx, fy) {
  return `<path d="M${x},${y - 70 * s} L${x + 50 * s},${y} L${x},${y + 90 * s} L${x - 50 * s},${y} Z" fill="${c1}"/><path d="M${x},${y - 70 * s} L${x},${y + 90 * s} M${x - 50 * s},${y} L${x + 50 * s},${y}" stroke="${c2}" stroke-width="${4 * s}"/>` +
    `<path d="M${x},${y + 90 * s} q${-40 * s},${60 * s} ${10 * s},${120 * s} t${-10 * s},${110 * s}" fill="none" stroke="${c2}" stroke-width="${3 * s}"/>` +
    [0.3, 0.6, 0.9].map((t) => `<path d="M${x - 12 * s},${y + (90 + t * 220) * s} l${24 * s},${-12 * s} l0,${24 * s} Z" fill="${c2}"/>`).join('') +
    `<path d="M${x},${y} Q${(x + fx) / 2},${(y + fy) / 2 + 200} ${fx},${fy}" fill="none" stroke="#fff" stroke-width="2" opacity="0.7"/>`;
}
// A row of town houses standing on `base`, from x0 to x1, at depth k: windows with sills and a ledge under
// the roof, where cats sit. opts.night lights the windows.
export function houses(sc, x0, x1, base, k, { colours, night = false, glass = '#7fb4d6', occ = ['cactus', 'herb', 'potted-plant', 'tulip'], storeys = [2, 3] } = {}) {
  const r = sc.r;
  let x = x0;
  while (x < x1) {
    const w = Math.min(x1 - x + 40, cm(r.range(520, 760), k)), fl = r.int(storeys[0], storeys[1]);
    const fh = cm(300, k), h = fl * fh + cm(60, k), top = base - h, c = r.pick(colours);
    let s = rect(x, top, w, h, c) + rect(x - 8, top - cm(20, k), w + 16, cm(22, k), shade(c, -0.3));
    const roofH = cm(r.range(90, 150), k);
    s += `<path d="M${x - 10},${top - cm(20, k)} L${x + w * 0.2},${top - roofH} L${x + w * 0.8},${top - roofH} L${x + w + 10},${top - cm(20, k)} Z" fill="${r.pick(['#a8493a', '#7a4a3a', '#5a5a6a', '#8a5a3a'])}"/>`;
    const chx = x + w * r.range(0.25, 0.7);
    s += rect(chx, top - roofH - cm(60, k), cm(40, k), cm(80, k), shade(c, -0.25));
    const nWin = Math.max(1, Math.floor(w / cm(190, k)));
    const ww = cm(90, k), wh = cm(140, k), step = w / nWin;
    const sills = [];
    for (let f = 0; f < fl; f++) {
      const wy = top + cm(60, k) + f * fh + cm(50, k);
      for (let i = 0; i < nWin; i++) {
        const wx = x + step * (i + 0.5) - ww / 2;
        if (wx + ww > W + 30 || wx < -30) continue;
        const lit = night ? r.chance(0.55) : false;
        const g = night ? (lit ? r.pick(['#ffd77a', '#ffe9a8', '#ffc46a']) : '#1e2440') : glass;
        s += rect(wx - 8, wy - 8, ww + 16, wh + 16, shade(c, 0.35), 'rx="4"') + rect(wx, wy, ww, wh, g) +
          rect(wx + ww / 2 - 3, wy, 6, wh, shade(c, 0.35)) + rect(wx, wy + wh * 0.45, ww, 6, shade(c, 0.35)) + rect(wx - 16, wy + wh, ww + 32, cm(10, k) + 4, shade(c, -0.2));
        sills.push({ x0: wx - 10, x1: wx + ww + 10, y: wy + wh + 2, glass: g, lit });
      }
    }
    sc.add(s);
    for (const sl of sills) sc.surface({ y: sl.y, x0: sl.x0, x1: sl.x1, scale: k, tint: night ? (sl.lit ? '#3a2c28' : '#141a30') : shade(sl.glass, -0.35), occ, poses: ['sit', 'loaf', 'back'], weight: 0.6 });
    sc.surface({ y: top - cm(20, k) + 2, x0: x + 20, x1: x + w - 20, scale: k, tint: shade(c, -0.35), occ: [], poses: ['sit', 'loaf', 'stretch', 'back'] });
    x += w + cm(r.range(0, 30), k);
  }
}
// A row of crates on the ground, most heaped with goods; the empty ones are places for cats.
export function crateRow(sc, goods, extra, y, k, { x0 = 60, x1 = W - 60, wood = ['#c48a55', '#b07a48', '#d49a62'], tint = '#8a5a36' } = {}) {
  const r = sc.r;
  let x = x0 + r.range(0, 200);
  while (x < x1 - cm(60, k)) {
    const w = cm(r.range(50, 65), k), h = cm(r.range(32, 42), k);
    if (r.chance(0.75)) {
      sc.piece(crate(x, y - h, w, h, r.pick(wood)), x, y - h, x + w, y, y);
      const full = r.chance(0.6);
      if (full) sc.heap(goods, x + 6, x + w - 6, y - h + 4, k, 2);
      else sc.surface({ y: y - h + 2, x0: x + 4, x1: x + w - 4, scale: k, tint, occ: extra, poses: ['sit', 'loaf', 'back', 'peek'] });
    } else sc.item(r.pick(have(extra)), x + w / 2, y, k);
    x += w + cm(r.range(20, 90), k);
  }
}

export { W, H, shade, mix };
