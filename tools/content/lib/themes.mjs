// The four chapter settings. Each draws its background into a Scene and declares surfaces for props and cats.
import { W, H, mix, shade, have } from './scene.mjs';

const rect = (x, y, w, h, fill, extra = '') => `<rect x="${x.toFixed(1)}" y="${y.toFixed(1)}" width="${w.toFixed(1)}" height="${h.toFixed(1)}" fill="${fill}" ${extra}/>`;
const lin = (id, c0, c1, vertical = true) => `<linearGradient id="${id}" x1="0" y1="0" x2="${vertical ? 0 : 1}" y2="${vertical ? 1 : 0}"><stop offset="0" stop-color="${c0}"/><stop offset="1" stop-color="${c1}"/></linearGradient>`;

// ---------- chapter 1: a cosy home ----------
const HOME = [
  { name: 'living', wall: '#f3d9b1', motif: 'stripes', floor: '#b07a4b', rug: '#c8553d',
    shelf: ['books', 'n:books', 'potted-plant', 'mantelpiece-clock', 'alarm-clock', 'teapot', 'hot-beverage', 'candle', 'trophy', 'amphora', 'radio', 'framed-picture', 'yarn', 'teddy-bear', 'cactus', 'green-book', 'blue-book', 'orange-book', 'vase', 'bouquet', 'snow-globe'],
    floor_big: ['couch-and-lamp', 'chair', 'potted-plant', 'television', 'guitar'],
    floor_small: ['yarn', 'teddy-bear', 'books', 'basket', 'socks', 'game-die', 'puzzle-piece', 'kite', 'slipper', 'balloon', 'newspaper', 'soccer-ball', 'thread'],
    occ: ['potted-plant', 'basket', 'books', 'teddy-bear', 'package', 'bouquet', 'yarn'] },
  { name: 'kitchen', wall: '#dbe9e4', motif: 'tiles', floor: '#d9c7a7', rug: '#3f8f8a',
    shelf: ['teapot', 'jar', 'honey-pot', 'bread', 'baguette-bread', 'cheese-wedge', 'red-apple', 'green-apple', 'lemon', 'cooking', 'pot-of-food', 'bowl-with-spoon', 'glass-of-milk', 'salt', 'cupcake', 'pie', 'cookie', 'bagel', 'croissant', 'egg', 'carrot', 'tomato', 'teacup-without-handle', 'hot-beverage', 'canned-food', 'birthday-cake', 'pancakes', 'potato', 'onion', 'garlic'],
    floor_big: ['chair', 'potted-plant', 'shopping-cart', 'wastebasket'],
    floor_small: ['basket', 'red-apple', 'potato', 'onion', 'bucket', 'shopping-bags', 'broom', 'sponge', 'roll-of-paper', 'milk'],
    occ: ['jar', 'teapot', 'bread', 'pot-of-food', 'basket', 'honey-pot', 'pie', 'shopping-bags'] },
  { name: 'bedroom', wall: '#e6d6ef', motif: 'dots', floor: '#9c6b4a', rug: '#6d7fcf',
    shelf: ['teddy-bear', 'alarm-clock', 'books', 'lotion-bottle', 'crown', 'handbag', 'purse', 'womans-hat', 'top-hat', 'billed-cap', 'sunglasses', 'glasses', 'headphone', 'guitar', 'violin', 'ribbon', 'wrapped-gift', 'candle', 'potted-plant', 'mirror', 'lipstick', 'ring', 'game-die', 'balloon', 'laptop', 'desktop-computer', 'bubbles'],
    floor_big: ['bed', 'chair', 'potted-plant', 'guitar'],
    floor_small: ['socks', 't-shirt', 'dress', 'jeans', 'scarf', 'gloves', 'backpack', 'teddy-bear', 'yarn', 'kite', 'puzzle-piece', 'womans-sandal', 'running-shoe', 'school-backpack'],
    occ: ['teddy-bear', 'backpack', 'dress', 't-shirt', 'handbag', 'wrapped-gift', 'potted-plant'] },
  { name: 'attic', wall: '#c9a57c', motif: 'planks', floor: '#7f5a3a', rug: '#8a5a9a',
    shelf: ['package', 'card-file-box', 'toolbox', 'old-key', 'locked', 'diya-lamp', 'candle', 'hourglass-done', 'teddy-bear', 'trumpet', 'drum', 'radio', 'telephone', 'camera', 'film-projector', 'globe-showing-europe-africa', 'scroll', 'closed-umbrella', 'basket', 'amphora', 'ledger', 'notebook', 'crystal-ball', 'compass', 'jack-o-lantern', 'teapot', 'framed-picture', 'magic-wand', 'lantern'],
    floor_big: ['file-cabinet', 'chair', 'package', 'guitar', 'long-drum'],
    floor_small: ['package', 'basket', 'bucket', 'broom', 'wastebasket', 'toolbox', 'yarn', 'teddy-bear', 'spider-web', 'old-key', 'violin', 'kite'],
    occ: ['package', 'card-file-box', 'basket', 'toolbox', 'teddy-bear', 'jack-o-lantern', 'drum'] },
];

