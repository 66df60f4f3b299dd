// Album portraits (one per collectable cat) and the chapter pictures.
import { join } from 'node:path';
import { writeFileSync, mkdirSync } from 'node:fs';
import { svgOpen, IconBook } from './icons.mjs';
import { renderSvg } from './render.mjs';
import { catSvg, fitCat } from './cat.mjs';
import { shade } from './util.mjs';

export const CHAPTERS = [
  { name: '温馨小屋', colour: '#f39a3d', bg: '#f3d9b1' },
  { name: '花园时光', colour: '#6fb64a', bg: '#cdeab0' },
  { name: '热闹集市', colour: '#e0564a', bg: '#f6d0a0' },
  { name: '夜晚港口', colour: '#3d5fa8', bg: '#27345c' },
];
// id 1..16: levels 3, 6, 9, 12 of each chapter
export const COLLECTION = [
  { name: '沙发上的橘猫', coat: 'orange', pose: 'sit', props: ['couch-and-lamp', 'yarn'] },
  { name: '厨房小馋猫', coat: 'calico', pose: 'sit', props: ['fish', 'teapot'] },
  { name: '被窝里的白猫', coat: 'white', pose: 'loaf', props: ['bed', 'teddy-bear'] },
  { name: '阁楼探险家', coat: 'grey', pose: 'peek', props: ['package', 'old-key'] },
  { name: '花丛中的三花', coat: 'calico', pose: 'sit', props: ['tulip', 'butterfly'] },
  { name: '菜园小卫士', coat: 'brown', pose: 'stretch', props: ['carrot', 'leafy-green'] },
  { name: '荷塘边的黑猫', coat: 'black', pose: 'sit', props: ['lotus', 'frog'] },
  { name: '温室里的暹罗', coat: 'siamese', pose: 'loaf', props: ['potted-plant', 'cactus'] },
  { name: '水果摊的虎斑', coat: 'brown', pose: 'sit', props: ['watermelon', 'grapes'] },
  { name: '面包店的奶猫', coat: 'white', pose: 'peek', props: ['bread', 'croissant'] },
  { name: '花布摊的灰猫', coat: 'grey', pose: 'loaf', props: ['bouquet', 'scarf'] },
  { name: '灯笼下的燕尾服', coat: 'tuxedo', pose: 'sit', props: ['red-paper-lantern', 'moon-cake'] },
  { name: '渔船上的橘猫', coat: 'orange', pose: 'stretch', props: ['sailboat', 'fish'] },
  { name: '木箱上的黑猫', coat: 'black', pose: 'loaf', props: ['package', 'anchor'] },
  { name: '灯塔守望者', coat: 'siamese', pose: 'sit', props: ['n:lighthouse', 'crescent-moon'] },
  { name: '月光下的三花', coat: 'calico', pose: 'back', props: ['full-moon', 'glowing-star'] },
];
const FONT = 'font-family="Noto Sans CJK SC" font-weight="bold"';

function portrait(i, look = 'found') {
  const c = COLLECTION[i], ch = CHAPTERS[Math.floor(i / 4)];
  const b = new IconBook('a');
  const f = fitCat(c.pose, 330, i % 2 === 1);
  const cx = 256 - f.w / 2, cy = 430 - f.groundY;
  let s = svgOpen(512, 512) + '<defs>DEFS<radialGradient id="bg" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="' + shade(ch.bg, 0.35) + '"/><stop offset="1" stop-color="' + shade(ch.bg, -0.15) + '"/></radialGradient><clipPath id="cl"><rect x="16" y="16" width="480" height="480" rx="60"/></clipPath></defs>';
  s += `<rect x="10" y="14" width="492" height="492" rx="66" fill="#000" opacity="0.2"/><rect x="10" y="8" width="492" height="492" rx="66" fill="#fff6e6" stroke="#8a5a3c" stroke-width="8"/>`;
  s += `<g clip-path="url(#cl)"><rect width="512" height="512" fill="url(#bg)"/>`;
  for (let k = 0; k < 14; k++) { const a = k / 14 * Math.PI * 2; s += `<path d="M256,220 L${256 + Math.cos(a) * 500},${220 + Math.sin(a) * 500} L${256 + Math.cos(a + 0.18) * 500},${220 + Math.sin(a + 0.18) * 500} Z" fill="#fff" opacity="0.12"/>`; }
  s += `<ellipse cx="256" cy="440" rx="220" ry="50" fill="${shade(ch.colour, -0.1)}" opacity="0.5"/>`;
  s += b.use(c.props[0], 20, 250, 190, {}) + b.use(c.props[1], 330, 300, 150, { flip: true });
  if (look === 'found') s += `<g transform="translate(${cx} ${cy})"><g transform="${f.t}">${catSvg(c.pose, c.coat, 'found', { outline: f.outline })}</g></g>`;
  else s += `<g transform="translate(${cx} ${cy})"><g transform="${f.t}">${catSvg(c.pose, c.coat, 'hidden', { tint: '#3a3040', amount: 0.92 })}</g></g>`;
  s += '</g>';
  return s.replace('DEFS', b.defs()) + '</svg>';
}

