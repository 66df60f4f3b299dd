// Interface art for the menus around the levels: start-up and main menu backdrops, the title lettering,
// page and panel backgrounds, the settings switch and slider, round menu icons, the daily gift button.
// Everything is drawn by hand here (plus a few emoji props), in the look of lib/ui.mjs.
import { join } from 'node:path';
import { IconBook } from './icons.mjs';
import { renderSvg } from './render.mjs';
import { catSvg, fitCat } from './cat.mjs';
import { shade, f1 } from './util.mjs';
import { BROWN, CREAM, FONT, wrap, round } from './ui.mjs';

const ORANGE = '#f39a3d', TEAL = '#2fa6a0', RED = '#e9566a', GOLD = '#f5c04a';

// A cat in its found look (natural colours, white outline) standing with its feet on (x, ground).
function cat(pose, coat, size, x, ground, { flip = false, outline = 0.7 } = {}) {
  const f = fitCat(pose, size, flip);
  return `<g transform="translate(${f1(x - f.w / 2)} ${f1(ground - f.groundY)})"><g transform="${f.t}">${catSvg(pose, coat, 'found', { outline: f.outline * outline })}</g></g>`;
}
// A paw print centred on (x, y), about 2.4 s across.
function paw(x, y, s, fill, op = 1, rot = 0) {
  return `<g transform="translate(${f1(x)} ${f1(y)}) rotate(${rot})" fill="${fill}" opacity="${op}"><ellipse cx="0" cy="${f1(s * 0.35)}" rx="${f1(s * 0.62)}" ry="${f1(s * 0.5)}"/>` +
    [[-0.78, -0.3], [-0.3, -0.78], [0.3, -0.78], [0.78, -0.3]].map(([a, b]) => `<ellipse cx="${f1(a * s)}" cy="${f1(b * s)}" rx="${f1(s * 0.25)}" ry="${f1(s * 0.31)}"/>`).join('') + '</g>';
}
// A four-pointed sparkle.
function sparkle(x, y, s, fill, op = 1) {
  return `<path d="M${x},${y - s} Q${x},${y} ${x + s},${y} Q${x},${y} ${x},${y + s} Q${x},${y} ${x - s},${y} Q${x},${y} ${x},${y - s} Z" fill="${fill}" opacity="${op}"/>`;
}
function star5(cx, cy, R, r) {
  let d = '';
  for (let i = 0; i < 10; i++) { const a = (i * Math.PI) / 5 - Math.PI / 2, rr = i % 2 ? r : R; d += `${i ? 'L' : 'M'}${f1(cx + Math.cos(a) * rr)},${f1(cy + Math.sin(a) * rr)}`; }
  return d + 'Z';
}
const grad = (id, c0, c1, x2 = 0, y2 = 1) => `<linearGradient id="${id}" x1="0" y1="0" x2="${x2}" y2="${y2}"><stop offset="0" stop-color="${c0}"/><stop offset="1" stop-color="${c1}"/></linearGradient>`;

// A cream card that stretches by nine-slice: everything that is not plain lies within `edge` px of the border.
function card(w, h, { rx = 48, fill = CREAM, inner = '#f1dcc0', paws = false } = {}) {
  let s = `<rect x="8" y="14" width="${w - 16}" height="${h - 20}" rx="${rx}" fill="${shade(BROWN, -0.2)}" opacity="0.35"/>` +
    `<rect x="8" y="6" width="${w - 16}" height="${h - 20}" rx="${rx}" fill="${fill}" stroke="${BROWN}" stroke-width="8"/>` +
    `<rect x="24" y="22" width="${w - 48}" height="${h - 52}" rx="${rx - 14}" fill="none" stroke="${inner}" stroke-width="4"/>`;
  if (paws) for (const [x, y, r] of [[60, 58, -20], [w - 60, 58, 20], [60, h - 72, -160], [w - 60, h - 72, 160]]) s += paw(x, y, 6, '#e8c9a2', 1, r);
  return s;
}

