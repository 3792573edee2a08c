// Prints a held-out word list for the pronunciation check, drawn from the
// Korean hunspell dictionary with a fixed seed, with each word's standard
// pronunciation by npm es-hangul, as "word<TAB>kind<TAB>pronunciation" lines
// (kind "n" a noun, "v" a predicate in its dictionary form).
//
//   node held_out_words.js KO_DIC COUNT SEED EXCLUDED_FILE...
//
// Nouns and predicates of two to four syllables are drawn in the proportion
// 3 to 1; a word written anywhere in the excluded files (the word list and the
// test tables) is never drawn. Run with NODE_PATH naming the node_modules
// folder that holds es-hangul.
'use strict';
const fs = require('fs');
const { standard } = require('./standard_pronunciation.js');

const [dicPath, countText, seedText, ...excludedFiles] = process.argv.slice(2);
const count = Number(countText);
let state = Number(seedText) >>> 0;

// mulberry32: the same sequence for the same seed on every machine.
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const excluded = excludedFiles.map((file) => fs.readFileSync(file, 'utf8')).join('\n');
// The hunspell affix classes of common nouns and of predicates.
const nounClasses = new Set([10, 25]);
const predicateClasses = new Set([44, 42, 43, 34, 35, 64, 65, 54, 49, 47, 45, 37, 46, 48, 33, 66]);
const nouns = [];
const predicates = [];
const seen = new Set();
for (const line of fs.readFileSync(dicPath, 'utf8').split('\n').slice(1)) {
  const slash = line.indexOf('/');
  if (slash < 0) continue;
  const word = line.slice(0, slash).normalize('NFC');
  const flag = Number(line.slice(slash + 1));
  if (!/^[\uAC00-\uD7A3]{2,4}$/.test(word) || seen.has(word) || excluded.includes(word)) continue;
  seen.add(word);
  if (nounClasses.has(flag)) nouns.push(word);
  if (predicateClasses.has(flag) && word.endsWith('다')) predicates.push(word);
}
function draw(list, n) {
  const out = [];
  const pool = list.slice();
  for (let i = 0; i < n && pool.length > 0; ++i) {
    const k = Math.floor(random() * pool.length);
    out.push(pool[k]);
    pool[k] = pool[pool.length - 1];
    pool.pop();
  }
  return out;
}
const predicateCount = Math.floor(count / 4);
const lines = [];
for (const [kind, words] of [['n', draw(nouns, count - predicateCount)], ['v', draw(predicates, predicateCount)]]) {
  for (const word of words) lines.push(`${word}\t${kind}\t${standard(word)}`);
}
process.stdout.write(lines.join('\n') + '\n');
