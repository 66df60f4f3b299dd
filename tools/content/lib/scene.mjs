// Scene builder: draws a background as SVG, sets things on surfaces at sizes true to each other and hides
// cats among them, spread over the whole picture.
import { rng, mix, shade } from './util.mjs';
import { IconBook, getIcon, svgOpen } from './icons.mjs';
import { catSvg, fitCat, COAT_NAMES } from './cat.mjs';
import { sizeOf } from './sizes.mjs';

export const W = 2048, H = 2560;
const known = new Map();
export function have(list) {
  return list.filter((n) => { if (!known.has(n)) { try { getIcon(n); known.set(n, true); } catch { known.set(n, false); } } return known.get(n); });
}
const hit = (a, b) => a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
const overlap = (a, b) => Math.max(0, Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0)) * Math.max(0, Math.min(a.y1, b.y1) - Math.max(a.y0, b.y0));

export class Scene {
  constructor(seed) {
    this.r = rng(seed);
    this.book = new IconBook('b');
    this.back = []; this.front = []; this.defs = [];
    this.surfaces = []; this.cats = [];
    // Everything drawn with a known foot line: a cat set behind one of them (farther back) is drawn behind it.
    this.pieces = [];
    this.light = null; // (x, y) => filter id for props, set by night scenes
    this.occ = null;   // what may stand in front of a cat where a surface names nothing of its own
  }
  add(s) { this.back.push(s); }
  // A drawn part of the scene standing on `base` (its nearest line): it can cover a cat that sits farther back.
  // `reach` is where its drawing goes beyond its solid box (a lamp's light): a cat there gets the drawing
  // copied over it, but only the solid box counts as hiding it. `spares` lists surfaces standing in front of it
  // though higher up (a stall's own shelves before its back wall): it never covers a cat on them.
  piece(svg, x0, y0, x1, y1, base = y1, { reach = null, spares = [] } = {}) { this.back.push(svg); this.pieces.push({ x0, y0, x1, y1, base, svg, reach, spares }); }
  // An emoji standing on y (its bottom), centred on x. Returns its box.
  prop(spec, x, y, size, { flip = this.r.chance(0.5), shadow = 0.18, rot = 0, into = this.back, opacity = 1, lit = true } = {}) {
    const top = y - size * 0.95;
    let s = '';
    if (shadow) s += `<ellipse cx="${x.toFixed(1)}" cy="${(y - size * 0.04).toFixed(1)}" rx="${(size * 0.36).toFixed(1)}" ry="${(size * 0.07).toFixed(1)}" fill="#000" opacity="${shadow}"/>`;
    s += this.book.use(spec, x - size / 2, top, size, { flip, rot, opacity });
    // At night a prop takes the light of where it stands; the same markup goes into a hidden cat's picture.
    if (this.light && lit) s = `<g filter="url(#${this.light(x, y - size * 0.45)})">${s}</g>`;
    into.push(s);
    const box = { x0: x - size / 2, y0: top, x1: x + size / 2, y1: y, base: y, svg: s, size };
    if (into === this.back) this.pieces.push(box);
    return box;
  }
  // An emoji at its real size for depth `scale` (sizes.mjs); nothing when it would be a speck.
  item(name, x, y, scale, opts = {}) {
    const size = sizeOf(name.replace(/^n:/, ''), scale) || sizeOf(name, scale);
    if (!size || !have([name]).length) return null;
    return this.prop(name, x, y, size * this.r.range(0.9, 1.1), opts);
  }
  // Declares a line props and cats can stand on; `shadows` is a place in the drawing for the shadows of cats on it.
  surface(o) {
    const given = Object.fromEntries(Object.entries(o).filter(([, v]) => v !== undefined));
    const s = { scale: 1, poses: ['sit', 'loaf', 'back', 'stretch', 'peek'], catOK: true, ...given }; this.surfaces.push(s); return s; }
  // Lines up things from `list` along a surface at their real sizes.
  row(s, list, { gap = [0.05, 0.6], start, end, shadow = 0.18, k = 1, jitter = 0 } = {}) {
    list = have(list).filter((n) => sizeOf(n.replace(/^n:/, ''), s.scale * k));
    if (!list.length) return;
    let x = (start ?? s.x0) + this.r.range(0, 60);
    const stop = end ?? s.x1;
    let last = null;
    for (let guard = 0; guard < 200; guard++) {
      let name = this.r.pick(list);
      // no two alike side by side, where the list has anything else (a list may name one thing twice)
      if (name === last) { const others = list.filter((n) => n !== last); if (others.length) name = this.r.pick(others); }
      last = name;
      const size = sizeOf(name.replace(/^n:/, ''), s.scale * k) * this.r.range(0.9, 1.1);
      if (x + size > stop) { if (size < 80 * s.scale) break; continue; }
      this.prop(name, x + size / 2, s.y + this.r.range(0, jitter), size, { shadow });
      x += size * (1 + this.r.range(gap[0], gap[1]));
    }
  }
  // A heap of small things (fruit in a crate, bread in a basket): rows stacked up in a mound.
  heap(list, x0, x1, y, scale, rows = 3) {
    list = have(list).filter((n) => sizeOf(n, scale));
    if (!list.length) return;
    const name = this.r.pick(list), size = sizeOf(name, scale);
    for (let k = 0; k < rows; k++) {
      const inset = k * size * 0.45, yy = y - k * size * 0.42;
      for (let x = x0 + inset + size / 2; x <= x1 - inset - size / 2; x += size * 0.8) this.prop(name, x + this.r.range(-4, 4), yy, size * this.r.range(0.92, 1.08), { shadow: 0 });
    }
  }
  // Scatters things over an area at their real sizes, the depth scale going from k0 at y0 to k1 at y1.
  scatter(list, x0, x1, y0, y1, n, k0, k1, { shadow = 0.2, keepOut = [] } = {}) {
    list = have(list);
    const items = [];
    for (let i = 0; i < n; i++) items.push({ x: this.r.range(x0, x1), y: this.r.range(y0, y1) });
    items.sort((a, b) => a.y - b.y);
    const used = new Map();
    for (const it of items) {
      if (keepOut.some((f) => f(it.x, it.y))) continue;
      // each thing at most twice in one scatter, so a floor is not strewn with one toy
      const fresh = list.filter((n) => (used.get(n) || 0) < 2);
      const name = this.r.pick(fresh.length ? fresh : list);
      used.set(name, (used.get(name) || 0) + 1);
      this.item(name, it.x, it.y, k0 + (k1 - k0) * (it.y - y0) / Math.max(1, y1 - y0), { shadow });
    }
  }

