'use strict';
// Checks what scene and template files name: every sprite, clip, model, font, template, preset,
// script and scene a designer field refers to must exist. The loader refuses a whole scene for
// one missing asset, and scene and script names fail only when the game first uses them (a trip,
// a conversation), so both are found here before a player finds them.
const fs = require('fs');
const path = require('path');
const { JsonFile } = require('./json-file');
const { Problems } = require('./problems');

/// The designer fields that name content, by kind: "Component.field" (a group's fields after a
/// dot, a list's entries under the list's name). A test of the game checks the file against the
/// fields the game declares: every asset field is listed under its kind, and every entry is a
/// field. Scene and script names are plain texts to the game, so they are listed by hand.
const REFERENCES = Object.fromEntries(Object.entries(require('../references.json'))
  .flatMap(([kind, fields]) => fields.map((field) => [field, kind])));

/// Where each kind is looked up: the asset kind and its folder (for messages).
const LOOKUP = {
  sprite: 'sprite', clip: 'clip', model: 'model', font: 'font', template: 'template', script: 'script',
  scene: 'scene', 'game preset': 'game preset', 'stats preset': 'stats preset',
};

function filesEndingIn(dir, suffix) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const full = path.join(dir, e.name);
    if (e.isDirectory()) return filesEndingIn(full, suffix);
    return e.name.endsWith(suffix) ? [full] : [];
  }).sort();
}

/// Every string under `value` with its JSON path and its field path ("a.b", list indices left out);
/// object references ({"ref": ...}) name ids, not content.
function strings(value, jsonPath, fieldPath, out) {
  if (typeof value === 'string') out.push({ value, jsonPath, fieldPath });
  else if (Array.isArray(value)) value.forEach((v, i) => strings(v, `${jsonPath}[${i}]`, fieldPath, out));
  else if (value && typeof value === 'object' && !('ref' in value)) {
    for (const [key, v] of Object.entries(value)) strings(v, `${jsonPath}.${key}`, fieldPath ? `${fieldPath}.${key}` : key, out);
  }
  return out;
}

/// The offset of `"key": "value"` (any spacing) at or after `from`, or -1.
function find(text, key, value, from) {
  const pattern = new RegExp(`"${key}"\\s*:\\s*${value === undefined ? '' : JSON.stringify(JSON.stringify(value)).slice(1, -1).replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`, 'g');
  pattern.lastIndex = Math.max(from, 0);
  const m = pattern.exec(text);
  return m ? m.index : -1;
}

/// The line of one string value: after its object's id, its component's type and the field's key.
function lineOfValue(json, objectId, type, fieldKey, value) {
  let at = find(json.text, 'id', objectId, 0);
  at = find(json.text, 'type', type, at);
  const key = find(json.text, fieldKey, undefined, at);
  const quoted = JSON.stringify(value);
  const found = json.text.indexOf(quoted, key < 0 ? at : key);
  return json.lineAt(found < 0 ? Math.max(at, 0) : found);
}

function exists(assets, kind, name) {
  if (kind === 'model file') {
    // A MeshCollider names the glTF file itself.
    return (assets.byKind.model.get(name.replace(/\.(gltf|glb)$/, '')) || []).some((f) => path.basename(f) === name);
  }
  return assets.has(LOOKUP[kind], name);
}

function describe(assets, kind) {
  const folder = assets.folderOf(kind === 'model file' ? 'model' : LOOKUP[kind]);
  return kind === 'model file' ? `no glTF file of that name in ${folder}/` : `no ${kind} of that name in ${folder}/`;
}

/// The animation names of a glTF model, or null when it cannot be read (reported elsewhere).
function clipNames(assets, model, cache) {
  if (!cache.has(model)) {
    const file = (assets.byKind.model.get(model) || [])[0];
    let names = null;
    try {
      if (file && file.endsWith('.gltf')) names = (JSON.parse(fs.readFileSync(file, 'utf8')).animations || []).map((a) => a.name);
    } catch {
      names = null;
    }
    cache.set(model, names);
  }
  return cache.get(model);
}

/// An Animator's states play clips by name from its model: a name the model lacks leaves the
/// state without motion (the game only logs it).
function checkAnimator(json, file, object, component, base, assets, cache, problems) {
  const fields = component.fields || {};
  if (typeof fields.clips !== 'string' || !Array.isArray(fields.states)) return;
  const names = clipNames(assets, fields.clips, cache);
  if (!names) return;
  fields.states.forEach((state, i) => {
    if (!state || typeof state.clip !== 'string' || !state.clip || names.includes(state.clip)) return;
    const line = lineOfValue(json, object.id, component.type, 'clip', state.clip);
    problems.add(file, line, `object '${object.id}', component 'Animator', state '${state.name}' (${base}.states[${i}].clip): model "${fields.clips}" has no animation "${state.clip}" (it has ${names.join(', ') || 'none'})`);
  });
}

/// Checks every scenes/*.scene.json and templates/**/*.template.json under `root`.
function checkSceneFiles(root, assets, problems) {
  const files = [...filesEndingIn(path.join(root, 'scenes'), '.scene.json'), ...filesEndingIn(path.join(root, 'templates'), '.template.json')];
  const clipCache = new Map();
  for (const file of files) {
    const json = new JsonFile(file, problems);
    const objects = json.value && Array.isArray(json.value.objects) ? json.value.objects : [];
    objects.forEach((object, o) => {
      (object.components || []).forEach((component, c) => {
        const base = `objects[${o}].components[${c}].fields`;
        if (component.type === 'Animator') checkAnimator(json, file, object, component, base, assets, clipCache, problems);
        for (const { value, jsonPath, fieldPath } of strings(component.fields || {}, base, '', [])) {
          const kind = REFERENCES[`${component.type}.${fieldPath}`];
          if (!kind || value === '' || exists(assets, kind, value)) continue;
          const line = lineOfValue(json, object.id, component.type, fieldPath.split('.').pop(), value);
          problems.add(file, line, `object '${object.id}', component '${component.type}', field '${fieldPath}' (${jsonPath}): "${value}": ${describe(assets, kind)}`);
        }
      });
    });
  }
}

/// The dialogue runner finds scripts and portraits in the asset registry (the AssetManager of a
/// scene), not in the folders: every script the cast plays and every portrait and logo the content
/// shows must be listed there. Skipped while no scene holds a registry.
function checkRegistry(root, needed, problems) {
  for (const file of filesEndingIn(path.join(root, 'scenes'), '.scene.json')) {
    // Broken JSON is reported by checkSceneFiles.
    const json = new JsonFile(file, new Problems());
    for (const object of (json.value && json.value.objects) || []) {
      const registry = (object.components || []).find((c) => c.type === 'AssetManager');
      if (!registry) continue;
      const fields = registry.fields || {};
      const at = Math.max(json.text.search(/"type"\s*:\s*"AssetManager"/), 0);
      for (const [field, names] of [['scriptJSONAssets', needed.scripts], ['spriteAssets', needed.sprites]]) {
        const listed = new Set(fields[field] || []);
        for (const name of [...new Set(names)].sort()) {
          if (!listed.has(name)) {
            problems.add(file, json.lineOf(field, undefined, at), `"${name}" is not in the asset registry's ${field} (object '${object.id}'), so the dialogue cannot show it: run tools/dialogue/fill_asset_registry.py`);
          }
        }
      }
    }
  }
}

module.exports = { checkSceneFiles, checkRegistry, REFERENCES };
