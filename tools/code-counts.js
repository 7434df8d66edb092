#!/usr/bin/env node
// Two figures the source is meant to keep at zero. Raw closes: a handle,
// key, search, allocation, GDI object or COM pointer given back by hand
// rather than by its owner. Such a call belongs in core/scoped_handle.h or
// in the closer of an owner made with its ScopedResource (the one line
// "void operator()(...) const { Close...(...); }"). Exits 1 when there is
// one in the program or in the tests' support code; the other tests' and
// the benchmarks' are counted apart. Mutable globals: variables at namespace scope that are not const,
// the exported ones (extern or inline in a header) listed file by file. An
// exported one must be a process-wide setting of core/state.h (the list
// below, which its header explains): any other fails the run, so the job in
// work, a probe's findings or the page being written never go back into a
// global.
// Language pairs: a text that differs by UI language is a TextId with one
// entry per language table (core/texts_*.cpp), looked up by UiText. A pair
// written at its call site (a PickText/PickTextAnsi call, a choice between
// literals on uiGerman, uiLanguage or ChosenUiLanguage()) anywhere else in the
// program fails the run too.
//   Usage: tools/code-counts.js [SOURCE_DIR]
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..'));
const programTops = ['core', 'resources', 'jobs', 'capture', 'pages', 'scripts', 'setup',
                     'mainwindow'];
const owners = new Set(['core/scoped_handle.h']);

// The settings: the only mutable globals another file may see.
const settingsHeader = 'core/state.h';
const settings = new Set([
  'uiLanguage', 'dialogUnit', 'monoFont', 'programFilesDir', 'programFilesX86Dir', 'tempFolder',
  'programFolder', 'htmlRefreshMode', 'sourceFolder', 'targetFolder', 'captureMode', 'testRun',
  'cropLogoMode', 'normalizeMode', 'shutdownWhenDone', 'highQuality', 'extractSubtitles',
  'fastStart', 'hevc', 'audio64k',
]);

// The calls that give back what an owner holds.
const closeCalls = ['CloseHandle', 'RegCloseKey', 'FindClose', 'FindCloseChangeNotification',
                    'LocalFree', 'GlobalFree', 'HeapFree', 'CoTaskMemFree', 'SysFreeString',
                    'DeleteObject', 'DeleteDC', 'ReleaseDC', 'DeleteEnhMetaFile', 'DestroyIcon',
                    'DestroyCursor', 'DestroyMenu', 'DestroyAcceleratorTable', 'ImageList_Destroy',
                    'FreeLibrary', 'CoUninitialize', 'OleUninitialize', 'UnmapViewOfFile',
                    'CloseServiceHandle', 'BCryptCloseAlgorithmProvider'];
const closePattern = new RegExp(
    `(?<![\\w:.>])(?:::)?(${closeCalls.join('|')})\\s*\\(|(?:->|\\.)\\s*(Release)\\s*\\(\\s*\\)`, 'g');

function sourceFiles(folder, out = []) {
  if (!fs.existsSync(folder)) return out;
  for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) sourceFiles(full, out);
    else if (/\.(cpp|h)$/.test(entry.name)) out.push(full);
  }
  return out;
}
const relative = (full) => path.relative(root, full).split(path.sep).join('/');

// The code alone: comments, strings and character literals become blanks,
// line breaks stay, so line numbers and columns still hold.
function codeOf(text) {
  let out = '';
  let i = 0;
  const blank = (s) => s.replace(/[^\n]/g, ' ');
  while (i < text.length) {
    const rest = text.slice(i, i + 2);
    let end;
    if (rest === '//') {
      end = text.indexOf('\n', i);
      if (end < 0) end = text.length;
    } else if (rest === '/*') {
      end = text.indexOf('*/', i + 2);
      end = end < 0 ? text.length : end + 2;
    } else if (/^R"/.test(rest) && !/\w/.test(text[i - 1] || '')) {
      const open = text.indexOf('(', i);
      const delimiter = text.slice(i + 2, open);
      end = text.indexOf(`)${delimiter}"`, open);
      end = end < 0 ? text.length : end + delimiter.length + 2;
    } else if (text[i] === '"' || (text[i] === "'" && !/[0-9a-fA-F]/.test(text[i - 1] || ''))) {
      const quote = text[i];
      end = i + 1;
      while (end < text.length && text[end] !== quote && text[end] !== '\n')
        end += text[end] === '\\' ? 2 : 1;
      end++;
      out += quote + blank(text.slice(i + 1, end - 1)) + quote;
      i = end;
      continue;
    } else {
      out += text[i++];
      continue;
    }
    out += blank(text.slice(i, end));
    i = end;
  }
  return out;
}

