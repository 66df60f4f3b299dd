// The game's cats, drawn as SVG in a 100x100 pose box and fitted into a sprite canvas.
import { mix, shade } from './util.mjs';

export const COATS = {
  orange:  { body: '#f39a3d', dark: '#c6611b', belly: '#fde6c6', inner: '#f5a3a0', nose: '#e86b7a', eye: '#9ccc3a', pattern: 'tabby' },
  grey:    { body: '#9aa4ae', dark: '#5d6670', belly: '#e9edf0', inner: '#f0b0b4', nose: '#d9788a', eye: '#f2c94c', pattern: 'tabby' },
  black:   { body: '#34343f', dark: '#1c1c24', belly: '#4a4a58', inner: '#8a6070', nose: '#6a4a55', eye: '#f7d23e', pattern: 'solid' },
  white:   { body: '#f8f4ee', dark: '#ddd2c6', belly: '#ffffff', inner: '#f7b5b8', nose: '#ef8f9c', eye: '#5db6ea', pattern: 'solid' },
  calico:  { body: '#fbf3e8', dark: '#3b3434', patch: '#ee9236', belly: '#ffffff', inner: '#f6aeb0', nose: '#e57d8a', eye: '#b9d43c', pattern: 'calico' },
  siamese: { body: '#f2e4cd', dark: '#6e4b3b', belly: '#fbf3e6', inner: '#d9a59c', nose: '#7a5040', eye: '#4aa6e2', pattern: 'points' },
  brown:   { body: '#b9875a', dark: '#6d4828', belly: '#f0dbbf', inner: '#eea7a2', nose: '#c96e72', eye: '#9fcf4a', pattern: 'tabby' },
  tuxedo:  { body: '#2e2e38', dark: '#191920', belly: '#fbfbfb', inner: '#e0a0a8', nose: '#e48b98', eye: '#9bd15a', pattern: 'tuxedo' },
};
export const COAT_NAMES = Object.keys(COATS);

