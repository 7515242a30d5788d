'use strict';
// Checks one dialogue script: it compiles without warnings, its compiled JSON is up to date,
// it declares the variables the runner binds, and every line it can reach carries tags the
// runner understands (played through every choice, and through the retry assist's "rescue" after
// each wrong answer, with the inkjs runtime).
const fs = require('fs');
const path = require('path');
const { Compiler, CompilerOptions } = require('inkjs/compiler/Compiler');
const { PosixFileHandler } = require('inkjs/compiler/FileHandler/PosixFileHandler');
const { checkTags } = require('./tags');

/// The story variables the runner sets when a conversation starts.
const BOUND_VARIABLES = ['player_name', 'p_pronoun', 'p_pronoun_mid', 'time', 'pronoun', 'pronoun_mid', 'intimacy', 'npc_name'];
/// Those a passer-by's conversation leaves at their declared values.
const CHARACTER_VARIABLES = ['pronoun', 'pronoun_mid', 'intimacy', 'npc_name'];
const MAX_CHOICES = 5;
// A script is a short conversation; far more states than this means a loop worth a look.
const MAX_STATES = 4000;

function compile(file, report) {
  const options = new CompilerOptions(file, [], false, (message) => {
    // "WARNING: 'file.ink' line 6: text": the file and line go in front, as for every problem.
    const at = /^(\w+): '.*' line (\d+): (.*)$/s.exec(message);
    report(at ? Number(at[2]) : 0, at ? `compiler ${at[1].toLowerCase()}: ${at[3]}` : `compiler: ${message}`);
  }, new PosixFileHandler(path.dirname(path.resolve(file)) + '/'));
  const compiler = new Compiler(fs.readFileSync(file, 'utf8'), options);
  try {
    const story = compiler.Compile();
    return compiler.errors.length ? null : story;
  } catch (e) {
    // A failed compile throws after reporting its errors; only a throw without them is news.
    if (!compiler.errors.length) report(0, `compiler: ${e.message || e}`);
    return null;
  }
}

/// Problems seen in the source text: whole numbers written with a fraction of zeros (2.0) in
/// code, which the compiler stores as integers (so 5 / 2.0 divides as integers), and in a
/// passer-by's script the character variables, which keep their declared values.
function checkSource(context, report) {
  const printed = new RegExp(`\\{\\s*(${CHARACTER_VARIABLES.join('|')})\\s*\\}`, 'g');
  let inComment = false;
  context.source.forEach((raw, i) => {
    let text = raw;
    if (inComment) {
      const end = text.indexOf('*/');
      if (end < 0) return;
      text = text.slice(end + 2);
      inComment = false;
    }
    text = text.replace(/\/\*.*?\*\//g, '');
    const open = text.indexOf('/*');
    if (open >= 0) {
      text = text.slice(0, open);
      inComment = true;
    }
    text = text.replace(/\/\/.*$/, '');
    const trimmed = text.trim();
    const code = /^(VAR|CONST|~)/.test(trimmed) ? trimmed : (text.match(/\{[^}]*\}/g) || []).join(' ');
    for (const m of code.matchAll(/(?<![\w.])(\d+)\.0+(?![\w.])/g)) {
      report(i + 1, `${m[0]} is stored as the integer ${m[1]}: write ${m[1]} for a whole number, or a fraction such as ${m[1]}.5`);
    }
    if (context.passerby) {
      for (const m of text.matchAll(printed)) {
        report(i + 1, `{${m[1]}} in a passer-by script always shows its declared value: passers-by have no record id`);
      }
    }
  });
}

/// The one source line that holds three (or two, or one) consecutive words of the text, or -1. Words
/// that a variable printed are not in the source, so every run of words is tried.
function lineWithWords(text, source) {
  const words = text.trim().split(/\s+/).filter(Boolean);
  for (const size of [3, 2, 1]) {
    for (let i = 0; i + size <= words.length; ++i) {
      const run = words.slice(i, i + size).join(' ');
      const lines = source.flatMap((l, n) => (l.includes(run) ? [n] : []));
      if (lines.length === 1) return lines[0] + 1;
    }
  }
  return -1;
}

/// The source line of the text just continued: the line that holds its words, else where the
/// runtime took its content from, else the line it stood on before continuing. A line that offers
/// choices leaves the runtime pointing at its last choice, so the words come first.
function lineOfOutput(story, before, text, source) {
  const byWords = lineWithWords(text, source);
  if (byWords > 0) return byWords;
  const pointer = story.state.previousPointer;
  const object = pointer && !pointer.isNull && !story.currentChoices.length ? pointer.Resolve() : null;
  if (object && object.debugMetadata) return object.debugMetadata.startLineNumber;
  return before ? before.startLineNumber : 0;
}

function hasKnot(story, name) {
  return story.mainContentContainer.namedContent.has(name);
}

/// The runner's retry assist after a wrong answer: the line that follows the answer is
/// continued, and unless it is tagged "rescue" the story jumps to the "rescue" knot, keeping
/// what the story has seen (once-only answers already taken stay taken).
function retryAfter(story, asked, choice) {
  story.state.LoadJson(asked);
  story.ChooseChoiceIndex(choice);
  if (story.canContinue) story.Continue();
  if (!(story.currentTags || []).includes('rescue')) story.ChoosePathString('rescue');
  return story.state.ToJson();
}

