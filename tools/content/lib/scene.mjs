// Scene builder: draws a background as SVG, lines up props on surfaces and hides cats among them.
import { rng, mix, shade } from './util.mjs';
import { IconBook, getIcon, svgOpen } from './icons.mjs';
import { catSvg, fitCat, COAT_NAMES } from './cat.mjs';

export const W = 2048, H = 2560;
const known = new Map();
export function have(list) {
  return list.filter((n) => { if (!known.has(n)) { try { getIcon(n); known.set(n, true); } catch { known.set(n, false); } } return known.get(n); });
}

export class Scene {
  constructor(seed) {
    this.r = rng(seed);
    this.book = new IconBook('b');
    this.back = []; this.front = []; this.defs = [];
    this.surfaces = []; this.cats = []; this.props = [];
    this.light = null; // (x, y) => filter id for props, set by night scenes
  }
  add(s) { this.back.push(s); }
  // An emoji standing on y (its bottom), centred on x. Returns its box.
  prop(spec, x, y, size, { flip = this.r.chance(0.5), shadow = 0.18, rot = 0, into = this.back, opacity = 1, lit = true } = {}) {
    const top = y - size * 0.95;
    let s = '';
    if (shadow) s += `<ellipse cx="${x.toFixed(1)}" cy="${(y - size * 0.04).toFixed(1)}" rx="${(size * 0.36).toFixed(1)}" ry="${(size * 0.07).toFixed(1)}" fill="#000" opacity="${shadow}"/>`;
    s += this.book.use(spec, x - size / 2, top, size, { flip, rot, opacity });
    // At night a prop takes the light of where it stands; the same markup goes into a hidden cat's picture.
    if (this.light && lit) s = `<g filter="url(#${this.light(x, y - size * 0.45)})">${s}</g>`;
    into.push(s);
    const box = { x0: x - size / 2, y0: top, x1: x + size / 2, y1: y, svg: s };
    if (into === this.back) this.props.push(box);
    return box;
  }
  // Declares a line props and cats can stand on.
  surface(o) { const s = { scale: 1, poses: ['sit', 'loaf', 'back', 'stretch', 'peek'], catOK: true, ...o }; this.surfaces.push(s); return s; }
  // Fills a surface with props from `list`, sizes in [smin, smax] times the surface scale.
  row(s, list, smin, smax, { gap = [-0.15, 0.5], start, end, shadow = 0.18, jitter = 0 } = {}) {
    list = have(list);
    let x = (start ?? s.x0) + this.r.range(0, smax * 0.3);
    const stop = end ?? s.x1;
    while (true) {
      const size = this.r.range(smin, smax) * s.scale;
      if (x + size > stop) break;
      this.prop(this.r.pick(list), x + size / 2, s.y + this.r.range(0, jitter), size, { shadow });
      x += size * (1 + this.r.range(gap[0], gap[1]));
    }
  }