function wallpaper(sc, v, y1) {
  const r = sc.r, c = v.wall;
  sc.defs.push(lin('wallg', shade(c, 0.12), shade(c, -0.08)));
  sc.add(rect(0, 0, W, y1, 'url(#wallg)'));
  const m = shade(c, -0.1);
  if (v.motif === 'stripes') sc.defs.push(`<pattern id="wp" width="120" height="120" patternUnits="userSpaceOnUse"><rect width="40" height="120" fill="${m}" opacity="0.45"/><circle cx="90" cy="30" r="6" fill="${shade(c, -0.18)}" opacity="0.5"/><circle cx="90" cy="90" r="6" fill="${shade(c, 0.3)}" opacity="0.6"/></pattern>`);
  if (v.motif === 'tiles') sc.defs.push(`<pattern id="wp" width="96" height="96" patternUnits="userSpaceOnUse"><rect x="3" y="3" width="90" height="90" rx="8" fill="${shade(c, 0.15)}" stroke="${shade(c, -0.15)}" stroke-width="3"/><path d="M30,48 L48,30 L66,48 L48,66 Z" fill="${shade(c, -0.12)}" opacity="0.6"/></pattern>`);
  if (v.motif === 'dots') sc.defs.push(`<pattern id="wp" width="140" height="140" patternUnits="userSpaceOnUse"><circle cx="35" cy="35" r="12" fill="${shade(c, 0.35)}"/><circle cx="105" cy="105" r="12" fill="${shade(c, 0.35)}"/><circle cx="105" cy="35" r="5" fill="${m}"/><circle cx="35" cy="105" r="5" fill="${m}"/></pattern>`);
  if (v.motif === 'planks') sc.defs.push(`<pattern id="wp" width="2048" height="110" patternUnits="userSpaceOnUse"><rect width="2048" height="106" fill="${shade(c, 0.05)}"/><rect y="106" width="2048" height="4" fill="${shade(c, -0.3)}"/><circle cx="400" cy="50" r="6" fill="${shade(c, -0.25)}"/><circle cx="1300" cy="60" r="5" fill="${shade(c, -0.25)}"/></pattern>`);
  sc.add(rect(0, 0, W, y1, 'url(#wp)'));
  sc.add(rect(0, 0, W, 36, shade(c, -0.25)) + rect(0, 36, W, 10, shade(c, 0.3)));
}
function shelfPlank(sc, x0, x1, y, wood) {
  sc.add(`<rect x="${x0 + 20}" y="${y + 20}" width="${x1 - x0 - 40}" height="26" fill="#000" opacity="0.12"/>` + rect(x0, y, x1 - x0, 22, wood, 'rx="4"') + rect(x0, y, x1 - x0, 6, shade(wood, 0.25)) +
    `<path d="M${x0 + 40},${y + 22} l0,40 l40,-40 Z M${x1 - 40},${y + 22} l0,40 l-40,-40 Z" fill="${shade(wood, -0.25)}"/>`);
}
function windowBox(sc, x, y, w, h, sky, curtain) {
  sc.defs.push(lin('skyw' + x, sky, shade(sky, 0.5)));
  let s = `<rect x="${x - 14}" y="${y - 14}" width="${w + 28}" height="${h + 28}" rx="10" fill="#fff8ee"/>` + rect(x, y, w, h, `url(#skyw${x})`) +
    `<ellipse cx="${x + w * 0.3}" cy="${y + h * 0.3}" rx="${w * 0.18}" ry="${h * 0.06}" fill="#fff" opacity="0.8"/><ellipse cx="${x + w * 0.7}" cy="${y + h * 0.55}" rx="${w * 0.14}" ry="${h * 0.05}" fill="#fff" opacity="0.7"/>` +
    `<path d="M${x},${y + h} Q${x + w * 0.3},${y + h * 0.72} ${x + w * 0.6},${y + h * 0.85} T${x + w},${y + h * 0.8} L${x + w},${y + h} Z" fill="#8cc46a"/>` +
    rect(x + w / 2 - 7, y, 14, h, '#fff8ee') + rect(x, y + h / 2 - 7, w, 14, '#fff8ee');
  const cw = w * 0.32;
  s += `<path d="M${x - 40},${y - 30} L${x + cw},${y - 30} Q${x + cw * 0.5},${y + h * 0.5} ${x + cw * 0.8},${y + h + 20} L${x - 40},${y + h + 20} Z" fill="${curtain}"/>` +
    `<path d="M${x + w + 40},${y - 30} L${x + w - cw},${y - 30} Q${x + w - cw * 0.5},${y + h * 0.5} ${x + w - cw * 0.8},${y + h + 20} L${x + w + 40},${y + h + 20} Z" fill="${curtain}"/>` +
    rect(x - 60, y - 44, w + 120, 18, '#8b5a3a', 'rx="9"');
  sc.add(s);
  shelfPlank(sc, x - 40, x + w + 40, y + h + 14, '#fff2df');
}
function bookcase(sc, x, y0, w, y1, wood, shelfList, occ, tint) {
  sc.add(`<rect x="${x + 18}" y="${y0 + 18}" width="${w}" height="${y1 - y0}" fill="#000" opacity="0.15"/>` + rect(x, y0, w, y1 - y0, wood, 'rx="8"') + rect(x + 24, y0 + 24, w - 48, y1 - y0 - 48, shade(wood, -0.35)));
  const n = Math.round((y1 - y0 - 48) / 300);
  const step = (y1 - y0 - 48) / n;
  for (let i = 1; i <= n; i++) {
    const y = y0 + 24 + i * step;
    sc.add(rect(x + 24, y - 18, w - 48, 20, shade(wood, 0.1)) + rect(x + 24, y - 18, w - 48, 5, shade(wood, 0.3)));
    const s = sc.surface({ y: y - 16, x0: x + 30, x1: x + w - 30, scale: 0.95, tint: shade(wood, -0.2), occ, poses: ['sit', 'loaf', 'peek', 'back'] });
    sc.row(s, shelfList, 130, 200, { gap: [-0.3, 0.05] });
  }
}
function planks(sc, y0, col) {
  sc.defs.push(lin('flg', shade(col, -0.1), shade(col, 0.08)));
  sc.add(rect(0, y0, W, H - y0, 'url(#flg)'));
  let s = '';
  for (let y = y0, i = 0; y < H; i++) { const hgt = 70 + i * 9; s += rect(0, y, W, 4, shade(col, -0.3)); for (let x = (i * 377) % 500; x < W; x += 500 + (i % 3) * 60) s += rect(x, y, 4, hgt, shade(col, -0.25)); y += hgt; }
  sc.add(s);
}