// The daily gift: a wrapped box waiting, or the opened empty box with a check mark.
function giftSvg(claimed) {
  const box = claimed ? '#e4c7a4' : ORANGE, rib = claimed ? '#9fc9c5' : TEAL;
  const dBox = shade(box, -0.3), dRib = shade(rib, -0.3);
  let s = `<ellipse cx="128" cy="232" rx="92" ry="14" fill="#000" opacity="0.18"/>`;
  if (!claimed) {
    s += sparkle(34, 60, 16, '#fff6b0') + sparkle(224, 44, 12, '#ffffff') + sparkle(226, 150, 9, '#fff6b0');
    // bow
    s += `<path d="M128,92 C90,24 36,40 54,78 C64,98 104,98 128,92 Z" fill="${rib}" stroke="${dRib}" stroke-width="6" stroke-linejoin="round"/>` +
      `<path d="M128,92 C166,24 220,40 202,78 C192,98 152,98 128,92 Z" fill="${rib}" stroke="${dRib}" stroke-width="6" stroke-linejoin="round"/>` +
      `<path d="M98,66 C108,70 116,80 122,88 M158,66 C148,70 140,80 134,88" stroke="${shade(rib, 0.35)}" stroke-width="5" fill="none" stroke-linecap="round"/>`;
  } else {
    // the open box seen from above the rim, its lid leaning behind it
    s += `<g transform="rotate(-28 95 79)"><rect x="20" y="60" width="150" height="38" rx="12" fill="${shade(box, 0.08)}" stroke="${dBox}" stroke-width="6"/><rect x="80" y="60" width="30" height="38" fill="${rib}" stroke="${dRib}" stroke-width="4"/></g>` +
      `<path d="M52,132 L204,132 L188,96 L68,96 Z" fill="${shade(box, -0.5)}" stroke="${dBox}" stroke-width="6" stroke-linejoin="round"/>` +
      `<path d="M68,96 L188,96 L180,112 L76,112 Z" fill="${shade(box, -0.3)}"/>`;
  }
  s += `<rect x="52" y="124" width="152" height="100" rx="14" fill="url(#gb)" stroke="${dBox}" stroke-width="6"/>` +
    `<rect x="113" y="124" width="30" height="100" fill="${rib}" stroke="${dRib}" stroke-width="4"/>` +
    `<rect x="64" y="140" width="34" height="10" rx="5" fill="#fff" opacity="0.35"/>`;
  if (!claimed) {
    s += `<rect x="38" y="92" width="180" height="42" rx="12" fill="url(#gl)" stroke="${dBox}" stroke-width="6"/>` +
      `<rect x="111" y="92" width="34" height="42" fill="${rib}" stroke="${dRib}" stroke-width="4"/>` +
      `<rect x="52" y="100" width="50" height="9" rx="4.5" fill="#fff" opacity="0.4"/>` +
      `<circle cx="128" cy="92" r="15" fill="${shade(rib, 0.1)}" stroke="${dRib}" stroke-width="6"/>`;
  } else {
    // the check mark says it is done for today
    s += `<circle cx="188" cy="188" r="46" fill="${shade(TEAL, -0.35)}"/><circle cx="188" cy="184" r="44" fill="#5cc26a" stroke="#fff" stroke-width="7"/>` +
      `<path d="M166,184 L182,200 L210,168" fill="none" stroke="#fff" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>`;
  }
  return wrap(256, 256, s, grad('gb', shade(box, 0.1), shade(box, -0.1)) + grad('gl', shade(box, 0.2), box));
}

// Round menu icons, drawn in white on the same coloured disc as IconPause.
function gear() {
  let d = '';
  const teeth = 8;
  for (let i = 0; i < teeth * 2; i++) {
    const a0 = (i / (teeth * 2)) * Math.PI * 2 - Math.PI / 2, a1 = ((i + 1) / (teeth * 2)) * Math.PI * 2 - Math.PI / 2;
    const r = i % 2 ? 30 : 40;
    d += `${i ? 'L' : 'M'}${f1(64 + Math.cos(a0 + 0.06) * r)},${f1(64 + Math.sin(a0 + 0.06) * r)}L${f1(64 + Math.cos(a1 - 0.06) * r)},${f1(64 + Math.sin(a1 - 0.06) * r)}`;
  }
  return `<path d="${d}Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/><circle cx="64" cy="64" r="13" fill="${TEAL}"/>`;
}
const albumIcon = `<path d="M30,38 Q47,30 64,40 L64,96 Q47,86 30,94 Z" fill="#fff"/><path d="M98,38 Q81,30 64,40 L64,96 Q81,86 98,94 Z" fill="#e4f6f5"/>` +
  `<path d="M64,40 L64,96" stroke="${shade(ORANGE, -0.2)}" stroke-width="4"/>` + paw(47, 62, 6.5, ORANGE) + paw(81, 62, 6.5, ORANGE);
