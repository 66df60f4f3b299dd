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
