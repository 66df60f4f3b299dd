// Interface art: cream panels, orange/teal/grey pill buttons, icons, combo badges and tutorial hands.
import { join } from 'node:path';
import { svgOpen, IconBook } from './icons.mjs';
import { renderSvg } from './render.mjs';
import { catSvg, fitCat } from './cat.mjs';
import { shade } from './util.mjs';

export const BROWN = '#8a5a3c', CREAM = '#fff6e6', FONT = "font-family=\"Noto Sans CJK SC\" font-weight=\"bold\"";
export const wrap = (w, h, body, defs = '') => svgOpen(w, h) + `<defs>${defs}</defs>` + body + '</svg>';

function pill(w, h, c) {
  const r = h / 2 - 6;
  return wrap(w, h, `<rect x="6" y="10" width="${w - 12}" height="${h - 16}" rx="${r}" fill="${shade(c, -0.35)}"/>` +
    `<rect x="6" y="4" width="${w - 12}" height="${h - 16}" rx="${r}" fill="url(#g)" stroke="${shade(c, -0.3)}" stroke-width="4"/>` +
    `<rect x="${r * 0.6}" y="14" width="${w - r * 1.2}" height="${(h - 16) * 0.3}" rx="${(h - 16) * 0.15}" fill="#fff" opacity="0.35"/>`,
    `<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${shade(c, 0.15)}"/><stop offset="1" stop-color="${shade(c, -0.08)}"/></linearGradient>`);
}
export function round(size, c, inner) {
  const s = size;
  return wrap(s, s, `<circle cx="${s / 2}" cy="${s / 2 + 4}" r="${s / 2 - 6}" fill="${shade(c, -0.35)}"/><circle cx="${s / 2}" cy="${s / 2}" r="${s / 2 - 6}" fill="${c}" stroke="${shade(c, -0.3)}" stroke-width="4"/>` + inner);
}
// count: the combo the badge is shown for (3, 4, 5, then 6 and more).
function comboSvg(label, count, c1, c2) {
  const w = 720, h = 240;
  const fs = Math.min(100, Math.floor(480 / (label.replace('!', '').length + 0.5)));
  let star = '';
  for (let i = 0; i < 10; i++) { const a = (i * Math.PI) / 5 - Math.PI / 2, rr = i % 2 ? 42 : 90; star += `${i ? 'L' : 'M'}${(110 + Math.cos(a) * rr).toFixed(1)},${(120 + Math.sin(a) * rr).toFixed(1)}`; }
  return wrap(w, h,
    `<path d="${star}Z" fill="${c1}" stroke="#fff" stroke-width="10" stroke-linejoin="round"/><path d="${star}Z" fill="none" stroke="${shade(c1, -0.35)}" stroke-width="3" stroke-linejoin="round"/>` +
    `<text x="110" y="${String(count).length > 1 ? 138 : 142}" text-anchor="middle" ${FONT} font-size="${String(count).length > 1 ? 44 : 56}" fill="#fff" stroke="${shade(c1, -0.4)}" stroke-width="3" paint-order="stroke">x${count}</text>` +
    `<text x="450" y="${120 + fs * 0.36}" text-anchor="middle" ${FONT} font-size="${fs}" fill="url(#t)" stroke="#fff" stroke-width="14" stroke-linejoin="round" paint-order="stroke">${label}</text>` +
    `<text x="450" y="${120 + fs * 0.36}" text-anchor="middle" ${FONT} font-size="${fs}" fill="none" stroke="${shade(c2, -0.45)}" stroke-width="3">${label}</text>`,
    `<linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${c1}"/><stop offset="1" stop-color="${c2}"/></linearGradient>`);
}
function hand(extra = '', rot = 0) {
  const b = new IconBook('h');
  const body = b.use('backhand-index-pointing-up', 46, 60, 160, { flip: false, rot });
  return wrap(256, 256, extra + body, b.defs());
}