export function home(sc, vi, diffBias) {
  const v = HOME[vi % HOME.length], r = sc.r;
  const floorY = 1560;
  wallpaper(sc, v, floorY);
  const wood = v.name === 'attic' ? '#6e4a2e' : v.name === 'kitchen' ? '#c49a6c' : '#8a5a36';
  // window + framed pictures
  const winLeft = r.chance(0.5);
  const wx = winLeft ? 180 : 1280;
  if (v.name === 'attic') {
    sc.add(`<path d="M0,0 L700,0 L0,620 Z" fill="#6a4628"/><path d="M2048,0 L1348,0 L2048,620 Z" fill="#6a4628"/><path d="M0,0 L700,0 M0,620 L700,0" stroke="#4e321c" stroke-width="30"/><path d="M2048,620 L1348,0" stroke="#4e321c" stroke-width="30"/>`);
    sc.add(`<circle cx="1024" cy="260" r="170" fill="#fff2df"/><circle cx="1024" cy="260" r="145" fill="#a9d8f0"/><path d="M1024,115 V405 M879,260 H1169" stroke="#fff2df" stroke-width="16"/>`);
    sc.prop('spider-web', 140, 360, 200, { shadow: 0 }); sc.prop('spider-web', 1900, 380, 180, { shadow: 0 });
  } else windowBox(sc, wx, 180, 560, 520, v.name === 'bedroom' ? '#7d8fd8' : '#8ecbea', v.name === 'kitchen' ? '#e9a23b' : v.name === 'bedroom' ? '#9c7bc4' : '#d2694a');
  const sill = sc.surface({ y: 180 + 520 + 16, x0: wx - 30, x1: wx + 590, scale: 0.9, tint: '#f0dcc0', occ: ['potted-plant', 'cactus', 'tulip', 'books'], catOK: v.name !== 'attic', poses: ['loaf', 'sit', 'back', 'stretch'] });
  if (v.name !== 'attic') sc.row(sill, ['potted-plant', 'cactus', 'tulip', 'sunflower', 'herb', 'alarm-clock', 'candle', 'hot-beverage'], 110, 170, { gap: [0.2, 0.9] });
  // pictures on the wall on the other side
  const px0 = winLeft ? 1000 : 160;
  for (let i = 0; i < 3; i++) {
    const fx = px0 + 40 + i * 300 + r.range(-20, 20), fy = 160 + r.range(0, 120), fw = r.range(180, 240), fh = r.range(150, 240);
    const col = r.pick(['#c8553d', '#3f8f8a', '#e9a23b', '#6d7fcf', '#8bbf5a']);
    sc.add(`<rect x="${fx + 8}" y="${fy + 10}" width="${fw}" height="${fh}" fill="#000" opacity="0.15"/><rect x="${fx}" y="${fy}" width="${fw}" height="${fh}" fill="#7a4b2a" rx="6"/><rect x="${fx + 16}" y="${fy + 16}" width="${fw - 32}" height="${fh - 32}" fill="${shade(col, 0.5)}"/><path d="M${fx + 16},${fy + fh - 16} L${fx + fw * 0.4},${fy + fh * 0.45} L${fx + fw * 0.6},${fy + fh * 0.7} L${fx + fw * 0.75},${fy + fh * 0.5} L${fx + fw - 16},${fy + fh - 16} Z" fill="${col}"/><circle cx="${fx + fw * 0.72}" cy="${fy + fh * 0.32}" r="${fw * 0.08}" fill="#fff3c4"/>`);
  }
  // long wall shelf over the pictures side, bookcase on the window side
  const sh1 = { x0: px0 + 20, x1: px0 + 900 };
  shelfPlank(sc, sh1.x0, sh1.x1, 520, wood);
  const s1 = sc.surface({ y: 520, x0: sh1.x0 + 10, x1: sh1.x1 - 10, scale: 0.9, tint: shade(v.wall, -0.25), occ: v.occ, poses: ['sit', 'loaf', 'back', 'peek', 'stretch'] });
  sc.row(s1, v.shelf, 120, 190, { gap: [-0.25, 0.1] });
  shelfPlank(sc, sh1.x0 - 60, sh1.x1 + 40, 860, wood);
  const s2 = sc.surface({ y: 860, x0: sh1.x0 - 50, x1: sh1.x1 + 30, scale: 0.95, tint: shade(v.wall, -0.25), occ: v.occ });
  sc.row(s2, v.shelf, 120, 200, { gap: [-0.25, 0.1] });
  // sideboard / counter along the wall
  const cbY = 1200;
  const cbx0 = winLeft ? 60 : 1000, cbx1 = winLeft ? 1000 : 1990;
  if (v.name === 'kitchen') {
    sc.add(rect(0, cbY, W, floorY - cbY, '#e8dccb') + rect(0, cbY - 30, W, 34, '#7c8a94', 'rx="6"') + rect(0, cbY - 30, W, 8, '#aab6bd'));
    for (let x = 30; x < W - 200; x += 330) sc.add(`<rect x="${x}" y="${cbY + 30}" width="300" height="${floorY - cbY - 60}" rx="10" fill="#f6eee2" stroke="#c9b79c" stroke-width="6"/><rect x="${x + 130}" y="${cbY + 70}" width="40" height="12" rx="6" fill="#7c8a94"/>`);
    const cs = sc.surface({ y: cbY - 28, x0: 40, x1: W - 40, scale: 1.0, tint: '#8f9aa0', occ: v.occ });
    sc.row(cs, v.shelf, 140, 220, { gap: [-0.25, 0.1] });
  } else {
    bookcase(sc, winLeft ? 1240 : 120, 780, 700, floorY + 40, wood, v.shelf, v.occ, wood);
    const sx0 = winLeft ? 120 : 1000, sx1 = winLeft ? 1100 : 1940;
    sc.add(`<rect x="${sx0 + 16}" y="${cbY + 16}" width="${sx1 - sx0}" height="${floorY - cbY}" fill="#000" opacity="0.14"/>` + rect(sx0, cbY, sx1 - sx0, floorY - cbY + 20, shade(wood, 0.1), 'rx="8"') + rect(sx0 - 20, cbY - 24, sx1 - sx0 + 40, 30, shade(wood, -0.1), 'rx="6"'));
    for (let x = sx0 + 30; x < sx1 - 200; x += 320) sc.add(`<rect x="${x}" y="${cbY + 40}" width="290" height="${floorY - cbY - 70}" rx="8" fill="${shade(wood, 0.2)}" stroke="${shade(wood, -0.2)}" stroke-width="5"/><circle cx="${x + 145}" cy="${cbY + 110}" r="10" fill="#e0c070"/>`);
    const cs = sc.surface({ y: cbY - 22, x0: sx0, x1: sx1, scale: 1.0, tint: shade(wood, -0.1), occ: v.occ });
    sc.row(cs, v.shelf, 140, 220, { gap: [-0.25, 0.1] });
  }
  // floor
  sc.add(rect(0, floorY, W, 30, shade(v.wall, -0.35)));
  planks(sc, floorY + 30, v.floor);
  sc.add(`<ellipse cx="${W / 2 + r.range(-200, 200)}" cy="2150" rx="900" ry="300" fill="${shade(v.rug, -0.15)}"/><ellipse cx="${W / 2}" cy="2150" rx="860" ry="270" fill="${v.rug}"/><ellipse cx="${W / 2}" cy="2150" rx="700" ry="200" fill="none" stroke="${shade(v.rug, 0.35)}" stroke-width="14" stroke-dasharray="30 18"/>`);
  const f1 = sc.surface({ y: 1820, x0: 40, x1: W - 40, scale: 1.1, tint: shade(v.floor, -0.1), occ: v.occ });
  sc.row(f1, v.floor_big, 300, 520, { gap: [-0.25, 0.05], shadow: 0.22 });
  sc.scatter(v.floor_small.concat(v.shelf), 80, W - 80, 1900, 2060, 12, 120, 190);
  const f2 = sc.surface({ y: 2120, x0: 40, x1: W - 40, scale: 1.2, tint: shade(v.rug, -0.1), occ: v.occ });
  sc.row(f2, v.floor_small, 130, 210, { gap: [0.0, 0.8], shadow: 0.22 });
  sc.scatter(v.floor_small.concat(v.shelf), 80, W - 80, 2200, 2380, 12, 130, 210);
  const f3 = sc.surface({ y: 2500, x0: 40, x1: W - 40, scale: 1.3, tint: shade(v.floor, -0.15), occ: v.occ });
  sc.row(f3, v.floor_small.concat(v.floor_big.slice(1)), 160, 280, { gap: [-0.1, 0.5], shadow: 0.22 });
  // hanging lamp and a wall clock
  sc.add(`<path d="M1024,0 L1024,${r.range(150, 260)}" stroke="#4a3a30" stroke-width="6"/>`);
  sc.prop(r.pick(have(['light-bulb', 'diya-lamp', 'red-paper-lantern'])), 1024, 330, 130, { shadow: 0, flip: false });
  sc.prop('alarm-clock', winLeft ? 880 : 1160, 1080, 110, { shadow: 0 });
}

