// Chapter 1, a cosy home: living room, kitchen, bedroom, attic. Each room is a back wall with its furniture
// (window, bookcase, wardrobe, fireplace, shelves, cabinets...), a middle ground of furniture standing on the
// floor and a foreground of things close to the player. Which pieces stand where changes from level to level.
import { W, H, shade, have } from './scene.mjs';
import { cm, rect, lin, crate } from './draw.mjs';

const KB = 1, KM = 1.12, KF = 1.34; // depth scales: back wall, middle ground, foreground
const FLOOR = 1520;                 // the foot of the back wall: 270 cm of wall above it

const HOME = [
  { name: 'living', wall: '#f3d9b1', motif: 'stripes', floor: '#b07a4b', rug: '#c8553d', wood: '#8a5a36', curtain: '#d2694a',
    shelf: ['books', 'n:books', 'potted-plant', 'mantelpiece-clock', 'alarm-clock', 'teapot', 'hot-beverage', 'candle', 'trophy', 'amphora', 'radio', 'framed-picture', 'yarn', 'teddy-bear', 'cactus', 'vase', 'bouquet', 'snow-globe', 'books', 'books'],
    top: ['package', 'basket', 'globe-showing-europe-africa', 'amphora', 'potted-plant', 'books'],
    floorSmall: ['yarn', 'teddy-bear', 'books', 'basket', 'slipper', 'newspaper', 'soccer-ball', 'potted-plant', 'wastebasket'],
    occ: ['potted-plant', 'basket', 'books', 'teddy-bear', 'package', 'bouquet', 'amphora', 'vase'],
    back: ['window', 'bookcase', 'fireplace', 'shelves', 'window', 'bookcase'], mid: [['sofa', 'coffeeTable'], ['armchair', 'tvStand'], ['sofa', 'plant'], ['tvStand', 'armchair', 'coffeeTable']] },
  { name: 'kitchen', wall: '#dbe9e4', motif: 'tiles', floor: '#d9c7a7', rug: '#3f8f8a', wood: '#c49a6c', curtain: '#e9a23b',
    shelf: ['teapot', 'jar', 'honey-pot', 'bread', 'cheese-wedge', 'cooking', 'pot-of-food', 'bowl-with-spoon', 'glass-of-milk', 'pie', 'croissant', 'carrot', 'canned-food', 'birthday-cake', 'pancakes', 'milk', 'jar', 'teapot'],
    top: ['basket', 'jar', 'package', 'pot-of-food', 'cooking', 'teapot'],
    floorSmall: ['basket', 'bucket', 'shopping-bags', 'roll-of-paper', 'milk', 'wastebasket', 'potato', 'onion', 'watermelon', 'package', 'potted-plant'],
    occ: ['jar', 'teapot', 'bread', 'pot-of-food', 'basket', 'honey-pot', 'pie', 'shopping-bags', 'cooking', 'milk'],
    back: ['cabinets', 'fridge', 'window', 'shelves', 'cabinets'], mid: [['diningTable'], ['diningTable', 'plant'], ['island'], ['diningTable', 'basketStack']] },
  { name: 'bedroom', wall: '#e6d6ef', motif: 'dots', floor: '#9c6b4a', rug: '#6d7fcf', wood: '#8a5a36', curtain: '#9c7bc4',
    shelf: ['teddy-bear', 'alarm-clock', 'books', 'lotion-bottle', 'handbag', 'purse', 'womans-hat', 'top-hat', 'billed-cap', 'headphone', 'ribbon', 'wrapped-gift', 'candle', 'potted-plant', 'laptop', 'books', 'yarn'],
    top: ['package', 'wrapped-gift', 'womans-hat', 'basket', 'teddy-bear', 'backpack'],
    floorSmall: ['slipper', 'teddy-bear', 'yarn', 'backpack', 'school-backpack', 'running-shoe', 'womans-sandal', 'books', 'basket', 'wastebasket'],
    occ: ['teddy-bear', 'backpack', 't-shirt', 'handbag', 'wrapped-gift', 'potted-plant', 'school-backpack', 'scarf'],
    back: ['wardrobe', 'window', 'shelves', 'dresser', 'wardrobe'], mid: [['bed'], ['bed', 'desk'], ['desk', 'armchair'], ['bed', 'plant']] },
  { name: 'attic', wall: '#c9a57c', motif: 'planks', floor: '#7f5a3a', rug: '#8a5a9a', wood: '#6e4a2e', curtain: '#8a5a9a',
    shelf: ['package', 'card-file-box', 'toolbox', 'diya-lamp', 'candle', 'hourglass-done', 'teddy-bear', 'trumpet', 'radio', 'telephone', 'camera', 'film-projector', 'globe-showing-europe-africa', 'scroll', 'basket', 'amphora', 'ledger', 'notebook', 'crystal-ball', 'teapot', 'framed-picture', 'lantern'],
    top: ['package', 'card-file-box', 'basket', 'lantern', 'drum', 'toolbox'],
    floorSmall: ['package', 'basket', 'bucket', 'wastebasket', 'toolbox', 'yarn', 'teddy-bear', 'drum', 'lantern', 'card-file-box'],
    occ: ['package', 'card-file-box', 'basket', 'toolbox', 'teddy-bear', 'drum', 'lantern', 'trumpet'],
    back: ['boxes', 'wardrobe', 'shelves', 'roundWindow', 'boxes', 'bookcase'], mid: [['trunk', 'armchair'], ['crates', 'trunk'], ['armchair', 'crates'], ['trunk', 'crates', 'plant']] },
];