// Each pose: the box it occupies in pose units and its pieces.
const POSES = {
  sit: {
    box: [14, 3, 95, 100],
    tail: { d: 'M64,94 C86,97 94,84 90,68 C88,60 84,56 80,54', w: 9 },
    body: [['path', { d: 'M32,97 C19,97 20,62 36,50 L64,50 C80,62 81,97 68,97 Z' }], ['ellipse', { cx: 50, cy: 38, rx: 23, ry: 20 }],
      ['path', { d: 'M29,32 L28,5 L48,20 Z' }], ['path', { d: 'M71,32 L72,5 L52,20 Z' }]],
    inner: ['M32,26 L31,12 L42,21 Z', 'M68,26 L69,12 L58,21 Z'],
    belly: [['ellipse', { cx: 50, cy: 78, rx: 11, ry: 16 }], ['ellipse', { cx: 41, cy: 96, rx: 7.5, ry: 4 }], ['ellipse', { cx: 59, cy: 96, rx: 7.5, ry: 4 }], ['ellipse', { cx: 50, cy: 46, rx: 9.5, ry: 6.5 }]],
    eyes: [[41, 37, 3.8, 4.8], [59, 37, 3.8, 4.8]], nose: [50, 43.5], face: true,
    stripes: ['M50,18 L50,26', 'M44,19 L45,25', 'M56,19 L55,25', 'M26,72 Q32,71 34,67', 'M25,82 Q31,81 33,77', 'M74,72 Q68,71 66,67', 'M75,82 Q69,81 67,77'],
    patches: [['ellipse', { cx: 62, cy: 30, rx: 12, ry: 11 }], ['ellipse', { cx: 30, cy: 80, rx: 12, ry: 14 }]],
    points: [['ellipse', { cx: 50, cy: 44, rx: 13, ry: 10 }], ['ellipse', { cx: 41, cy: 96, rx: 7.5, ry: 4 }], ['ellipse', { cx: 59, cy: 96, rx: 7.5, ry: 4 }]],
  },
  loaf: {
    box: [3, 30, 98, 97],
    body: [['ellipse', { cx: 57, cy: 69, rx: 40, ry: 25 }], ['ellipse', { cx: 26, cy: 68, rx: 20, ry: 17 }],
      ['path', { d: 'M10,62 L8,38 L26,53 Z' }], ['path', { d: 'M30,52 L40,33 L43,58 Z' }]],
    tail: { d: 'M92,82 C84,96 44,97 22,88', w: 9, front: true },
    inner: ['M12,56 L11,44 L21,53 Z', 'M33,52 L39,40 L40,55 Z'],
    belly: [['ellipse', { cx: 26, cy: 76, rx: 8, ry: 5.5 }]],
    closed: ['M15,68 Q19,71.5 23,68', 'M29,68 Q33,71.5 37,68'], nose: [26, 73], face: true, sleepy: true,
    stripes: ['M52,46 Q56,53 53,60', 'M64,45 Q68,53 65,61', 'M76,48 Q79,55 76,62', 'M26,52 L26,58'],
    patches: [['ellipse', { cx: 70, cy: 58, rx: 16, ry: 12 }], ['ellipse', { cx: 44, cy: 78, rx: 10, ry: 8 }]],
    points: [['ellipse', { cx: 26, cy: 73, rx: 11, ry: 8 }]],
  },
  peek: {
    box: [12, 5, 88, 97],
    body: [['ellipse', { cx: 50, cy: 57, rx: 31, ry: 26 }], ['path', { d: 'M24,46 L19,7 L45,32 Z' }], ['path', { d: 'M76,46 L81,7 L55,32 Z' }],
      ['ellipse', { cx: 31, cy: 89, rx: 11, ry: 7 }], ['ellipse', { cx: 69, cy: 89, rx: 11, ry: 7 }]],
    inner: ['M27,38 L24,17 L39,32 Z', 'M73,38 L76,17 L61,32 Z'],
    belly: [['ellipse', { cx: 50, cy: 68, rx: 12, ry: 8.5 }], ['ellipse', { cx: 31, cy: 89, rx: 10, ry: 6 }], ['ellipse', { cx: 69, cy: 89, rx: 10, ry: 6 }]],
    eyes: [[38, 55, 5.5, 7], [62, 55, 5.5, 7]], nose: [50, 64.5], face: true, big: true,
    stripes: ['M50,33 L50,42', 'M42,34 L43,41', 'M58,34 L57,41', 'M22,60 L29,60', 'M78,60 L71,60'],
    patches: [['ellipse', { cx: 66, cy: 42, rx: 14, ry: 12 }]],
    points: [['ellipse', { cx: 50, cy: 64, rx: 16, ry: 12 }], ['ellipse', { cx: 31, cy: 89, rx: 10, ry: 6 }], ['ellipse', { cx: 69, cy: 89, rx: 10, ry: 6 }]],
  },
  stretch: {
    box: [2, 36, 99, 97],
    tail: { d: 'M18,76 C5,72 2,58 8,45', w: 7 },
    body: [['ellipse', { cx: 48, cy: 77, rx: 34, ry: 14 }], ['ellipse', { cx: 22, cy: 88, rx: 13, ry: 6.5 }], ['ellipse', { cx: 84, cy: 90, rx: 13, ry: 5.5 }],
      ['ellipse', { cx: 80, cy: 63, rx: 15, ry: 13 }], ['path', { d: 'M67,58 L67,38 L78,51 Z' }], ['path', { d: 'M84,51 L93,38 L94,58 Z' }]],
    inner: ['M69,53 L69,44 L75,51 Z', 'M87,51 L92,43 L92,55 Z'],
    belly: [['ellipse', { cx: 84, cy: 69, rx: 6.5, ry: 4.5 }], ['ellipse', { cx: 92, cy: 90, rx: 5, ry: 4 }]],
    eyes: [[76, 61, 2.4, 3], [89, 61, 2.4, 3]], nose: [84, 66.5], face: true, small: true,
    stripes: ['M36,64 Q38,70 36,76', 'M48,63 Q50,70 48,77', 'M60,64 Q62,70 60,76', 'M80,51 L80,56'],
    patches: [['ellipse', { cx: 40, cy: 72, rx: 14, ry: 9 }]],
    points: [['ellipse', { cx: 84, cy: 67, rx: 9, ry: 7 }], ['ellipse', { cx: 84, cy: 90, rx: 13, ry: 5.5 }]],
  },
  back: {
    box: [12, 3, 95, 100],
    tail: { d: 'M62,93 C82,93 86,70 82,52 C80,40 84,30 91,26', w: 8.5 },
    body: [['path', { d: 'M32,97 C19,97 20,62 36,50 L64,50 C80,62 81,97 68,97 Z' }], ['ellipse', { cx: 49, cy: 38, rx: 22, ry: 19 }],
      ['path', { d: 'M29,31 L29,5 L46,21 Z' }], ['path', { d: 'M69,31 L69,5 L52,21 Z' }]],
    inner: [], belly: [],
    stripes: ['M49,22 L49,34', 'M40,58 Q49,62 58,58', 'M36,70 Q49,75 62,70', 'M34,82 Q49,87 64,82'],
    patches: [['ellipse', { cx: 58, cy: 72, rx: 13, ry: 15 }], ['ellipse', { cx: 40, cy: 34, rx: 10, ry: 9 }]],
    points: [['path', { d: 'M29,31 L29,5 L46,21 Z' }], ['path', { d: 'M69,31 L69,5 L52,21 Z' }]],
  },
};
export const POSE_NAMES = Object.keys(POSES);
export const poseBox = (p) => POSES[p].box;

