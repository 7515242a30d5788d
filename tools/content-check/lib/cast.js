'use strict';
// Checks the content files that are not scripts: the value categories, the minigame list and
// each map's cast. Returns what the scripts need to know: the category keys and who plays what.
const fs = require('fs');
const path = require('path');
const { JsonFile } = require('./json-file');

const CATEGORY_KEYS = ['K', 'L', 'M', 'P', 'R'];
const CHARACTER_TYPES = ['NONE', 'GENERIC', 'QUEST', 'MINIGAME', 'OTHER'];
const CHARACTER_KEYS = ['Data', 'NpcLogo', 'IsReceptionist', 'CharacterType', 'MinigameID', 'scriptScenarioNames'];
const DATA_KEYS = ['ID', 'Name', 'Gender', 'Description', 'ImageName', 'EnergyUsage', 'IntimacyGain'];
const PASSERBY_KEYS = ['NameListM', 'DescriptionListM', 'NameListF', 'DescriptionListF', 'SlowSpeed', 'FastSpeed', 'ScenarioPacks'];
const WHOLE_NUMBER_TEXT = /^\d+$/;

function filesEndingIn(dir, suffix) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((f) => f.endsWith(suffix)).sort().map((f) => path.join(dir, f));
}

function unknownKeys(object, known, report) {
  for (const key of Object.keys(object)) {
    if (!known.includes(key)) report(key, `unknown key "${key}"`);
  }
}

function checkCategories(root, problems) {
  const files = filesEndingIn(path.join(root, 'presets'), '.stats.json');
  if (files.length !== 1) {
    problems.add(path.join(root, 'presets'), 0, `needs exactly one stats preset (*.stats.json), found ${files.length}`);
  }
  const keys = [];
  for (const file of files) {
    const json = new JsonFile(file, problems);
    const preset = json.value;
    if (!preset) continue;
    unknownKeys(preset, ['Name', 'StatsList'], (k, m) => problems.add(file, json.lineOf(k), m));
    const list = Array.isArray(preset.StatsList) ? preset.StatsList : [];
    list.forEach((entry, i) => {
      const line = json.lineOf('Name', entry.Name);
      unknownKeys(entry, ['Name', 'DisplayName'], (k, m) => problems.add(file, line, m));
      if (entry.Name !== CATEGORY_KEYS[i]) {
        problems.add(file, line, `category ${i} is named "${entry.Name}": categories 0 to 4 are ${CATEGORY_KEYS.join(', ')}`);
      }
      if (typeof entry.DisplayName !== 'string' || !entry.DisplayName.trim()) {
        problems.add(file, line, `category "${entry.Name}" has no DisplayName`);
      }
      if (typeof entry.Name === 'string') keys.push(entry.Name.toUpperCase());
    });
    if (list.length !== CATEGORY_KEYS.length) {
      problems.add(file, json.lineOf('StatsList'), `has ${list.length} categories, the game has ${CATEGORY_KEYS.length}`);
    }
  }
  return keys;
}

function checkMinigames(root, problems) {
  const file = path.join(root, 'cast', 'Minigames.minigames.json');
  if (!fs.existsSync(file)) {
    problems.add(file, 0, 'missing: the minigame ids characters may open');
    return [];
  }
  const json = new JsonFile(file, problems);
  if (!json.value) return [];
  const configs = Array.isArray(json.value.Configs) ? json.value.Configs : [];
  for (const config of configs) {
    unknownKeys(config, ['ID', 'Name'], (k, m) => problems.add(file, json.lineOf('ID', config.ID), m));
    if (!config.ID || !config.Name) problems.add(file, json.lineOf('ID', config.ID), 'a minigame needs an ID and a Name');
  }
  return configs.map((c) => c.ID);
}