function wallpaper(sc, v) {
  const c = v.wall;
  sc.defs.push(lin('wallg', shade(c, 0.12), shade(c, -0.08)));
  sc.add(rect(0, 0, W, FLOOR, 'url(#wallg)'));
  const m = shade(c, -0.1);
  if (v.motif === 'stripes') sc.defs.push(`<pattern id="wp" width="120" height="120" patternUnits="userSpaceOnUse"><rect width="40" height="120" fill="${m}" opacity="0.45"/><circle cx="90" cy="30" r="6" fill="${shade(c, -0.18)}" opacity="0.5"/><circle cx="90" cy="90" r="6" fill="${shade(c, 0.3)}" opacity="0.6"/></pattern>`);
  if (v.motif === 'tiles') sc.defs.push(`<pattern id="wp" width="96" height="96" patternUnits="userSpaceOnUse"><rect x="3" y="3" width="90" height="90" rx="8" fill="${shade(c, 0.15)}" stroke="${shade(c, -0.15)}" stroke-width="3"/><path d="M30,48 L48,30 L66,48 L48,66 Z" fill="${shade(c, -0.12)}" opacity="0.6"/></pattern>`);
  if (v.motif === 'dots') sc.defs.push(`<pattern id="wp" width="140" height="140" patternUnits="userSpaceOnUse"><circle cx="35" cy="35" r="12" fill="${shade(c, 0.35)}"/><circle cx="105" cy="105" r="12" fill="${shade(c, 0.35)}"/><circle cx="105" cy="35" r="5" fill="${m}"/><circle cx="35" cy="105" r="5" fill="${m}"/></pattern>`);
  if (v.motif === 'planks') sc.defs.push(`<pattern id="wp" width="2048" height="110" patternUnits="userSpaceOnUse"><rect width="2048" height="106" fill="${shade(c, 0.05)}"/><rect y="106" width="2048" height="4" fill="${shade(c, -0.3)}"/><circle cx="400" cy="50" r="6" fill="${shade(c, -0.25)}"/><circle cx="1300" cy="60" r="5" fill="${shade(c, -0.25)}"/></pattern>`);
  sc.add(rect(0, 0, W, FLOOR, 'url(#wp)'));
  sc.add(rect(0, 0, W, 36, shade(c, -0.25)) + rect(0, 36, W, 10, shade(c, 0.3)) + rect(0, FLOOR - 40, W, 40, shade(c, -0.35)));
}
function plank(sc, x0, x1, y, wood) {
  sc.add(`<rect x="${x0 + 20}" y="${y + 20}" width="${x1 - x0 - 40}" height="26" fill="#000" opacity="0.12"/>` + rect(x0, y, x1 - x0, 22, wood, 'rx="4"') + rect(x0, y, x1 - x0, 6, shade(wood, 0.25)) +
    `<path d="M${x0 + 40},${y + 22} l0,40 l40,-40 Z M${x1 - 40},${y + 22} l0,40 l-40,-40 Z" fill="${shade(wood, -0.25)}"/>`);
}
function framedPicture(sc, fx, fy, fw, fh) {
  const col = sc.r.pick(['#c8553d', '#3f8f8a', '#e9a23b', '#6d7fcf', '#8bbf5a']);
  sc.add(`<rect x="${fx + 8}" y="${fy + 10}" width="${fw}" height="${fh}" fill="#000" opacity="0.15"/><rect x="${fx}" y="${fy}" width="${fw}" height="${fh}" fill="#7a4b2a" rx="6"/><rect x="${fx + 16}" y="${fy + 16}" width="${fw - 32}" height="${fh - 32}" fill="${shade(col, 0.5)}"/><path d="M${fx + 16},${fy + fh - 16} L${fx + fw * 0.4},${fy + fh * 0.45} L${fx + fw * 0.6},${fy + fh * 0.7} L${fx + fw * 0.75},${fy + fh * 0.5} L${fx + fw - 16},${fy + fh - 16} Z" fill="${col}"/><circle cx="${fx + fw * 0.72}" cy="${fy + fh * 0.32}" r="${fw * 0.08}" fill="#fff3c4"/>`);
}
// A surface with a row of things on it.
function shelfRow(sc, v, y, x0, x1, k, list, tint, poses) {
  const s = sc.surface({ y, x0, x1, scale: k, tint, occ: v.occ, poses });
  sc.row(s, list, { gap: [-0.05, 0.35] });
  return s;
}

