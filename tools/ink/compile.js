#!/usr/bin/env node
// Compiles ink sources to the JSON the game loads, with the inkjs compiler (INCLUDE
// files are read relative to each source). One process for many files keeps builds fast.
//   node compile.js IN.ink OUT.json
//   node compile.js --out-dir DIR A.ink B.ink ...   (writes DIR/A.json, DIR/B.json)
'use strict';
const fs = require('fs');
const path = require('path');
const { Compiler, CompilerOptions } = require('inkjs/compiler/Compiler');
const { PosixFileHandler } = require('inkjs/compiler/FileHandler/PosixFileHandler');

function compile(inPath, outPath) {
  const issues = [];
  const options = new CompilerOptions(inPath, [], false, (message) => issues.push(message),
    new PosixFileHandler(path.dirname(path.resolve(inPath)) + '/'));
  const compiler = new Compiler(fs.readFileSync(inPath, 'utf8'), options);
  let story = null;
  try {
    story = compiler.Compile();
  } catch (e) {
    issues.push(String(e));
  }
  for (const message of issues) console.error(`${inPath}: ${message}`);
  if (!story || compiler.errors.length) return false;
  fs.mkdirSync(path.dirname(path.resolve(outPath)), { recursive: true });
  fs.writeFileSync(outPath + '.tmp', story.ToJson());
  fs.renameSync(outPath + '.tmp', outPath);
  return true;
}

const args = process.argv.slice(2);
let ok = true;
if (args[0] === '--out-dir' && args.length >= 3) {
  for (const inPath of args.slice(2)) {
    ok = compile(inPath, path.join(args[1], path.basename(inPath, '.ink') + '.json')) && ok;
  }
} else if (args.length === 2) {
  ok = compile(args[0], args[1]);
} else {
  console.error('usage: compile.js IN.ink OUT.json | compile.js --out-dir DIR IN.ink...');
  process.exit(2);
}
process.exit(ok ? 0 : 1);
