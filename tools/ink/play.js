#!/usr/bin/env node
// Reference player: plays compiled stories with inkjs and writes transcripts that the C++
// runtime's tests compare with their own (text, tags, errors, choices with their tags,
// final variable values). Options per play:
//   choices   "first" | "lcg" | [1-based picks, then first]
//   seed      story seed (default 7)
//   random    "inkjs" (inkjs's own generator) | "dotnet" (the reference runtime's
//             System.Random, ported below, so transcripts follow the reference)
//   roundtrip save the state to JSON and load it into a fresh story at every choice
//   loadState continue from a saved state file instead of the start
//   saveAt    after that many choices, write the state JSON to saveState and stop
// Usage: node play.js --batch cases.json STORY_DIR OUT_DIR
//        node play.js STORY.json [JSON options object]
'use strict';
const fs = require('fs');
const path = require('path');
const { Story } = require('inkjs/engine/Story');
const prng = require('inkjs/engine/PRNG');
const { ValueType } = require('inkjs/engine/Value');

const InkJsPrng = prng.PRNG;

// System.Random's subtractive generator, as the reference runtime seeds it.
class DotNetRandom {
  constructor(seed) {
    seed = Math.floor(seed) | 0;
    const big = 2147483647;
    const a = new Int32Array(56);
    const subtraction = seed === -2147483648 ? big : Math.abs(seed);
    let mj = (161803398 - subtraction) | 0;
    a[55] = mj;
    let mk = 1;
    for (let i = 1; i < 55; i++) {
      const ii = (21 * i) % 55;
      a[ii] = mk;
      mk = (mj - mk) | 0;
      if (mk < 0) mk = (mk + big) | 0;
      mj = a[ii];
    }
    for (let k = 1; k < 5; k++) {
      for (let i = 1; i < 56; i++) {
        a[i] = (a[i] - a[1 + ((i + 30) % 55)]) | 0;
        if (a[i] < 0) a[i] = (a[i] + big) | 0;
      }
    }
    this.a = a;
    this.inext = 0;
    this.inextp = 21;
  }
  next() {
    let i = this.inext + 1;
    let j = this.inextp + 1;
    if (i >= 56) i = 1;
    if (j >= 56) j = 1;
    let r = (this.a[i] - this.a[j]) | 0;
    if (r === 2147483647) r--;
    if (r < 0) r = (r + 2147483647) | 0;
    this.a[i] = r;
    this.inext = i;
    this.inextp = j;
    return r;
  }
}

// A 32-bit float printed as the reference runtime prints it (shortest round-trip digits,
// .NET general format).
function formatFloat(x) {
  const f = Math.fround(x);
  if (Number.isNaN(f)) return 'NaN';
  if (!Number.isFinite(f)) return f < 0 ? '-Infinity' : 'Infinity';
  if (f === 0) return Object.is(f, -0) ? '-0' : '0';
  let p = 1;
  while (p < 9 && Math.fround(Number(f.toPrecision(p))) !== f) p++;
  const [mant, expPart] = Math.abs(f).toExponential(p - 1).split('e');
  const digits = mant.replace('.', '').replace(/0+$/, '') || '0';
  const exponent = Number(expPart);
  const scale = exponent + 1;
  const sign = f < 0 ? '-' : '';
  if (scale > Math.max(digits.length, 9) || scale < -3) {
    const e = Math.abs(exponent);
    return sign + digits[0] + (digits.length > 1 ? '.' + digits.slice(1) : '') + 'E' +
      (exponent < 0 ? '-' : '+') + (e < 10 ? '0' : '') + e;
  }
  if (scale > 0) {
    const whole = digits.slice(0, scale).padEnd(scale, '0');
    const frac = digits.slice(scale);
    return sign + whole + (frac ? '.' + frac : '');
  }
  return sign + '0.' + '0'.repeat(-scale) + digits;
}

function formatValue(v) {
  if (v === null || v === undefined) return 'null';
  switch (v.valueType) {
    case ValueType.Bool: return 'bool ' + (v.value ? 'true' : 'false');
    case ValueType.Int: return 'int ' + v.value;
    case ValueType.Float: return 'float ' + formatFloat(v.value);
    case ValueType.String: return 'string ' + JSON.stringify(v.value);
    case ValueType.List: return 'list ' + v.value.toString();
    case ValueType.DivertTarget: return 'divert ' + v.value.componentsString;
    default: return 'other ' + String(v);
  }
}

