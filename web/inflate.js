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

  // The single page carries its module as base85 text (web/base85.js):
  // written into the inflater's memory by the browser's own encoder,
  // decoded there and then inflated, all outside the script's loops.
  //   DravolinInflate.fromText(inflater, base85(packed), size) -> as above
  DravolinInflate.fromText = function fromText(inflater, text, size) {
    const x = new WebAssembly.Instance(new WebAssembly.Module(inflater), {}).exports;
    const start = x.__heap_base.value, end = start + text.length + size;
    const pages = Math.ceil((end - x.memory.buffer.byteLength) / 65536);
    if (pages > 0) x.memory.grow(pages);
    new TextEncoder().encodeInto(text, new Uint8Array(x.memory.buffer, start, text.length));
    const length = x.dv_decode85(start, text.length);
    const fault = x.dv_inflate(start, length, start + text.length, size);
    if (fault) throw new Error('the packed module is damaged: ' + (faults[fault] || fault));
    return new Uint8Array(x.memory.buffer, start + text.length, size).slice();
  };

  if (typeof module === 'object' && module.exports) module.exports = DravolinInflate;
  else root.DravolinInflate = DravolinInflate;
})(this);