function rawCloses(files) {
  const found = [];
  for (const full of files) {
    const name = relative(full);
    if (owners.has(name)) continue;
    const code = codeOf(fs.readFileSync(full, 'utf8'));
    const lines = code.split('\n');
    for (const match of code.matchAll(closePattern)) {
      const line = code.slice(0, match.index).split('\n').length;
      if (/\bvoid\s+operator\(\)\s*\(.*\)\s*const\s*\{/.test(lines[line - 1])) continue;  // a closer
      found.push(`${name}:${line} ${match[1] || match[2]}`);
    }
  }
  return found;
}

// Where the language is told apart and literals chosen by it: the tables and
// the lookup itself are the one home for that.
const languageHomes = new Set(['core/ui_text.h', 'core/ui_text.cpp']);
const pairPattern = new RegExp(
    String.raw`(?<![\w:.>])(PickText|PickTextAnsi)\s*\(|` +
    String.raw`\b(uiGerman|uiLanguage\b[^;?]*|ChosenUiLanguage\s*\(\s*\)[^;?]*)\s*\?\s*(?:L|u8)?"`, 'g');

function languagePairs(files) {
  const found = [];
  for (const full of files) {
    const name = relative(full);
    if (languageHomes.has(name) || /^core\/texts_\w+\.cpp$/.test(name)) continue;
    const code = codeOf(fs.readFileSync(full, 'utf8'));
    for (const match of code.matchAll(pairPattern)) {
      const line = code.slice(0, match.index).split('\n').length;
      found.push(`${name}:${line} ${match[1] || match[2].split(/\s/)[0]}`);
    }
  }
  return found;
}

// The statements at namespace scope (inside namespace and extern "C" blocks
// too, never inside a function, class or initializer).
function namespaceStatements(code) {
  const statements = [];
  const stack = [];  // 'namespace' or 'block' per open brace
  let statement = '';
  let blockHead = '';  // the statement as it stood at the brace that opened the block
  for (const c of code.replace(/^\s*#.*$/gm, '')) {
    const atTop = stack.every((kind) => kind === 'namespace');
    if (c === '{') {
      if (atTop && /^\s*(namespace\b[\w\s:]*|extern\s*"\s*"\s*)$/.test(statement)) {
        stack.push('namespace');
        statement = '';
        continue;
      }
      if (atTop) blockHead = statement;
      stack.push('block');
    } else if (c === '}') {
      const kind = stack.pop();
      if (kind === 'namespace') { statement = ''; continue; }
      if (stack.every((k) => k === 'namespace')) {
        // A function body ends its statement; a class body or an initializer
        // goes on to the semicolon.
        if (/\)\s*(const|noexcept|override|final|\s|->[\w\s:<>,*&]+)*$/.test(blockHead) &&
            !/=/.test(blockHead)) {
          statement = '';
          continue;
        }
        statement += '{}';
        continue;
      }
    }
    if (!stack.every((kind) => kind === 'namespace')) continue;
    if (c === ';') {
      statements.push(statement.replace(/\s+/g, ' ').trim());
      statement = '';
    } else {
      statement += c;
    }
  }
  return statements;
}

// A variable that can change: not constexpr, not const at its top level
// ("const T* p" can point elsewhere, "T* const p" cannot).
function isMutableVariable(statement) {
  if (!statement) return false;
  if (/^(using|typedef|template|struct|class|enum|union|static_assert|friend|namespace)\b/
          .test(statement)) return false;
  if (/^extern\s*"/.test(statement)) return false;
  if (/\bconstexpr\b|\bconstinit\s+const\b/.test(statement)) return false;
  const head = statement.split('=')[0];
  if (/\(/.test(head) && !/\(\s*\*\s*\w+\s*\)/.test(head)) return false;  // a function
  if (!/^[\w:<>,\s*&\[\]]+$/.test(head.replace(/\{\}$/, ''))) return false;
  const declarator = head.replace(/\[[^\]]*\]/g, '').trim();
  const lastStar = declarator.lastIndexOf('*');
  if (lastStar >= 0) return !/\bconst\b/.test(declarator.slice(lastStar));
  return !/\bconst\b/.test(declarator);
}

const program = programTops.flatMap((top) => sourceFiles(path.join(root, top)));
const support = sourceFiles(path.join(root, 'tests', 'support'));
const otherTests = sourceFiles(path.join(root, 'tests'))
    .filter((full) => !relative(full).startsWith('tests/support/'));
const benches = sourceFiles(path.join(root, 'bench'));

const checked = rawCloses([...program, ...support]);
const testCloses = rawCloses(otherTests);
const benchCloses = rawCloses(benches);

const pairs = languagePairs(program);

// The variable a declaration names: the last name before its initializer.
function declaredName(statement) {
  const head = statement.split('=')[0].replace(/\{\}$/, '').replace(/\[[^\]]*\]/g, '');
  const names = head.match(/[A-Za-z_]\w*/g) || [];
  return names.length ? names[names.length - 1] : '';
}

const exported = new Map();  // header -> count
const notSettings = [];      // "header name" of exported globals outside the list
let allMutable = 0;
for (const full of program) {
  const name = relative(full);
  for (const statement of namespaceStatements(codeOf(fs.readFileSync(full, 'utf8')))) {
    const isExtern = /^extern\b/.test(statement);
    if (!isMutableVariable(statement.replace(/^(extern|static|inline|thread_local)\s+/g, '')))
      continue;
    if (name.endsWith('.h') && (isExtern || /^inline\b/.test(statement))) {
      exported.set(name, (exported.get(name) || 0) + 1);
      const variable = declaredName(statement);
      if (name !== settingsHeader || !settings.has(variable)) notSettings.push(`${name} ${variable}`);
    }
    // An extern declaration names a variable defined in some .cpp: counted there.
    if (!isExtern) allMutable++;
  }
}
const exportedTotal = [...exported.values()].reduce((a, b) => a + b, 0);

console.log(`${checked.length} raw close(s) in the program and the tests' support code`);
for (const line of checked) console.log(`  ${line}`);
console.log(`${testCloses.length} raw close(s) in the other tests, ${benchCloses.length} in the ` +
            'benchmarks (not checked)');
console.log(`${allMutable} mutable global(s) at namespace scope, ${exportedTotal} of them exported:`);
for (const [name, count] of [...exported].sort()) console.log(`  ${name} ${count}`);
console.log(`${notSettings.length} exported mutable global(s) outside the settings of ` +
            settingsHeader);
for (const line of notSettings) console.log(`  ${line}`);
console.log(`${pairs.length} language pair(s) outside the text tables`);
for (const line of pairs) console.log(`  ${line}`);
process.exit(checked.length || pairs.length || notSettings.length ? 1 : 0);