// ----- back wall pieces: each draws itself from x and returns nothing; widths are set in BACK -----
const BACK = {
  window: { w: cm(130), draw(sc, v, x, w) {
    const top = FLOOR - cm(228), sill = FLOOR - cm(95), r = sc.r;
    sc.defs.push(lin('skyw' + Math.round(x), v.name === 'bedroom' ? '#7d8fd8' : '#8ecbea', '#dff2fb'));
    // the view out: sky, a far roof and the branch of a tree in the garden, where a cat may sit
    let s = `<rect x="${x - 16}" y="${top - 16}" width="${w + 32}" height="${sill - top + 32}" rx="10" fill="#fff8ee"/>` + rect(x, top, w, sill - top, `url(#skyw${Math.round(x)})`) +
      `<ellipse cx="${x + w * 0.3}" cy="${top + 120}" rx="${w * 0.18}" ry="30" fill="#fff" opacity="0.8"/>` +
      `<path d="M${x},${sill - 120} L${x + w * 0.35},${sill - 260} L${x + w * 0.7},${sill - 120} Z" fill="#b5654a"/>` + rect(x, sill - 120, w, 120, '#8cc46a');
    const dir = r.chance(0.5) ? 1 : -1, bx = dir > 0 ? x : x + w, by = top + (sill - top) * r.range(0.42, 0.55);
    s += `<circle cx="${bx + dir * w * 0.2}" cy="${by - 120}" r="150" fill="#6aa84f"/><circle cx="${bx + dir * w * 0.45}" cy="${by - 150}" r="110" fill="#78b85a"/>` +
      `<path d="M${bx},${by + 30} Q${bx + dir * w * 0.4},${by + 8} ${bx + dir * w * 0.78},${by - 6} L${bx + dir * w * 0.78},${by + 10} Q${bx + dir * w * 0.4},${by + 30} ${bx},${by + 60} Z" fill="#6e4a2e"/>`;
    sc.add(s);
    sc.surface({ y: by + 4, x0: Math.min(bx, bx + dir * w * 0.7) + 10, x1: Math.max(bx, bx + dir * w * 0.7) - 10, scale: 0.5, tint: '#4f7f3a', occ: [], poses: ['loaf', 'sit', 'stretch'] });
    const cw = w * 0.26, cur = v.curtain;
    sc.piece(`<path d="M${x - 50},${top - 40} L${x + cw},${top - 40} Q${x + cw * 0.4},${top + (sill - top) * 0.5} ${x + cw * 0.7},${sill + 30} L${x - 50},${sill + 30} Z" fill="${cur}"/>` +
      `<path d="M${x + w + 50},${top - 40} L${x + w - cw},${top - 40} Q${x + w - cw * 0.4},${top + (sill - top) * 0.5} ${x + w - cw * 0.7},${sill + 30} L${x + w + 50},${sill + 30} Z" fill="${cur}"/>` +
      rect(x - 70, top - 56, w + 140, 20, '#8b5a3a', 'rx="9"'), x - 50, top - 56, x + w + 50, sill + 30, sill + 2);
    plank(sc, x - 50, x + w + 50, sill, '#fff2df');
    shelfRow(sc, v, sill + 2, x - 40, x + w + 40, KB, ['potted-plant', 'cactus', 'tulip', 'candle', 'hot-beverage', 'alarm-clock'], '#e8d4b8', ['loaf', 'sit', 'back', 'stretch']);
  } },
  roundWindow: { w: cm(110), draw(sc, v, x, w) {
    const cx = x + w / 2, cy = FLOOR - cm(190), rr = w * 0.42;
    sc.add(`<circle cx="${cx}" cy="${cy}" r="${rr + 24}" fill="#5a3a22"/><circle cx="${cx}" cy="${cy}" r="${rr}" fill="#a9d8f0"/><circle cx="${cx - rr * 0.3}" cy="${cy + rr * 0.5}" r="${rr * 0.5}" fill="#7bb860"/><path d="M${cx},${cy - rr} V${cy + rr} M${cx - rr},${cy} H${cx + rr}" stroke="#5a3a22" stroke-width="18"/>`);
    const y = FLOOR - cm(110);
    plank(sc, x - 40, x + w + 40, y, v.wood);
    shelfRow(sc, v, y, x - 30, x + w + 30, KB, v.shelf, shade(v.wood, -0.1));
  } },
  bookcase: { w: cm(95), draw(sc, v, x, w) {
    const top = FLOOR - cm(200), wood = v.wood;
    sc.add(`<rect x="${x + 18}" y="${top + 18}" width="${w}" height="${FLOOR - top}" fill="#000" opacity="0.15"/>` + rect(x, top, w, FLOOR - top, wood, 'rx="8"') + rect(x + 24, top + 24, w - 48, FLOOR - top - 48, shade(wood, -0.35)));
    for (let y = top + 24 + cm(40); y < FLOOR - 60; y += cm(40)) {
      sc.add(rect(x + 24, y - 18, w - 48, 20, shade(wood, 0.1)) + rect(x + 24, y - 18, w - 48, 5, shade(wood, 0.3)));
      shelfRow(sc, v, y - 16, x + 30, x + w - 30, KB, v.shelf, shade(wood, -0.3), ['sit', 'loaf', 'peek', 'back']);
    }
    shelfRow(sc, v, top, x + 10, x + w - 10, KB, v.top, shade(v.wall, -0.2), ['sit', 'loaf', 'stretch', 'back']);
  } },
  wardrobe: { w: cm(115), draw(sc, v, x, w) {
    const top = FLOOR - cm(205), wood = v.wood;
    let s = `<rect x="${x + 18}" y="${top + 18}" width="${w}" height="${FLOOR - top}" fill="#000" opacity="0.15"/>` + rect(x, top, w, FLOOR - top - 30, shade(wood, 0.1), 'rx="8"') + rect(x - 14, top - 10, w + 28, 30, shade(wood, -0.15), 'rx="6"');
    s += `<rect x="${x + 26}" y="${top + 50}" width="${w / 2 - 36}" height="${FLOOR - top - 130}" rx="8" fill="${shade(wood, 0.22)}" stroke="${shade(wood, -0.2)}" stroke-width="5"/><rect x="${x + w / 2 + 10}" y="${top + 50}" width="${w / 2 - 36}" height="${FLOOR - top - 130}" rx="8" fill="${shade(wood, 0.22)}" stroke="${shade(wood, -0.2)}" stroke-width="5"/>` +
      `<circle cx="${x + w / 2 - 26}" cy="${(top + FLOOR) / 2}" r="12" fill="#e0c070"/><circle cx="${x + w / 2 + 26}" cy="${(top + FLOOR) / 2}" r="12" fill="#e0c070"/>` + rect(x + 20, FLOOR - 30, 30, 30, shade(wood, -0.3)) + rect(x + w - 50, FLOOR - 30, 30, 30, shade(wood, -0.3));
    sc.add(s);
    shelfRow(sc, v, top - 10, x - 6, x + w + 6, KB, v.top, shade(v.wall, -0.2), ['sit', 'loaf', 'stretch', 'back', 'peek']);
  } },
  fireplace: { w: cm(150), draw(sc, v, x, w) {
    const mantel = FLOOR - cm(112), stone = '#c9b8a6';
    sc.add(rect(x, mantel, w, FLOOR - mantel, stone) + rect(x + w * 0.22, mantel + cm(25), w * 0.56, FLOOR - mantel - cm(25), '#2a1c16', 'rx="40"') +
      `<path d="M${x + w * 0.4},${FLOOR - 20} Q${x + w * 0.45},${FLOOR - 200} ${x + w * 0.5},${FLOOR - 150} Q${x + w * 0.55},${FLOOR - 260} ${x + w * 0.6},${FLOOR - 20} Z" fill="#f39a3d"/><path d="M${x + w * 0.45},${FLOOR - 20} Q${x + w * 0.5},${FLOOR - 140} ${x + w * 0.55},${FLOOR - 20} Z" fill="#ffd77a"/>` +
      rect(x + w * 0.3, FLOOR - 34, w * 0.4, 24, '#5a3a22', 'rx="10"') + rect(x - 30, mantel - 26, w + 60, 34, shade(v.wood, -0.1), 'rx="6"'));
    framedPicture(sc, x + w * 0.2, mantel - cm(110), w * 0.6, cm(80));
    shelfRow(sc, v, mantel - 24, x - 20, x + w + 20, KB, ['mantelpiece-clock', 'candle', 'vase', 'framed-picture', 'trophy', 'bouquet', 'snow-globe', 'amphora', 'candle'], shade(v.wood, -0.2), ['sit', 'loaf', 'back', 'stretch']);
  } },
  shelves: { w: cm(120), draw(sc, v, x, w) {
    for (const h of [150, 192]) { const y = FLOOR - cm(h); plank(sc, x, x + w, y, v.wood); shelfRow(sc, v, y, x + 10, x + w - 10, KB, v.shelf, shade(v.wall, -0.25)); }
    framedPicture(sc, x + w * 0.15, FLOOR - cm(125), w * 0.3, cm(45)); framedPicture(sc, x + w * 0.58, FLOOR - cm(130), w * 0.26, cm(55));
  } },
  dresser: { w: cm(110), draw(sc, v, x, w) {
    const top = FLOOR - cm(85), wood = v.wood;
    let s = rect(x, top, w, FLOOR - top, shade(wood, 0.1), 'rx="8"') + rect(x - 14, top - 20, w + 28, 26, shade(wood, -0.15), 'rx="6"');
    for (let i = 0; i < 3; i++) s += `<rect x="${x + 24}" y="${top + 24 + i * cm(24)}" width="${w - 48}" height="${cm(20)}" rx="6" fill="${shade(wood, 0.22)}" stroke="${shade(wood, -0.2)}" stroke-width="4"/><circle cx="${x + w / 2}" cy="${top + 24 + i * cm(24) + cm(10)}" r="9" fill="#e0c070"/>`;
    s += `<ellipse cx="${x + w / 2}" cy="${top - cm(60)}" rx="${w * 0.28}" ry="${cm(50)}" fill="#7a4b2a"/><ellipse cx="${x + w / 2}" cy="${top - cm(60)}" rx="${w * 0.28 - 18}" ry="${cm(50) - 18}" fill="#cfe6f0"/>`;
    sc.add(s);
    shelfRow(sc, v, top - 18, x - 10, x + w + 10, KB, v.shelf, shade(wood, -0.2), ['sit', 'loaf', 'back', 'stretch']);
    plank(sc, x - 40, x + w + 40, FLOOR - cm(200), v.wood); shelfRow(sc, v, FLOOR - cm(200), x - 30, x + w + 30, KB, v.top, shade(v.wall, -0.25));
  } },
  cabinets: { w: cm(230), draw(sc, v, x, w) {
    const counter = FLOOR - cm(92), up0 = FLOOR - cm(225), up1 = FLOOR - cm(150);
    let s = rect(x, counter, w, FLOOR - counter, '#f6eee2') + rect(x - 10, counter - 30, w + 20, 34, '#7c8a94', 'rx="6"') + rect(x - 10, counter - 30, w + 20, 8, '#aab6bd');
    for (let cx = x + 14; cx < x + w - 150; cx += cm(58)) s += `<rect x="${cx}" y="${counter + 26}" width="${cm(54)}" height="${FLOOR - counter - 60}" rx="10" fill="#fbf6ee" stroke="#c9b79c" stroke-width="6"/><rect x="${cx + cm(27) - 20}" y="${counter + 60}" width="40" height="12" rx="6" fill="#7c8a94"/>`;
    s += rect(x, up0, w, up1 - up0, '#f6eee2') + rect(x - 14, up0 - 20, w + 28, 24, '#c9b79c', 'rx="4"');
    for (let cx = x + 14; cx < x + w - 150; cx += cm(58)) s += `<rect x="${cx}" y="${up0 + 16}" width="${cm(54)}" height="${up1 - up0 - 32}" rx="10" fill="#fbf6ee" stroke="#c9b79c" stroke-width="6"/>`;
    s += rect(x, up1, w, 16, '#c9b79c');
    sc.add(s);
    shelfRow(sc, v, counter - 28, x, x + w, KB, v.shelf, '#8f9aa0');
    shelfRow(sc, v, up0 - 20, x - 10, x + w + 10, KB, v.top, shade(v.wall, -0.25), ['sit', 'loaf', 'stretch', 'back', 'peek']);
  } },
  fridge: { w: cm(72), draw(sc, v, x, w) {
    const top = FLOOR - cm(180);
    sc.add(`<rect x="${x}" y="${top}" width="${w}" height="${FLOOR - top}" rx="26" fill="#eef3f6" stroke="#b8c4cc" stroke-width="8"/>` + rect(x + 8, top + cm(62), w - 16, 8, '#b8c4cc') + rect(x + w - 60, top + 80, 18, 140, '#9aa6ae', 'rx="9"') + rect(x + w - 60, top + cm(70), 18, 200, '#9aa6ae', 'rx="9"') +
      `<circle cx="${x + 80}" cy="${top + 300}" r="22" fill="#e0564a"/><rect x="${x + 60}" y="${top + 420}" width="120" height="90" fill="#fff" transform="rotate(-6 ${x + 120} ${top + 465})"/>`);
    shelfRow(sc, v, top + 4, x + 6, x + w - 6, KB, v.top, shade(v.wall, -0.25), ['sit', 'loaf', 'back', 'peek']);
  } },
  boxes: { w: cm(140), draw(sc, v, x, w) {
    // a stack of old boxes; its top is a place to sit
    const r = sc.r;
    let y = FLOOR;
    for (let i = 0; i < 3; i++) {
      const bw = w * (1 - i * 0.18), bh = cm(r.range(45, 60)), bx = x + (w - bw) / 2 + r.range(-30, 30);
      sc.add(crate(bx, y - bh, bw, bh, r.pick(['#b08458', '#a0764a', '#c49a6c'])));
      y -= bh;
    }
    shelfRow(sc, v, y + 2, x + w * 0.25, x + w * 0.75, KB, v.top, '#8a6440');
  } },
};

