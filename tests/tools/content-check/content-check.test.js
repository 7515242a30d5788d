'use strict';
// tools/content-check against small fixtures, each showing one problem it must report with its
// file and line, and against a sound little content folder that must pass.
//   node --test content-check.test.js
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const repo = path.resolve(__dirname, '..', '..', '..');
const checker = path.join(repo, 'tools', 'content-check', 'content-check');
const compiler = path.join(repo, 'tools', 'ink', 'compile.js');
const fixtures = path.join(__dirname, 'fixtures');
const base = path.join(fixtures, 'content');

function run(args) {
  const result = spawnSync(process.execPath, [checker, ...args], { cwd: repo, encoding: 'utf8' });
  return { status: result.status, out: result.stdout + result.stderr };
}

/// A copy of the sound fixture content with its scripts compiled, as the repository keeps it.
function soundContent() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'content-check-'));
  fs.cpSync(base, dir, { recursive: true });
  const sources = fs.readdirSync(path.join(dir, 'dialogue', 'src')).filter((f) => f.endsWith('.ink'));
  const compiled = spawnSync(process.execPath, [compiler, '--out-dir', path.join(dir, 'dialogue'),
    ...sources.map((f) => path.join(dir, 'dialogue', 'src', f))], { encoding: 'utf8' });
  assert.strictEqual(compiled.status, 0, compiled.stderr);
  return dir;
}

function editJson(file, edit) {
  const value = JSON.parse(fs.readFileSync(file, 'utf8'));
  edit(value);
  fs.writeFileSync(file, JSON.stringify(value, null, 2));
}

test('a sound content folder passes', () => {
  const dir = soundContent();
  const { status, out } = run(['--content', dir]);
  assert.strictEqual(status, 0, out);
  assert.match(out, /content-check: no problems/);
});

test('each script fixture reports its problem at its line', async (t) => {
  const scripts = fs.readdirSync(path.join(fixtures, 'scripts')).filter((f) => f.endsWith('.ink') && f !== 'bound.ink');
  for (const name of scripts) {
    await t.test(name, () => {
      const file = path.join(fixtures, 'scripts', name);
      const expected = [...fs.readFileSync(file, 'utf8').matchAll(/^\/\/ expect: (\d+): (.*)$/gm)];
      assert.ok(expected.length, `${name} names no expected problem`);
      const args = ['--content', base, ...(name.startsWith('passerby') ? ['--passerby'] : []), file];
      const { status, out } = run(args);
      assert.strictEqual(status, 1, out);
      for (const [, line, message] of expected) {
        const where = `${path.relative(repo, file)}:${line}: `;
        assert.ok(out.split('\n').some((l) => l.startsWith(where) && l.includes(message)),
          `expected "${where}${message}" in:\n${out}`);
      }
    });
  }
});

/// Replaces the first `from` in a file of the content, keeping the layout so lines stay put.
const swap = (file, from, to) => (d) => {
  const full = path.join(d, file);
  const text = fs.readFileSync(full, 'utf8');
  assert.ok(text.includes(from), `${file} holds no ${from}`);
  fs.writeFileSync(full, text.replace(from, to));
};
const scene = 'scenes/Kantor.scene.json';
const guest = 'templates/Tamu.template.json';

const cast = (dir) => path.join(dir, 'cast', 'Kantor.cast.json');
const staff = (value) => value.Characters[1];