const trophy = `<path d="M42,30 L86,30 L84,58 Q80,76 64,78 Q48,76 44,58 Z" fill="#fff"/>` +
  `<path d="M44,38 Q26,38 28,52 Q30,64 46,64 M84,38 Q102,38 100,52 Q98,64 82,64" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round"/>` +
  `<rect x="58" y="76" width="12" height="14" fill="#fff"/><rect x="44" y="88" width="40" height="12" rx="5" fill="#fff"/>` +
  `<path d="${star5(64, 51, 13, 5.5)}" fill="${GOLD}"/>`;
const closeX = `<path d="M44,44 L84,84 M84,44 L44,84" stroke="#fff" stroke-width="16" stroke-linecap="round"/>`;
const chevron = (dir) => `<path d="${dir < 0 ? 'M74,36 L46,64 L74,92' : 'M54,36 L82,64 L54,92'}" fill="none" stroke="#fff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>`;

function toggle(on) {
  const w = 180, h = 96, c = on ? TEAL : '#c9c0b4';
  const kx = on ? w - 52 : 52;
  return wrap(w, h, `<rect x="6" y="14" width="${w - 12}" height="${h - 20}" rx="${(h - 20) / 2}" fill="${shade(c, -0.35)}"/>` +
    `<rect x="6" y="8" width="${w - 12}" height="${h - 20}" rx="${(h - 20) / 2}" fill="${c}" stroke="${shade(c, -0.3)}" stroke-width="4"/>` +
    `<rect x="22" y="16" width="${w - 44}" height="14" rx="7" fill="#000" opacity="0.08"/>` +
    (on ? `<path d="M34,46 L46,58 L66,34" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>`
      : `<circle cx="${w - 50}" cy="46" r="13" fill="none" stroke="#fff" stroke-width="8" opacity="0.9"/>`) +
    `<circle cx="${kx}" cy="${50}" r="34" fill="#000" opacity="0.15"/><circle cx="${kx}" cy="46" r="34" fill="${CREAM}" stroke="${BROWN}" stroke-width="5"/>` +
    `<ellipse cx="${kx - 8}" cy="34" rx="16" ry="8" fill="#fff"/>`);
}
// Track and fill of a bar; both keep their rounded ends inside 30 px, the middle stretches.
const sliderTrack = () => wrap(512, 64, `<rect x="4" y="8" width="504" height="54" rx="27" fill="${shade(BROWN, -0.2)}" opacity="0.3"/>` +
  `<rect x="4" y="4" width="504" height="54" rx="27" fill="#ecd9bd" stroke="${BROWN}" stroke-width="6"/>` +
  `<rect x="20" y="11" width="472" height="9" rx="4.5" fill="${shade(BROWN, -0.1)}" opacity="0.1"/>`);
const sliderFill = () => wrap(512, 64, `<rect x="10" y="10" width="492" height="42" rx="21" fill="url(#sf)" stroke="${shade(ORANGE, -0.28)}" stroke-width="4"/>` +
  `<rect x="24" y="16" width="464" height="10" rx="5" fill="#fff" opacity="0.45"/>`, grad('sf', shade(ORANGE, 0.2), shade(ORANGE, -0.08)));