  // Scatters props over an area, nearer (lower) ones bigger and drawn later.
  scatter(list, x0, x1, y0, y1, n, smin, smax, { shadow = 0.2 } = {}) {
    list = have(list);
    const items = [];
    for (let i = 0; i < n; i++) items.push({ x: this.r.range(x0, x1), y: this.r.range(y0, y1) });
    items.sort((a, b) => a.y - b.y);
    for (const it of items) {
      const k = 0.8 + 0.4 * (it.y - y0) / Math.max(1, y1 - y0);
      this.prop(this.r.pick(list), it.x, it.y, this.r.range(smin, smax) * k, { shadow });
    }
  }
  // Hides `n` cats. diff in [0,1] drives size, tint and cover.
  hideCats(n, { size, amount, cover }) {
    const r = this.r;
    const coats = r.shuffle(COAT_NAMES.concat(COAT_NAMES));
    const cand = this.surfaces.filter((s) => s.catOK);
    const total = cand.reduce((a, s) => a + (s.x1 - s.x0) * (s.weight ?? 1), 0);
    for (let i = 0; i < n; i++) {
      let placed = false;
      for (let tries = 0; tries < 400 && !placed; tries++) {
        let pickv = r.next() * total, s = cand[0];
        for (const c of cand) { pickv -= (c.x1 - c.x0) * (c.weight ?? 1); if (pickv <= 0) { s = c; break; } }
        const pose = r.pick(s.poses);
        const sz = Math.round(size * s.scale * r.range(0.85, 1.12) * (pose === 'loaf' || pose === 'stretch' ? 1.15 : 1));
        const f = fitCat(pose, Math.max(100, Math.min(270, sz)), r.chance(0.5));
        const cx = r.range(s.x0 + f.w / 2, s.x1 - f.w / 2);
        if (!(s.x1 - s.x0 > f.w)) continue;
        const left = Math.round(cx - f.w / 2);
        const top = Math.round(s.y - f.groundY + f.h * 0.015 + (s.sink || 0) * f.h);
        if (left < 24 || top < 24 || left + f.w > W - 24 || top + f.h > H - 24) continue;
        const wx = (left + f.w / 2 - W / 2) / 100, wy = (H / 2 - (top + f.h / 2)) / 100;
        const rad = Math.max(0.5 * Math.hypot(f.w, f.h) / 100, 0.8);
        const box = { x0: left, y0: top, x1: left + f.w, y1: top + f.h };
        const hit = (a, b) => a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
        if (this.cats.some((c) => Math.hypot(c.wx - wx, c.wy - wy) < c.rad + rad + 0.15)) continue;
        if (this.cats.some((c) => c.occ && hit(c.occ, box))) continue;
        // an occluding prop in front of the cat, copied into the hidden sprite
        let occ = null;
        const occList = have(s.occ || []);
        if (occList.length && r.chance(cover)) {
          const spec = r.pick(occList);
          let osz, ox, oy;
          // The prop stands beside the cat or across its lower part, never over its middle: a player must
          // always see most of the cat's shape (the content check measures it on the rendered picture).
          const side = r.chance(0.5) ? -1 : 1;
          if (pose === 'peek') { osz = f.w * r.range(0.9, 1.05); ox = left + f.w / 2 + r.range(-0.1, 0.1) * f.w; oy = top + f.h * r.range(0.68, 0.8) + osz * 0.9; }
          else { osz = f.h * r.range(0.55, 0.75) * (pose === 'sit' || pose === 'back' ? 1 : 1.2); ox = left + f.w / 2 + side * (f.w * 0.5 + osz * r.range(0.05, 0.2)); oy = s.y + osz * 0.04; }
          const ob = { x0: ox - osz / 2, y0: oy - osz * 0.95, x1: ox + osz / 2, y1: oy };
          if (!this.cats.some((c) => hit(c.box, ob)) && ob.y1 < H - 10 && ob.x0 > 0 && ob.x1 < W) occ = { ...ob, spec, osz, ox, oy };
        }
        const coat = coats[i % coats.length];
        const cat = { pose, coat, f, left, top, wx, wy, rad, box, tint: s.tint, amount: amount * r.range(0.9, 1.1), occ };
        if (occ) { const o = this.prop(spec(occ), occ.ox, occ.oy, occ.osz, { into: this.front, flip: r.chance(0.5) }); occ.svg = o.svg; }
        this.cats.push(cat); placed = true;
      }
      if (!placed) throw new Error('could not hide cat ' + i);
    }
    function spec(o) { return o.spec; }
  }

  svg() {
    return svgOpen(W, H) + `<defs>${this.defs.join('')}${this.book.defs()}</defs>` + this.back.join('') + this.front.join('') + '</svg>';
  }
  catSprite(cat, look) {
    const { f, left, top } = cat;
    let body = `<g transform="${f.t}">${catSvg(cat.pose, cat.coat, look, { tint: cat.tint, amount: Math.min(0.7, cat.amount), outline: f.outline })}</g>`;
    if (look === 'hidden') {
      return svgOpen(f.w, f.h, `${left} ${top} ${f.w} ${f.h}`) + `<defs>${this.defs.join('')}${this.book.defs()}</defs>` +
        `<g transform="translate(${left} ${top})">${body}</g>` + (cat.occ ? cat.occ.svg : '') + '</svg>';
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
    const others = this.cats.map((c) => `<g transform="translate(${c.left} ${c.top})"><g transform="${c.f.t}">${catSvg(c.pose, c.coat, c === cat ? 'found' : 'hidden', { tint: c.tint, amount: Math.min(0.7, c.amount), outline: c.f.outline })}</g></g>` + (c !== cat && c.occ ? c.occ.svg : '')).join('');
    return svgOpen(w, h, `${x} ${y} ${vw} ${vh}`) + `<defs>${this.defs.join('')}${this.book.defs()}<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#2a1608" stop-opacity="0.55"/></radialGradient></defs>` +
      this.back.join('') + this.front.join('') + others +
      `<rect x="${x}" y="${y}" width="${vw}" height="${vh}" fill="url(#vig)"/>` + '</svg>';
  }
}
export { mix, shade };