const contentFaults = [
  ['a missing script', (d) => editJson(cast(d), (v) => { staff(v).scriptScenarioNames[1] = 'staf_tiga'; }),
    'cast/Kantor.cast.json:', 'script "staf_tiga" not found in dialogue/'],
  ['too few scripts', (d) => editJson(cast(d), (v) => { staff(v).scriptScenarioNames = ['staf_satu']; }),
    'cast/Kantor.cast.json:', 'has 1 scripts, a character needs 2 to 4'],
  ['a stale compiled script', (d) => fs.appendFileSync(path.join(d, 'dialogue', 'src', 'staf_satu.ink'), 'Baris baru.\n-> END\n'),
    'dialogue/src/staf_satu.ink:0:', 'staf_satu.json is stale'],
  ['a script never compiled', (d) => fs.rmSync(path.join(d, 'dialogue', 'staf_dua.json')),
    'dialogue/src/staf_dua.ink:0:', 'not compiled'],
  ['a compiled script without source', (d) => fs.rmSync(path.join(d, 'dialogue', 'src', 'lalu_sapa.ink')),
    'dialogue/lalu_sapa.json:0:', 'has no source'],
  ['a logo outside the categories', (d) => editJson(cast(d), (v) => { staff(v).NpcLogo = 'X_logo'; }),
    'cast/Kantor.cast.json:', 'NpcLogo "X_logo" does not begin with a category key'],
  ['an unknown minigame', (d) => editJson(cast(d), (v) => { staff(v).MinigameID = 'Minigame_ZEL_9'; }),
    'cast/Kantor.cast.json:', 'MinigameID "Minigame_ZEL_9" is not in'],
  ['minutes with a fraction', (d) => editJson(cast(d), (v) => { staff(v).Data.EnergyUsage = '30.0'; }),
    'cast/Kantor.cast.json:', 'EnergyUsage "30.0" is not a whole number'],
  ['a whole number written with a fraction', (d) => fs.writeFileSync(cast(d),
    fs.readFileSync(cast(d), 'utf8').replace('"IntimacyGain": 1', '"IntimacyGain": 1.0')),
  'cast/Kantor.cast.json:29:', 'IntimacyGain is a whole number, written without a fraction'],
  ['one ID twice', (d) => editJson(cast(d), (v) => { staff(v).Data.ID = 'kantor_resepsionis'; }),
    'cast/Kantor.cast.json:', 'ID also used in'],
  ['an unknown key', (d) => editJson(cast(d), (v) => { staff(v).Data.Portrait = 'x'; }),
    'cast/Kantor.cast.json:', 'unknown key "Portrait"'],
  ['broken JSON', (d) => fs.appendFileSync(cast(d), ','),
    'cast/Kantor.cast.json:', 'not valid JSON'],
  ['a passer-by speed out of range', (d) => editJson(cast(d), (v) => { v.Passersby.FastSpeed = 9; }),
    'cast/Kantor.cast.json:', 'FastSpeed is outside 4.1 to 6'],
  ['categories out of order', (d) => editJson(path.join(d, 'presets', 'ValueCategories.stats.json'),
    (v) => { v.StatsList.reverse(); }),
  'presets/ValueCategories.stats.json:', 'category 0 is named "R"'],
  ['a missing portrait once portraits exist', (d) => fs.mkdirSync(path.join(d, 'sprites', 'portraits'), { recursive: true }),
    'sprites/portraits:0:', 'no portrait sprite named "portrait_dimas"'],
  ['two sprites of one name', (d) => {
    for (const sub of ['a', 'b']) {
      fs.mkdirSync(path.join(d, 'sprites', sub), { recursive: true });
      fs.writeFileSync(path.join(d, 'sprites', sub, 'K_logo.png'), '');
    }
  }, 'sprites/b/K_logo.png:0:', 'sprite name "K_logo" is also'],
  ['an expression the portraits lack', (d) => {
    const folder = path.join(d, 'sprites', 'portraits');
    fs.mkdirSync(folder, { recursive: true });
    for (const name of ['avatar_male', 'avatar_female', 'avatar_male_dock', 'avatar_female_dock', 'portrait_sari', 'portrait_dimas', 'portrait_dimas_happy']) {
      fs.writeFileSync(path.join(folder, `${name}.png`), '');
    }
    swap('dialogue/src/staf_satu.ink', '#setchar #npc #right', '#setchar #npc_sad #right')(d);
  }, 'dialogue/src/staf_satu.ink:6:', '"setchar" "npc_sad": no portrait "portrait_dimas_sad" in sprites/portraits/ (portrait_dimas has npc_happy)'],
  ['a script missing from the asset registry', swap('scenes/Kantor.scene.json', '{"type": "SplashScreenManager"',
    '{"type": "AssetManager", "fields": {"scriptJSONAssets": ["staf_satu", "lalu_sapa"]}},\n        {"type": "SplashScreenManager"'),
  'scenes/Kantor.scene.json:7:', '"staf_dua" is not in the asset registry\'s scriptJSONAssets (object \'managers\')'],
  ['a map without its scene once scenes exist', (d) => fs.rmSync(path.join(d, 'scenes', 'Kantor.scene.json')),
    'cast/Kantor.cast.json:3:', 'no scene named "Kantor"'],
];