// A ribbon rosette for a passed chapter.
function passedBadge() {
  let scallop = '';
  for (let i = 0; i < 24; i++) { const a = (i / 24) * Math.PI * 2, r = i % 2 ? 86 : 98; scallop += `${i ? 'L' : 'M'}${f1(128 + Math.cos(a) * r)},${f1(112 + Math.sin(a) * r)}`; }
  return wrap(256, 256,
    `<path d="M92,170 L66,250 L92,236 L108,254 L124,180 Z" fill="${TEAL}" stroke="${shade(TEAL, -0.3)}" stroke-width="5" stroke-linejoin="round"/>` +
    `<path d="M164,170 L190,250 L164,236 L148,254 L132,180 Z" fill="${ORANGE}" stroke="${shade(ORANGE, -0.3)}" stroke-width="5" stroke-linejoin="round"/>` +
    `<path d="${scallop}Z" fill="${GOLD}" stroke="${shade(GOLD, -0.35)}" stroke-width="6" stroke-linejoin="round" transform="translate(0 4)" opacity="0.5"/>` +
    `<path d="${scallop}Z" fill="${GOLD}" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>` +
    `<circle cx="128" cy="112" r="68" fill="${shade(GOLD, 0.25)}" stroke="${shade(GOLD, -0.3)}" stroke-width="5"/>` +
    `<path d="${star5(128, 94, 34, 15)}" fill="#fff" stroke="${shade(GOLD, -0.3)}" stroke-width="4" stroke-linejoin="round"/>` +
    `<text x="128" y="160" text-anchor="middle" ${FONT} font-size="32" fill="${shade(BROWN, -0.1)}">通关</text>`);
}
// A frame laid over an album thumbnail: the middle is see-through; nine-slice with a 64 px border.
function albumFrame() {
  const outer = 'M46,6 H210 A40,40 0 0 1 250,46 V206 A40,40 0 0 1 210,246 H46 A40,40 0 0 1 6,206 V46 A40,40 0 0 1 46,6 Z';
  const inner = 'M52,30 H204 A22,22 0 0 1 226,52 V200 A22,22 0 0 1 204,222 H52 A22,22 0 0 1 30,200 V52 A22,22 0 0 1 52,30 Z';
  return wrap(256, 256, `<path d="${outer} ${inner}" fill-rule="evenodd" fill="#000" opacity="0.2" transform="translate(0 5)"/>` +
    `<path d="${outer} ${inner}" fill-rule="evenodd" fill="${CREAM}" stroke="${BROWN}" stroke-width="6"/>` +
    `<path d="${inner}" fill="none" stroke="${shade(BROWN, 0.2)}" stroke-width="3" transform="translate(-2 -2)" opacity="0.6"/>` +
    `<circle cx="30" cy="30" r="9" fill="${GOLD}" stroke="${BROWN}" stroke-width="3"/><circle cx="226" cy="30" r="9" fill="${GOLD}" stroke="${BROWN}" stroke-width="3"/>` +
    `<circle cx="30" cy="222" r="9" fill="${GOLD}" stroke="${BROWN}" stroke-width="3"/><circle cx="226" cy="222" r="9" fill="${GOLD}" stroke="${BROWN}" stroke-width="3"/>`);
}
// The panel shown to a player under age: a cream card, a sleepy cat on the moon in the corner, a small clock.
function kidExitPanel() {
  const w = 900, h = 700;
  let s = `<rect x="12" y="22" width="${w - 24}" height="${h - 30}" rx="64" fill="${shade(BROWN, -0.2)}" opacity="0.35"/>` +
    `<rect x="12" y="10" width="${w - 24}" height="${h - 30}" rx="64" fill="${CREAM}" stroke="${BROWN}" stroke-width="10"/>` +
    `<rect x="34" y="32" width="${w - 68}" height="${h - 74}" rx="46" fill="none" stroke="#f1dcc0" stroke-width="5"/>`;
  // night sky corner
  s += `<clipPath id="kc"><rect x="34" y="32" width="${w - 68}" height="${h - 74}" rx="46"/></clipPath><g clip-path="url(#kc)">` +
    `<circle cx="${w - 60}" cy="60" r="230" fill="#dfe3f6" opacity="0.6"/><circle cx="${w - 60}" cy="60" r="160" fill="#cfd5f2" opacity="0.7"/></g>`;
  s += `<path d="M${w - 150},60 A88,88 0 1 0 ${w - 70},200 A70,70 0 1 1 ${w - 150},60 Z" fill="${GOLD}" stroke="${shade(GOLD, -0.3)}" stroke-width="5" stroke-linejoin="round"/>`;
  s += cat('loaf', 'grey', 110, w - 190, 178, { flip: false });
  s += `<text x="${w - 120}" y="92" ${FONT} font-size="30" fill="#7b86c8">z</text><text x="${w - 96}" y="66" ${FONT} font-size="24" fill="#7b86c8" opacity="0.8">z</text>`;
  for (const [x, y, r] of [[w - 330, 64, 11], [w - 262, 150, 8], [w - 90, 250, 9], [w - 380, 120, 6]]) s += sparkle(x, y, r, '#fff') + sparkle(x, y, r * 0.7, '#f5d76a');
  // bottom-left alarm clock
  const cx = 100, cy = h - 110;
  s += `<path d="M${cx - 36},${cy - 38} l-14,-14 M${cx + 36},${cy - 38} l14,-14" stroke="${BROWN}" stroke-width="10" stroke-linecap="round"/>` +
    `<circle cx="${cx - 30}" cy="${cy - 40}" r="14" fill="${RED}" stroke="${BROWN}" stroke-width="4"/><circle cx="${cx + 30}" cy="${cy - 40}" r="14" fill="${RED}" stroke="${BROWN}" stroke-width="4"/>` +
    `<circle cx="${cx}" cy="${cy}" r="44" fill="#fff" stroke="${RED}" stroke-width="10"/><path d="M${cx},${cy} V${cy - 26} M${cx},${cy} L${cx + 18},${cy + 10}" stroke="${BROWN}" stroke-width="6" stroke-linecap="round"/>` +
    `<circle cx="${cx}" cy="${cy}" r="5" fill="${BROWN}"/>`;
  s += paw(w - 110, h - 110, 10, '#ead3b4', 1, 20) + paw(w - 160, h - 80, 8, '#ead3b4', 1, 10);
  return wrap(w, h, s);
}

