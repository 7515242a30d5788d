'use strict';
// Collects what the check finds, one problem per file, line and message, in the order found.
const path = require('path');

class Problems {
  constructor() {
    this.list = [];
    this.seen = new Set();
  }

  /// file: absolute or relative path; line: 1-based, or 0 when the problem has no line.
  add(file, line, message) {
    const where = `${path.relative(process.cwd(), file) || file}:${line || 0}`;
    const key = `${where}: ${message}`;
    if (this.seen.has(key)) return;
    this.seen.add(key);
    this.list.push(key);
  }

  get count() {
    return this.list.length;
  }
}

module.exports = { Problems };