  // Hides `n` cats: size is the cat's canvas at depth scale 1, amount how much it takes the colour of where
  // it sits, cover how often a thing stands in front of it. The picture is cut into six parts (three
  // heights, two sides) and the cats go round them, so every part of the picture is worth searching.
  hideCats(n, { size, amount, cover }) {
    const r = this.r;
    const coats = r.shuffle(COAT_NAMES.concat(COAT_NAMES));
    const cand = this.surfaces.filter((s) => s.catOK);
    const zones = [];
    for (let row = 0; row < 3; row++) for (let col = 0; col < 2; col++) zones.push({ y0: row * H / 3, y1: (row + 1) * H / 3, x0: col * W / 2, x1: (col + 1) * W / 2 });
    let order = [];
    for (let i = 0; i < n; i++) { if (i % zones.length === 0) order = order.concat(r.shuffle(zones)); }
    for (let i = 0; i < n; i++) {
      let placed = false;
      for (let tries = 0; tries < 600 && !placed; tries++) {
        const z = tries < 300 ? order[i] : null;
        const pool = z ? cand.filter((s) => s.y >= z.y0 && s.y < z.y1 && s.x1 > z.x0 + 60 && s.x0 < z.x1 - 60) : cand;
        if (!pool.length) { tries = 299; continue; }
        const total = pool.reduce((a, s) => a + (s.x1 - s.x0) * (s.weight ?? 1), 0);
        let pickv = r.next() * total, s = pool[0];
        for (const c of pool) { pickv -= (c.x1 - c.x0) * (c.weight ?? 1); if (pickv <= 0) { s = c; break; } }
        const sx0 = z ? Math.max(s.x0, z.x0 - 80) : s.x0, sx1 = z ? Math.min(s.x1, z.x1 + 80) : s.x1;
        // a few cats to a surface at most, so no line of the picture is a row of cats
        if (tries < 450 && (s.catCount || 0) >= Math.max(1, Math.floor((s.x1 - s.x0) / 700))) continue;
        const pose = r.pick(s.poses);
        const sz = Math.round(size * s.scale * r.range(0.88, 1.1) * (pose === 'loaf' || pose === 'stretch' ? 1.15 : 1));
        const f = fitCat(pose, Math.max(96, Math.min(300, sz)), r.chance(0.5));
        if (!(sx1 - sx0 > f.w)) continue;
        const cx = r.range(sx0 + f.w / 2, sx1 - f.w / 2);
        const left = Math.round(cx - f.w / 2);
        const top = Math.round(s.y - f.groundY + f.h * 0.015 + (s.sink || 0) * f.h);
        if (left < 24 || top < 40 || left + f.w > W - 24 || top + f.h > H - 24) continue;
        const wx = (left + f.w / 2 - W / 2) / 100, wy = (H / 2 - (top + f.h / 2)) / 100;
        const rad = Math.max(0.5 * Math.hypot(f.w, f.h) / 100, 0.8);
        const box = { x0: left, y0: top, x1: left + f.w, y1: top + f.h };
        if (this.cats.some((c) => Math.hypot(c.wx - wx, c.wy - wy) < c.rad + rad + 0.15)) continue;
        if (this.cats.some((c) => c.occ && hit(c.occ, box))) continue;
        // Things standing nearer than the cat are drawn over it; a spot they mostly fill is no hiding place.
        const covers = this.pieces.filter((p) => p.base > s.y + 6 && !p.spares?.includes(s) && hit(p.reach ?? p, box));
        const covered = covers.reduce((a, p) => a + overlap(p, box), 0) / (f.w * f.h);
        if (covered > (s.coverOK ?? 0.3)) continue;
        // A thing of fitting size in front of the cat, copied into the hidden picture: beside the cat or
        // across its lower part, never over its middle.
        let occ = null;
        const occList = have(s.occ ?? this.occ ?? []).filter((o) => { const os = sizeOf(o.replace(/^n:/, ''), s.scale); return os >= f.h * 0.35 && os <= f.h * 1.0; });
        if (occList.length && r.chance(cover)) {
          const spec = r.pick(occList);
          const osz = sizeOf(spec.replace(/^n:/, ''), s.scale) * r.range(0.92, 1.05);
          const side = r.chance(0.5) ? -1 : 1;
          let ox, oy;
          if (pose === 'peek') { ox = left + f.w / 2 + r.range(-0.1, 0.1) * f.w; oy = Math.max(s.y + osz * 0.04, top + f.h * 0.7 + osz * 0.9); }
          else { ox = left + f.w / 2 + side * (f.w * 0.5 + osz * r.range(0.15, 0.3) - osz * 0.7 * cover); oy = s.y + osz * 0.04; } // harder levels: further across
          const ob = { x0: ox - osz / 2, y0: oy - osz * 0.95, x1: ox + osz / 2, y1: oy };
          const share = covered + overlap(ob, box) * 0.7 / (f.w * f.h); // an emoji fills about 70% of its box
          if (share < 0.3 + 0.3 * cover && !this.cats.some((c) => hit(c.box, ob)) && ob.y1 < H - 10 && ob.x0 > 0 && ob.x1 < W) occ = { ...ob, spec, osz, ox, oy };
        }
        const coat = coats[i % coats.length];
        const cat = { pose, coat, f, left, top, wx, wy, rad, box, tint: s.tint, amount: amount * r.range(0.9, 1.1) * (this.light ? 0.8 : 1), occ, // in the dark a cat needs less of the scene's colour to melt into it
         covers: covers.map((p) => p.svg) };
        if (occ) { const o = this.prop(occ.spec, occ.ox, occ.oy, occ.osz, { into: this.front, flip: r.chance(0.5) }); occ.svg = o.svg; }
        // a surface that keeps a place in the drawing for them gets the cat's shadow where it sits, under the cat
        if (s.shadows !== undefined) this.back[s.shadows] += `<ellipse cx="${(left + f.w / 2).toFixed(1)}" cy="${(s.y + 2).toFixed(1)}" rx="${(f.w * 0.42).toFixed(1)}" ry="${(f.h * 0.06 + 4).toFixed(1)}" fill="#000" opacity="0.3"/>`;
        this.cats.push(cat); placed = true; s.catCount = (s.catCount || 0) + 1;
      }
      if (!placed) throw new Error('could not hide cat ' + i);
    }
  }