export async function buildUI(dir) {
  const jobs = [];
  const out = (name, svg) => jobs.push(renderSvg(svg, join(dir, name + '.png')));
  out('Panel', wrap(256, 256, `<rect x="8" y="12" width="240" height="238" rx="48" fill="${shade(BROWN, -0.2)}" opacity="0.35"/><rect x="8" y="6" width="240" height="238" rx="48" fill="${CREAM}" stroke="${BROWN}" stroke-width="8"/><rect x="22" y="20" width="212" height="210" rx="36" fill="none" stroke="#f1dcc0" stroke-width="4"/>`));
  out('ButtonOrange', pill(256, 128, '#f39a3d'));
  out('ButtonTeal', pill(256, 128, '#2fa6a0'));
  out('ButtonGrey', pill(256, 128, '#a8a39c'));
  out('TopBar', wrap(512, 128, `<rect x="6" y="12" width="500" height="110" rx="44" fill="#000" opacity="0.18"/><rect x="6" y="6" width="500" height="108" rx="44" fill="${CREAM}" stroke="${BROWN}" stroke-width="6"/><rect x="26" y="16" width="460" height="26" rx="13" fill="#fff" opacity="0.6"/>`));
  out('IconPause', round(128, '#2fa6a0', `<rect x="42" y="36" width="16" height="56" rx="6" fill="#fff"/><rect x="70" y="36" width="16" height="56" rx="6" fill="#fff"/>`));
  out('IconMagnifier', round(128, '#f39a3d', `<circle cx="56" cy="56" r="26" fill="#dff5f4" stroke="#fff" stroke-width="10"/><path d="M76,76 L98,98" stroke="#fff" stroke-width="16" stroke-linecap="round"/><path d="M44,48 Q50,38 60,38" stroke="#fff" stroke-width="5" fill="none" stroke-linecap="round"/>`));
  out('IconHourglass', round(128, '#2fa6a0', `<rect x="36" y="26" width="56" height="10" rx="5" fill="#fff"/><rect x="36" y="92" width="56" height="10" rx="5" fill="#fff"/><path d="M42,36 L86,36 Q86,58 64,64 Q86,70 86,92 L42,92 Q42,70 64,64 Q42,58 42,36 Z" fill="#dff5f4" stroke="#fff" stroke-width="5"/><path d="M50,88 Q64,72 78,88 Z M54,46 L74,46 Q70,56 64,60 Q58,56 54,46 Z" fill="#f5c04a"/>`));
  out('IconStamina', wrap(128, 128, `<path d="M64,112 C20,82 8,58 14,40 C20,20 48,14 64,36 C80,14 108,20 114,40 C120,58 108,82 64,112 Z" fill="#e9566a" stroke="#fff" stroke-width="8" stroke-linejoin="round"/><ellipse cx="64" cy="74" rx="16" ry="13" fill="#fff" opacity="0.9"/><circle cx="42" cy="56" r="7" fill="#fff" opacity="0.9"/><circle cx="56" cy="48" r="7" fill="#fff" opacity="0.9"/><circle cx="72" cy="48" r="7" fill="#fff" opacity="0.9"/><circle cx="86" cy="56" r="7" fill="#fff" opacity="0.9"/>`));
  const f = fitCat('peek', 128);
  out('IconCat', wrap(f.w, f.h, `<g transform="${f.t}">${catSvg('peek', 'orange', 'found', { outline: f.outline })}</g>`));
  out('IconClock', round(128, '#f39a3d', `<circle cx="64" cy="64" r="36" fill="#fff"/><path d="M64,64 L64,40 M64,64 L80,72" stroke="${BROWN}" stroke-width="7" stroke-linecap="round"/><circle cx="64" cy="64" r="5" fill="${BROWN}"/>`));
  out('Badge', wrap(64, 64, `<circle cx="32" cy="33" r="28" fill="#b33a3a" opacity="0.5"/><circle cx="32" cy="31" r="27" fill="#e9566a" stroke="#fff" stroke-width="5"/>`));
  out('ComboGreat', comboSvg('很棒!', 3, '#f5c04a', '#f08a24'));
  out('ComboExcellent', comboSvg('太棒了!', 4, '#7bd36b', '#2fa6a0'));
  out('ComboAmazing', comboSvg('厉害!', 5, '#6cc6f0', '#4a6fe0'));
  out('ComboUnbelievable', comboSvg('不可思议!', '6+', '#ff8fb0', '#b44ad0'));
  let ring = '';
  for (let i = 0; i < 12; i++) { const a = (i / 12) * Math.PI * 2, x = 128 + Math.cos(a) * 104, y = 128 + Math.sin(a) * 104, s = i % 2 ? 9 : 16; ring += `<path d="M${x},${y - s} Q${x},${y} ${x + s},${y} Q${x},${y} ${x},${y + s} Q${x},${y} ${x - s},${y} Q${x},${y} ${x},${y - s} Z" fill="${i % 3 ? '#fff6b0' : '#ffffff'}"/>`; }
  out('FoundRing', wrap(256, 256, `<circle cx="128" cy="128" r="104" fill="none" stroke="#fff" stroke-width="10" opacity="0.9"/><circle cx="128" cy="128" r="104" fill="none" stroke="#ffd84a" stroke-width="4" stroke-dasharray="14 10"/>` + ring));
  out('WrongTap', wrap(128, 128, `<circle cx="64" cy="64" r="50" fill="#fff" opacity="0.55"/><path d="M40,40 L88,88 M88,40 L40,88" stroke="#fff" stroke-width="26" stroke-linecap="round"/><path d="M40,40 L88,88 M88,40 L40,88" stroke="#e23b3b" stroke-width="16" stroke-linecap="round"/>`));
  out('MagnifierHint', wrap(256, 256, `<circle cx="128" cy="128" r="110" fill="#ffd84a" opacity="0.18"/><circle cx="128" cy="128" r="110" fill="none" stroke="#fff" stroke-width="12"/><circle cx="128" cy="128" r="110" fill="none" stroke="#f39a3d" stroke-width="6" stroke-dasharray="24 14"/><circle cx="128" cy="128" r="70" fill="none" stroke="#fff" stroke-width="5" opacity="0.8"/><path d="M128,6 V40 M128,216 V250 M6,128 H40 M216,128 H250" stroke="#f39a3d" stroke-width="10" stroke-linecap="round"/>`));
  out('GestureTap', hand(`<circle cx="126" cy="70" r="40" fill="none" stroke="#fff" stroke-width="8" opacity="0.9"/><circle cx="126" cy="70" r="60" fill="none" stroke="#fff" stroke-width="5" opacity="0.5"/>`));
  out('GesturePinch', hand(`<path d="M60,60 L30,30 M30,30 l0,26 M30,30 l26,0 M196,60 L226,30 M226,30 l0,26 M226,30 l-26,0" stroke="#fff" stroke-width="10" stroke-linecap="round" fill="none"/>`, 0));
  out('GestureDrag', hand(`<path d="M40,40 H216 M40,40 l22,-16 M40,40 l22,16 M216,40 l-22,-16 M216,40 l-22,16" stroke="#fff" stroke-width="10" stroke-linecap="round" fill="none"/>`));
  await Promise.all(jobs);
  console.log('ui done');
}