// ---------- chapter 2: a garden ----------
const GARDEN = [
  { name: 'flowers', sky: '#8fd3f4', grass: '#86c061', soil: '#8a5a3a', beds: ['tulip', 'sunflower', 'rose', 'hibiscus', 'blossom', 'cherry-blossom', 'bouquet', 'herb', 'seedling', 'cherry-blossom', 'four-leaf-clover', 'potted-plant', 'mushroom'], bugs: ['butterfly', 'honeybee', 'lady-beetle', 'snail'] },
  { name: 'veg', sky: '#a5dcf7', grass: '#9cc45a', soil: '#7a4f31', beds: ['carrot', 'tomato', 'eggplant', 'ear-of-corn', 'leafy-green', 'broccoli', 'potato', 'hot-pepper', 'bell-pepper', 'cucumber', 'onion', 'watermelon', 'strawberry', 'jack-o-lantern', 'seedling', 'herb'], bugs: ['snail', 'lady-beetle', 'bug', 'worm'] },
  { name: 'pond', sky: '#9fd8f0', grass: '#79b45a', soil: '#6f4b30', beds: ['lotus', 'cherry-blossom', 'blossom', 'tulip', 'herb', 'four-leaf-clover', 'mushroom', 'seedling', 'rock', 'wood'], bugs: ['frog', 'duck', 'snail', 'butterfly', 'turtle'] },
  { name: 'greenhouse', sky: '#c7ecf5', grass: '#8dbf68', soil: '#7d5233', beds: ['potted-plant', 'cactus', 'tulip', 'sunflower', 'rose', 'hibiscus', 'herb', 'seedling', 'strawberry', 'tomato', 'hot-pepper', 'cherry-blossom', 'blossom', 'bouquet'], bugs: ['butterfly', 'honeybee', 'lady-beetle'] },
];
export function garden(sc, vi) {
  const v = GARDEN[vi % GARDEN.length], r = sc.r;
  sc.defs.push(lin('sky', shade(v.sky, -0.1), shade(v.sky, 0.5)), lin('grass', shade(v.grass, 0.05), shade(v.grass, -0.15)));
  sc.add(rect(0, 0, W, 900, 'url(#sky)'));
  sc.add(`<circle cx="${r.range(300, 1700)}" cy="170" r="110" fill="#fff4b8"/><circle cx="0" cy="0" r="0"/>`);
  for (let i = 0; i < 5; i++) { const cx = r.range(0, W), cy = r.range(90, 400), s = r.range(0.7, 1.4); sc.add(`<g fill="#fff" opacity="0.9"><ellipse cx="${cx}" cy="${cy}" rx="${120 * s}" ry="${40 * s}"/><ellipse cx="${cx - 50 * s}" cy="${cy - 25 * s}" rx="${60 * s}" ry="${45 * s}"/><ellipse cx="${cx + 40 * s}" cy="${cy - 35 * s}" rx="${70 * s}" ry="${55 * s}"/></g>`); }
  // distant hills and trees
  sc.add(`<path d="M0,640 Q300,480 700,600 T1400,560 T2048,600 L2048,900 L0,900 Z" fill="${shade(v.grass, -0.05)}" opacity="0.8"/>`);
  const trees = sc.surface({ y: 720, x0: 0, x1: W, scale: 1, catOK: false });
  sc.row(trees, ['deciduous-tree', 'evergreen-tree', 'deciduous-tree', 'house-with-garden', 'hut'], 240, 380, { gap: [-0.35, 0.1], shadow: 0 });
  sc.add(rect(0, 700, W, H - 700, 'url(#grass)'));
  // hedge + fence
  let hedge = ''; for (let x = -40; x < W + 80; x += 110) hedge += `<circle cx="${x}" cy="${760 + r.range(-15, 15)}" r="${r.range(70, 95)}" fill="${shade(v.grass, -0.3 + r.range(-0.05, 0.05))}"/>`;
  sc.add(hedge + rect(0, 760, W, 120, shade(v.grass, -0.3)));
  let fence = ''; for (let x = 10; x < W; x += 70) fence += `<path d="M${x},1080 L${x},860 L${x + 24},830 L${x + 48},860 L${x + 48},1080 Z" fill="#fbf6ec" stroke="#d8ccb6" stroke-width="4"/>`;
  sc.add(rect(0, 900, W, 26, '#e9dfcc') + rect(0, 1010, W, 26, '#e9dfcc') + fence);
  const fenceS = sc.surface({ y: 1085, x0: 40, x1: W - 40, scale: 1.0, tint: shade(v.grass, -0.2), occ: ['potted-plant', 'sunflower', 'tulip', 'bucket', 'basket', 'leafy-green'] });
  sc.row(fenceS, v.beds.concat(['sunflower', 'potted-plant', 'bucket', 'basket']), 140, 240, { gap: [-0.3, 0.15] });
  if (v.name === 'greenhouse') {
    sc.add(`<path d="M260,1160 L1024,860 L1788,1160 L1788,1820 L260,1820 Z" fill="#dff3f2" opacity="0.75" stroke="#e8f0ee" stroke-width="18"/>`);
    let g = ''; for (let x = 360; x < 1788; x += 150) g += `<path d="M${x},${1160 - Math.max(0, 300 - Math.abs(x - 1024) * 300 / 764) * 0} L${x},1820" stroke="#ffffff" stroke-width="10"/>`; sc.add(g + `<path d="M260,1480 L1788,1480" stroke="#fff" stroke-width="10"/>`);
    for (const y of [1420, 1760]) { sc.add(rect(300, y, 1448, 26, '#8a6a4a', 'rx="6"')); const s = sc.surface({ y, x0: 310, x1: 1740, scale: 0.95, tint: '#a9c9b8', occ: ['potted-plant', 'cactus', 'bucket', 'basket'] }); sc.row(s, v.beds, 120, 190, { gap: [-0.15, 0.3] }); }
  } else if (v.name === 'pond') {
    sc.add(`<ellipse cx="1024" cy="1560" rx="820" ry="330" fill="#6f8a5a"/><ellipse cx="1024" cy="1560" rx="780" ry="300" fill="#4aa3c7"/><ellipse cx="1000" cy="1520" rx="600" ry="180" fill="#6cc0de" opacity="0.6"/>`);
    for (let i = 0; i < 9; i++) { const a = r.range(0, 6.28), d = r.range(0.2, 0.85); const x = 1024 + Math.cos(a) * 760 * d, y = 1560 + Math.sin(a) * 280 * d; sc.add(`<ellipse cx="${x}" cy="${y}" rx="70" ry="28" fill="#5fa640"/><path d="M${x},${y} L${x + 70},${y - 8} L${x + 70},${y + 8} Z" fill="#4aa3c7"/>`); }
    const pad = sc.surface({ y: 1600, x0: 450, x1: 1600, scale: 0.9, tint: '#4f97b4', occ: ['lotus', 'cherry-blossom', 'duck'], poses: ['peek', 'loaf', 'sit'] });
    sc.row(pad, ['lotus', 'duck', 'frog', 'cherry-blossom', 'turtle'], 110, 170, { gap: [0.8, 2.0], shadow: 0 });
    let rocks = ''; for (let i = 0; i < 26; i++) { const a = i / 26 * 6.28; rocks += `<ellipse cx="${1024 + Math.cos(a) * 810}" cy="${1560 + Math.sin(a) * 320}" rx="${r.range(40, 70)}" ry="${r.range(25, 40)}" fill="${r.pick(['#a8a29a', '#8f8980', '#bdb6ab'])}"/>`; }
    sc.add(rocks);
    const rim = sc.surface({ y: 1900, x0: 200, x1: 1850, scale: 1.0, tint: '#8f8980', occ: ['rock', 'herb', 'cherry-blossom', 'seedling'] });
    sc.row(rim, v.beds.concat(v.bugs), 110, 200, { gap: [0.1, 0.8] });
  } else {
    for (const y of [1420, 1760]) {
      sc.add(`<rect x="120" y="${y - 70}" width="${W - 240}" height="110" rx="50" fill="${v.soil}"/><rect x="120" y="${y - 70}" width="${W - 240}" height="30" rx="15" fill="${shade(v.soil, 0.2)}"/><rect x="120" y="${y + 10}" width="${W - 240}" height="30" rx="15" fill="#a4753e"/>`);
      const s = sc.surface({ y: y + 10, x0: 140, x1: W - 140, scale: 1.0, tint: shade(v.soil, -0.05), occ: v.beds });
      sc.row(s, v.beds, 150, 240, { gap: [-0.35, 0.0] });
    }
  }
  let tufts = ''; for (let i = 0; i < 140; i++) { const x = r.range(0, W), y = r.range(1100, H), k = 0.6 + (y - 1100) / 1460; tufts += `<path d="M${x},${y} l${-14 * k},${-30 * k} l${10 * k},${18 * k} l${6 * k},${-34 * k} l${6 * k},${32 * k} l${12 * k},${-22 * k} l${-6 * k},${36 * k} Z" fill="${shade(v.grass, r.range(-0.3, -0.1))}"/>`; }
  sc.add(tufts);
  // path and front beds
  sc.add(`<path d="M900,2560 C950,2300 1200,2200 1100,1950 L1250,1950 C1380,2200 1150,2300 1250,2560 Z" fill="#d8c6a2"/>`);
  let stones = ''; for (let i = 0; i < 16; i++) { const t = i / 16; stones += `<ellipse cx="${1080 + Math.sin(t * 5) * 90}" cy="${1960 + t * 600}" rx="${50 + t * 30}" ry="${20 + t * 10}" fill="#bfb19a"/>`; }
  sc.add(stones);
  sc.scatter(v.beds.concat(v.bugs, ['rock', 'four-leaf-clover', 'seedling']), 80, W - 80, 1150, 1300, 10, 90, 150);
  sc.scatter(v.beds.concat(['rock', 'four-leaf-clover', 'seedling', 'herb']), 80, W - 80, 1880, 2080, 14, 110, 180);
  const g1 = sc.surface({ y: 2150, x0: 40, x1: W - 40, scale: 1.15, tint: shade(v.grass, -0.1), occ: v.beds.concat(['bucket', 'basket', 'rock']) });
  sc.row(g1, v.beds.concat(v.bugs, ['bucket', 'basket', 'rock', 'wood']), 150, 250, { gap: [-0.2, 0.4] });
  sc.scatter(v.beds.concat(v.bugs, ['rock', 'four-leaf-clover', 'seedling', 'herb']), 80, W - 80, 2220, 2400, 12, 120, 200);
  const g2 = sc.surface({ y: 2480, x0: 40, x1: W - 40, scale: 1.3, tint: shade(v.grass, -0.2), occ: v.beds.concat(['bucket', 'basket', 'rock']) });
  sc.row(g2, v.beds.concat(v.bugs, ['bucket', 'basket', 'rock']), 170, 290, { gap: [-0.3, 0.2] });
  for (let i = 0; i < 6; i++) sc.prop(r.pick(have(v.bugs)), r.range(100, W - 100), r.range(1150, 2400), r.range(60, 90), { shadow: 0 });
}

