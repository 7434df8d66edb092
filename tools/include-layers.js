#!/usr/bin/env node
// Who includes whom in the program's source, one file pair (name.h and
// name.cpp) counted as one unit. Prints the figures, every include that runs
// up a layer (core at the bottom; jobs, capture, pages, scripts and setup
// above it; mainwindow on top) and every circle of units that need each other.
// Exits 1 when there is either.   Usage: tools/include-layers.js [SOURCE_DIR]
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..'));
const layers = {core: 0, resources: 0, jobs: 1, capture: 1, pages: 1, scripts: 1, setup: 1,
                mainwindow: 2};

const units = new Map();  // unit -> Set of units it includes
let files = 0;
let includes = 0;
function walk(folder) {
  for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) { walk(full); continue; }
    if (!/\.(cpp|h)$/.test(entry.name)) continue;
    files++;
    const unit = path.relative(root, full).split(path.sep).join('/').replace(/\.(cpp|h)$/, '');
    if (!units.has(unit)) units.set(unit, new Set());
    const text = fs.readFileSync(full, 'utf8');
    for (const match of text.matchAll(/^#include "([^"]+)"/gm)) {
      if (!fs.existsSync(path.join(root, match[1]))) continue;  // a system or generated header
      const target = match[1].replace(/\.(cpp|h)$/, '');
      includes++;
      if (target !== unit) units.get(unit).add(target);
    }
  }
}
for (const top of Object.keys(layers)) {
  if (fs.existsSync(path.join(root, top))) walk(path.join(root, top));
}

const layerOf = (unit) => layers[unit.split('/')[0]];
const upward = [];
for (const [unit, targets] of units) {
  for (const target of targets) {
    if (layerOf(target) > layerOf(unit)) upward.push(`${unit} -> ${target}`);
  }
}

// Circles: the strongly connected groups of more than one unit (Tarjan).
const circles = [];
const index = new Map();
const low = new Map();
const stack = [];
const onStack = new Set();
let next = 0;
function visit(unit) {
  index.set(unit, next); low.set(unit, next); next++;
  stack.push(unit); onStack.add(unit);
  for (const target of units.get(unit) || []) {
    if (!units.has(target)) continue;
    if (!index.has(target)) { visit(target); low.set(unit, Math.min(low.get(unit), low.get(target))); }
    else if (onStack.has(target)) low.set(unit, Math.min(low.get(unit), index.get(target)));
  }
  if (low.get(unit) !== index.get(unit)) return;
  const group = [];
  let member;
  do { member = stack.pop(); onStack.delete(member); group.push(member); } while (member !== unit);
  if (group.length > 1) circles.push(group.sort());
}
for (const unit of units.keys()) if (!index.has(unit)) visit(unit);

console.log(`${files} files, ${units.size} units, ${includes} includes of the program's own headers`);
console.log(`${upward.length} include(s) up a layer`);
for (const line of upward.sort()) console.log(`  ${line}`);
console.log(`${circles.length} circle(s)`);
for (const group of circles) console.log(`  ${group.join(' <-> ')}`);
process.exit(upward.length || circles.length ? 1 : 0);