// ---- the level's outcome cards: small illustrations above their text ----

// A cat of the game drawn with its top-left at (x, y), its larger side `size` px.
function catAt(pose, coat, x, y, size, flip = false) {
  const f = fitCat(pose, size, flip);
  return { svg: `<g transform="translate(${x} ${y})"><g transform="${f.t}">${catSvg(pose, coat, 'found', { outline: f.outline })}</g></g>`, w: f.w, h: f.h };
}
const sparkle = (x, y, s, c = '#fff6b0') => `<path d="M${x},${y - s} Q${x},${y} ${x + s},${y} Q${x},${y} ${x},${y + s} Q${x},${y} ${x - s},${y} Q${x},${y} ${x},${y - s} Z" fill="${c}"/>`;
function starPath(cx, cy, r1, r2) {
  let d = '';
  for (let i = 0; i < 10; i++) { const a = (i * Math.PI) / 5 - Math.PI / 2, r = i % 2 ? r2 : r1; d += `${i ? 'L' : 'M'}${(cx + Math.cos(a) * r).toFixed(1)},${(cy + Math.sin(a) * r).toFixed(1)}`; }
  return d + 'Z';
}
function confetti(w, h, n, seed) {
  const cols = ['#f39a3d', '#2fa6a0', '#e9566a', '#f5c04a', '#6cc6f0', '#7bd36b'];
  let s = '', v = seed;
  const rnd = () => ((v = (v * 16807) % 2147483647) / 2147483647);
  for (let i = 0; i < n; i++) {
    const x = rnd() * w, y = rnd() * h * 0.8, r = Math.round(rnd() * 180), c = cols[i % cols.length];
    s += i % 3 ? `<rect x="${x.toFixed(0)}" y="${y.toFixed(0)}" width="16" height="8" rx="3" fill="${c}" transform="rotate(${r} ${x.toFixed(0)} ${y.toFixed(0)})"/>`
      : `<circle cx="${x.toFixed(0)}" cy="${y.toFixed(0)}" r="6" fill="${c}"/>`;
  }
  return s;
}
// Pale rays from a point, the celebration's backdrop, fading out before the picture's edges.
function rays(cx, cy, r, n, c, id) {
  let s = `<defs><radialGradient id="${id}g" gradientUnits="userSpaceOnUse" cx="${cx}" cy="${cy}" r="${r}"><stop offset="0.2" stop-color="#fff"/><stop offset="1" stop-color="#000"/></radialGradient>` +
    `<mask id="${id}"><circle cx="${cx}" cy="${cy}" r="${r}" fill="url(#${id}g)"/></mask></defs><g mask="url(#${id})">`;
  for (let i = 0; i < n; i++) {
    const a0 = (i / n) * Math.PI * 2, a1 = a0 + Math.PI / n;
    s += `<path d="M${cx},${cy} L${(cx + Math.cos(a0) * r).toFixed(1)},${(cy + Math.sin(a0) * r).toFixed(1)} L${(cx + Math.cos(a1) * r).toFixed(1)},${(cy + Math.sin(a1) * r).toFixed(1)} Z" fill="${c}"/>`;
  }
  return s + '</g>';
}

