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
    // The module's answers are JSON, read by name (web/api.cpp says what each holds).
    const answer = () => JSON.parse(output());
    const separatorCode = (separator) => separator.charCodeAt(0);
    const anchors = ['start', 'middle', 'end'];

    // A request is one JSON object (web/api.cpp says what it may hold),
    // written into the module's input buffer.
    const put = (request) => {
      const text = JSON.stringify(request);
      const at = x.dv_input(text.length);
      const units = new Uint16Array(x.memory.buffer, at, text.length);
      for (let i = 0; i < text.length; i++) units[i] = text.charCodeAt(i);
    };
    const call = (fn, request) => { put(request); fn(); };
    const ask = (fn, request) => { call(fn, request); return answer(); };
    const text = (fn, request) => { call(fn, request); return output(); };
    return {
      // One recalculation pass: marks (Edit1 .. Edit6, RadioGroup1), the
      // five result lines, whys (Edit1 .. Edit6: why its text is not read,
      // '' if it is), and captions (Label2, Label3, Label13) for the connection.
      calculate: (texts, index, separator) => ask(x.dv_calculate, request(texts, null, index, separator)),
      // The entries' hints with this separator: fields (Edit1 .. Edit6) and
      // plan (each plan entry by its name, as limitMarks names them).
      hints: (separator) => ask(x.dv_hints, { separator }),
      // The comparison with the drive plan: a column per connection (and one
      // more at the driver's reduced current) with its name and the texts of
      // every quantity row, and the rows shown; none while `note` says why.
      // The plan's entries are marked and explained like fields, each by its
      // name (limitMarks and limitReasons: target, driverVoltage, ...,
      // wantedAcceleration, as the plan's entries are named in a request);
      // limitRemarks say what an entry read gives. looks: each row's cell as
      // the core draws it, 'w' words, 'n' a number, 's' a struck number;
      // ranges: a struck range's two numbers, [] for none.
      plan: (texts, limits, index, separator) => ask(x.dv_plan, request(texts, limits, index, separator)),
      // The comparison for a spreadsheet.
      planTsv: (texts, limits, index, separator) => text(x.dv_plan_tsv, request(texts, limits, index, separator)),
      // The setup, the plan and the table as aligned plain text.
      planText: (texts, limits, setup, index, separator) =>
        text(x.dv_plan_text, request(texts, limits, index, separator, { setupText: setup })),
      // The quantity rows: { id, title, unit, hint, words, heading }.
      quantities: () => ask(x.dv_quantities, {}),
      // The connections' short names and lead counts by option index, the
      // microstep choices, the controllers' names by their place, and the
      // most a setup file may hold: { connections: [{ name, leads }],
      // microsteps: [{ value, name }], controllers: [name], setupFileMostBytes }.
      names: () => ask(x.dv_names, {}),
      // What the chart shows: scales, ticks, lines, guides and the summary,
      // and its reading near `u` unless u is NaN (reading: null then).
      chart: (texts, limits, index, separator, u = NaN) => ask(x.dv_chart, request(texts, limits, index, separator, { u })),
      // The torque view: scales, ticks, the bands, guides and the summary,
      // and its reading near `rpm` unless rpm is NaN (reading: null then).
      torqueChart: (texts, limits, index, separator, rpm = NaN) =>
        ask(x.dv_torque_chart, request(texts, limits, index, separator, { rpm })),
      // The chart's reading near supply voltage u: { u, rows, spoken, speeds }, or null.
      chartReading: (texts, limits, index, separator, u) =>
        ask(x.dv_chart_reading, request(texts, limits, index, separator, { u })),
      // The controller's settings for `column` of the plan (-1: the
      // calculator's connection), `controller` by its place in names(),
      // `axis` 0 .. 3 for X, Y, Z, A: { column, for, text, ready }.
      settings: (texts, limits, index, separator, column, controller, axis) =>
        ask(x.dv_settings, request(texts, limits, index, separator, { column, controller, axis })),
      // The setup as a link's part after "#": the fields, the connection,
      // the plan and the controller's choice (by their places).
      setupLink: (texts, limits, index, separator, controller, axis) =>
        text(x.dv_setup_link, request(texts, limits, index, separator, { controller, axis })),
      // A setup opened from a link or a file: { any, note, fields (Edit1 ..
      // Edit6), connection, plan (as limits), controller, axis }; `texts`
      // and `index` the fields and the connection as they are, `bytes` a
      // file's (a Uint8Array), else `link`.
      openSetup(texts, index, separator, link, bytes, name) {
        let source = link;
        if (bytes) {
          source = '';
          for (let i = 0; i < bytes.length; i += 4096) source += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
        }
        return ask(x.dv_open_setup, request(texts, null, index, separator, { source, name: name || '', file: Boolean(bytes) }));
      },
      // The calculator's setup as text to paste: entries [{ caption, text,
      // unit }] of items 1-5 and 7, the connection { caption, name }, and
      // the five result lines.
      setupText: (entries, connection, lines) => text(x.dv_setup_text, { entries, connection, lines }),
      // Where a key moves a chart's reading at `now` (NaN: none yet) on an
      // axis 0..max: a number, or undefined for a key that does not read.
      keyReading(key, now, start, step, max) {
        const code = ['ArrowLeft', 'ArrowRight', 'Home', 'End'].indexOf(key);
        return code < 0 ? undefined : x.dv_key_reading(code, now, start, step, max);
      },
      // Where a chart's labels go, and its reading's box, for the widths
      // the page measured: frame { width, height, ascent, descent }, labels
      // [[x, baseline, width, anchor, tick, least]] with anchor 'start',
      // 'middle' or 'end', box [x, width, plotRight] or null; gives { labels:
      // [[left, baseline], or null for a tick's label left out], box: its left or null }.
      placeLabels: (frame, labels, box) => ask(x.dv_place_labels,
        { frame: [frame.width, frame.height, frame.ascent, frame.descent], labels: labels.map(([lx, ly, w, anchor, tick, least]) => [lx, ly, w, anchors.indexOf(anchor), tick, least]), box }),
      // How an x tick's label at `value` is anchored: 'start' or 'middle'.
      xTickAnchor: (value) => anchors[x.dv_x_tick_anchor(value)],
      general(value, separator) { x.dv_format(value, separatorCode(separator), 0); return output(); },
      fixed(value, separator) { x.dv_format(value, separatorCode(separator), 1); return output(); },
    };
  }

  // A request of the page: texts (Edit1 .. Edit6 in a pass's order), the
  // plan's entries by name (`limits`, null for none), the option's index,
  // the separator, and what the call names besides.
  const Fields = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6'];
  function request(texts, limits, index, separator, more = {}) {
    return { fields: Object.fromEntries(Fields.map((name, i) => [name, texts[i] || ''])), connection: index, separator,
      plan: limits || {}, ...more };
  }

  const DravolinCore = {
    imports,
    request,
    async load(bytes) { return wrap((await WebAssembly.instantiate(bytes, imports)).instance); },
    loadSync(bytes) { return wrap(new WebAssembly.Instance(new WebAssembly.Module(bytes), imports)); },
  };
  if (typeof module === 'object' && module.exports) module.exports = DravolinCore;
  else root.DravolinCore = DravolinCore;
})(this);