// External functions the test stories may declare.
function bindExternals(story, json) {
  let ticks = 0;
  const has = (name) => json.includes(`"x()":"${name}"`);
  if (has('add')) story.BindExternalFunction('add', (a, b) => a + b, true);
  if (has('shout')) story.BindExternalFunction('shout', (s) => String(s).toUpperCase() + '!', true);
  if (has('tick')) story.BindExternalFunction('tick', () => ++ticks, false);
  if (has('note')) story.BindExternalFunction('note', () => undefined, true);
}

function makeStory(json, issues) {
  const story = new Story(json);
  story.allowExternalFunctionFallbacks = true;
  story.onError = (message, type) => issues.push((type === 2 ? '! ' : '? ') + message);
  bindExternals(story, json);
  return story;
}

function play(json, options) {
  prng.PRNG = options.random === 'dotnet' ? DotNetRandom : InkJsPrng;
  const out = [];
  const issues = [];
  let story = makeStory(json, issues);
  if (options.loadState) {
    story.state.LoadJson(fs.readFileSync(options.loadState, 'utf8'));
  } else {
    story.state.storySeed = options.seed === undefined ? 7 : options.seed;
    story.state.previousRandom = 0;
  }
  const picks = Array.isArray(options.choices) ? options.choices.slice() : [];
  let rng = 12345;
  const pick = (n) => {
    if (options.choices === 'lcg') return (rng = (rng * 1103515245 + 12345) & 0x7fffffff) % n;
    return picks.length ? picks.shift() - 1 : 0;
  };
  const flushIssues = () => {
    for (const line of issues) out.push(line + '\n');
    issues.length = 0;
  };
  for (let taken = 0; taken < 1000; taken++) {
    while (story.canContinue) {
      out.push(story.Continue());
      const tags = story.currentTags;
      if (tags.length) out.push('# tags: ' + tags.join(', ') + '\n');
      flushIssues();
    }
    const choices = story.currentChoices;
    if (choices.length === 0) break;
    choices.forEach((c, i) => {
      const tags = c.tags && c.tags.length ? ' [' + c.tags.join(', ') + ']' : '';
      out.push(`* ${i + 1}: ${c.text}${tags}\n`);
    });
    if (options.saveAt === taken) {
      fs.writeFileSync(options.saveState, story.state.toJson());
      out.push('== saved\n');
      return out.join('');
    }
    const k = pick(choices.length);
    out.push(`> ${k + 1}\n`);
    if (k < 0 || k >= choices.length) break;
    if (options.roundtrip) {
      const saved = story.state.toJson();
      story = makeStory(json, issues);
      story.state.LoadJson(saved);
    }
    story.ChooseChoiceIndex(k);
  }
  flushIssues();
  out.push('== end\n');
  for (const name of story.variablesState._globalVariables.keys()) {
    out.push(`${name} = ${formatValue(story.variablesState.GetVariableWithName(name))}\n`);
  }
  return out.join('');
}

function readStory(file) {
  return fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '');
}

const args = process.argv.slice(2);
if (args[0] === '--batch' && args.length === 4) {
  const cases = JSON.parse(fs.readFileSync(args[1], 'utf8'));
  fs.mkdirSync(args[3], { recursive: true });
  for (const c of cases) {
    if (c.expected) continue;  // compared with values derived by hand instead
    const json = readStory(path.join(args[2], c.story + '.json'));
    let text;
    try {
      text = play(json, c);
    } catch (e) {
      text = '!! inkjs failed: ' + e.message + '\n';
    }
    fs.writeFileSync(path.join(args[3], c.name + '.txt'), text);
  }
} else if (args.length >= 1) {
  process.stdout.write(play(readStory(args[0]), args[1] ? JSON.parse(args[1]) : {}));
} else {
  console.error('usage: play.js --batch CASES STORY_DIR OUT_DIR | play.js STORY.json [OPTIONS]');
  process.exit(2);
}
