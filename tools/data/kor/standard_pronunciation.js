// Prints the standard pronunciation of every word of a UTF-8 list (one word a
// line, the word being the line's first TAB-separated field; '#' comments)
// by npm es-hangul, as "word<TAB>pronunciation" lines.
// Run with NODE_PATH naming the node_modules folder that holds es-hangul.
// Other scripts require it for `standard`, one word's pronunciation.
'use strict';
const fs = require('fs');
const { standardizePronunciation } = require('es-hangul');

// es-hangul's standard pronunciation with its tensing on, or "(error)" for a
// word it cannot read.
function standard(word) {
  try {
    return standardizePronunciation(word, { hardConversion: true });
  } catch (e) {
    return '(error)';
  }
}
module.exports = { standard };

if (require.main === module) {
  const words = fs.readFileSync(process.argv[2], 'utf8').split('\n')
    .map((line) => line.split('\t')[0].trim())
    .filter((line) => line !== '' && !line.startsWith('#'));
  process.stdout.write(words.map((word) => `${word}\t${standard(word)}`).join('\n') + '\n');
}