/// Checks every cast file. `scripts` maps each referenced script name to 'character' or
/// 'passerby'; `portraits` and `logos` collect the sprite names the cast expects; `imagesOf`
/// maps a script name to the portraits (ImageName) of the characters who play it.
function checkCasts(root, assets, minigames, problems, refs) {
  const ids = new Map();
  for (const file of filesEndingIn(path.join(root, 'cast'), '.cast.json')) {
    const json = new JsonFile(file, problems);
    const cast = json.value;
    if (!cast) continue;
    unknownKeys(cast, ['Map', 'Scene', 'Characters', 'Passersby'], (k, m) => problems.add(file, json.lineOf(k), m));
    if (cast.Map !== path.basename(file, '.cast.json')) {
      problems.add(file, json.lineOf('Map'), `Map "${cast.Map}" differs from the file name`);
    }
    if (cast.Scene !== undefined && assets.folderExists('scenes') && !assets.has('scene', cast.Scene)) {
      problems.add(file, json.lineOf('Scene'), `no scene named "${cast.Scene}" in scenes/`);
    }
    // JSON.parse reads 2.0 as 2, but the game's strict reader wants a whole number without a fraction.
    for (const m of json.text.matchAll(/"IntimacyGain":\s*-?\d+\.\d+/g)) {
      problems.add(file, json.lineAt(m.index), `${m[0]}: IntimacyGain is a whole number, written without a fraction`);
    }
    let receptionists = 0;
    for (const character of cast.Characters || []) {
      const data = character.Data || {};
      const from = json.offsetOf('ID', data.ID);
      const at = (key, value) => json.lineOf(key, value, from);
      const report = (key, message) => problems.add(file, at(key), `${data.ID || 'character'}: ${message}`);
      unknownKeys(character, CHARACTER_KEYS, report);
      unknownKeys(data, DATA_KEYS, report);
      if (!data.ID) report('ID', 'no ID');
      else if (ids.has(data.ID)) report('ID', `ID also used in ${ids.get(data.ID)}`);
      else ids.set(data.ID, path.relative(process.cwd(), file));
      for (const key of ['Name', 'Description', 'ImageName']) {
        if (typeof data[key] !== 'string' || !data[key].trim()) report(key, `no ${key}`);
      }
      if (data.Gender !== 'male' && data.Gender !== 'female') report('Gender', `Gender "${data.Gender}" is neither male nor female`);
      if (typeof data.EnergyUsage !== 'string' || !WHOLE_NUMBER_TEXT.test(data.EnergyUsage)) {
        report('EnergyUsage', `EnergyUsage ${JSON.stringify(data.EnergyUsage)} is not a whole number of minutes written as text`);
      }
      if (!Number.isInteger(data.IntimacyGain) || data.IntimacyGain < 0) report('IntimacyGain', 'IntimacyGain is not a whole number of 0 or more');
      if (typeof character.NpcLogo !== 'string' || !CATEGORY_KEYS.includes(character.NpcLogo.charAt(0).toUpperCase())) {
        report('NpcLogo', `NpcLogo "${character.NpcLogo}" does not begin with a category key (${CATEGORY_KEYS.join(', ')})`);
      } else {
        refs.logos.add(character.NpcLogo);
      }
      if (data.ImageName) refs.portraits.add(data.ImageName);
      if (!CHARACTER_TYPES.includes(character.CharacterType)) report('CharacterType', `CharacterType "${character.CharacterType}" is not one of ${CHARACTER_TYPES.join(', ')}`);
      if (character.CharacterType === 'MINIGAME' && !minigames.includes(character.MinigameID)) {
        report('MinigameID', `MinigameID "${character.MinigameID}" is not in cast/Minigames.minigames.json`);
      }
      if (character.CharacterType !== 'MINIGAME' && character.MinigameID) report('MinigameID', 'a MinigameID on a character that opens no minigame');
      const scripts = Array.isArray(character.scriptScenarioNames) ? character.scriptScenarioNames : [];
      if (character.IsReceptionist === true) receptionists += 1;
      else if (scripts.length < 2 || scripts.length > 4) report('scriptScenarioNames', `has ${scripts.length} scripts, a character needs 2 to 4`);
      if (new Set(scripts).size !== scripts.length) report('scriptScenarioNames', 'names one script twice');
      for (const name of scripts) {
        refs.scripts.set(name, 'character');
        if (data.ImageName) refs.imagesOf.set(name, [...(refs.imagesOf.get(name) || []), data.ImageName]);
        if (!assets.has('script', name)) report('scriptScenarioNames', `script "${name}" not found in dialogue/`);
      }
    }
    if (receptionists > 1) problems.add(file, json.lineOf('IsReceptionist', true), `${receptionists} receptionists on one map`);
    const crowd = cast.Passersby;
    if (!crowd) continue;
    const report = (key, message) => problems.add(file, json.lineOf(key), `Passersby: ${message}`);
    unknownKeys(crowd, PASSERBY_KEYS, report);
    for (const key of ['NameListM', 'DescriptionListM', 'NameListF', 'DescriptionListF']) {
      if (!Array.isArray(crowd[key]) || !crowd[key].length || crowd[key].some((t) => typeof t !== 'string' || !t.trim())) {
        report(key, `${key} needs at least one non-empty text`);
      }
    }
    if (!(crowd.SlowSpeed >= 0.1 && crowd.SlowSpeed <= 4)) report('SlowSpeed', 'SlowSpeed is outside 0.1 to 4');
    if (!(crowd.FastSpeed >= 4.1 && crowd.FastSpeed <= 6)) report('FastSpeed', 'FastSpeed is outside 4.1 to 6');
    const pack = Array.isArray(crowd.ScenarioPacks) ? crowd.ScenarioPacks[0] : null;
    if (pack && !CATEGORY_KEYS.includes(pack.Category)) report('Category', `scenario pack Category "${pack.Category}" is not a category key`);
    if (!pack || !Array.isArray(pack.ScriptFileNames) || !pack.ScriptFileNames.length) {
      report('ScenarioPacks', 'the first scenario pack names no scripts');
    } else {
      for (const name of pack.ScriptFileNames) {
        if (!refs.scripts.has(name)) refs.scripts.set(name, 'passerby');
        if (!assets.has('script', name)) report('ScriptFileNames', `script "${name}" not found in dialogue/`);
      }
    }
  }
}

module.exports = { checkCategories, checkMinigames, checkCasts };