// ----- middle ground: furniture on the floor, its feet on `base` -----
function sofa(sc, v, x, base, k) {
  const w = cm(200, k), seat = base - cm(45, k), back = base - cm(88, k), c = v.name === 'attic' ? '#8a7a6a' : sc.r.pick(['#c8553d', '#3f8f8a', '#6d7fcf', '#b0804a']);
  const s = `<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.52}" ry="30" fill="#000" opacity="0.18"/>` + rect(x + 30, back, w - 60, seat - back + 40, shade(c, -0.1), 'rx="40"') +
    rect(x + 20, seat, w - 40, cm(22, k), c, 'rx="24"') + rect(x + 30, seat + cm(20, k), w - 60, base - seat - cm(28, k), shade(c, -0.25), 'rx="10"') +
    rect(x - 10, seat - cm(18, k), cm(24, k), base - seat + cm(10, k), shade(c, -0.05), 'rx="30"') + rect(x + w - cm(24, k) + 10, seat - cm(18, k), cm(24, k), base - seat + cm(10, k), shade(c, -0.05), 'rx="30"') +
    rect(x + 40, base - 20, 30, 20, '#3a2a20') + rect(x + w - 70, base - 20, 30, 20, '#3a2a20');
  sc.piece(s, x - 10, back, x + w + 10, base, base);
  sc.surface({ y: back + 6, x0: x + 60, x1: x + w - 60, scale: KB * 1.04, tint: shade(c, -0.2), poses: ['loaf', 'stretch', 'sit'] });
  const st = sc.surface({ y: seat + 8, x0: x + cm(24, k), x1: x + w - cm(24, k), scale: k * 0.98, tint: shade(c, -0.15), occ: ['teddy-bear', 'yarn', 'books', 'newspaper'], poses: ['sit', 'loaf', 'stretch', 'back', 'peek'] });
  sc.row(st, ['teddy-bear', 'newspaper', 'yarn', 'books'], { gap: [0.8, 2.2] });
  return w;
}
// A table h cm high and w px wide, its top's upper face at the returned line. `leg`, `slab` and `apron` are the
// legs' width, the top's thickness and the rail under it in px (a dining table is sturdier than a desk).
function table(sc, v, x, base, k, h, w, top, legs = '#6e4a2e', { leg = 26, slab = 44, apron = 14 } = {}) {
  const y = base - cm(h, k);
  sc.piece(`<ellipse cx="${x + w / 2}" cy="${base}" rx="${w * 0.5}" ry="24" fill="#000" opacity="0.15"/>` + rect(x + 30, y, leg, base - y, legs) + rect(x + w - 30 - leg, y, leg, base - y, legs) + rect(x, y - 24, w, slab, top, 'rx="8"') + rect(x, y - 24, w, 10, shade(top, 0.25)) + rect(x + 10, y - 24 + slab, w - 20, apron, shade(top, -0.25)), x, y - 24, x + w, base, base);
  return y - 22;
}
const MID = {
  sofa: (sc, v, x, base) => sofa(sc, v, x, base, KM),
  armchair: (sc, v, x, base) => { const b = sc.item('chair', x + cm(50, KM), base, KM * 1.05, { shadow: 0.2 }); sc.surface({ y: base - cm(45, KM), x0: b.x0 + 40, x1: b.x1 - 40, scale: KM, tint: '#6a4a30', poses: ['sit', 'loaf'], coverOK: 0.35 }); return cm(100, KM); },
  coffeeTable: (sc, v, x, base) => { const w = cm(110, KM), y = table(sc, v, x, base + 140, KM, 45, w, shade(v.wood, 0.1)); const s = sc.surface({ y, x0: x + 10, x1: x + w - 10, scale: KM, tint: shade(v.wood, -0.1), occ: v.occ }); sc.row(s, ['hot-beverage', 'books', 'teapot', 'vase', 'newspaper', 'candle'], { gap: [0.3, 1.2] }); return w; },
  tvStand: (sc, v, x, base) => { const w = cm(150, KM), y = table(sc, v, x, base, KM, 50, w, shade(v.wood, -0.05)); sc.item('television', x + w / 2, y, KM * 1.1, { shadow: 0.1, flip: false }); const s = sc.surface({ y, x0: x + 10, x1: x + w - 10, scale: KM, tint: shade(v.wood, -0.2), occ: v.occ, poses: ['sit', 'loaf', 'peek'] }); return w; },
  diningTable: (sc, v, x, base) => { const w = cm(150, KM), y = table(sc, v, x + 60, base, KM, 76, w, '#d9b98a', '#8a5e3a', { leg: cm(7, KM), slab: cm(7, KM), apron: cm(11, KM) }); sc.item('chair', x, base + 10, KM); sc.item('chair', x + w + 120, base + 10, KM);
    const s = sc.surface({ y, x0: x + 70, x1: x + w + 50, scale: KM, tint: '#a88a5a', occ: v.occ }); sc.row(s, ['bread', 'teapot', 'bowl-with-spoon', 'pie', 'glass-of-milk', 'jar', 'birthday-cake'], { gap: [0.2, 0.9] });
    sc.surface({ y: base - 4, x0: x + 120, x1: x + w, scale: KM, tint: '#6a5a44', poses: ['loaf', 'sit', 'peek'] }); return w + 180; },
  island: (sc, v, x, base) => { const w = cm(170, KM), y = base - cm(90, KM); sc.piece(rect(x, y, w, base - y, '#e8dccb', 'rx="8"') + rect(x - 14, y - 26, w + 28, 32, '#7c8a94', 'rx="6"'), x - 14, y - 26, x + w + 14, base, base);
    const s = sc.surface({ y: y - 24, x0: x, x1: x + w, scale: KM, tint: '#8f9aa0', occ: v.occ }); sc.row(s, v.shelf, { gap: [0.0, 0.5] }); return w; },
  basketStack: (sc, v, x, base) => { sc.item('basket', x + 130, base, KM * 1.2); sc.item('potato', x + 100, base - 90, KM); return cm(60, KM); },
  bed: (sc, v, x, base) => { const k = KM, w = cm(200, k), m = base - cm(55, k), hb = base - cm(115, k), c = sc.r.pick(['#f4c6d0', '#c9d8f4', '#fff2c4']);
    sc.piece(rect(x - 20, hb, 36, base - hb, shade(v.wood, -0.1), 'rx="10"') + rect(x - 20, hb, cm(30, k), base - hb, v.wood, 'rx="14"') + rect(x, m, w, base - m - 20, shade(v.wood, 0.1)) + `<path d="M${x + cm(30, k)},${m - 30} Q${x + w / 2},${m - 60} ${x + w + 20},${m - 20} L${x + w + 20},${m + cm(30, k)} L${x + cm(30, k)},${m + cm(30, k)} Z" fill="${c}"/>` +
      `<ellipse cx="${x + cm(60, k)}" cy="${m - 40}" rx="${cm(34, k)}" ry="${cm(14, k)}" fill="#fff"/>` + rect(x + w - 10, m - 30, 30, base - m + 30, shade(v.wood, -0.1), 'rx="10"'), x - 20, hb, x + w + 20, base, base);
    const s = sc.surface({ y: m - 34, x0: x + cm(90, k), x1: x + w - 20, scale: k, tint: shade(c, -0.25), occ: ['teddy-bear', 'wrapped-gift', 'backpack', 'books'], poses: ['loaf', 'sit', 'stretch', 'back', 'peek'] });
    sc.row(s, ['teddy-bear', 'books'], { gap: [1.5, 3] }); return w + 20; },
  desk: (sc, v, x, base) => { const w = cm(120, KM), y = table(sc, v, x, base, KM, 76, w, shade(v.wood, 0.15)); const s = sc.surface({ y, x0: x + 10, x1: x + w - 10, scale: KM, tint: shade(v.wood, -0.1), occ: v.occ }); sc.row(s, ['laptop', 'books', 'alarm-clock', 'potted-plant', 'headphone'], { gap: [0.2, 0.8] }); sc.item('chair', x + w * 0.6, base + 40, KM); return w; },
  plant: (sc, v, x, base) => { sc.item('potted-plant', x + 150, base + 30, KM * 2.2); return cm(60, KM * 2); },
  trunk: (sc, v, x, base) => { const w = cm(100, KM), y = base - cm(55, KM); sc.piece(rect(x, y, w, base - y, '#6a3a22', 'rx="16"') + rect(x, y + 30, w, 20, '#c9a04a') + rect(x + w / 2 - 24, y + 20, 48, 60, '#c9a04a', 'rx="8"'), x, y, x + w, base, base);
    const s = sc.surface({ y: y + 2, x0: x, x1: x + w, scale: KM, tint: '#4a2a1a', occ: v.occ }); sc.row(s, v.top, { gap: [0.5, 1.5] }); return w; },
  crates: (sc, v, x, base) => { const w = cm(80, KM), h = cm(50, KM); let s = crate(x, base - h, w, h, '#a0764a') + crate(x + w + 10, base - h, w, h, '#b08458') + crate(x + w * 0.5, base - 2 * h, w, h, '#c49a6c');
    sc.piece(s, x, base - 2 * h, x + 2 * w + 10, base, base); sc.surface({ y: base - 2 * h + 2, x0: x + w * 0.5, x1: x + w * 1.5, scale: KM, tint: '#7a5a3a', occ: v.occ, poses: ['sit', 'loaf', 'peek'] });
    sc.surface({ y: base - h + 2, x0: x + w * 1.5 + 14, x1: x + 2 * w + 6, scale: KM, tint: '#7a5a3a', poses: ['sit', 'loaf'] }); return 2 * w + 10; },
};

