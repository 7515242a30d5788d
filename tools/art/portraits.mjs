// Draws every portrait the dialogues and windows look up by name: the cast, the player's four
// variants and the passers-by. Each look is fixed in looks.json, so a run redraws the same
// pictures; the style is Open Peeps (CC0) through DiceBear, finished with our own gear (vest,
// helmet, captain's cap). A look with expressions also gets <name>_happy, _worried, _angry and
// _sad.
//
//   node tools/art/portraits.mjs [--out content/sprites/portraits] [--size 512] [--cast content/cast]
//
// Writes SVG to a temporary folder and PNG (transparent background) with rsvg-convert, then
// squeezes the PNG with pngquant when it is installed.
import { createAvatar } from '@dicebear/core';
import * as openPeeps from '@dicebear/open-peeps';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const outDir = path.resolve(option('--out', path.join(repo, 'content/sprites/portraits')));
const size = Number(option('--size', '512'));
const looks = JSON.parse(fs.readFileSync(path.join(here, 'looks.json'), 'utf8'));

// Hi-vis orange and the reflective grey of a docks vest.
const VEST = 'f47b20';
const REFLECTIVE = 'e6e6e6';
const OUTLINE = '#000';

// Two reflective bands across the torso, clipped to the clothing shape so they follow the
// shoulders whatever the pose; inserted right after the clothing so the outline stays on top.
function addVest(svg) {
    const clothing = svg.match(new RegExp(`<path d="([^"]+)"[^>]*fill="#${VEST}"[^>]*/?>`));
    if (!clothing) {
        throw new Error('the clothing shape was not found; has the style changed?');
    }
    const bands = [618, 664]
        .map((y) => `<rect x="0" y="${y}" width="704" height="24" fill="#${REFLECTIVE}" ` +
                    `stroke="${OUTLINE}" stroke-width="6"/>`)
        .join('');
    const vest = `<clipPath id="vest"><path d="${clothing[1]}"/></clipPath>` +
                 `<g clip-path="url(#vest)">${bands}</g>`;
    return svg.replace(clothing[0], clothing[0] + vest);
}

// A safety helmet over the head: dome, ridge and brim in the style's heavy outline. The head of
// this style leans a little to the right, so the helmet does too.
function addHelmet(svg, colour) {
    const helmet =
        `<g transform="rotate(6 400 200)" stroke="${OUTLINE}" stroke-width="12" ` +
        `stroke-linejoin="round" fill="#${colour}">` +
        `<path d="M208 214 C208 112 292 62 402 62 C512 62 596 112 596 214 Z"/>` +
        `<path d="M372 66 C366 110 366 170 372 214 L432 214 C438 170 438 110 432 66 Z"/>` +
        `<path d="M168 206 Q402 182 636 206 L640 236 Q402 216 164 236 Z"/>` +
        `</g>`;
    return svg.replace(/<\/svg>\s*$/, helmet + '</svg>');
}

// A ship's officer's peaked cap: white crown, dark band with a gold badge, black visor.
function addCap(svg, colour) {
    const cap =
        `<g transform="rotate(6 400 200)" stroke="${OUTLINE}" stroke-width="12" ` +
        `stroke-linejoin="round">` +
        `<path fill="#${colour}" d="M190 172 C186 98 298 66 410 66 C540 66 622 100 616 168 ` +
        `Q404 198 190 172 Z"/>` +
        `<path fill="#1f3a5f" d="M222 168 Q404 192 590 166 L586 214 Q404 234 226 214 Z"/>` +
        `<path fill="${OUTLINE}" d="M300 214 Q420 238 566 206 Q546 254 424 260 Q328 256 300 214 Z"/>` +
        `<circle cx="404" cy="192" r="17" fill="#f5c518" stroke-width="6"/>` +
        `</g>`;
    return svg.replace(/<\/svg>\s*$/, cap + '</svg>');
}

// Shrinks the figure a little towards the bottom centre so a helmet's crown clears the top
// edge; every portrait gets the same frame, so faces line up in the dialogue panel.
function frame(svg) {
    return svg.replace(/^(<svg[^>]*>)/, '$1<g transform="translate(28 56) scale(0.92)">')
        .replace(/<\/svg>\s*$/, '</g></svg>');
}

function drawSvg(look, face) {
    const options = {
        seed: look.seed ?? 'dermaga',
        head: [look.head],
        face: [face],
        skinColor: [look.skin],
        clothingColor: [look.vest ? VEST : look.clothing],
        headContrastColor: [look.accent ?? '2c1b18'],
        accessories: look.accessories ? [look.accessories] : [],
        accessoriesProbability: look.accessories ? 100 : 0,
        facialHair: look.facialHair ? [look.facialHair] : [],
        facialHairProbability: look.facialHair ? 100 : 0,
        maskProbability: 0,
    };
    let svg = createAvatar(openPeeps, options).toString();
    if (look.vest) {
        svg = addVest(svg);
    }
    if (look.helmet) {
        svg = addHelmet(svg, look.helmet);
    }
    if (look.cap) {
        svg = addCap(svg, look.cap);
    }
    return frame(svg);
}

function has(tool) {
    try {
        execFileSync('sh', ['-c', `command -v ${tool}`], { stdio: 'ignore' });
        return true;
    } catch {
        return false;
    }
}

// Every picture to draw: name and look, with the expressions where the look asks for them.
function pictures() {
    const list = [];
    for (const [name, look] of Object.entries(looks.portraits)) {
        const faces = look.expressions === false ? { '': looks.expressions[''] } : looks.expressions;
        for (const [suffix, face] of Object.entries(faces)) {
            list.push({ name: name + suffix, look, face: suffix === '' && look.face ? look.face : face });
        }
    }
    return list;
}

// Every portrait the cast files name must have a look, or the game would show an empty slot.
function checkCast() {
    const castDir = path.resolve(option('--cast', path.join(repo, 'content/cast')));
    if (!fs.existsSync(castDir)) {
        return;
    }
    const missing = [];
    for (const file of fs.readdirSync(castDir).filter((f) => f.endsWith('.cast.json'))) {
        const cast = JSON.parse(fs.readFileSync(path.join(castDir, file), 'utf8'));
        for (const character of cast.Characters ?? []) {
            const name = character.Data?.ImageName;
            if (name && !(name in looks.portraits)) {
                missing.push(`${file}: ${character.Data.ID} wants portrait ${name}`);
            }
        }
    }
    if (missing.length) {
        console.error(`portraits: no look in looks.json for\n  ${missing.join('\n  ')}`);
        process.exit(1);
    }
}

checkCast();
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'portraits-'));
const squeeze = has('pngquant');
fs.mkdirSync(outDir, { recursive: true });
let bytes = 0;
const list = pictures();
for (const { name, look, face } of list) {
    const svgFile = path.join(work, `${name}.svg`);
    const pngFile = path.join(outDir, `${name}.png`);
    fs.writeFileSync(svgFile, drawSvg(look, face));
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), svgFile, '-o', pngFile]);
    if (squeeze) {
        execFileSync('pngquant', ['--force', '--skip-if-larger', '--quality', '70-95',
                                  '--strip', '--output', pngFile, pngFile]);
    }
    bytes += fs.statSync(pngFile).size;
}
fs.rmSync(work, { recursive: true, force: true });
console.log(`portraits: ${list.length} pictures, ${Math.round(bytes / 1024)} KiB in ${outDir}`);