// ---------- chapter 3: a street market ----------
const FRUIT = ['red-apple', 'green-apple', 'pear', 'peach', 'grapes', 'lemon', 'banana', 'pineapple', 'strawberry', 'cherries', 'melon', 'watermelon', 'tangerine', 'kiwi-fruit', 'coconut', 'mango', 'avocado'];
const MARKET = [
  { name: 'fruit', sky: '#9fd8f4', awn: ['#e0564a', '#2fa6a0', '#f39a3d'], goods: FRUIT, extra: ['basket', 'shopping-bags', 'balance-scale', 'coin'] },
  { name: 'bakery', sky: '#b5e0f2', awn: ['#f39a3d', '#6d7fcf', '#e0564a'], goods: ['bread', 'baguette-bread', 'croissant', 'pretzel', 'bagel', 'cheese-wedge', 'cookie', 'doughnut', 'cupcake', 'shortcake', 'pie', 'honey-pot', 'jar', 'custard', 'birthday-cake', 'pancakes'], extra: ['basket', 'shopping-bags', 'hot-beverage', 'teapot'] },
  { name: 'goods', sky: '#a8d4ef', awn: ['#9c7bc4', '#2fa6a0', '#e9a23b'], goods: ['bouquet', 'tulip', 'sunflower', 'rose', 'potted-plant', 'scarf', 't-shirt', 'dress', 'womans-hat', 'billed-cap', 'socks', 'handbag', 'purse', 'teapot', 'amphora', 'teddy-bear', 'japanese-dolls', 'kite', 'balloon', 'yarn', 'thread'], extra: ['basket', 'shopping-bags', 'closed-umbrella', 'package'] },
  { name: 'evening', sky: '#f4a36c', dusk: true, awn: ['#c8302a', '#e9a23b', '#2f6fa6'], goods: ['dumpling', 'fish-cake-with-swirl', 'oden', 'bento-box', 'steaming-bowl', 'takeout-box', 'moon-cake', 'fortune-cookie', 'dango', 'rice-ball', 'rice-cracker', 'roasted-sweet-potato', 'chestnut', 'candy', 'lollipop', 'red-paper-lantern', 'teacup-without-handle', 'hot-beverage'], extra: ['red-paper-lantern', 'basket', 'shopping-bags', 'wind-chime'] },
];
function awning(sc, x0, x1, y, h, c, base = '#fff7ea') {
  let s = `<rect x="${x0}" y="${y}" width="${x1 - x0}" height="${h}" fill="${base}"/>`;
  const n = Math.round((x1 - x0) / 110), sw = (x1 - x0) / n;
  for (let i = 0; i < n; i += 2) s += rect(x0 + i * sw, y, sw, h, c);
  let sc2 = `M${x0},${y + h}`; for (let i = 0; i < n; i++) sc2 += ` q${sw / 2},${sw * 0.6} ${sw},0`;
  s += `<path d="${sc2} Z" fill="${c}"/>` + `<path d="${sc2}" fill="none" stroke="${shade(c, -0.3)}" stroke-width="6"/>` + rect(x0 - 10, y - 20, x1 - x0 + 20, 26, shade(c, -0.3), 'rx="12"');
  sc.add(`<rect x="${x0}" y="${y + h}" width="${x1 - x0}" height="60" fill="#000" opacity="0.12"/>` + s);
}
function crate(x, y, w, h, wood) {
  return `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="6" fill="${wood}" stroke="${shade(wood, -0.3)}" stroke-width="5"/><path d="M${x},${y + h / 2} H${x + w} M${x + 10},${y + 10} L${x + w - 10},${y + h - 10}" stroke="${shade(wood, -0.25)}" stroke-width="6"/>`;
}
export function market(sc, vi) {
  const v = MARKET[vi % MARKET.length], r = sc.r;
  sc.defs.push(lin('msky', v.dusk ? '#4a3a7a' : shade(v.sky, -0.1), v.dusk ? v.sky : shade(v.sky, 0.5)));
  sc.add(rect(0, 0, W, 760, 'url(#msky)'));
  // houses behind
  let x = -40;
  while (x < W) { const w = r.range(260, 420), h = r.range(380, 620), c = r.pick(['#f2d2a9', '#e9b89a', '#d9c2e6', '#bfe0d8', '#f4e2b8']); const top = 760 - h;
    let s = rect(x, top, w, h, c) + `<path d="M${x - 20},${top} L${x + w / 2},${top - 110} L${x + w + 20},${top} Z" fill="${shade(c, -0.4)}"/>`;
    for (let wy = top + 50; wy < 700; wy += 130) for (let wx = x + 40; wx < x + w - 80; wx += 110) s += rect(wx, wy, 60, 80, v.dusk ? '#ffd77a' : '#7fb4d6', 'rx="6"') + rect(wx - 6, wy + 80, 72, 10, '#fff');
    sc.add(s); x += w - 10; }
  // string lights / lanterns
  // The lower string would hang behind the awnings, so it is not drawn; its lanterns are still chosen so
  // the rest of the scene comes out as before.
  for (const ly of [150, 760]) {
    const shown = ly < 700;
    if (shown) sc.add(`<path d="M0,${ly} Q512,${ly + 120} 1024,${ly} T2048,${ly}" fill="none" stroke="#4a3a30" stroke-width="5"/>`);
    for (let lx = 80; lx < W; lx += 180) { const yy = ly + Math.sin((lx / 1024) * Math.PI) * 60 * (lx < 1024 ? 1 : -1) + 0; const spec = v.dusk || r.chance(0.5) ? 'red-paper-lantern' : 'n:red-paper-lantern'; if (shown) sc.prop(spec, lx, yy + 110, 100, { shadow: 0, flip: false }); }
  }
  sc.add(rect(0, 760, W, H - 760, '#b9aa96'));
  let cob = ''; for (let yy = 1500; yy < H; yy += 60) for (let xx = (yy / 60 % 2) * 50; xx < W; xx += 100) cob += `<rect x="${xx + r.range(-6, 6)}" y="${yy}" width="90" height="52" rx="18" fill="${r.pick(['#c9bba6', '#bfae97', '#d4c6b0'])}"/>`;
  sc.add(cob);
  // two rows of stalls
  for (const [ay, cy, scale] of [[800, 1380, 0.95], [1560, 2120, 1.1]]) {
    const n = 2, sw = W / n;
    for (let i = 0; i < n; i++) {
      const x0 = i * sw + 30, x1 = (i + 1) * sw - 30, c = v.awn[(i + (ay > 1000 ? 1 : 0)) % v.awn.length];
      sc.add(rect(x0 + 10, ay, x1 - x0 - 20, cy - ay, shade(c, 0.55)) + rect(x0, ay, 24, cy - ay + 240, '#7a4b2a') + rect(x1 - 24, ay, 24, cy - ay + 240, '#7a4b2a'));
      // back shelf
      const shY = ay + (cy - ay) * 0.55;
      sc.add(rect(x0 + 24, shY, x1 - x0 - 48, 22, '#8a5a36'));
      const bs = sc.surface({ y: shY, x0: x0 + 30, x1: x1 - 30, scale: scale * 0.9, tint: shade(c, 0.2), occ: v.goods.concat(v.extra) });
      sc.row(bs, v.goods.concat(v.extra), 120, 180, { gap: [-0.3, 0.05] });
      awning(sc, x0 - 10, x1 + 10, ay, 150, c);
      // counter with crates of goods
      sc.add(rect(x0 + 10, cy, x1 - x0 - 20, 240, '#a0683e', 'rx="8"') + rect(x0, cy - 16, x1 - x0, 26, '#7a4b2a', 'rx="8"'));
      for (let cx = x0 + 30; cx < x1 - 200; cx += 230) sc.add(crate(cx, cy + 40, 200, 170, '#c48a55'));
      const cs = sc.surface({ y: cy - 14, x0: x0 + 10, x1: x1 - 10, scale, tint: '#8a5a36', occ: v.goods.concat(v.extra) });
      // piles of goods
      for (let px = x0 + 40; px < x1 - 120; px += r.range(150, 210)) { const g = r.pick(have(v.goods)); for (let k = 0; k < 3; k++) sc.prop(g, px + k * 45 - 45 + 20, cy - 14 - (k === 1 ? 40 : 0), r.range(110, 140) * scale, { shadow: 0.1 }); }
    }
  }
  // ground
  sc.scatter(v.extra.concat(v.goods.slice(0, 6), ['package', 'basket', 'bucket', 'bicycle', 'shopping-cart']), 80, W - 80, 2420, 2540, 12, 170, 260);
  const g2 = sc.surface({ y: 2540, x0: 40, x1: W - 40, scale: 1.25, tint: '#b3a48e', occ: v.extra.concat(['package', 'basket']) });
  for (let i = 0; i < 5; i++) sc.prop(r.pick(have(['dove', 'bird'])), r.range(100, W - 100), r.range(2400, 2500), 90, { shadow: 0.1 });
}

