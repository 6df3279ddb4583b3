// Base85 as the single page carries its module and the inflater decodes it
// (web/inflate.cpp, dv_decode85): four bytes, big-endian, in five digits from
// '!' to 'v' without '<', so that no "</script>" can appear; a last group
// of n bytes in n + 1 digits. For the build (web/bundle.js) and the tests.
//   base85(Buffer.from('Dvol')) -> "7!=Lc"
'use strict';
const alphabet = Array.from({ length: 86 }, (_, k) => String.fromCharCode(33 + k)).filter((c) => c !== '<').join('');

module.exports = function base85(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 4) {
    const group = Math.min(4, bytes.length - i);
    let value = 0;
    for (let k = 0; k < 4; k++) value = value * 256 + (k < group ? bytes[i + k] : 0);
    const digits = [];
    for (let k = 0; k < 5; k++) { digits.unshift(alphabet[value % 85]); value = Math.floor(value / 85); }
    text += digits.slice(0, group + 1).join('');
  }
  return text;
};