/// A question must offer its "correct" answer under the same number every time its line is
/// reached: once-only answers (*) taken on an earlier visit drop out and shift the rest, and the
/// assists then hide or highlight the wrong button. Returns whether it reported.
function checkReturningQuestion(questions, line, correct, texts, report) {
  const answer = texts[correct - 1];
  const first = questions.get(line);
  if (!first) {
    questions.set(line, { texts, answer });
    return false;
  }
  if (answer === first.answer) return false;
  const now = answer === undefined ? 'names no answer' : `names "${answer}"`;
  report(line, `the question comes back with ${texts.length} of its ${first.texts.length} answers and "correct" ${correct} ${now} instead of "${first.answer}": once-only answers (*) are used up on return, make them sticky (+)`);
  return true;
}

/// Plays the story from `start` (a path, or null for the beginning) through every choice, and
/// through the retry assist's "rescue" after each wrong answer (once per conversation, as the
/// assist is bought once).
function explore(story, start, context, report, found) {
  const runtimeIssues = [];
  story.onError = (message) => runtimeIssues.push(message);
  // The runtime names the source line in its messages; the line continued is the fallback.
  const flush = (line) => {
    for (const message of runtimeIssues.splice(0)) {
      const at = /line (\d+): (.*)$/s.exec(message);
      report(at ? Number(at[1]) : line, `runtime: ${at ? at[2] : message}`);
    }
  };
  story.ResetState();
  if (start) story.ChoosePathString(start);
  const canRetry = hasKnot(story, 'rescue');
  const pending = [{ state: story.state.ToJson(), retried: false }];
  const seen = new Set();
  const questions = new Map();
  while (pending.length && seen.size < MAX_STATES) {
    const { state, retried } = pending.pop();
    const key = `${retried}${state}`;
    if (seen.has(key)) continue;
    seen.add(key);
    story.state.LoadJson(state);
    let last = null;
    try {
      while (story.canContinue) {
        const before = story.currentDebugMetadata;
        const text = story.Continue();
        const line = lineOfOutput(story, before, text, context.source);
        const tags = story.currentTags || [];
        const needs = checkTags(tags, context, (message) => report(line, message));
        found.paths.push(...needs.paths.map((p) => ({ path: p, line })));
        found.hasScore = found.hasScore || needs.hasScore;
        last = { line, correct: needs.correct };
        flush(line);
      }
    } catch (e) {
      runtimeIssues.push(String(e.message || e));
      flush(last ? last.line : 0);
      continue;
    }
    const choices = story.currentChoices;
    if (!choices.length) continue;
    found.questions += 1;
    const line = last ? last.line : 0;
    if (!found.firstQuestionLine) found.firstQuestionLine = line;
    if (choices.length > MAX_CHOICES) {
      report(line, `${choices.length} choices: only the first ${MAX_CHOICES} are shown`);
    }
    const hasCorrect = last && last.correct !== null;
    if (!hasCorrect) {
      report(line, 'the question line before these choices has no "correct" tag');
    } else {
      const shifted = checkReturningQuestion(questions, line, last.correct, choices.map((c) => c.text), report);
      if (!shifted && !(last.correct >= 1 && last.correct <= choices.length)) {
        report(line, `"correct" ${last.correct} is out of range: the question has ${choices.length} choices`);
      }
    }
    const asked = story.state.ToJson();
    for (let i = 0; i < choices.length; ++i) {
      story.state.LoadJson(asked);
      story.ChooseChoiceIndex(i);
      pending.push({ state: story.state.ToJson(), retried });
      if (canRetry && !retried && hasCorrect && i !== last.correct - 1) {
        try {
          pending.push({ state: retryAfter(story, asked, i), retried: true });
        } catch (e) {
          runtimeIssues.push(String(e.message || e));
          flush(line);
        }
      }
    }
  }
  if (pending.length) report(0, `more than ${MAX_STATES} states: the script may loop without end`);
}

/// context: { categories, passerby, sprites (a set the script adds portrait names to) };
/// compiledFile: the committed JSON that must equal a fresh compile.
function checkScript(file, compiledFile, context, problems) {
  const report = (line, message) => problems.add(file, line, message);
  context = { ...context, source: fs.readFileSync(file, 'utf8').split('\n') };
  checkSource(context, report);
  const story = compile(file, report);
  if (!story) return;
  const json = story.ToJson();
  if (compiledFile) {
    const committed = fs.existsSync(compiledFile) ? fs.readFileSync(compiledFile, 'utf8').replace(/^\uFEFF/, '') : null;
    if (committed === null) report(0, `not compiled: ${path.relative(process.cwd(), compiledFile)} is missing (run tools/compile-dialogue)`);
    else if (committed !== json) report(0, `${path.relative(process.cwd(), compiledFile)} is stale (run tools/compile-dialogue)`);
  }
  for (const name of BOUND_VARIABLES) {
    if (!story.variablesState.GlobalVariableExistsWithName(name)) {
      report(1, `declares no VAR ${name}: the runner binds it when a conversation starts`);
    }
  }
  const found = { paths: [], hasScore: false, questions: 0, firstQuestionLine: 0 };
  explore(story, null, context, report, found);
  for (const knot of ['rescue', ...new Set(found.paths.map((p) => p.path))]) {
    if (hasKnot(story, knot)) explore(story, knot, context, report, found);
  }
  if (found.questions > 0 && !hasKnot(story, 'rescue')) {
    report(found.firstQuestionLine, 'has questions but no "rescue" knot: the retry assist jumps there after a wrong answer');
  }
  for (const { path: knot, line } of found.paths) {
    if (!hasKnot(story, knot)) report(line, `special option path "${knot}" does not exist`);
  }
  if (found.questions > 0 && !found.hasScore) {
    report(found.firstQuestionLine, 'has questions but no "score" tag: its answers score no value category');
  }
}

module.exports = { checkScript };
