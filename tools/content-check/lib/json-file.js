'use strict';
// Reads a JSON content file and finds the source lines of its keys, so that problems name the
// line a writer has to open.
const fs = require('fs');

class JsonFile {
  constructor(file, problems) {
    this.file = file;
    this.text = fs.readFileSync(file, 'utf8');
    this.value = null;
    try {
      this.value = JSON.parse(this.text);
    } catch (e) {
      const at = /position (\d+)/.exec(e.message);
      problems.add(file, at ? this.lineAt(Number(at[1])) : 1, `not valid JSON: ${e.message}`);
    }
  }

  lineAt(offset) {
    return this.text.slice(0, offset).split('\n').length;
  }

  /// Line of the first `"key": value` at or after `from` (an offset); `value` may be omitted.
  lineOf(key, value, from = 0) {
    const pattern = value === undefined ? `"${key}"` : `"${key}": ${JSON.stringify(value)}`;
    const at = this.text.indexOf(pattern, from);
    return at < 0 ? this.lineAt(from) : this.lineAt(at);
  }

  offsetOf(key, value) {
    const at = this.text.indexOf(`"${key}": ${JSON.stringify(value)}`);
    return at < 0 ? 0 : at;
  }
}

module.exports = { JsonFile };