// ---------- chapter 4: a harbour at night ----------
// quay with boats, fish market under lamps, lighthouse point, warehouse yard
const HARB = [
  { name: 'quay', water: '#1f4a6e' }, { name: 'fishmarket', water: '#1c4360' }, { name: 'lighthouse', water: '#173a58' }, { name: 'warehouse', water: '#1a3f5e' },
];
const DOCK = ['package', 'package', 'oil-drum', 'ring-buoy', 'fishing-pole', 'anchor', 'bucket', 'basket', 'basket', 'toolbox', 'fish', 'fish', 'tropical-fish', 'blowfish', 'crab', 'shrimp', 'squid', 'spiral-shell', 'oyster', 'flashlight', 'wrench', 'chains', 'compass', 'light-bulb', 'card-file-box', 'umbrella', 'closed-umbrella', 'wood'];
const CATCH = ['fish', 'fish', 'tropical-fish', 'blowfish', 'crab', 'shrimp', 'squid', 'lobster', 'oyster', 'spiral-shell', 'octopus', 'fish-cake-with-swirl', 'ice', 'basket', 'bucket'];
const SHORE = ['rock', 'rock', 'spiral-shell', 'crab', 'oyster', 'anchor', 'ring-buoy', 'fishing-pole', 'bucket', 'wood', 'lobster', 'coral', 'flashlight', 'basket'];
const YARD = ['package', 'package', 'package', 'oil-drum', 'oil-drum', 'toolbox', 'wrench', 'chains', 'card-file-box', 'bucket', 'ladder', 'hammer-and-wrench', 'construction', 'fuel-pump', 'wood', 'flashlight', 'basket', 'gear'];
const BOATS = ['sailboat', 'motor-boat', 'speedboat', 'canoe', 'ship', 'ferry', 'passenger-ship'];
// A row of boats afloat: the water of the drawings is covered by the harbour's own.
function boats(sc, v, y, x0, x1, scale, list, lo, hi, gap) {
  const s = sc.surface({ y, x0, x1, scale, catOK: false });
  sc.row(s, list, lo, hi, { gap, shadow: 0 });
  let w = `<rect x="${x0 - 40}" y="${y - hi * scale * 0.16}" width="${x1 - x0 + 80}" height="${hi * scale * 0.16 + 24}" fill="url(#watu)"/>`;
  for (let xx = x0; xx < x1; xx += 70) w += `<path d="M${xx},${y - hi * scale * 0.16} q18,-9 36,0" fill="none" stroke="#7fb2d8" stroke-width="3" opacity="0.5"/>`;
  sc.add(w);
}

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
function lampPost(sc, x, top, base, reach = 1) {
  sc.lamps.push({ x, y: (top + base) / 2 + 80, rx: 430 * reach, ry: (base - top) / 2 + 260 * reach });
  sc.add(`<ellipse cx="${x}" cy="${base}" rx="${420 * reach}" ry="${200 * reach}" fill="url(#glow)" opacity="0.5"/><circle cx="${x}" cy="${top}" r="${200 * reach}" fill="url(#glow)"/>` +
    rect(x - 10, top, 20, base - top, '#20242e') + `<rect x="${x - 40}" y="${top - 50}" width="80" height="70" rx="14" fill="#ffe49a" stroke="#20242e" stroke-width="10"/>`);
}
function dockPlanks(sc, y0, y1, c = '#4a3526') {
  sc.add(rect(0, y0, W, y1 - y0, c));
  let pl = ''; for (let y = y0; y < y1; y += 80) { pl += rect(0, y, W, 5, shade(c, -0.35)); for (let xx = ((y - y0) / 80 % 3) * 170; xx < W; xx += 520) pl += rect(xx, y, 5, 80, shade(c, -0.35)); }
  sc.add(pl + rect(0, y0, W, 30, shade(c, 0.15)));
}
function groundRows(sc, list, rows, occ) {
  for (const [y, scale, tint, lo, hi] of rows) {
    const s = sc.surface({ y, x0: 40, x1: W - 40, scale, tint, occ });
    sc.row(s, list, lo, hi, { gap: [-0.1, 0.5] });
  }
}