// Won: a proud cat under a gold star, in confetti.
function cardWin() {
  const w = 640, h = 360;
  let s = `<defs><radialGradient id="glow" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#fff3c4"/><stop offset="1" stop-color="#fff3c4" stop-opacity="0"/></radialGradient></defs>`;
  s += `<ellipse cx="320" cy="200" rx="300" ry="170" fill="url(#glow)"/>` + `<g opacity="0.7">${rays(320, 210, 320, 14, '#ffe08a', 'wr')}</g>`;
  s += confetti(w, h, 34, 7);
  s += `<ellipse cx="320" cy="338" rx="150" ry="16" fill="#000" opacity="0.14"/>`;
  const cat = catAt('sit', 'orange', 0, 0, 236);
  s += `<g transform="translate(${320 - cat.w / 2} ${346 - cat.h})">${cat.svg}</g>`;
  s += `<path d="${starPath(320, 52, 46, 20)}" fill="#f5c04a" stroke="#fff" stroke-width="9" stroke-linejoin="round"/><path d="${starPath(320, 52, 46, 20)}" fill="none" stroke="${shade('#f5c04a', -0.35)}" stroke-width="3" stroke-linejoin="round"/>`;
  s += `<path d="${starPath(170, 130, 30, 13)}" fill="#f5c04a" stroke="#fff" stroke-width="6" stroke-linejoin="round"/><path d="${starPath(470, 130, 30, 13)}" fill="#f5c04a" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>`;
  s += sparkle(110, 70, 16) + sparkle(530, 60, 18) + sparkle(560, 250, 12, '#ffffff') + sparkle(80, 240, 12, '#ffffff');
  return wrap(w, h, s);
}