// The title lettering: 躲猫猫 with cat ears on the middle character and a paw at the end.
function logo() {
  const w = 900, h = 360, fs = 212, base = 312;
  const text = '躲猫猫';
  const ear = (x, flip) => {
    const k = flip ? -1 : 1;
    return `<path d="M${x - 50 * k},140 L${x - 34 * k},26 Q${x - 30 * k},14 ${x - 18 * k},22 L${x + 48 * k},112 Z" fill="${ORANGE}" stroke="${BROWN}" stroke-width="12" stroke-linejoin="round"/>` +
      `<path d="M${x - 28 * k},114 L${x - 24 * k},52 L${x + 22 * k},106 Z" fill="#f5a3a0"/>`;
  };
  let s = `<g transform="translate(0 6)" opacity="0.25"><text x="450" y="${base}" text-anchor="middle" ${FONT} font-size="${fs}" letter-spacing="-6" fill="#5a3520" stroke="#5a3520" stroke-width="42" stroke-linejoin="round">${text}</text></g>`;
  s += ear(392, false) + ear(508, true);
  s += `<text x="450" y="${base}" text-anchor="middle" ${FONT} font-size="${fs}" letter-spacing="-6" fill="${BROWN}" stroke="${BROWN}" stroke-width="42" stroke-linejoin="round">${text}</text>` +
    `<text x="450" y="${base}" text-anchor="middle" ${FONT} font-size="${fs}" letter-spacing="-6" fill="#fff" stroke="#fff" stroke-width="28" stroke-linejoin="round">${text}</text>` +
    `<text x="450" y="${base}" text-anchor="middle" ${FONT} font-size="${fs}" letter-spacing="-6" fill="url(#lg)">${text}</text>`;
  s += `<g transform="translate(838 262) rotate(14)"><circle r="38" fill="#fff" stroke="${BROWN}" stroke-width="6"/>${paw(0, 2, 14, TEAL)}</g>`;
  s += sparkle(70, 70, 22, '#fff6b0') + sparkle(104, 36, 11, '#fff');
  return wrap(w, h, s, `<linearGradient id="lg" x1="0" y1="0" x2="0" y2="1"><stop offset="0.15" stop-color="#ffd25a"/><stop offset="0.9" stop-color="#f07f22"/></linearGradient>`);
}

