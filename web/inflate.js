// Unpacks the single page's module, which the page carries packed (zlib,
// RFC 1950 and 1951) at about a third of its size, with the small module of
// web/inflate.cpp: synchronous, so that the page is ready when its script
// has run, and about a millisecond where DecompressionStream would wait
// for the event loop and a script of its own would run cold.
//   DravolinInflate(inflater, data, size) -> a Uint8Array of exactly `size`
//   bytes, where `inflater` is the bytes of inflate.wasm and `data` those of
//   the packed module; throws an Error saying why for data that is not one
//   whole stream of `size` bytes with its sum.
//   DravolinInflate(inflater, zlib.deflateSync(Buffer.from('abcabcabc')), 9)
//     -> the bytes of 'abcabcabc'
(function (root) {
  'use strict';
  const faults = ['', 'it ends early', 'it is longer than it should be', 'a code is not in its table',
    'a block is damaged', 'a distance before the start', 'it is shorter than it should be',
    'its header is not zlib\'s', 'its sum is wrong'];

  function DravolinInflate(inflater, data, size) {
    const x = new WebAssembly.Instance(new WebAssembly.Module(inflater), {}).exports;
    const start = x.__heap_base.value, end = start + data.length + size;
    const pages = Math.ceil((end - x.memory.buffer.byteLength) / 65536);
    if (pages > 0) x.memory.grow(pages);
    new Uint8Array(x.memory.buffer, start, data.length).set(data);
    const fault = x.dv_inflate(start, data.length, start + data.length, size);
    if (fault) throw new Error('the packed module is damaged: ' + (faults[fault] || fault));
    return new Uint8Array(x.memory.buffer, start + data.length, size).slice();
  }

  // The single page carries the modules as base85, four bytes in five
  // characters from '!' to 'v' without '<' (so that no "</script>" can
  // appear), where base64 takes six for four and a half; a last group of
  // n bytes in n + 1 characters.
  //   DravolinInflate.decode85('7!=Lc') -> the bytes of 'Dvol'
  DravolinInflate.decode85 = function decode85(text) {
    const digit = (c) => (c > 60 ? c - 34 : c - 33);
    const bytes = new Uint8Array(Math.floor(text.length / 5) * 4 + Math.max(0, (text.length % 5) - 1));
    for (let i = 0, at = 0; i < text.length; i += 5) {
      const group = Math.min(5, text.length - i);
      let value = 0;
      for (let k = 0; k < 5; k++) value = value * 85 + (k < group ? digit(text.charCodeAt(i + k)) : 84);
      for (let k = 0; k < group - 1; k++) bytes[at++] = Math.floor(value / 2 ** (24 - 8 * k)) & 255;
    }
    return bytes;
  };

  if (typeof module === 'object' && module.exports) module.exports = DravolinInflate;
  else root.DravolinInflate = DravolinInflate;
})(this);