export async function buildAlbum(CONTENT) {
  const dir = join(CONTENT, 'Album'); mkdirSync(dir, { recursive: true });
  const jobs = COLLECTION.map((c, i) => renderSvg(portrait(i), join(dir, `Album${i + 1}.png`)));
  jobs.push(renderSvg(svgOpen(512, 512) + `<rect x="10" y="14" width="492" height="492" rx="66" fill="#000" opacity="0.2"/><rect x="10" y="8" width="492" height="492" rx="66" fill="#d9d2c8" stroke="#8a7a6c" stroke-width="8"/>` +
    `<g transform="translate(96 60) scale(3.2)" fill="#b5aca0"><path d="M32,97 C19,97 20,62 36,50 L64,50 C80,62 81,97 68,97 Z"/><ellipse cx="50" cy="38" rx="23" ry="20"/><path d="M29,32 L28,5 L48,20 Z M71,32 L72,5 L52,20 Z"/></g>` +
    `<text x="256" y="330" text-anchor="middle" ${FONT} font-size="150" fill="#fff">?</text></svg>`, join(dir, 'Locked.png')));
  writeFileSync(join(dir, 'album.json'), JSON.stringify(COLLECTION.map((c, i) => ({ id: i + 1, name: c.name, chapter: Math.floor(i / 4) + 1 })), null, 2) + '\n');
  // what an album entry shows before its cat is found
  writeFileSync(join(dir, 'locked.json'), JSON.stringify({ name: '未解锁的猫猫', picture: 'Album/Locked' }, null, 2) + '\n');
  await Promise.all(jobs);
  console.log('album done');
}

const NUM = ['一', '二', '三', '四'];
export async function buildChapterArt(CONTENT, makeScene) {
  const jobs = [];
  for (let C = 1; C <= 4; C++) {
    const ch = CHAPTERS[C - 1];
    const dir = join(CONTENT, `Chapters/Chapter${C}`); mkdirSync(dir, { recursive: true });
    const sc = makeScene(C, 2);
    const inner = sc.svg().replace(/^<svg[^>]*>/, '').replace(/<\/svg>$/, '');
    const card = (locked) => svgOpen(900, 560) + `<defs><clipPath id="cc"><rect x="14" y="10" width="872" height="520" rx="52"/></clipPath><filter id="grey"><feColorMatrix type="saturate" values="0.1"/></filter></defs>` +
      `<rect x="14" y="22" width="872" height="528" rx="56" fill="#000" opacity="0.25"/>` +
      `<g clip-path="url(#cc)"><g ${locked ? 'filter="url(#grey)"' : ''}><svg x="14" y="10" width="872" height="520" viewBox="0 300 2048 1221" preserveAspectRatio="xMidYMid slice">${inner}</svg></g>` +
      (locked ? `<rect width="900" height="560" fill="#2a2420" opacity="0.45"/>` : '') +
      `<rect x="14" y="400" width="872" height="130" fill="${locked ? '#5a524a' : ch.colour}" opacity="0.92"/></g>` +
      `<rect x="14" y="10" width="872" height="520" rx="52" fill="none" stroke="#fff6e6" stroke-width="12"/>` +
      `<text x="450" y="488" text-anchor="middle" ${FONT} font-size="64" fill="#fff">第${NUM[C - 1]}章 · ${ch.name}</text>` +
      (locked ? `<g transform="translate(450 220)"><rect x="-70" y="-20" width="140" height="120" rx="22" fill="#f5c04a" stroke="#fff" stroke-width="8"/><path d="M-42,-20 V-50 A42,42 0 0 1 42,-50 V-20" fill="none" stroke="#fff" stroke-width="20"/><circle cx="0" cy="34" r="14" fill="#8a5a3c"/></g>` : '') + '</svg>';
    jobs.push(renderSvg(card(false), join(dir, 'ChapterCard.png')), renderSvg(card(true), join(dir, 'ChapterLocked.png')));
    const f = fitCat('peek', 170);
    jobs.push(renderSvg(svgOpen(320, 320) + `<circle cx="160" cy="168" r="146" fill="${shade(ch.colour, -0.35)}"/><circle cx="160" cy="160" r="146" fill="${ch.colour}" stroke="#fff6e6" stroke-width="12"/>` +
      `<g transform="translate(${160 - f.w / 2} 40)"><g transform="${f.t}">${catSvg('peek', ['orange', 'calico', 'brown', 'tuxedo'][C - 1], 'found', { outline: f.outline })}</g></g>` +
      `<path d="M70,224 L250,224 L236,270 L84,270 Z" fill="#f5c04a" stroke="#fff" stroke-width="6" stroke-linejoin="round"/><text x="160" y="262" text-anchor="middle" ${FONT} font-size="40" fill="#8a3a1c">挑战</text></svg>`, join(dir, 'ChallengeButton.png')));
  }
  // the chapter page's list: names as on the cards, and the pictures for each state
  writeFileSync(join(CONTENT, 'Chapters', 'chapters.json'), JSON.stringify(CHAPTERS.map((ch, i) => ({
    chapter: i + 1,
    name: ch.name,
    lockedName: `第${NUM[i]}章 · 未解锁`,
    picture: `Chapters/Chapter${i + 1}/ChapterCard`,
    lockedPicture: `Chapters/Chapter${i + 1}/ChapterLocked`,
    challengeButton: `Chapters/Chapter${i + 1}/ChallengeButton`,
  })), null, 2) + '\n');
  await Promise.all(jobs);
  console.log('chapter pictures done');
}
