// Fine tiles of a background: the scene drawn again at a finer resolution and cut into square JPEG
// tiles beside the picture, which the game decodes only for the part in view when zoomed in close
// (docs/content-format.md, "Fine tiles").
import { mkdirSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { run, slot, cacheFile } from './render.mjs';

export const TILE_SCALE = 2;    // fine pixels per pixel of the coarse picture
export const TILE_SIZE = 512;   // a tile's side in fine pixels (the last row and column may be narrower)
export const TILE_QUALITY = 85;  // about 1 MB of tiles a level: all 52 under 60 MB

// The tile folder of a background picture file: Background1-3.jpg -> Background1-3Tiles/.
export const tileFolder = (pictureFile) => pictureFile.replace(/\.[a-z]+$/, 'Tiles');
export const tileName = (col, row) => `c${col}r${row}.jpg`;

// Renders `svg` (w x h pixels as drawn for the coarse picture) at TILE_SCALE and writes its tiles
// and their description Tiles.json into `folder`, replacing what was there.
export function writeFineTiles(svg, w, h, folder, { scale = TILE_SCALE, size = TILE_SIZE, quality = TILE_QUALITY } = {}) {
  return slot(async () => {
    const fw = w * scale, fh = h * scale;
    const cols = Math.ceil(fw / size), rows = Math.ceil(fh / size);
    const tmp = cacheFile('.svg'), png = tmp.replace(/\.svg$/, '.png');
    writeFileSync(tmp, svg);
    try {
      await run('rsvg-convert', ['-b', 'white', '-z', String(scale), '-o', png, tmp]);
      rmSync(folder, { recursive: true, force: true });
      mkdirSync(folder, { recursive: true });
      // One ImageMagick run reads the big picture once and writes every tile from it.
      const args = [png, '-write', 'mpr:fine', '+delete'];
      for (let r = 0; r < rows; r++)
        for (let c = 0; c < cols; c++) {
          const tw = Math.min(size, fw - c * size), th = Math.min(size, fh - r * size);
          args.push('(', 'mpr:fine', '-crop', `${tw}x${th}+${c * size}+${r * size}`, '+repage', '-strip', '-interlace', 'none',
            '-sampling-factor', '4:2:0', '-quality', String(quality), '-write', join(folder, tileName(c, r)), '+delete', ')');
        }
      args.push('xc:white', 'null:');  // convert wants a last picture to write: a throw-away one
      await run('convert', args);
      const description = { scale, width: fw, height: fh, tileSize: size };
      writeFileSync(join(folder, 'Tiles.json'), JSON.stringify(description, null, 2) + '\n');
    } finally {
      unlinkSync(tmp);
      rmSync(png, { force: true });
    }
  });
}
