// Tutorial gesture art: a pointing hand (and its mirror pair for a pinch), the ring a
// fingertip leaves on the glass, and the arrows of a spread and a swipe. The game animates
// the pieces; each is drawn with the interface's brown ink and a white rim, so it reads on
// the dimmed level behind an instruction.
import { join } from 'node:path';
import { IconBook } from './icons.mjs';
import { renderSvg } from './render.mjs';
import { wrap, BROWN } from './ui.mjs';

const ORANGE = '#f39a3d';

// Brown ink around the shape, and a white rim around the ink.
const RIM = `<filter id="rim" x="-25%" y="-25%" width="150%" height="150%">
  <feMorphology in="SourceAlpha" operator="dilate" radius="11" result="outer"/>
  <feFlood flood-color="#fff"/><feComposite in2="outer" operator="in" result="white"/>
  <feMorphology in="SourceAlpha" operator="dilate" radius="5" result="inner"/>
  <feFlood flood-color="${BROWN}"/><feComposite in2="inner" operator="in" result="ink"/>
  <feMerge><feMergeNode in="white"/><feMergeNode in="ink"/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;

// The index fingertip of the emoji lies at (0.41, 0.06) of its square (measured on the picture).
function hand(flip, rot) {
  const b = new IconBook('t');
  const body = b.use('backhand-index-pointing-up', 40, 40, 176, { flip, rot });
  return wrap(256, 256, `<g filter="url(#rim)">${body}</g>`, RIM + b.defs());
}

function arrowHead(x, y, dir) {
  const d = dir * 34;
  return `<path d="M${x},${y} L${x - d},${y - 30} L${x - d},${y + 30} Z"/>`;
}

export async function buildTutorialArt(dir) {
  const jobs = [];
  const out = (name, svg) => jobs.push(renderSvg(svg, join(dir, name + '.png')));
  out('TutorialHand', hand(false, 0));
  // A pair for the pinch: the left hand leans left, the right one right.
  out('TutorialHandLeft', hand(true, 15));
  out('TutorialHandRight', hand(false, -15));
  out('TutorialTouchRing', wrap(160, 160,
    `<circle cx="80" cy="80" r="62" fill="#fff" opacity="0.35"/>` +
    `<circle cx="80" cy="80" r="62" fill="none" stroke="#fff" stroke-width="12"/>` +
    `<circle cx="80" cy="80" r="62" fill="none" stroke="${ORANGE}" stroke-width="5" stroke-dasharray="18 10"/>`));
  // Two arrows pointing away from each other: fingers spreading apart.
  out('TutorialSpreadArrows', wrap(420, 110,
    `<g filter="url(#rim)" fill="${ORANGE}">` +
    `<rect x="54" y="45" width="100" height="20" rx="10"/>${arrowHead(30, 55, -1)}` +
    `<rect x="266" y="45" width="100" height="20" rx="10"/>${arrowHead(390, 55, 1)}</g>`, RIM));
  // A dotted trail that ends in an arrow: one finger sliding across.
  let dots = '';
  for (let i = 0; i < 7; i++) dots += `<circle cx="${40 + i * 46}" cy="55" r="${7 + i * 1.2}"/>`;
  out('TutorialSwipeTrail', wrap(460, 110, `<g filter="url(#rim)" fill="${ORANGE}">${dots}${arrowHead(425, 55, 1)}</g>`, RIM));
  await Promise.all(jobs);
  console.log('tutorial art done');
}