const attrs = (o) => Object.entries(o).map(([k, v]) => `${k}="${v}"`).join(' ');
const el = (tag, a, extra = '') => `<${tag} ${attrs(a)} ${extra}/>`;

let clipN = 0;
// Returns the SVG of a cat in pose units. look: 'found' | 'hidden'; tint/amount blend a hidden cat into the scene.
export function catSvg(pose, coatName, look, { tint = '#808080', amount = 0.5, outline = 6 } = {}) {
  const P = POSES[pose];
  const c0 = COATS[coatName];
  const c = {};
  for (const k of Object.keys(c0)) if (k !== 'pattern') c[k] = look === 'hidden' ? mix(c0[k], tint, amount) : c0[k];
  let s = '';
  const shapes = P.body.map(([t, a]) => el(t, a)).join('');
  const tail = P.tail;
  if (look === 'found') {
    // dark halo then thick white outline so the found cat reads on any background
    const sil = (w, col, op) => `<g fill="${col}" stroke="${col}" stroke-width="${w}" stroke-linejoin="round" opacity="${op}">${shapes}</g>` +
      (tail ? `<path d="${tail.d}" fill="none" stroke="${col}" stroke-width="${tail.w + w}" stroke-linecap="round" opacity="${op}"/>` : '');
    s += sil(outline * 2 + 3, '#3a2a20', 0.35) + sil(outline * 2, '#ffffff', 1);
  } else {
    s += `<ellipse cx="50" cy="${P.box[3] - 1}" rx="30" ry="3" fill="#000" opacity="0.12"/>`;
  }
  const tailSvg = tail ? `<path d="${tail.d}" fill="none" stroke="${c.body}" stroke-width="${tail.w}" stroke-linecap="round"/>` +
    (c0.pattern === 'points' || c0.pattern === 'tuxedo' && false ? `<path d="${tail.d}" fill="none" stroke="${c.dark}" stroke-width="${tail.w}" stroke-linecap="round" stroke-dasharray="0 40 200"/>` : '') : '';
  if (tail && !tail.front) s += tailSvg;
  s += `<g fill="${c.body}">${shapes}</g>`;
  const cid = `cc${clipN++}`;
  s += `<clipPath id="${cid}">${shapes}</clipPath><g clip-path="url(#${cid})">`;
  if (c0.pattern === 'calico') s += `<g fill="${c.patch}">${P.patches[0] ? el(P.patches[0][0], P.patches[0][1]) : ''}</g><g fill="${c.dark}">${P.patches[1] ? el(P.patches[1][0], P.patches[1][1]) : ''}</g>`;
  if (c0.pattern === 'points') s += `<g fill="${c.dark}" opacity="0.85">${P.points.map(([t, a]) => el(t, a)).join('')}</g>`;
  s += `<g fill="${c0.pattern === 'tuxedo' ? c.belly : c.belly}">${P.belly.map(([t, a]) => el(t, a)).join('')}</g>`;
  if (c0.pattern === 'tabby') s += `<g fill="none" stroke="${c.dark}" stroke-width="3" stroke-linecap="round">${P.stripes.map((d) => `<path d="${d}"/>`).join('')}</g>`;
  s += '</g>';
  if (tail && tail.front) s += tailSvg;
  if (tail && c0.pattern === 'tabby') s += `<path d="${tail.d}" fill="none" stroke="${c.dark}" stroke-width="${tail.w}" stroke-dasharray="3 6" opacity="0.8"/>`;
  if (tail && c0.pattern === 'points') s += `<path d="${tail.d}" fill="none" stroke="${c.dark}" stroke-width="${tail.w}" stroke-linecap="round" opacity="0.7"/>`;
  s += `<g fill="${c.inner}">${P.inner.map((d) => `<path d="${d}"/>`).join('')}</g>`;
  if (P.face) {
    if (P.eyes) for (const [x, y, rx, ry] of P.eyes) {
      s += el('ellipse', { cx: x, cy: y, rx, ry, fill: c.eye });
      s += el('ellipse', { cx: x, cy: y + 0.3, rx: rx * 0.38, ry: ry * 0.8, fill: look === 'hidden' ? mix('#1d1a1a', tint, amount) : '#1d1a1a' });
      if (look === 'found') s += el('circle', { cx: x + rx * 0.3, cy: y - ry * 0.35, r: rx * 0.28, fill: '#fff' });
    }
    const dk = look === 'hidden' ? mix('#3a2a2a', tint, amount) : '#3a2a2a';
    if (P.closed) s += `<g fill="none" stroke="${dk}" stroke-width="1.8" stroke-linecap="round">${P.closed.map((d) => `<path d="${d}"/>`).join('')}</g>`;
    const [nx, ny] = P.nose; const k = P.big ? 1.4 : P.small ? 0.7 : 1;
    s += `<path d="M${nx - 3 * k},${ny - 1 * k} L${nx + 3 * k},${ny - 1 * k} L${nx},${ny + 2.5 * k} Z" fill="${c.nose}"/>`;
    s += `<path d="M${nx},${ny + 2.5 * k} Q${nx - 2.5 * k},${ny + 6 * k} ${nx - 5 * k},${ny + 4.5 * k} M${nx},${ny + 2.5 * k} Q${nx + 2.5 * k},${ny + 6 * k} ${nx + 5 * k},${ny + 4.5 * k}" fill="none" stroke="${dk}" stroke-width="${1.1 * k}" stroke-linecap="round"/>`;
    if (!P.sleepy && !P.small) {
      const wc = look === 'hidden' ? mix('#ffffff', tint, 0.6) : '#ffffff';
      s += `<g stroke="${wc}" stroke-width="${0.8 * k}" opacity="0.8" stroke-linecap="round"><path d="M${nx - 6 * k},${ny + 2 * k} L${nx - 18 * k},${ny}"/><path d="M${nx - 6 * k},${ny + 4 * k} L${nx - 18 * k},${ny + 5 * k}"/><path d="M${nx + 6 * k},${ny + 2 * k} L${nx + 18 * k},${ny}"/><path d="M${nx + 6 * k},${ny + 4 * k} L${nx + 18 * k},${ny + 5 * k}"/></g>`;
    }
    if (look === 'found' && !P.sleepy) s += `<g fill="#ff8fa3" opacity="0.45">${P.eyes.map(([x, y, rx]) => el('ellipse', { cx: x + (x < 50 || P.small ? -rx * 0.4 : rx * 0.4), cy: y + rx * 2.1, rx: rx * 0.9, ry: rx * 0.5 })).join('')}</g>`;
  }
  return s;
}

// Fits a pose into a canvas whose larger side is `size` px.
// Returns { w, h, scale, ox, oy, flip, groundY } where the pose drawn with transform t() lands in the canvas.
export function fitCat(pose, size, flip = false) {
  const [x0, y0, x1, y1] = POSES[pose].box;
  const bw = x1 - x0, bh = y1 - y0;
  const outlinePx = Math.max(5, Math.round(size * 0.04));
  const m = outlinePx + 3;
  const scale = (size - 2 * m) / Math.max(bw, bh);
  const w = Math.ceil(bw * scale + 2 * m), h = Math.ceil(bh * scale + 2 * m);
  return {
    w, h, scale, m, outline: outlinePx / scale, flip,
    // transform from pose units into canvas pixels
    t: flip ? `translate(${w - m + x0 * scale} ${m - y0 * scale}) scale(${-scale} ${scale})` : `translate(${m - x0 * scale} ${m - y0 * scale}) scale(${scale})`,
    groundY: h - m, // pixel row of the cat's feet inside the canvas
  };
}
