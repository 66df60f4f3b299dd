// Emoji art from the Fluent Emoji (flat) and Noto emoji sets, read from the installed @iconify-json packages.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
const require = createRequire(import.meta.url);

const sets = {
  f: JSON.parse(readFileSync(require.resolve('@iconify-json/fluent-emoji-flat/icons.json'), 'utf8')),
  n: JSON.parse(readFileSync(require.resolve('@iconify-json/noto/icons.json'), 'utf8')),
};

function lookup(set, name) {
  let ic = set.icons[name];
  if (!ic && set.aliases && set.aliases[name]) ic = set.icons[set.aliases[name].parent];
  if (!ic) return null;
  return { body: ic.body, w: ic.width || set.width || 16, h: ic.height || set.height || 16 };
}

// "name" uses Fluent first, "n:name" forces Noto.
export function getIcon(spec) {
  let [p, name] = spec.includes(':') ? spec.split(':') : ['f', spec];
  let ic = lookup(sets[p], name) || lookup(sets[p === 'f' ? 'n' : 'f'], name);
  if (!ic) throw new Error('unknown emoji ' + spec);
  return ic;
}

// Collects the emoji a picture uses and writes them once into <defs> as symbols.
export class IconBook {
  constructor(prefix = 'i') { this.prefix = prefix; this.used = new Map(); }
  id(spec) {
    if (!this.used.has(spec)) {
      const n = this.used.size;
      const ic = getIcon(spec);
      const pid = `${this.prefix}${n}_`;
      const body = ic.body
        .replace(/id="([^"]+)"/g, (_, x) => `id="${pid}${x}"`)
        .replace(/url\(#([^)]+)\)/g, (_, x) => `url(#${pid}${x})`)
        .replace(/href="#([^"]+)"/g, (_, x) => `href="#${pid}${x}"`);
      this.used.set(spec, { sid: `${this.prefix}s${n}`, body, w: ic.w, h: ic.h });
    }
    return this.used.get(spec).sid;
  }
  defs() {
    let s = '';
    for (const v of this.used.values()) s += `<symbol id="${v.sid}" viewBox="0 0 ${v.w} ${v.h}">${v.body}</symbol>`;
    return s;
  }
  // Draws an emoji in a square of side `size`, top-left (x, y).
  use(spec, x, y, size, { flip = false, rot = 0, opacity = 1 } = {}) {
    const sid = this.id(spec);
    const cx = x + size / 2, cy = y + size / 2;
    let t = `translate(${r1(cx)} ${r1(cy)})`;
    if (rot) t += ` rotate(${r1(rot)})`;
    if (flip) t += ' scale(-1 1)';
    const op = opacity < 1 ? ` opacity="${opacity}"` : '';
    return `<g transform="${t}"${op}><use xlink:href="#${sid}" x="${r1(-size / 2)}" y="${r1(-size / 2)}" width="${r1(size)}" height="${r1(size)}"/></g>`;
  }
}
const r1 = (v) => Math.round(v * 10) / 10;

export const svgOpen = (w, h, vb) => `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" height="${h}" viewBox="${vb || `0 0 ${w} ${h}`}">`;
