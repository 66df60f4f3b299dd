// How big things are in the world, so a scene draws them at sizes true to each other: a ladybug stays a
// ladybug beside a watermelon. Each figure is the larger side of the emoji's square, in centimetres. A scene
// draws PX_PER_CM pixels per centimetre at depth scale 1 (the back wall of a room, the stalls of a market);
// nearer things get a larger scale, farther ones a smaller.
export const PX_PER_CM = 5.6;
const MIN_PX = 34; // smaller than this a thing would be a speck: it is left out

export const REAL_CM = {
  // home
  books: 26, 'green-book': 24, 'blue-book': 24, 'orange-book': 24, 'potted-plant': 48, 'mantelpiece-clock': 26,
  'alarm-clock': 16, teapot: 22, 'hot-beverage': 12, candle: 16, trophy: 26, amphora: 42, radio: 30,
  'framed-picture': 36, yarn: 13, 'teddy-bear': 36, cactus: 28, vase: 32, bouquet: 42, 'snow-globe': 13,
  'couch-and-lamp': 230, chair: 95, television: 75, guitar: 100, basket: 42, socks: 24, kite: 80, slipper: 26,
  balloon: 34, newspaper: 40, 'soccer-ball': 22, jar: 20, 'honey-pot': 16, bread: 30, 'baguette-bread': 62,
  'cheese-wedge': 16, 'red-apple': 9, 'green-apple': 9, lemon: 9, cooking: 34, 'pot-of-food': 32,
  'bowl-with-spoon': 16, 'glass-of-milk': 14, salt: 11, cupcake: 9, pie: 26, cookie: 8, bagel: 12, croissant: 15,
  carrot: 22, tomato: 9, 'teacup-without-handle': 9, 'canned-food': 12, 'birthday-cake': 28, pancakes: 20,
  potato: 10, onion: 10, 'shopping-cart': 100, wastebasket: 40, bucket: 34, 'shopping-bags': 46, broom: 130,
  'roll-of-paper': 12, milk: 24, bed: 210, 'lotion-bottle': 18, handbag: 36, purse: 22, 'womans-hat': 42,
  'top-hat': 30, 'billed-cap': 26, headphone: 20, violin: 60, ribbon: 16, 'wrapped-gift': 32, mirror: 60,
  laptop: 36, 'desktop-computer': 52, 't-shirt': 70, dress: 105, jeans: 100, scarf: 62, gloves: 24,
  backpack: 46, 'school-backpack': 44, 'running-shoe': 28, 'womans-sandal': 25, package: 46,
  'card-file-box': 30, toolbox: 46, 'old-key': 9, 'diya-lamp': 14, 'hourglass-done': 22, trumpet: 50, drum: 46,
  telephone: 22, camera: 14, 'film-projector': 36, 'globe-showing-europe-africa': 40, scroll: 32,
  'closed-umbrella': 90, ledger: 30, notebook: 24, 'crystal-ball': 16, 'jack-o-lantern': 34, lantern: 36,
  'file-cabinet': 130, 'long-drum': 70, 'spider-web': 60, 'light-bulb': 14, 'red-paper-lantern': 40,
  'n:books': 26, 'n:red-paper-lantern': 40, 'wind-chime': 30, 'magic-wand': 30, 'game-die': 6,
  // garden
  tulip: 42, sunflower: 150, rose: 45, hibiscus: 50, blossom: 26, 'cherry-blossom': 26, herb: 32, seedling: 16,
  'four-leaf-clover': 12, mushroom: 14, eggplant: 22, 'ear-of-corn': 30, 'leafy-green': 36, broccoli: 30,
  'hot-pepper': 12, 'bell-pepper': 12, cucumber: 26, watermelon: 34, strawberry: 5, butterfly: 9, honeybee: 3,
  'lady-beetle': 1.2, snail: 5, frog: 12, duck: 38, turtle: 32, lotus: 30, rock: 44, wood: 60, dove: 30,
  bird: 18, 'deciduous-tree': 700, 'evergreen-tree': 800, 'house-with-garden': 900, hut: 500,
  // market
  pear: 11, peach: 8, grapes: 16, banana: 20, pineapple: 30, cherries: 6, melon: 20, tangerine: 7,
  'kiwi-fruit': 7, coconut: 14, mango: 12, avocado: 10, 'balance-scale': 36, coin: 3, pretzel: 15,
  doughnut: 10, shortcake: 12, custard: 12, 'japanese-dolls': 30, thread: 8, dumpling: 6,
  'fish-cake-with-swirl': 8, oden: 26, 'bento-box': 24, 'steaming-bowl': 18, 'takeout-box': 15,
  'moon-cake': 9, 'fortune-cookie': 7, dango: 15, 'rice-ball': 10, 'rice-cracker': 8,
  'roasted-sweet-potato': 20, chestnut: 4, candy: 6, lollipop: 16, bicycle: 170,
  // harbour
  'oil-drum': 90, 'ring-buoy': 70, 'fishing-pole': 190, anchor: 60, fish: 38, 'tropical-fish': 24,
  blowfish: 26, crab: 22, shrimp: 12, squid: 34, 'spiral-shell': 9, oyster: 10, flashlight: 24, wrench: 26,
  chains: 40, compass: 10, umbrella: 100, lobster: 38, octopus: 50, ice: 22, coral: 32, ladder: 240,
  'hammer-and-wrench': 30, construction: 100, 'fuel-pump': 150, gear: 26, sailboat: 800, 'motor-boat': 600,
  speedboat: 500, canoe: 450, ship: 2400, ferry: 2400, 'passenger-ship': 3000, 'full-moon': 0,
};

// The pixel size of `name` at depth `scale`, or 0 when it is unknown or would be too small to read.
export function sizeOf(name, scale) {
  const cm = REAL_CM[name];
  if (!cm) return 0;
  const px = cm * PX_PER_CM * scale;
  return px < MIN_PX ? 0 : px;
}
