'use strict';
// The dialogue runner's tag commands and the checks of one line's tags. A command is a tag whose
// whole text is a keyword; its arguments are the tags right after it. The runner looks each
// keyword up by its first occurrence only, and skips every command of a line tagged "ending".

const WHOLE_NUMBER = /^-?\d+$/;

/// keyword -> names of its arguments; `numbers` are the arguments read as whole numbers.
const COMMANDS = {
  prospect: { args: [] },
  setname: { args: ['name'] },
  hidename: { args: [] },
  setchar: { args: ['name', 'position'] },
  hidechar: { args: [] },
  score: { args: ['key', 'value'], numbers: [1], category: 0 },
  addscore: { args: ['key', 'value'], numbers: [1], category: 0 },
  addcoins: { args: ['value'], numbers: [0] },
  addcoin: { args: ['value'], numbers: [0] },
  correct: { args: ['n'], numbers: [0] },
  intimacy: { args: ['n'], numbers: [0] },
  option0: { args: ['description', 'amount'] },
  option1: { args: ['description', 'amount'] },
  option2: { args: ['description', 'amount'] },
  option3: { args: ['description', 'amount'] },
  special_option: { args: ['n'], numbers: [0] },
  // Markers without a command of their own.
  ending: { args: [] },
  rescue: { args: [] },
};

const POSITIONS = ['left', 'center', 'right'];
const SPECIAL_KEYWORDS = ['option0', 'option1', 'option2', 'option3', 'special_option'];

/// "npc_sad" shows the character's portrait with the suffix "_sad": every character who plays the
/// script needs that picture (checked once the portraits exist).
function checkExpression(image, expression, tag, context, report) {
  const name = image + expression;
  context.sprites.add(name);
  if (!context.portraits || context.portraits.has(name)) return;
  const own = [...context.portraits].filter((p) => p.startsWith(`${image}_`)).map((p) => p.slice(image.length)).sort();
  report(`"setchar" "${tag}": no portrait "${name}" in sprites/portraits/ (${image} has ${own.length ? own.map((e) => `npc${e}`).join(', ') : 'no expressions'})`);
}

/// Checks one line's tags. `report(message)` records a problem at the line; `context` holds
/// `categories` (upper-case keys), `passerby` (the script is played by passers-by, who have
/// no record id, so the character's name, portrait and prospect flag are not there), `images`
/// (the portraits of the characters who play it), `portraits` (the portrait sprite names, null
/// before the pictures exist) and `sprites` (a set the sprite names it shows are added to).
/// Returns what the line asks of the script: the special option paths it needs.
function checkTags(tags, context, report) {
  const needs = { paths: [], hasScore: false, correct: null };
  const used = new Set();
  const firstAt = new Map();
  tags.forEach((tag, i) => {
    if (!(tag in COMMANDS)) return;
    if (firstAt.has(tag)) {
      report(`a second "${tag}" on one line is ignored: the runner acts on the first only`);
      // Its arguments are reported with it, not once more as unknown tags.
      for (let j = 0; j <= COMMANDS[tag].args.length; ++j) used.add(i + j);
      return;
    }
    firstAt.set(tag, i);
  });
  if (firstAt.has('ending') && [...firstAt.keys()].some((k) => k !== 'ending' && k !== 'rescue')) {
    report('the line is tagged "ending", so its other commands are not run');
  }
  const special = SPECIAL_KEYWORDS.filter((k) => firstAt.has(k));
  if (special.length > 1) {
    report(`only "${special[0]}" of ${special.map((k) => `"${k}"`).join(', ')} acts: one special option tag per line`);
  }
  for (const [keyword, at] of firstAt) {
    const command = COMMANDS[keyword];
    used.add(at);
    const args = tags.slice(at + 1, at + 1 + command.args.length);
    args.forEach((_, j) => used.add(at + 1 + j));
    if (args.length < command.args.length) {
      report(`"${keyword}" needs ${command.args.join(' and ')}: missing ${command.args.slice(args.length).join(' and ')}`);
      continue;
    }
    for (const j of command.numbers || []) {
      if (!WHOLE_NUMBER.test(args[j])) {
        report(`"${keyword}" ${command.args[j]} "${args[j]}" is not a whole number: the runner reads it as 0`);
      }
    }
    if (command.category !== undefined) {
      needs.hasScore = true;
      if (!context.categories.includes(args[0].toUpperCase())) {
        report(`"${keyword}" key "${args[0]}" names no value category (${context.categories.join(', ')})`);
      }
    }
    if (keyword === 'setchar' && !POSITIONS.includes(args[1])) {
      report(`"setchar" position "${args[1]}" shows nothing: use left, center or right`);
    }
    const expression = keyword === 'setchar' && args[0].startsWith('npc_') ? args[0].slice(3) : null;
    if (keyword === 'setchar' && args[0] !== 'player' && args[0] !== 'npc' && !expression) {
      context.sprites.add(args[0]);
    }
    if (context.passerby && keyword === 'setchar' && (args[0] === 'npc' || expression)) {
      report(`"setchar" "${args[0]}" in a passer-by script finds no portrait: passers-by have no record id`);
    } else if (expression) {
      for (const image of context.images || []) checkExpression(image, expression, args[0], context, report);
    }
    if (context.passerby && keyword === 'setname' && args[0] === 'npc_name') {
      report('"setname" "npc_name" in a passer-by script shows the text npc_name: passers-by have no record id');
    }
    if (context.passerby && keyword === 'prospect') {
      report('"prospect" does nothing in a passer-by script: passers-by have no record id');
    }
    if (keyword === 'correct') needs.correct = Number(args[0]);
    if (/^option\d$/.test(keyword) && keyword === special[0]) needs.paths.push(`node_option_${keyword.slice(6)}`);
    if (keyword === 'special_option' && special[0] === 'special_option' && WHOLE_NUMBER.test(args[0])) {
      for (let k = 0; k < Number(args[0]); ++k) needs.paths.push(`node_option_${k}`);
    }
  }
  tags.forEach((tag, i) => {
    if (!used.has(i) && !(tag in COMMANDS)) {
      report(`tag "${tag}" is no command and no command's argument: the runner ignores it`);
    }
  });
  return needs;
}

module.exports = { COMMANDS, checkTags };