export function harbour(sc, vi) {
  const v = HARB[vi % HARB.length];
  nightLight(sc);
  ({ quay, fishmarket, lighthouse, warehouse })[v.name](sc, v);
}

function quay(sc, v) {
  const r = sc.r;
  nightSky(sc, v, 960);
  farTown(sc, 960);
  if (r.chance(0.5)) { const lx = r.chance(0.5) ? 220 : 1820; sc.add(`<path d="M${lx},620 L${lx + 300},520 L${lx + 300},720 Z" fill="#fff3b0" opacity="0.25"/>`); sc.prop('n:lighthouse', lx, 960, 380, { shadow: 0, flip: false }); }
  water(sc, v, 960, 1780);
  // boats on the water
  boats(sc, v, 1240, 40, W - 40, 0.85, BOATS, 260, 380, [0.1, 0.7]);
  boats(sc, v, 1560, 40, W - 40, 1.0, ['sailboat', 'motor-boat', 'canoe', 'speedboat'], 300, 440, [0.0, 0.6]);
  // a small jetty in the water
  const jx = r.range(200, 1100);
  sc.add(rect(jx, 1380, 700, 34, '#3a2a20') + rect(jx, 1380, 700, 8, '#5a4634') + [0, 220, 450, 670].map((o) => rect(jx + o, 1410, 26, 160, '#2a1c14')).join(''));
  const jet = sc.surface({ y: 1382, x0: jx + 10, x1: jx + 690, scale: 0.9, tint: '#2e2a36', occ: DOCK, poses: ['sit', 'loaf', 'back', 'stretch'] });
  sc.row(jet, DOCK, 110, 170, { gap: [0.2, 1.0] });
  dockPlanks(sc, 1760, H);
  for (const lx of [300 + r.range(-100, 100), 1024 + r.range(-100, 100), 1750 + r.range(-100, 100)]) lampPost(sc, lx, 1680, 2080);
  for (let cx = r.range(40, 200); cx < W - 300; cx += r.range(380, 620)) sc.add(crate(cx, 1730, 230, 170, '#5a4636') + crate(cx + 30, 1580, 170, 150, '#66503c'));
  groundRows(sc, DOCK, [[1900, 1.0, '#2e2630', 120, 200]], ['package', 'oil-drum', 'basket', 'ring-buoy']);
  sc.scatter(DOCK, 80, W - 80, 1990, 2150, 12, 110, 180);
  groundRows(sc, DOCK, [[2230, 1.15, '#30262a', 130, 220]], ['package', 'oil-drum', 'basket', 'ring-buoy', 'bucket']);
  sc.scatter(DOCK, 80, W - 80, 2320, 2440, 12, 130, 200);
  groundRows(sc, DOCK, [[2520, 1.3, '#2c2224', 160, 260]], ['package', 'oil-drum', 'basket', 'ring-buoy']);
  sc.add(`<g stroke="#8a8070" stroke-width="4" opacity="0.6" fill="none">${[...Array(8).keys()].map((i) => `<path d="M${1300 + i * 40},1960 L${1500 + i * 40},2140 M${1580 - i * 40},1960 L${1380 - i * 40},2140"/>`).join('')}</g>`);
}

function fishmarket(sc, v) {
  const r = sc.r;
  nightSky(sc, v, 900);
  farTown(sc, 900);
  water(sc, v, 900, 1250);
  boats(sc, v, 1180, 40, W - 40, 0.75, ['motor-boat', 'canoe', 'sailboat', 'speedboat'], 240, 340, [0.2, 0.9]);
  // the market hall: a dark roof on posts, strings of bulbs, stalls with tables of the catch
  dockPlanks(sc, 1250, H, '#3e3430');
  sc.add(`<path d="M-40,1330 L1024,1190 L2088,1330 L2088,1380 L-40,1380 Z" fill="#26242e"/>` + rect(-40, 1370, W + 80, 22, '#3a3442'));
  for (const px of [60, 1024, 1988]) sc.add(rect(px - 14, 1380, 28, 540, '#1e1c24'));
  const bulbs = [];
  for (const [y0, sag] of [[1420, 70]]) {
    sc.add(`<path d="M0,${y0} Q512,${y0 + sag} 1024,${y0} T2048,${y0}" fill="none" stroke="#1a1820" stroke-width="5"/>`);
    for (let bx = 70; bx < W; bx += 150) { const by = y0 + Math.sin((bx / 1024) * Math.PI) * sag * 0.55 * (bx < 1024 ? 1 : -1); bulbs.push(`<circle cx="${bx}" cy="${by + 16}" r="46" fill="url(#glow)"/><circle cx="${bx}" cy="${by + 16}" r="11" fill="#ffe9a8"/>`); }
  }
  // stalls: awnings, lamps over the tables, fish on ice
  for (const [ty, scale] of [[1720, 1.0], [2290, 1.15]]) {
    for (let i = 0; i < 2; i++) {
      const x0 = i * (W / 2) + 40, x1 = (i + 1) * (W / 2) - 40;
      const c = r.pick(['#7a2e2e', '#2e5a6a', '#6a5a2a', '#4a3a6a']);
      lampPost(sc, (x0 + x1) / 2 + r.range(-120, 120), ty - 250, ty + 60, 0.9);
      if (ty < 2000) awning(sc, x0, x1, ty - 330, 100, c, '#6e6a66');
      sc.add(rect(x0 + 10, ty, x1 - x0 - 20, 200, '#4a3a30', 'rx="8"') + rect(x0, ty - 16, x1 - x0, 26, '#5e6a74', 'rx="8"') +
        `<rect x="${x0 + 20}" y="${ty - 40}" width="${x1 - x0 - 40}" height="26" rx="10" fill="#9fc4d8" opacity="0.55"/>`);
      const t = sc.surface({ y: ty - 14, x0: x0 + 10, x1: x1 - 10, scale, tint: '#34363e', occ: CATCH });
      sc.row(t, CATCH, 110, 160, { gap: [-0.25, 0.2] });
      for (let cx = x0 + 40; cx < x1 - 200; cx += 240) sc.add(crate(cx, ty + 30, 200, 150, '#5a4636'));
    }
  }
  sc.add(bulbs.join(''));
  groundRows(sc, CATCH.concat(DOCK), [[2070, 1.05, '#2e2a2c', 120, 190]], ['package', 'oil-drum', 'basket', 'bucket']);
  groundRows(sc, CATCH.concat(DOCK), [[2530, 1.3, '#2c2628', 160, 250]], ['package', 'oil-drum', 'basket', 'bucket']);
  sc.scatter(['bucket', 'basket', 'fish', 'ice', 'package'], 80, W - 80, 2390, 2470, 8, 130, 190);
}

