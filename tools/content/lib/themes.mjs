// The four chapter settings. Each draws its background into a Scene and declares surfaces for props and cats;
// `arrangement` (0..3) picks how the setting's pieces stand, so the levels sharing a setting differ.
export { home } from './home.mjs';
export { garden } from './garden.mjs';
export { market } from './market.mjs';
export { harbour } from './harbour.mjs';