// What scene and template files name: one row per kind of reference.
const referenceFaults = [
  ['a sprite', swap(scene, '"sprite": "panel"', '"sprite": "panel_lama"'),
    `${scene}:25:`, `object 'panel', component 'Image', field 'sprite' (objects[2].components[0].fields.sprite): "panel_lama": no sprite of that name in sprites/`],
  ['a clip in a list', swap(scene, '"musik_kantor"]', '"musik_dermaga"]'),
    `${scene}:8:`, `field 'BGMClips' (objects[0].components[2].fields.BGMClips[1]): "musik_dermaga": no clip of that name in audio/`],
  ['a font', swap(scene, '"huruf"', '"huruf_tebal"'),
    `${scene}:26:`, `"huruf_tebal": no font of that name in fonts/`],
  ['a template in a group of settings', swap(scene, '["Tamu"]', '["Tamu_Dermaga"]'),
    `${scene}:10:`, `field 'ContentList.NpcTemplate' (objects[0].components[3].fields.ContentList.NpcTemplate[0]): "Tamu_Dermaga": no template of that name in templates/`],
  ['a script', swap(scene, '"staf_dua"]', '"staf_tiga"]'),
    `${scene}:19:`, `"staf_tiga": no script of that name in dialogue/`],
  ['a scene', swap(scene, '"startingMap": "Kantor"', '"startingMap": "Map-Office"'),
    `${scene}:6:`, `field 'startingMap' (objects[0].components[0].fields.startingMap): "Map-Office": no scene of that name in scenes/`],
  ['a stats preset', swap(scene, '"ValueCategories"', '"Nilai"'),
    `${scene}:7:`, `"Nilai": no stats preset of that name in presets/`],
  ['a model in a template', swap(guest, '"model": "meja"', '"model": "kursi"'),
    `${guest}:6:`, `object 'guest', component 'ModelInstance', field 'model' (objects[0].components[0].fields.model): "kursi": no model of that name in models/`],
  ['a glTF file', swap(scene, '"meja.gltf"', '"meja.glb"'),
    `${scene}:18:`, `"meja.glb": no glTF file of that name in models/`],
  ['an animation of the model', swap(guest, '"clip": "Walk"', '"clip": "Run"'),
    `${guest}:9:`, `state 'Walk' (objects[0].components[1].fields.states[1].clip): model "meja" has no animation "Run" (it has Idle, Walk)`],
];

test('each missing reference of a scene or template is reported at its line', async (t) => {
  for (const [label, fault, where, message] of referenceFaults) {
    await t.test(label, () => {
      const dir = soundContent();
      fault(dir);
      const { status, out } = run(['--content', dir]);
      assert.strictEqual(status, 1, out);
      const lines = out.split('\n').filter((l) => l.includes('/content-check-'));
      assert.ok(lines.some((l) => l.includes(where) && l.includes(message)), `expected "${where} ... ${message}" in:\n${out}`);
      assert.strictEqual(lines.length, 1, `one problem only:\n${out}`);
    });
  }
});

test('each content fault is reported', async (t) => {
  for (const [label, fault, where, message] of contentFaults) {
    await t.test(label, () => {
      const dir = soundContent();
      fault(dir);
      const { status, out } = run(['--content', dir]);
      assert.strictEqual(status, 1, out);
      assert.ok(out.split('\n').some((l) => l.includes(where) && l.includes(message)),
        `expected "${where} ... ${message}" in:\n${out}`);
    });
  }
});

test('--expected lists the sprites the art must provide', () => {
  const { out } = run(['--content', soundContent(), '--expected']);
  assert.match(out, /portraits \(sprites\/portraits\/\): avatar_female avatar_female_dock avatar_male avatar_male_dock portrait_dimas portrait_sari/);
  assert.match(out, /logos \(sprites\/logos\/\): P_logo R_logo/);
});