function lighthouse(sc, v) {
  const r = sc.r;
  nightSky(sc, v, 1000);
  const left = r.chance(0.5);
  farTown(sc, 1000, left ? 900 : -20, left ? W : 1150);
  water(sc, v, 1000, 2000);
  // the headland with its lighthouse
  const hx = left ? 0 : W, dir = left ? 1 : -1, X = (d) => hx + dir * d;
  sc.add(`<path d="M${X(0)},700 L${X(520)},760 L${X(760)},1180 L${X(980)},1460 L${X(1080)},1800 L${X(900)},2000 L${X(0)},2000 Z" fill="#2a3040"/>` +
    `<path d="M${X(0)},760 L${X(480)},800 L${X(640)},1060 L${X(0)},1100 Z" fill="#323a4c"/>`);
  const lx = X(300);
  sc.lamps.push({ x: lx, y: 560, rx: 520, ry: 420 });
  sc.add(`<path d="M${lx},300 L${X(300 + 1500)},80 L${X(300 + 1500)},560 Z" fill="#fff3b0" opacity="0.2"/><circle cx="${lx}" cy="300" r="260" fill="url(#glow)"/>` +
    `<path d="M${lx - 90},760 L${lx - 60},330 L${lx + 60},330 L${lx + 90},760 Z" fill="#d8d4cc"/>` +
    [420, 560, 700].map((y) => `<path d="M${lx - 60 - (y - 330) * 0.07},${y - 50} L${lx + 60 + (y - 330) * 0.07},${y - 50} L${lx + 64 + (y - 280) * 0.07},${y} L${lx - 64 - (y - 280) * 0.07},${y} Z" fill="#a8383a"/>`).join('') +
    rect(lx - 80, 310, 160, 26, '#3a3a44') + rect(lx - 50, 240, 100, 70, '#ffe49a') + `<path d="M${lx - 66},240 L${lx},180 L${lx + 66},240 Z" fill="#3a3a44"/>` + rect(lx - 140, 750, 280, 30, '#4a4a54'));
  // ledges on the headland
  const ledges = [[360, 800, 1090, 0.8], [520, 980, 1450, 0.9], [620, 1060, 1790, 1.0]];
  for (const [a, b, y, scale] of ledges) {
    const x0 = Math.min(X(a - 300), X(b - 60)), x1 = Math.max(X(a - 300), X(b - 60));
    sc.add(`<rect x="${x0}" y="${y}" width="${x1 - x0}" height="40" rx="18" fill="#3c4458"/>`);
    const s = sc.surface({ y: y + 6, x0: x0 + 10, x1: x1 - 10, scale, tint: '#2e3444', occ: SHORE });
    sc.row(s, SHORE, 100, 160, { gap: [0.1, 0.8] });
  }
  // boats out on the open water
  boats(sc, v, 1420, left ? 1150 : 60, left ? W - 60 : 900, 0.8, BOATS, 240, 340, [0.3, 1.0]);
  // rocks in the water and the pebble beach in front
  for (let i = 0; i < 7; i++) { const x = left ? r.range(1150, W - 60) : r.range(60, 900), y = r.range(1500, 1900), w = r.range(90, 200); sc.add(`<ellipse cx="${x}" cy="${y}" rx="${w}" ry="${w * 0.35}" fill="#283040"/><ellipse cx="${x - w * 0.2}" cy="${y - w * 0.12}" rx="${w * 0.5}" ry="${w * 0.12}" fill="#3a4458"/>`); }
  sc.add(`<path d="M0,2000 Q512,1940 1024,1990 T2048,1970 L2048,2560 L0,2560 Z" fill="#3a3834"/>`);
  let peb = ''; for (let i = 0; i < 260; i++) { const x = r.range(0, W), y = r.range(2010, H), k = 0.6 + (y - 2000) / 560; peb += `<ellipse cx="${x}" cy="${y}" rx="${14 * k}" ry="${8 * k}" fill="${r.pick(['#4a4844', '#2e2c2a', '#55524c'])}"/>`; }
  sc.add(peb + `<path d="M0,2000 Q512,1940 1024,1990 T2048,1970" fill="none" stroke="#9fc4d8" stroke-width="8" opacity="0.35"/>`);
  const bx = left ? r.range(1300, 1700) : r.range(350, 750);
  lampPost(sc, bx, 1900, 2300, 1.0);
  groundRows(sc, SHORE, [[2170, 1.05, '#2e2e30', 120, 190], [2360, 1.15, '#2c2c2e', 130, 210], [2540, 1.3, '#2a2a2c', 150, 240]], SHORE);
}

function warehouse(sc, v) {
  const r = sc.r;
  nightSky(sc, v, 760);
  farTown(sc, 760);
  water(sc, v, 760, 1080);
  // the quay wall behind the yard
  sc.add(rect(0, 1060, W, 500, '#1e222c') + rect(0, 1060, W, 14, '#2c3240'));
  // warehouses with big doors and lit windows
  let x = -30;
  while (x < W) {
    const w = r.range(560, 760), top = r.range(1000, 1100), c = r.pick(['#4a2e2a', '#3e3236', '#2e3440']);
    let s = rect(x, top, w, 1560 - top, c) + `<path d="M${x - 20},${top} L${x + w / 2},${top - 120} L${x + w + 20},${top} Z" fill="${shade(c, -0.35)}"/>`;
    for (let by = top + 30; by < 1540; by += 36) s += rect(x, by, w, 4, shade(c, -0.25));
    const dw = w * 0.42, dx = x + (w - dw) / 2;
    s += rect(dx, 1240, dw, 320, '#23262e') + [...Array(9).keys()].map((i) => rect(dx, 1250 + i * 34, dw, 5, '#33363e')).join('');
    if (r.chance(0.6)) s += rect(dx + 10, 1400, dw - 20, 160, '#ffd77a', 'opacity="0.35"');
    for (const wx of [x + 50, x + w - 150]) s += rect(wx, top + 60, 100, 70, r.chance(0.6) ? '#ffd77a' : '#303848', 'rx="4"');
    sc.add(s); x += w + r.range(10, 60);
  }
  dockPlanks(sc, 1560, H, '#34343a');
  sc.add([...Array(6).keys()].map((i) => rect(i * 380 + 60, 2100, 200, 14, '#c9b24a', 'opacity="0.5"')).join(''));
  for (const lx of [260 + r.range(-80, 80), 1024 + r.range(-80, 80), 1790 + r.range(-80, 80)]) lampPost(sc, lx, 1300, 1960, 1.05);
  // shipping containers: cats can sit on top of them
  const cont = [];
  for (let cx = r.range(30, 160); cx < W - 500; cx += r.range(620, 760)) cont.push(cx);
  for (const cx of cont) {
    const c = r.pick(['#6a2a26', '#2a4a6a', '#2e5a3a', '#6a5a22']);
    let s = `<rect x="${cx}" y="1560" width="480" height="300" fill="${c}" stroke="${shade(c, -0.4)}" stroke-width="6"/>`;
    for (let k = 1; k < 12; k++) s += rect(cx + k * 40, 1566, 5, 288, shade(c, -0.3));
    sc.add(s);
    const s1 = sc.surface({ y: 1560, x0: cx + 10, x1: cx + 470, scale: 0.95, tint: shade(c, -0.45), occ: YARD, poses: ['sit', 'loaf', 'back', 'stretch'] });
    sc.row(s1, YARD, 100, 150, { gap: [0.4, 1.4] });
  }
  groundRows(sc, YARD, [[1960, 1.0, '#26262c', 120, 200]], ['package', 'oil-drum', 'toolbox', 'card-file-box']);
  sc.scatter(YARD, 80, W - 80, 2040, 2180, 10, 110, 170);
  for (let cx = r.range(40, 300); cx < W - 300; cx += r.range(520, 760)) sc.add(crate(cx, 2160, 200, 100, '#4a3c30'));
  groundRows(sc, YARD, [[2260, 1.15, '#28262a', 130, 210], [2530, 1.3, '#262428', 160, 250]], ['package', 'oil-drum', 'toolbox', 'card-file-box']);
  sc.scatter(YARD, 80, W - 80, 2330, 2450, 10, 130, 190);
}