// Time up: a cat asleep beside a ringing alarm clock.
function cardLose() {
  const w = 640, h = 360, clock = '#f39a3d';
  let s = `<ellipse cx="320" cy="334" rx="250" ry="18" fill="#000" opacity="0.13"/>`;
  const cat = catAt('loaf', 'grey', 0, 0, 300);
  s += `<g transform="translate(150 ${344 - cat.h})">${cat.svg}</g>`;
  // the clock: bells, legs, face at six past twelve... well past time
  const cx = 468, cy = 196;
  s += `<g transform="rotate(8 ${cx} ${cy})">` +
    `<path d="M${cx - 52},${cy - 70} a34,34 0 0 1 44,-22 Z M${cx + 52},${cy - 70} a34,34 0 0 0 -44,-22 Z" fill="${shade(clock, -0.1)}" stroke="${BROWN}" stroke-width="6" stroke-linejoin="round"/>` +
    `<path d="M${cx - 40},${cy + 66} L${cx - 56},${cy + 100} M${cx + 40},${cy + 66} L${cx + 56},${cy + 100}" stroke="${BROWN}" stroke-width="10" stroke-linecap="round"/>` +
    `<circle cx="${cx}" cy="${cy}" r="84" fill="${clock}" stroke="${BROWN}" stroke-width="7"/><circle cx="${cx}" cy="${cy}" r="64" fill="#fff"/>` +
    [0, 1, 2, 3].map((i) => { const a = i * Math.PI / 2; return `<circle cx="${(cx + Math.cos(a) * 50).toFixed(1)}" cy="${(cy + Math.sin(a) * 50).toFixed(1)}" r="5" fill="${BROWN}"/>`; }).join('') +
    `<path d="M${cx},${cy} L${cx},${cy - 44} M${cx},${cy} L${cx + 30},${cy + 10}" stroke="${BROWN}" stroke-width="8" stroke-linecap="round"/><circle cx="${cx}" cy="${cy}" r="7" fill="#e9566a"/>` +
    `<path d="M${cx - 112},${cy - 60} l-20,-14 M${cx - 118},${cy - 30} l-24,-2 M${cx + 112},${cy - 60} l20,-14 M${cx + 118},${cy - 30} l24,-2" stroke="#e9566a" stroke-width="7" stroke-linecap="round"/></g>`;
  // Zzz over the sleeper
  s += `<g ${FONT} fill="#6cc6f0" stroke="#fff" stroke-width="6" paint-order="stroke">` +
    `<text x="150" y="150" font-size="40">Z</text><text x="196" y="104" font-size="52">Z</text><text x="250" y="60" font-size="64">Z</text></g>`;
  return wrap(w, h, s);
}