export function home(sc, vi, arr) {
  const v = HOME[vi % HOME.length], r = sc.r;
  sc.occ = v.occ;
  wallpaper(sc, v);
  if (v.name === 'attic') {
    // rafters under the roof: the beam across is a place for a cat
    sc.add(`<path d="M0,0 L620,0 L0,560 Z" fill="#6a4628"/><path d="M2048,0 L1428,0 L2048,560 Z" fill="#6a4628"/><path d="M0,560 L620,0 M2048,560 L1428,0" stroke="#4e321c" stroke-width="30"/>`);
    const by = r.range(240, 320);
    sc.add(rect(0, by, W, 44, '#5a3a20') + rect(0, by, W, 10, '#7a5230'));
    sc.surface({ y: by + 2, x0: 80, x1: W - 80, scale: KB, tint: '#4a2e1a', poses: ['loaf', 'stretch', 'sit', 'back'] });
    sc.item('spider-web', 140, by + 300, KB, { shadow: 0 }); sc.item('lantern', 1024 + r.range(-500, 500), by + 260, KB, { shadow: 0 });
  }
  // back wall: the pieces of the room from left to right, a different order each level
  const pool = r.shuffle(v.back);
  const first = v.back[arr % v.back.length];
  const order = [first, ...pool.filter((p, i) => p !== first || pool.indexOf(p) !== i)];
  const used = [];
  let x = r.range(30, 120);
  const free = [];
  for (const name of order) {
    const m = BACK[name];
    if (x + m.w > W - 30) continue;
    if (used.filter((u) => u === name).length >= (name === 'shelves' || name === 'boxes' ? 2 : 1)) continue;
    m.draw(sc, v, x, m.w); used.push(name);
    const gap = r.range(60, 160);
    free.push([x + m.w + 20, x + m.w + gap - 20]);
    x += m.w + gap;
  }
  free.push([x, W - 30]);
  // wall left bare gets pictures and a small shelf
  for (const [a, b] of free) {
    if (b - a > cm(70)) { const w = Math.min(b - a, cm(110)); plank(sc, a, a + w, FLOOR - cm(165), v.wood); shelfRow(sc, v, FLOOR - cm(165), a + 10, a + w - 10, KB, v.shelf, shade(v.wall, -0.25)); framedPicture(sc, a + w * 0.2, FLOOR - cm(140), w * 0.6, cm(50)); }
    else if (b - a > cm(30)) framedPicture(sc, a, FLOOR - cm(170), b - a, cm(50));
  }
  // a lamp hanging from the ceiling over the middle of the room, nearer than the wall: a cat on a wardrobe or a
  // bookcase behind it sits behind its shade and in its light
  const lampX = r.range(700, 1350), lampY = r.range(170, 240), glow = { x: lampX, y: lampY + cm(30), r: cm(40) };
  sc.piece(`<path d="M${lampX},40 L${lampX},${lampY}" stroke="#4a3a30" stroke-width="6"/><circle cx="${lampX}" cy="${lampY + cm(30)}" r="${cm(40)}" fill="#fff3c4" opacity="0.35"/>` +
    `<path d="M${lampX - cm(12)},${lampY} L${lampX + cm(12)},${lampY} L${lampX + cm(26)},${lampY + cm(24)} L${lampX - cm(26)},${lampY + cm(24)} Z" fill="${shade(v.curtain, -0.1)}"/><ellipse cx="${lampX}" cy="${lampY + cm(25)}" rx="${cm(8)}" ry="${cm(4)}" fill="#ffe9a8"/>`,
    lampX - cm(26), lampY, lampX + cm(26), lampY + cm(24), FLOOR + cm(48, KM), { reach: { x0: glow.x - glow.r, y0: 40, x1: glow.x + glow.r, y1: glow.y + glow.r } });
  // floor
  sc.defs.push(lin('flg', shade(v.floor, -0.1), shade(v.floor, 0.08)));
  sc.add(rect(0, FLOOR, W, H - FLOOR, 'url(#flg)'));
  let fl = '';
  for (let y = FLOOR, i = 0; y < H; i++) { const hgt = 60 + i * 12; fl += rect(0, y, W, 4, shade(v.floor, -0.3)); for (let xx = (i * 377) % 500; xx < W; xx += 500 + (i % 3) * 60) fl += rect(xx, y, 4, hgt, shade(v.floor, -0.25)); y += hgt; }
  sc.add(fl);
  const rugX = W / 2 + r.range(-250, 250);
  sc.add(`<ellipse cx="${rugX}" cy="2130" rx="880" ry="250" fill="${shade(v.rug, -0.15)}"/><ellipse cx="${rugX}" cy="2130" rx="840" ry="222" fill="${v.rug}"/><ellipse cx="${rugX}" cy="2130" rx="680" ry="160" fill="none" stroke="${shade(v.rug, 0.35)}" stroke-width="14" stroke-dasharray="30 18"/>`);
  // things lying on the floor by the wall, farther back than the furniture
  const f0 = sc.surface({ y: FLOOR + 90, x0: 40, x1: W - 40, scale: KB * 1.04, tint: shade(v.floor, -0.15), occ: v.occ });
  sc.row(f0, v.floorSmall, { gap: [1.5, 4] });
  // middle ground: two or three pieces of furniture
  const mid = v.mid[arr % v.mid.length];
  const base = FLOOR + cm(48, KM);
  let mx = r.range(40, 260);
  const flip = r.chance(0.5);
  const seq = flip ? mid.slice().reverse() : mid;
  for (const name of seq) { const w = MID[name](sc, v, mx, base); mx += w + r.range(80, 260); if (mx > W - 300) break; }
  // the floor in front: things scattered, then the nearest row cut by the picture's edge
  sc.scatter(v.floorSmall, 80, W - 80, 2060, 2300, 7, KM * 1.05, KF * 0.95);
  const f2 = sc.surface({ y: 2200, x0: 40, x1: W - 40, scale: 1.22, tint: shade(v.rug, -0.15), occ: v.occ });
  const f3 = sc.surface({ y: 2535, x0: 40, x1: W - 40, scale: KF, tint: shade(v.floor, -0.2), occ: v.occ });
  sc.row(f3, v.floorSmall.concat(['potted-plant', 'basket']), { gap: [0.3, 1.4], shadow: 0.22 });
}
