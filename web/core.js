// The calculator's core in the browser and in node: the WebAssembly module
// built from calc/ and web/api.cpp, with texts in and texts out. Every
// number the page shows is written here by the module.
(function (root) {
  'use strict';

  // WASI calls a libc might make; the core prints nothing, so none of them
  // has anything to do.
  const noSystem = () => 52;  // ENOSYS
  const imports = {
    wasi_snapshot_preview1: {
      fd_write: noSystem, fd_seek: noSystem, fd_close: noSystem,
      proc_exit: (code) => { throw new Error('dravolin core exited with ' + code); },
    },
  };

  function wrap(instance) {
    const x = instance.exports;
    if (x._initialize) x._initialize();

    // Views are made afresh each call: memory may grow and detach them.
    const output = () => {
      const text = new Uint16Array(x.memory.buffer, x.dv_output(), x.dv_output_length());
      let s = '';
      for (let i = 0; i < text.length; i += 4096) s += String.fromCharCode.apply(null, text.subarray(i, i + 4096));
      return s;
    };
    const numbers = (count) => Array.from(new Float64Array(x.memory.buffer, x.dv_numbers(), count));
    const separatorCode = (separator) => separator.charCodeAt(0);

    // texts: Edit1 .. Edit6, as in a pass.
    const put = (texts) => {
      const whole = texts.join('');
      const at = x.dv_input(whole.length);
      const units = new Uint16Array(x.memory.buffer, at, whole.length);
      for (let i = 0; i < whole.length; i++) units[i] = whole.charCodeAt(i);
      const lengths = new Uint32Array(x.memory.buffer, x.dv_lengths(), 6);
      texts.forEach((t, i) => { lengths[i] = t.length; });
    };
    const markList = (bits) => Array.from({ length: 7 }, (_, i) => (bits >> i & 1) === 1);

    return {
      // One recalculation pass: marks (Edit1 .. Edit6, the option group),
      // the five result lines, and why each field is not read ('' if it is).
      calculate(texts, index, separator) {
        put(texts);
        const marks = markList(x.dv_calculate(index, separatorCode(separator)));
        const parts = output().split('\n');
        return { marks, lines: parts.slice(0, 5), reasons: parts.slice(5, 11) };
      },
      // The rows of every connection for the selected lead count, as texts;
      // none while a field or the option cannot be read.
      compare(texts, index, separator) {
        put(texts);
        const marks = markList(x.dv_compare(index, separatorCode(separator)));
        const text = output();
        const cells = text === '' ? [] : text.split('\n').map((line) => line.split('\t'));
        const figures = numbers(1 + cells.length);
        const rows = cells.map((c, k) => ({
          index: Number(c[0]), inductance: c[1], resistance: c[2], currentRms: c[3], currentPeak: c[4],
          v: c[5], vr: c[6], workingSpeed: c[7], limit: c[8], axisSpeed: c[9], minimumVoltage: c[10],
          fastest: c[11] === '1', minimumVoltageValue: figures[1 + k],
        }));
        return { marks, rows, u: figures[0] };
      },
      // The limits of connection `wiring` from 0 to uMax in `intervals` steps.
      speedPoints(texts, wiring, separator, uMax, intervals) {
        put(texts);
        const count = x.dv_speed_points(wiring, separatorCode(separator), uMax, intervals);
        const n = numbers(4 * count);
        return Array.from({ length: count }, (_, k) => ({
          u: n[4 * k], v: n[4 * k + 1], vr: n[4 * k + 2], workingSpeed: n[4 * k + 3],
        }));
      },
      // The working speed of connection `wiring` at supply voltage u.
      speedAt(texts, wiring, separator, u) {
        put(texts);
        x.dv_speed_at(wiring, separatorCode(separator), u);
        const [text, limit] = output().split('\t');
        return { text, limit, value: numbers(1)[0] };
      },
      general(value, separator) { x.dv_format(value, separatorCode(separator), 0); return output(); },
      fixed(value, separator) { x.dv_format(value, separatorCode(separator), 1); return output(); },
    };
  }

  const DravolinCore = {
    imports,
    async load(bytes) { return wrap((await WebAssembly.instantiate(bytes, imports)).instance); },
    loadSync(bytes) { return wrap(new WebAssembly.Instance(new WebAssembly.Module(bytes), imports)); },
  };
  if (typeof module === 'object' && module.exports) module.exports = DravolinCore;
  else root.DravolinCore = DravolinCore;
})(this);