// Paused: a cat taking a tea break on its cushion, a pause sign floating over its cup.
function cardPause() {
  const w = 640, h = 360, teal = '#2fa6a0', pink = '#f2a7b5';
  let s = `<defs><radialGradient id="pg" cx="0.5" cy="0.6" r="0.5"><stop offset="0" stop-color="#e3f6f4"/><stop offset="1" stop-color="#e3f6f4" stop-opacity="0"/></radialGradient></defs>`;
  s += `<ellipse cx="320" cy="262" rx="300" ry="116" fill="url(#pg)"/>`; // kept below the card's top edge
  s += `<ellipse cx="300" cy="336" rx="240" ry="18" fill="#000" opacity="0.13"/>`;
  // the cushion: a plump round pillow with a button in its middle and tassels at its corners
  s += `<path d="M118,300 C112,262 160,246 250,246 C340,246 388,262 382,300 C388,336 340,344 250,344 C160,344 112,336 118,300 Z" fill="${pink}" stroke="${BROWN}" stroke-width="6" stroke-linejoin="round"/>` +
    `<path d="M140,296 C160,282 340,282 360,296" stroke="#fff" stroke-width="6" opacity="0.5" fill="none" stroke-linecap="round"/>` +
    `<circle cx="106" cy="312" r="10" fill="#f5c04a" stroke="${BROWN}" stroke-width="4"/><circle cx="394" cy="312" r="10" fill="#f5c04a" stroke="${BROWN}" stroke-width="4"/>`;
  const cat = catAt('sit', 'calico', 0, 0, 230);
  s += `<g transform="translate(${250 - cat.w / 2} ${306 - cat.h})">${cat.svg}</g>`;
  // the teacup on its saucer, steam rising
  const tx = 488, ty = 290;
  s += `<ellipse cx="${tx}" cy="${ty + 32}" rx="70" ry="14" fill="#fff" stroke="${BROWN}" stroke-width="5"/>` +
    `<path d="M${tx + 40},${ty - 20} C${tx + 80},${ty - 24} ${tx + 80},${ty + 16} ${tx + 36},${ty + 10}" fill="none" stroke="${BROWN}" stroke-width="14" stroke-linecap="round"/>` +
    `<path d="M${tx + 40},${ty - 20} C${tx + 80},${ty - 24} ${tx + 80},${ty + 16} ${tx + 36},${ty + 10}" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>` +
    `<path d="M${tx - 52},${ty - 36} L${tx + 52},${ty - 36} C${tx + 50},${ty + 6} ${tx + 30},${ty + 28} ${tx},${ty + 28} C${tx - 30},${ty + 28} ${tx - 50},${ty + 6} ${tx - 52},${ty - 36} Z" fill="#fff" stroke="${BROWN}" stroke-width="6" stroke-linejoin="round"/>` +
    `<ellipse cx="${tx}" cy="${ty - 36}" rx="52" ry="9" fill="#c98b52" stroke="${BROWN}" stroke-width="5"/>` +
    `<path d="M${tx - 40},${ty - 10} Q${tx},${ty + 2} ${tx + 40},${ty - 10}" stroke="${teal}" stroke-width="7" fill="none" stroke-linecap="round"/>` +
    `<path d="M${tx - 18},${ty - 56} c-14,-18 14,-28 0,-48 M${tx + 14},${ty - 58} c-14,-18 14,-28 0,-48" stroke="#fff" stroke-width="9" fill="none" stroke-linecap="round" opacity="0.95"/>` +
    `<path d="M${tx - 18},${ty - 56} c-14,-18 14,-28 0,-48 M${tx + 14},${ty - 58} c-14,-18 14,-28 0,-48" stroke="#9ccfcb" stroke-width="4" fill="none" stroke-linecap="round"/>`;
  // the pause sign, a teal bubble over the cup
  const px = 470, py = 96;
  s += `<circle cx="${px}" cy="${py + 5}" r="52" fill="${shade(teal, -0.35)}"/><circle cx="${px}" cy="${py}" r="52" fill="${teal}" stroke="#fff" stroke-width="8"/>` +
    `<rect x="${px - 22}" y="${py - 24}" width="15" height="48" rx="6" fill="#fff"/><rect x="${px + 7}" y="${py - 24}" width="15" height="48" rx="6" fill="#fff"/>` +
    `<circle cx="${px - 66}" cy="${py + 52}" r="10" fill="${teal}" stroke="#fff" stroke-width="5"/><circle cx="${px - 86}" cy="${py + 76}" r="6" fill="${teal}" stroke="#fff" stroke-width="4"/>`;
  s += sparkle(110, 90, 16) + sparkle(560, 200, 12, '#ffffff') + sparkle(80, 210, 12, '#ffffff') + sparkle(370, 60, 14);
  return wrap(w, h, s);
}