  svg() {
    return svgOpen(W, H) + `<defs>${this.defs.join('')}${this.book.defs()}</defs>` + this.back.join('') + this.front.join('') + '</svg>';
  }
  // What is drawn over a hidden cat: the nearer things around it and the thing set in front of it.
  overCat(cat) { return cat.covers.join('') + (cat.occ ? cat.occ.svg : ''); }
  catSprite(cat, look) {
    const { f, left, top } = cat;
    let body = `<g transform="${f.t}">${catSvg(cat.pose, cat.coat, look, { tint: cat.tint, amount: Math.min(0.7, cat.amount), outline: f.outline })}</g>`;
    if (look === 'hidden') {
      return svgOpen(f.w, f.h, `${left} ${top} ${f.w} ${f.h}`) + `<defs>${this.defs.join('')}${this.book.defs()}</defs>` +
        `<g transform="translate(${left} ${top})">${body}</g>` + this.overCat(cat) + '</svg>';
    }
    // At night the found cat takes part of the light where it sits.
    if (this.light) {
      body = `<g filter="url(#${this.light(left + f.w / 2, top + f.h / 2)}-found)">${body}</g>`;
      return svgOpen(f.w, f.h) + `<defs>${this.defs.join('')}</defs>` + body + '</svg>';
    }
    return svgOpen(f.w, f.h) + body + '</svg>';
  }
  // The scene around a cat with the cat shown found: used for the success picture.
  vignette(cat, w = 800, h = 600, zoom = 1.35) {
    const vw = w * zoom, vh = h * zoom;
    let x = cat.left + cat.f.w / 2 - vw / 2, y = cat.top + cat.f.h / 2 - vh / 2;
    x = Math.max(0, Math.min(W - vw, x)); y = Math.max(0, Math.min(H - vh, y));
    const others = this.cats.map((c) => `<g transform="translate(${c.left} ${c.top})"><g transform="${c.f.t}">${catSvg(c.pose, c.coat, c === cat ? 'found' : 'hidden', { tint: c.tint, amount: Math.min(0.7, c.amount), outline: c.f.outline })}</g></g>` + (c !== cat ? this.overCat(c) : '')).join('');
    return svgOpen(w, h, `${x} ${y} ${vw} ${vh}`) + `<defs>${this.defs.join('')}${this.book.defs()}<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#2a1608" stop-opacity="0.55"/></radialGradient></defs>` +
      this.back.join('') + this.front.join('') + others +
      `<rect x="${x}" y="${y}" width="${vw}" height="${vh}" fill="url(#vig)"/>` + '</svg>';
  }
}
export { mix, shade };
