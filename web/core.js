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

    // texts: Edit1 .. Edit6 as in a pass, then the plan's target, driver
    // voltage, driver current, pulse rate, pulses per revolution, holding
    // torque, efficiency, thrust, rotor inertia, moving mass, margin, screw
    // diameter and screw length, then the setup text; any of them may be
    // left out at the end.
    const TextCount = 40;
    const put = (texts) => {
      const whole = texts.join('');
      const at = x.dv_input(whole.length);
      const units = new Uint16Array(x.memory.buffer, at, whole.length);
      for (let i = 0; i < whole.length; i++) units[i] = whole.charCodeAt(i);
      const lengths = new Uint32Array(x.memory.buffer, x.dv_lengths(), TextCount);
      for (let i = 0; i < TextCount; i++) lengths[i] = i < texts.length ? texts[i].length : 0;
    };
    // The plan's entries: { target, targetInRpm, driverVoltage, driverCurrent, driverCurrentRms, microsteps,
    // pulseRate, pulsesPerRevolution, holdingTorque, holdingCurrent, efficiency, thrust, rotorInertia,
    // movingMass, margin, screwDiameter, screwLength, curveSupply, curveCurrent, curveCurrentRms,
    // curveMicrosteps, curvePulses, curveSpeedUnit, curveTorqueUnit, curvePoints, wantedAcceleration }.
    const planTexts = (texts, limits) => [...texts, limits.target || '', limits.driverVoltage || '',
      limits.driverCurrent || '', limits.pulseRate || '', limits.pulsesPerRevolution || '',
      limits.holdingTorque || '', limits.efficiency || '', limits.thrust || '', limits.rotorInertia || '',
      limits.movingMass || '', limits.margin || '', limits.screwDiameter || '', limits.screwLength || '',
      limits.holdingCurrent || '', limits.curveSupply || '', limits.curveCurrent || '', limits.curvePulses || '',
      limits.curvePoints || '', limits.wantedAcceleration || '', limits.driverCurrentRms ? '1' : '',
      limits.curveCurrentRms ? '1' : '',
      String(limits.curveMicrosteps || 0), String(limits.curveSpeedUnit || 0), String(limits.curveTorqueUnit || 0)];
    const planCall = (fn, texts, limits, index, separator, ...more) => {
      put(planTexts(texts, limits));
      return fn(index, separatorCode(separator), limits.targetInRpm ? 1 : 0, limits.microsteps || 0, ...more);
    };
    return {
      // One recalculation pass: marks (Edit1 .. Edit6, the option group),
      // the five result lines, why each field is not read ('' if it is),
      // and the captions of items 2, 3 and 4 for the connection.
      calculate(texts, index, separator) {
        put(texts);
        x.dv_calculate(index, separatorCode(separator));
        return answer();
      },
      // The entries' hints with this separator: fields for Edit1 .. Edit6,
      // plan for the plan's entries in the order of limitMarks.
      hints(separator) {
        x.dv_hints(separatorCode(separator));
        return answer();
      },
      // The comparison with the drive plan: a column per connection (and one
      // more at the driver's reduced current) with its name and the texts of
      // every quantity row, and the rows shown; none while `note` says why.
      // The plan's entries are marked and explained like fields (limitMarks
      // and limitReasons: target, driver voltage, driver current,
      // microstepping, pulses per revolution, pulse rate, holding torque,
      // efficiency, thrust, rotor inertia, moving mass, margin, screw
      // diameter, screw length); limitRemarks say what an entry read gives.
      // looks: each row's cell as the core draws it, 'w' words, 'n' a number, 's' a struck number; ranges: a struck range's two numbers, [] for none.
      plan(texts, limits, index, separator) {
        planCall(x.dv_plan, texts, limits, index, separator);
        return answer();
      },
      // The comparison for a spreadsheet.
      planTsv(texts, limits, index, separator) {
        planCall(x.dv_plan_tsv, texts, limits, index, separator);
        return output();
      },
      // The setup, the plan and the table as aligned plain text.
      planText(texts, limits, setup, index, separator) {
        put([...planTexts(texts, limits), setup]);
        x.dv_plan_text(index, separatorCode(separator), limits.targetInRpm ? 1 : 0, limits.microsteps || 0);
        return output();
      },
      // The quantity rows: { id, title, unit, hint, words, heading }.
      quantities() {
        x.dv_quantities();
        return answer();
      },
      // The connections' short names and lead counts by option index, the
      // microstep choices, the controllers' names by their place, and the
      // most a setup file may hold: { connections: [{ name, leads }],
      // microsteps: [{ value, name }], controllers: [name], setupFileMostBytes }.
      names() {
        x.dv_names();
        return answer();
      },
      // What the chart shows: scales, ticks, lines, guides and the summary,
      // and its reading near `u` unless u is NaN (reading: null then).
      chart(texts, limits, index, separator, u = NaN) {
        planCall(x.dv_chart, texts, limits, index, separator, u);
        return answer();
      },
      // The torque view: scales, ticks, the bands, guides and the summary,
      // and its reading near `rpm` unless rpm is NaN (reading: null then).
      torqueChart(texts, limits, index, separator, rpm = NaN) {
        planCall(x.dv_torque_chart, texts, limits, index, separator, rpm);
        return answer();
      },
      // The chart's reading near supply voltage u: { u, rows, spoken, speeds }, or null.
      chartReading(texts, limits, index, separator, u) {
        planCall(x.dv_chart_reading, texts, limits, index, separator, u);
        return answer();
      },
      // The controller's settings for `column` of the plan (-1: the
      // calculator's connection), `controller` by its place in names(),
      // `axis` 'X', 'Y', 'Z' or 'A': { column, for, text, ready }.
      settings(texts, limits, index, separator, column, controller, axis) {
        planCall(x.dv_settings, texts, limits, index, separator, column, controller, axis.charCodeAt(0));
        return answer();
      },
      // The setup as a link's part after "#": the fields, the connection,
      // the plan and the controller's choice (by their places).
      setupLink(texts, limits, index, separator, controller, axis) {
        planCall(x.dv_setup_link, texts, limits, index, separator, controller, axis);
        return output();
      },
      // A setup opened from a link or a file: { any, note, fields,
      // connection, plan (as limits), controller, axis }; `texts` and
      // `index` the fields and the connection as they are, `bytes` a
      // file's (a Uint8Array), else `link`.
      openSetup(texts, index, separator, link, bytes, name) {
        let source = link;
        if (bytes) {
          source = '';
          for (let i = 0; i < bytes.length; i += 4096) source += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
        }
        put([...texts, source, name || '']);
        x.dv_open_setup(separatorCode(separator), bytes ? 1 : 0, index);
        return answer();
      },
      // The calculator's setup as text to paste: entries [{ caption, text,
      // unit }] of items 1-5 and 7, the connection { caption, name }, and
      // the five result lines.
      setupText(entries, connection, lines) {
        put([...entries.flatMap((e) => [e.caption, e.text, e.unit]), connection.caption, connection.name, ...lines]);
        x.dv_setup_text();
        return output();
      },
      // Where a key moves a chart's reading at `now` (NaN: none yet) on an
      // axis 0..max: a number, or undefined for a key that does not read.
      keyReading(key, now, start, step, max) {
        const code = ['ArrowLeft', 'ArrowRight', 'Home', 'End'].indexOf(key);
        return code < 0 ? undefined : x.dv_key_reading(code, now, start, step, max);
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