const PW = 1080, PH = 2400;
// A warm evening room with cats on the windowsill, a shelf and the floor. The band from 1450 to 2050 is a
// plain rug so the progress bar and the start button read on it.
function loadingBackdrop() {
  const b = new IconBook('l');
  let d = grad('wall', '#f8e2bd', '#eecb98') + grad('sky', '#3d4a8c', '#f0a96b') + grad('floor', '#b58053', '#8f5f3a') +
    `<pattern id="wp" width="120" height="120" patternUnits="userSpaceOnUse"><rect width="40" height="120" fill="#e9c58f" opacity="0.35"/><circle cx="90" cy="30" r="6" fill="#fff3da" opacity="0.7"/></pattern>` +
    `<radialGradient id="lamp" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff1b8" stop-opacity="0.75"/><stop offset="1" stop-color="#fff1b8" stop-opacity="0"/></radialGradient>`;
  let s = `<rect width="${PW}" height="${PH}" fill="url(#wall)"/><rect width="${PW}" height="1260" fill="url(#wp)"/>`;
  // arched window with an evening sky
  const wx = 300, wy = 170, ww = 480, wh = 640;
  s += `<path d="M${wx - 24},${wy + wh + 24} V${wy + 216} A${ww / 2 + 24},${ww / 2 + 24} 0 0 1 ${wx + ww + 24},${wy + 216} V${wy + wh + 24} Z" fill="#fff8ee"/>` +
    `<path d="M${wx},${wy + wh} V${wy + 240} A${ww / 2},${ww / 2} 0 0 1 ${wx + ww},${wy + 240} V${wy + wh} Z" fill="url(#sky)"/>` +
    `<circle cx="${wx + 330}" cy="${wy + 170}" r="56" fill="#fff4c8"/><circle cx="${wx + 354}" cy="${wy + 152}" r="50" fill="#5a5f98" opacity="0.0"/>`;
  for (const [x, y, r] of [[wx + 90, wy + 200, 7], [wx + 170, wy + 130, 5], [wx + 410, wy + 300, 6], [wx + 120, wy + 330, 4], [wx + 240, wy + 90, 6]]) s += sparkle(x, y, r * 1.6, '#fff8d6');
  s += `<path d="M${wx},${wy + wh} Q${wx + 120},${wy + wh - 120} ${wx + 260},${wy + wh - 70} T${wx + ww},${wy + wh - 90} V${wy + wh} Z" fill="#6d6aa0"/>` +
    `<path d="M${wx},${wy + wh} Q${wx + 200},${wy + wh - 60} ${wx + ww},${wy + wh - 30} V${wy + wh} Z" fill="#54528a"/>`;
  for (const [x, y] of [[wx + 80, wy + wh - 60], [wx + 130, wy + wh - 50], [wx + 360, wy + wh - 44], [wx + 400, wy + wh - 52]]) s += `<rect x="${x}" y="${y}" width="12" height="14" rx="2" fill="#ffd86a"/>`;
  s += `<rect x="${wx + ww / 2 - 8}" y="${wy + 10}" width="16" height="${wh - 10}" fill="#fff8ee"/><rect x="${wx}" y="${wy + 400}" width="${ww}" height="16" fill="#fff8ee"/>`;
  // curtains and rail
  s += `<path d="M${wx - 90},${wy - 40} L${wx + 90},${wy - 40} Q${wx + 10},${wy + 360} ${wx + 60},${wy + wh + 40} L${wx - 90},${wy + wh + 40} Z" fill="#d9694f"/>` +
    `<path d="M${wx + ww + 90},${wy - 40} L${wx + ww - 90},${wy - 40} Q${wx + ww - 10},${wy + 360} ${wx + ww - 60},${wy + wh + 40} L${wx + ww + 90},${wy + wh + 40} Z" fill="#d9694f"/>` +
    `<path d="M${wx - 60},${wy - 40} Q${wx + 20},${wy + 300} ${wx + 30},${wy + wh + 40}" stroke="#c1553d" stroke-width="10" fill="none"/>` +
    `<path d="M${wx + ww + 60},${wy - 40} Q${wx + ww - 20},${wy + 300} ${wx + ww - 30},${wy + wh + 40}" stroke="#c1553d" stroke-width="10" fill="none"/>` +
    `<rect x="${wx - 120}" y="${wy - 58}" width="${ww + 240}" height="22" rx="11" fill="#8b5a3a"/>`;
  // windowsill with a cat and a plant
  const sill = wy + wh + 40;
  s += `<rect x="${wx - 60}" y="${sill + 14}" width="${ww + 120}" height="26" fill="#000" opacity="0.12"/><rect x="${wx - 60}" y="${sill}" width="${ww + 120}" height="28" rx="6" fill="#fff2df"/>`;
  s += b.use('potted-plant', wx - 40, sill - 130, 140) + b.use('n:hot-beverage', wx + ww - 70, sill - 92, 96);
  s += cat('sit', 'orange', 250, wx + 190, sill + 4);
  // shelf on the left with books and a loafing cat, lamp on the right
  const sh = 1000;
  s += `<rect x="-10" y="${sh + 18}" width="330" height="22" fill="#000" opacity="0.12"/><rect x="-10" y="${sh}" width="330" height="24" rx="4" fill="#9a6a45"/><rect x="-10" y="${sh}" width="330" height="6" fill="#b9885f"/>`;
  s += b.use('books', 10, sh - 108, 110) + cat('loaf', 'grey', 190, 220, sh + 4, { flip: true });
  s += `<rect x="770" y="${sh + 18}" width="330" height="22" fill="#000" opacity="0.12"/><rect x="770" y="${sh}" width="330" height="24" rx="4" fill="#9a6a45"/><rect x="770" y="${sh}" width="330" height="6" fill="#b9885f"/>`;
  s += b.use('framed-picture', 800, sh - 124, 120) + b.use('yarn', 930, sh - 80, 84) + b.use('n:candle', 1000, sh - 94, 70);
  s += `<circle cx="940" cy="440" r="220" fill="url(#lamp)"/><path d="M940,0 V330" stroke="#6b4a32" stroke-width="6"/><path d="M880,400 L1000,400 L970,330 L910,330 Z" fill="#f5c04a" stroke="#c98f2a" stroke-width="5" stroke-linejoin="round"/><ellipse cx="940" cy="404" rx="26" ry="10" fill="#fff6c8"/>`;
  // floor and a big plain rug
  const fl = 1260;
  s += `<rect x="0" y="${fl - 20}" width="${PW}" height="24" fill="#fff1da"/><rect x="0" y="${fl}" width="${PW}" height="${PH - fl}" fill="url(#floor)"/>`;
  for (let y = fl + 90; y < PH; y += 110) s += `<rect x="0" y="${y}" width="${PW}" height="4" fill="#7a4f30" opacity="0.35"/>`;
  s += `<ellipse cx="540" cy="1760" rx="640" ry="430" fill="#000" opacity="0.1"/><ellipse cx="540" cy="1740" rx="620" ry="420" fill="#d66a50"/>` +
    `<ellipse cx="540" cy="1740" rx="560" ry="370" fill="none" stroke="#f3c48a" stroke-width="14"/><ellipse cx="540" cy="1740" rx="520" ry="338" fill="#e2826a"/>`;
  // cats and toys along the bottom edge
  s += `<ellipse cx="200" cy="2300" rx="170" ry="36" fill="#000" opacity="0.18"/>` +
    `<path d="M50,2210 Q200,2330 350,2210 L330,2300 Q200,2350 70,2300 Z" fill="#c98f52" stroke="#8a5a3c" stroke-width="6"/>`;
  s += cat('loaf', 'calico', 280, 200, 2250) +
    `<path d="M40,2206 Q200,2290 360,2206 L350,2250 Q200,2330 50,2250 Z" fill="#d9a262" stroke="#8a5a3c" stroke-width="6"/><path d="M70,2236 Q200,2300 330,2236" stroke="#b57b40" stroke-width="5" fill="none"/>`;
  s += cat('peek', 'tuxedo', 260, 880, 2330, { flip: true }) + b.use('yarn', 600, 2220, 110) + `<path d="M640,2318 Q700,2370 780,2330" stroke="#3f83d6" stroke-width="5" fill="none"/>`;
  s += cat('stretch', 'white', 230, 300, 1330);
  s += paw(620, 1310, 12, '#7a4f30', 0.3, 10) + paw(690, 1346, 12, '#7a4f30', 0.3, 20);
  return svgDoc(PW, PH, s, d + b.defs());
}
// The main menu: a calm, soft sky-coloured wall with clouds and paw prints, a cat asleep on a cushion at
// the foot. The title sits near the top, the buttons in the middle.
function menuBackdrop() {
  const b = new IconBook('m');
  let d = grad('mw', '#ffe9c9', '#fbd3a5') + grad('mf', '#f5c995', '#eab47c');
  let s = `<rect width="${PW}" height="${PH}" fill="url(#mw)"/>`;
  for (const [x, y, r, o] of [[140, 260, 180, 0.35], [960, 520, 240, 0.3], [120, 1300, 220, 0.22], [980, 1600, 200, 0.25], [540, 900, 380, 0.18]]) s += `<circle cx="${x}" cy="${y}" r="${r}" fill="#fff" opacity="${o}"/>`;
  const cloud = (x, y, k) => `<g transform="translate(${x} ${y}) scale(${k})" fill="#fff" opacity="0.85"><ellipse cx="0" cy="0" rx="90" ry="44"/><ellipse cx="-60" cy="12" rx="60" ry="34"/><ellipse cx="64" cy="14" rx="62" ry="32"/><ellipse cx="10" cy="-30" rx="54" ry="40"/></g>`;
  s += cloud(200, 150, 1) + cloud(880, 260, 0.8) + cloud(940, 1120, 0.6) + cloud(150, 980, 0.55);
  // a trail of faint paw prints across the wall
  for (let i = 0; i < 8; i++) s += paw(90 + i * 132, 1960 - i * 26 + (i % 2) * 40, 15, '#e3a46a', 0.25, 70);
  // floor strip, cushion, sleeping cat, a plant and yarn
  s += `<rect x="0" y="2080" width="${PW}" height="${PH - 2080}" fill="url(#mf)"/><rect x="0" y="2070" width="${PW}" height="14" fill="#fff3e0"/>`;
  s += `<ellipse cx="540" cy="2290" rx="330" ry="44" fill="#000" opacity="0.12"/><ellipse cx="540" cy="2240" rx="320" ry="80" fill="${TEAL}"/><ellipse cx="540" cy="2222" rx="290" ry="60" fill="${shade(TEAL, 0.25)}"/>`;
  s += cat('loaf', 'orange', 380, 540, 2250);
  s += `<text x="700" y="2040" ${FONT} font-size="54" fill="#c98a56" opacity="0.7">z</text><text x="748" y="1990" ${FONT} font-size="40" fill="#c98a56" opacity="0.55">z</text>`;
  s += b.use('potted-plant', 40, 2110, 200) + b.use('yarn', 870, 2210, 130);
  return svgDoc(PW, PH, s, d + b.defs());
}
function svgDoc(w, h, body, defs) { return wrap(w, h, body, defs); }

