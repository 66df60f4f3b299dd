// The main menu's own pieces, in the look of lib/ui.mjs and lib/menu.mjs: the count pill of the top row, the
// small "+" and video badges of the get-more buttons, the settings icons and the free tools-package gift.
import { join } from 'node:path';
import { renderSvg } from './render.mjs';
import { shade } from './util.mjs';
import { BROWN, CREAM, wrap, round } from './ui.mjs';

const ORANGE = '#f39a3d', TEAL = '#2fa6a0', GOLD = '#f5c04a';

// A cream pill for a count; nine-slice with a 48 px border, so the middle stretches plain.
const countPill = () => wrap(256, 112, `<rect x="6" y="12" width="244" height="94" rx="36" fill="#000" opacity="0.16"/>` +
  `<rect x="6" y="6" width="244" height="94" rx="36" fill="${CREAM}" stroke="${BROWN}" stroke-width="6"/>` +
  `<rect x="30" y="16" width="196" height="20" rx="10" fill="#fff" opacity="0.7"/>`);

const plus = `<path d="M64,36 V92 M36,64 H92" stroke="#fff" stroke-width="18" stroke-linecap="round"/>`;
// A screen with a play arrow: the button plays a short video.
const video = `<rect x="28" y="36" width="72" height="56" rx="12" fill="#fff"/><path d="M56,50 L78,64 L56,78 Z" fill="${ORANGE}"/>`;
const note = `<path d="M54,86 V38 L92,30 V78" fill="none" stroke="#fff" stroke-width="9" stroke-linejoin="round"/>` +
  `<ellipse cx="44" cy="88" rx="14" ry="11" fill="#fff"/><ellipse cx="82" cy="80" rx="14" ry="11" fill="#fff"/>`;
const speaker = `<path d="M30,52 H46 L68,34 V94 L46,76 H30 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>` +
  `<path d="M80,50 Q90,64 80,78 M90,40 Q106,64 90,88" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round"/>`;
const phone = `<rect x="46" y="28" width="36" height="72" rx="8" fill="#fff"/><rect x="52" y="38" width="24" height="46" rx="3" fill="${ORANGE}"/>` +
  `<path d="M34,46 Q26,64 34,82 M94,46 Q102,64 94,82 M24,40 Q12,64 24,88 M104,40 Q116,64 104,88" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>`;

// The settings switch in two parts, so its knob can slide: the track (on: teal with a check, off: grey with a
// ring) and the knob, drawn as in the one-piece ToggleOn/ToggleOff.
function switchTrack(on) {
  const w = 180, h = 96, c = on ? TEAL : '#c9c0b4';
  return wrap(w, h, `<rect x="6" y="14" width="${w - 12}" height="${h - 20}" rx="${(h - 20) / 2}" fill="${shade(c, -0.35)}"/>` +
    `<rect x="6" y="8" width="${w - 12}" height="${h - 20}" rx="${(h - 20) / 2}" fill="${c}" stroke="${shade(c, -0.3)}" stroke-width="4"/>` +
    `<rect x="22" y="16" width="${w - 44}" height="14" rx="7" fill="#000" opacity="0.08"/>` +
    (on ? `<path d="M34,46 L46,58 L66,34" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>`
      : `<circle cx="${w - 50}" cy="46" r="13" fill="none" stroke="#fff" stroke-width="8" opacity="0.9"/>`));
}
const switchKnob = () => wrap(80, 80, `<circle cx="40" cy="44" r="34" fill="#000" opacity="0.15"/><circle cx="40" cy="40" r="34" fill="${CREAM}" stroke="${BROWN}" stroke-width="5"/>` +
  `<ellipse cx="32" cy="28" rx="16" ry="8" fill="#fff"/>`);

// A gift box with a magnifier and an hourglass peeking out of it.
function toolsPackage() {
  const box = TEAL, rib = ORANGE, dBox = shade(box, -0.3), dRib = shade(rib, -0.3);
  let s = `<ellipse cx="128" cy="234" rx="96" ry="14" fill="#000" opacity="0.18"/>`;
  // the magnifier and the hourglass behind the front of the box
  s += `<g transform="rotate(-20 86 86)"><circle cx="86" cy="78" r="34" fill="#dff5f4" stroke="${BROWN}" stroke-width="9"/><path d="M86,112 V150" stroke="${BROWN}" stroke-width="16" stroke-linecap="round"/>` +
    `<path d="M70,66 Q76,54 90,54" stroke="#fff" stroke-width="6" fill="none" stroke-linecap="round"/></g>`;
  s += `<g transform="rotate(16 170 90)"><rect x="140" y="40" width="60" height="12" rx="6" fill="${BROWN}"/><rect x="140" y="130" width="60" height="12" rx="6" fill="${BROWN}"/>` +
    `<path d="M146,52 L194,52 Q194,80 170,91 Q194,102 194,130 L146,130 Q146,102 170,91 Q146,80 146,52 Z" fill="#fff7e0" stroke="${BROWN}" stroke-width="6"/>` +
    `<path d="M154,126 Q170,106 186,126 Z M156,62 L184,62 Q178,76 170,82 Q162,76 156,62 Z" fill="${GOLD}"/></g>`;
  s += `<rect x="40" y="120" width="176" height="104" rx="16" fill="url(#tb)" stroke="${dBox}" stroke-width="6"/>` +
    `<rect x="112" y="120" width="32" height="104" fill="${rib}" stroke="${dRib}" stroke-width="4"/>` +
    `<rect x="30" y="106" width="196" height="34" rx="12" fill="${shade(box, 0.15)}" stroke="${dBox}" stroke-width="6"/>` +
    `<rect x="110" y="106" width="36" height="34" fill="${rib}" stroke="${dRib}" stroke-width="4"/>` +
    `<rect x="54" y="150" width="40" height="10" rx="5" fill="#fff" opacity="0.35"/>`;
  for (const [x, y, r] of [[30, 60, 14], [228, 40, 11], [232, 170, 9]])
    s += `<path d="M${x},${y - r} Q${x},${y} ${x + r},${y} Q${x},${y} ${x},${y + r} Q${x},${y} ${x - r},${y} Q${x},${y} ${x},${y - r} Z" fill="#fff6b0"/>`;
  return wrap(256, 256, s, `<linearGradient id="tb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${shade(box, 0.1)}"/><stop offset="1" stop-color="${shade(box, -0.12)}"/></linearGradient>`);
}

export async function buildHubUI(dir) {
  const jobs = [];
  const png = (name, svg) => jobs.push(renderSvg(svg, join(dir, name + '.png')));
  png('CountPill', countPill());
  png('IconPlus', round(128, ORANGE, plus));
  png('IconVideo', round(128, TEAL, video));
  png('IconMusic', round(128, ORANGE, note));
  png('IconSoundFX', round(128, TEAL, speaker));
  png('IconVibration', round(128, ORANGE, phone));
  png('ToolsPackage', toolsPackage());
  png('SwitchTrackOn', switchTrack(true));
  png('SwitchTrackOff', switchTrack(false));
  png('SwitchKnob', switchKnob());
  await Promise.all(jobs);
  console.log('main menu art done');
}
