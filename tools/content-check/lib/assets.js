'use strict';
// The content folder's assets by kind and name, found as the game's asset database finds them:
// every file under the kind's folder (subfolders included) whose name ends in one of the kind's
// suffixes; the name is the file name without the suffix.
const fs = require('fs');
const path = require('path');

const KINDS = {
  sprite: { folder: 'sprites', suffixes: ['.png', '.jpg', '.jpeg', '.bmp', '.tga'] },
  clip: { folder: 'audio', suffixes: ['.wav', '.ogg', '.mp3', '.flac'] },
  script: { folder: 'dialogue', suffixes: ['.json'] },
  scene: { folder: 'scenes', suffixes: ['.scene.json'] },
  template: { folder: 'templates', suffixes: ['.template.json'] },
  model: { folder: 'models', suffixes: ['.gltf', '.glb'] },
  font: { folder: 'fonts', suffixes: ['.ttf', '.otf'] },
  'stats preset': { folder: 'presets', suffixes: ['.stats.json'] },
  'game preset': { folder: 'presets', suffixes: ['.preset.json'] },
};

function walk(dir) {
  if (!fs.existsSync(dir)) return [];
  const files = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) files.push(...walk(full));
    else files.push(full);
  }
  return files.sort();
}

class Assets {
  constructor(root) {
    this.root = root;
    this.byKind = {};
    for (const [kind, { folder, suffixes }] of Object.entries(KINDS)) {
      const names = new Map();
      for (const file of walk(path.join(root, folder))) {
        const base = path.basename(file);
        const suffix = suffixes.find((s) => base.toLowerCase().endsWith(s));
        if (!suffix) continue;
        const name = base.slice(0, base.length - suffix.length);
        if (!names.has(name)) names.set(name, []);
        names.get(name).push(file);
      }
      this.byKind[kind] = names;
    }
  }

  has(kind, name) {
    return (this.byKind[kind].get(name) || []).length === 1;
  }

  folderOf(kind) {
    return KINDS[kind].folder;
  }

  /// Whether the folder exists under the content root (the art may not have landed yet).
  folderExists(relative) {
    return fs.existsSync(path.join(this.root, relative));
  }

  /// Names that two files of one kind share: the game's lookup of such a name fails.
  duplicates() {
    const found = [];
    for (const [kind, names] of Object.entries(this.byKind)) {
      for (const [name, files] of names) {
        if (files.length > 1) found.push({ kind, name, files });
      }
    }
    return found;
  }
}

module.exports = { Assets, KINDS };