export async function buildMenuUI(dir) {
  const jobs = [];
  const png = (name, svg) => jobs.push(renderSvg(svg, join(dir, name + '.png')));
  const jpg = (name, svg) => jobs.push(renderSvg(svg, join(dir, name + '.jpg'), { jpeg: 86 }));
  png('DailyGiftClaimable', giftSvg(false));
  png('DailyGiftClaimed', giftSvg(true));
  png('ExclamationMark', wrap(64, 64, `<circle cx="32" cy="34" r="28" fill="#b33a3a" opacity="0.5"/><circle cx="32" cy="31" r="27" fill="#e5484d" stroke="#fff" stroke-width="5"/>` +
    `<path d="M32,16 L32,34" stroke="#fff" stroke-width="8" stroke-linecap="round"/><circle cx="32" cy="45" r="4.6" fill="#fff"/>`));
  png('PrivacyPageBackground', wrap(512, 512, card(512, 512, { rx: 56, fill: '#fffaf0', paws: true })));
  png('PageBackground', wrap(512, 512, `<rect x="0" y="0" width="512" height="512" rx="40" fill="${shade(BROWN, 0.1)}"/><rect x="8" y="8" width="496" height="496" rx="34" fill="#fff3de"/>` +
    `<rect x="22" y="22" width="468" height="468" rx="24" fill="none" stroke="#f0d6b2" stroke-width="4"/>`));
  png('KidExitPanelBackground', kidExitPanel());
  png('GameLogo', logo());
  png('ToggleOn', toggle(true));
  png('ToggleOff', toggle(false));
  png('SliderTrack', sliderTrack());
  png('SliderFill', sliderFill());
  png('ArrowLeft', round(128, ORANGE, chevron(-1)));
  png('ArrowRight', round(128, ORANGE, chevron(1)));
  png('IconSettings', round(128, TEAL, gear()));
  png('IconAlbum', round(128, ORANGE, albumIcon));
  png('IconChallenge', round(128, TEAL, trophy));
  png('IconClose', round(128, RED, closeX));
  png('ChapterPassedBadge', passedBadge());
  png('AlbumEntryFrame', albumFrame());
  jpg('LoadingBackground', loadingBackdrop());
  jpg('MainMenuBackground', menuBackdrop());
  await Promise.all(jobs);
  console.log('menu art done');
}
