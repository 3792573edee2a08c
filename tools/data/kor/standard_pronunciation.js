// Prints the standard pronunciation of every word of a UTF-8 list (one word a
// line, the word being the line's first TAB-separated field; '#' comments)
// by npm es-hangul, as "word<TAB>pronunciation" lines.
// Run with NODE_PATH naming the node_modules folder that holds es-hangul.
'use strict';
const fs = require('fs');
const { standardizePronunciation } = require('es-hangul');

const words = fs.readFileSync(process.argv[2], 'utf8').split('\n')
  .map((line) => line.split('\t')[0].trim())
  .filter((line) => line !== '' && !line.startsWith('#'));
const out = [];
for (const word of words) {
  let spoken;
  try {
    spoken = standardizePronunciation(word, { hardConversion: true });
  } catch (e) {
    spoken = '(error)';
  }
  out.push(`${word}\t${spoken}`);
}
process.stdout.write(out.join('\n') + '\n');
