// Prints a held-out word list for the pronunciation check, drawn from the
// Korean hunspell dictionary with a fixed seed, with each word's standard
// pronunciation by npm es-hangul, as "word<TAB>kind<TAB>pronunciation" lines
// (kind "n" a noun, "v" a predicate in its dictionary form).
//
//   node held_out_words.js KO_DIC COUNT SEED EXCLUDED_FILE...
//   node held_out_words.js --kinds HANJA_TXT KO_DIC COUNT SEED EXCLUDED_FILE...
//
// Nouns and predicates of two to four syllables are drawn in the proportion
// 3 to 1; a word written anywhere in the excluded files (the word list and the
// test tables) is never drawn. With --kinds (libhangul's hanja.txt given) the
// draw favours the words whose readings go wrong most often, in the
// proportion 6:6:5:2:1: "c" compounds of two nouns of the dictionary, "s"
// Sino-Korean nouns (Hanja words of hanja.txt), "h" 하다 and 되다 predicates
// in an inflected form, "n" other nouns and "v" other predicates in an
// inflected form. Run with NODE_PATH naming the node_modules folder that
// holds es-hangul.
'use strict';
const fs = require('fs');
const { standard } = require('./standard_pronunciation.js');

const args = process.argv.slice(2);
const hanjaPath = args[0] === '--kinds' ? args[1] : null;
const [dicPath, countText, seedText, ...excludedFiles] = hanjaPath === null ? args : args.slice(2);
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
const nounParts = new Set();  // every noun of the dictionary, the parts of a compound
for (const line of fs.readFileSync(dicPath, 'utf8').split('\n').slice(1)) {
  const slash = line.indexOf('/');
  if (slash < 0) continue;
  const word = line.slice(0, slash).normalize('NFC');
  const flag = Number(line.slice(slash + 1));
  if (nounClasses.has(flag)) nounParts.add(word);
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
// A predicate in one of the common inflected forms of its last syllable
// (하, 되 or another stem ending in a vowel or consonant).
const kEndings = {
  하: ['했다', '하여', '해서', '합니다', '하는', '한', '할', '하고', '하지', '했습니다', '하면', '하기'],
  되: ['된다', '됐다', '되었다', '되어', '되는', '된', '될', '되고', '되지', '됩니다'],
};
const kOtherEndings = ['고', '지', '게', '다가', '습니다', '겠다'];
function inflected(predicate) {
  const stem = predicate.slice(0, -1);
  const last = stem.slice(-1);
  const endings = kEndings[last];
  if (endings !== undefined) return stem.slice(0, -1) + endings[Math.floor(random() * endings.length)];
  const ending = kOtherEndings[Math.floor(random() * kOtherEndings.length)];
  const code = last.charCodeAt(0);
  // After a vowel 습니다 is ㅂ니다, its ㅂ the stem's final (가다: 갑니다).
  if (ending === '습니다' && (code - 0xac00) % 28 === 0) {
    return stem.slice(0, -1) + String.fromCharCode(code + 17) + '니다';
  }
  return stem + ending;
}

const lines = [];
if (hanjaPath === null) {
  const predicateCount = Math.floor(count / 4);
  for (const [kind, words] of [['n', draw(nouns, count - predicateCount)], ['v', draw(predicates, predicateCount)]]) {
    for (const word of words) lines.push(`${word}\t${kind}\t${standard(word)}`);
  }
} else {
  const hanjaWords = new Set();
  for (const line of fs.readFileSync(hanjaPath, 'utf8').split('\n')) {
    const reading = line.split(':')[0];
    if (!line.startsWith('#') && /^[\uAC00-\uD7A3]{2,4}$/.test(reading)) hanjaWords.add(reading);
  }
  const isCompound = (word) => {
    for (let cut = 1; cut < word.length; ++cut) {
      const [first, second] = [word.slice(0, cut), word.slice(cut)];
      if (nounParts.has(first) && nounParts.has(second)) return true;
    }
    return false;
  };
  const compounds = nouns.filter((word) => word.length >= 3 && isCompound(word));
  const compoundSet = new Set(compounds);
  const sino = nouns.filter((word) => hanjaWords.has(word));
  const sinoSet = new Set(sino);
  const others = nouns.filter((word) => !compoundSet.has(word) && !sinoSet.has(word));
  const light = predicates.filter((word) => /(하|되)다$/.test(word) && word.length > 2);
  const heavy = predicates.filter((word) => !/(하|되)다$/.test(word));
  const unit = count / 20;
  const kinds = [['c', compounds, 6], ['s', sino, 6], ['h', light, 5], ['n', others, 2], ['v', heavy, 1]];
  for (const [kind, pool, share] of kinds) {
    for (const word of draw(pool, Math.round(unit * share))) {
      const form = kind === 'h' || kind === 'v' ? inflected(word) : word;
      lines.push(`${form}\t${kind}\t${standard(form)}`);
    }
  }
}
process.stdout.write(lines.join('\n') + '\n');
