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

    // texts: Edit1 .. Edit6 as in a pass, then the plan's target, driver
    // voltage, driver current and pulse rate, then the six option texts;
    // any of them may be left out at the end.
    const put = (texts) => {
      const whole = texts.join('');
      const at = x.dv_input(whole.length);
      const units = new Uint16Array(x.memory.buffer, at, whole.length);
      for (let i = 0; i < whole.length; i++) units[i] = whole.charCodeAt(i);
      const lengths = new Uint32Array(x.memory.buffer, x.dv_lengths(), 16);
      for (let i = 0; i < 16; i++) lengths[i] = i < texts.length ? texts[i].length : 0;
    };
    const markList = (bits, count, from = 0) => Array.from({ length: count }, (_, i) => (bits >> (from + i) & 1) === 1);
    // The plan's entries: { target, targetInRpm, driverVoltage, driverCurrent, microsteps, pulseRate }.
    const planTexts = (texts, limits) => [...texts, limits.target || '', limits.driverVoltage || '',
      limits.driverCurrent || '', limits.pulseRate || ''];
    const orNone = (v) => (Number.isNaN(v) ? null : v);

    return {
      // One recalculation pass: marks (Edit1 .. Edit6, the option group),
      // the five result lines, and why each field is not read ('' if it is).
      calculate(texts, index, separator) {
        put(texts);
        const marks = markList(x.dv_calculate(index, separatorCode(separator)), 7);
        const parts = output().split('\n');
        return { marks, lines: parts.slice(0, 5), reasons: parts.slice(5, 11) };
      },
      // The comparison with the drive plan: a column per connection with the
      // texts of the quantity rows; none while a field or the option cannot
      // be read. The plan's entries are marked and explained like fields.
      plan(texts, limits, index, separator) {
        put(planTexts(texts, limits));
        const bits = x.dv_plan(index, separatorCode(separator), limits.targetInRpm ? 1 : 0, limits.microsteps || 0);
        const [reasons, note, ...lines] = output().split('\n');
        const columns = lines.map((line) => {
          const cells = line.split('\t');
          return { index: Number(cells[0]), selected: cells[1] === '1', fastest: cells[2] === '1',
            served: cells[3] === '1', cells: cells.slice(4) };
        });
        const n = numbers(4 + columns.length);
        return {
          marks: markList(bits, 7), limitMarks: markList(bits, 4, 8), limitReasons: reasons.split('\t'), note, columns,
          u: n[0], targetRpm: orNone(n[1]), driverMaxVoltage: orNone(n[2]), controllerRpm: orNone(n[3]),
          minimumVoltages: n.slice(4),
        };
      },
      // The comparison for a spreadsheet, the connections named by `options`.
      planTsv(texts, limits, options, index, separator) {
        put([...planTexts(texts, limits), ...options]);
        x.dv_plan_tsv(index, separatorCode(separator), limits.targetInRpm ? 1 : 0, limits.microsteps || 0);
        return output();
      },
      // The quantity rows: { title, unit, hint }.
      quantities() {
        x.dv_quantities();
        return output().split('\n').map((line) => {
          const [title, unit, hint] = line.split('\t');
          return { title, unit, hint };
        });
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
      // The chart's reading of connection `wiring` at supply voltage u.
      speedReading(texts, limits, wiring, separator, u) {
        put(planTexts(texts, limits));
        x.dv_speed_reading(wiring, separatorCode(separator), u, limits.targetInRpm ? 1 : 0, limits.microsteps || 0);
        return output();
      },
      // Why every speed is 0, naming the entry; '' when not.
      zeroCause(texts, index, separator) {
        put(texts);
        x.dv_zero_cause(index, separatorCode(separator));
        return output();
      },
      // Tab-separated lines as aligned plain text.
      align(tsv) {
        put([tsv]);
        x.dv_align();
        return output();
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