// The last challenge won: the cats of the four chapters round a trophy, under bunting.
function cardEnding() {
  const w = 800, h = 520, gold = '#f5c04a', dGold = shade(gold, -0.35);
  let s = `<defs><radialGradient id="eg" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff3c4"/><stop offset="1" stop-color="#fff3c4" stop-opacity="0"/></radialGradient>` +
    `<linearGradient id="cup" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="${shade(gold, -0.1)}"/><stop offset="0.45" stop-color="${shade(gold, 0.35)}"/><stop offset="1" stop-color="${shade(gold, -0.2)}"/></linearGradient></defs>`;
  s += `<ellipse cx="400" cy="290" rx="390" ry="240" fill="url(#eg)"/>` + `<g opacity="0.65">${rays(400, 300, 400, 18, '#ffe08a', 'er')}</g>`;
  // bunting
  const cols = ['#e9566a', '#f39a3d', '#f5c04a', '#7bd36b', '#2fa6a0', '#6cc6f0'];
  s += `<path d="M0,34 Q400,110 800,34" fill="none" stroke="${BROWN}" stroke-width="4"/>`;
  for (let i = 0; i < 11; i++) {
    const t = (i + 0.5) / 11, x = t * 800, y = 34 + 4 * 76 * t * (1 - t) * 0.98;
    s += `<path d="M${(x - 26).toFixed(0)},${(y - 2).toFixed(0)} L${(x + 26).toFixed(0)},${(y - 2).toFixed(0)} L${x.toFixed(0)},${(y + 46).toFixed(0)} Z" fill="${cols[i % cols.length]}" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>`;
  }
  s += confetti(w, h, 40, 11);
  s += `<ellipse cx="400" cy="496" rx="330" ry="20" fill="#000" opacity="0.14"/>`;
  // the trophy
  s += `<path d="M318,196 C270,196 270,268 330,282 M482,196 C530,196 530,268 470,282" fill="none" stroke="${dGold}" stroke-width="16" stroke-linecap="round"/>` +
    `<path d="M318,196 C270,196 270,268 330,282 M482,196 C530,196 530,268 470,282" fill="none" stroke="${gold}" stroke-width="9" stroke-linecap="round"/>` +
    `<path d="M316,170 L484,170 L476,232 C468,300 440,330 400,334 C360,330 332,300 324,232 Z" fill="url(#cup)" stroke="${dGold}" stroke-width="6" stroke-linejoin="round"/>` +
    `<path d="M352,168 L352,148 L372,164 M448,168 L448,148 L428,164" fill="${gold}" stroke="${dGold}" stroke-width="5" stroke-linejoin="round"/>` +
    `<rect x="384" y="332" width="32" height="54" fill="${shade(gold, -0.1)}" stroke="${dGold}" stroke-width="5"/>` +
    `<rect x="340" y="384" width="120" height="30" rx="8" fill="${shade(gold, -0.05)}" stroke="${dGold}" stroke-width="5"/>` +
    `<rect x="320" y="410" width="160" height="44" rx="10" fill="${BROWN}" stroke="${shade(BROWN, -0.3)}" stroke-width="5"/>` +
    `<path d="${starPath(400, 242, 38, 17)}" fill="#fff" opacity="0.9"/>` + `<path d="M338,186 Q344,250 372,300" stroke="#fff" stroke-width="8" opacity="0.45" fill="none" stroke-linecap="round"/>`;
  // the cats: one for each chapter's place
  const cats = [catAt('sit', 'orange', 0, 0, 210), catAt('peek', 'calico', 0, 0, 150, true), catAt('loaf', 'black', 0, 0, 220, true), catAt('sit', 'grey', 0, 0, 190, true)];
  s += `<g transform="translate(40 ${500 - cats[0].h})">${cats[0].svg}</g>`;
  s += `<g transform="translate(196 ${500 - cats[1].h})">${cats[1].svg}</g>`;
  s += `<g transform="translate(${760 - cats[2].w} ${500 - cats[2].h})">${cats[2].svg}</g>`;
  s += `<g transform="translate(${570 - cats[3].w / 2} ${470 - cats[3].h})">${cats[3].svg}</g>`;
  s += sparkle(250, 150, 20) + sparkle(560, 140, 22) + sparkle(120, 200, 14, '#ffffff') + sparkle(690, 210, 14, '#ffffff') + sparkle(400, 110, 16);
  return wrap(w, h, s);
}

// Only the level cards' illustrations: `node tools/content/build.mjs cards`.
export async function buildCardArt(dir) {
  await Promise.all([
    renderSvg(cardWin(), join(dir, 'CardWin.png')),
    renderSvg(cardLose(), join(dir, 'CardLose.png')),
    renderSvg(cardPause(), join(dir, 'CardPause.png')),
    renderSvg(cardEnding(), join(dir, 'CardEnding.png')),
  ]);
  console.log('card art done');
}
