// The WebAssembly core as the page uses it (web/core.js): every recorded
// pass gives the desktop's marks and lines, and the comparison rows equal
// what the same interface gives natively.
// DRAVOLIN_WEB_DIR names the built web edition, DRAVOLIN_GOLDEN_FILE the
// recorded passes and DRAVOLIN_NATIVE_ROWS the native rows program.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const DravolinCore = require('../../web/core.js');

const webDir = process.env.DRAVOLIN_WEB_DIR;
const wasm = fs.readFileSync(path.join(webDir, 'site', 'dravolin.wasm'));
const core = DravolinCore.loadSync(wasm);
const Texts = (pattern, separator) => pattern.map((t) => t.replace('#', separator));
const Defaults = ['24', '3#5', '0#5', '1#8', '3', '5'];

test('the module imports nothing the page does not provide', () => {
  const provided = DravolinCore.imports;
  for (const { module, name } of WebAssembly.Module.imports(new WebAssembly.Module(wasm))) {
    assert.ok(provided[module] && provided[module][name], `${module}.${name}`);
  }
});

test('every recorded pass gives the recorded marks and lines', () => {
  const lines = fs.readFileSync(process.env.DRAVOLIN_GOLDEN_FILE, 'utf8').split('\n').filter((l) => l);
  assert.ok(lines.length >= 3000);
  for (const line of lines) {
    const f = line.split('\t');
    const pass = core.calculate(f.slice(2, 8), Number(f[1]), f[0]);
    assert.equal(pass.marks.map((m) => (m ? '1' : '0')).join(''), f[8], line);
    assert.deepEqual(pass.lines, f.slice(9, 14), line);
  }
});

test('a pass gives why each marked field is not read', () => {
  const pass = core.calculate(['', '3.5', '1e400', '-', '3', '2 4'], 0, ',');
  assert.deepEqual(pass.marks, [true, true, true, true, false, true, false]);
  assert.deepEqual(pass.reasons, ['поле пустое', '«.» вместо десятичного разделителя «,»',
    'число вне допустимого диапазона', 'знак без цифр', '', 'лишние знаки']);
  // Step angle "-" falls back to 1.8, so the speeds are those of the defaults with U 0.
  assert.equal(pass.lines[3], 'Максимальная рабочая скорость: 0,00 об/мин.');
});

test('the number texts take the separator passed in', () => {
  assert.equal(core.general(0.00001, ','), '1E-5');
  assert.equal(core.general(3.5, '\u066B'), '3\u066B5');
  assert.equal(core.fixed(4.2426, '\u066B'), '4\u066B24');
  assert.equal(core.fixed(1.5e9, '.'), '1.5E9');
});

test('comparison rows equal the native ones', () => {
  const entries = [];
  for (const separator of [',', '.', '\u066B']) {
    for (const index of [-1, 0, 1, 2, 3, 4, 5, 6]) entries.push([separator, index, Texts(Defaults, separator)]);
    for (const u of ['48', '2', '0#5', '1', '0', '-24', '1e308']) {
      entries.push([separator, 4, Texts([u, '3#5', '0#5', '1#8', '3', '5'], separator)]);
    }
    entries.push([separator, 3, Texts(['24', '0', '0#5', '1#8', '3', '5'], separator)]);
    entries.push([separator, 5, Texts(['24', '3#5', '0', '0', '3', '5'], separator)]);
    entries.push([separator, 2, Texts(['36', '2#8', '1#2', '0#9', '4#2', '10'], separator)]);
    entries.push([separator, 3, ['24', '3,5', '0,5', '1,8', '3', '5']]);  // the desktop's comma defaults
    entries.push([separator, 4, Texts(['1e-310', '1e-300', '0', '1e300', '1e-300', '1e308'], separator)]);
  }
  const native = execFileSync(process.env.DRAVOLIN_NATIVE_ROWS, {
    input: entries.map(([s, i, t]) => [s, i, ...t].join('\t')).join('\n') + '\n', encoding: 'utf8',
  }).split('\n--\n');
  entries.forEach(([separator, index, texts], k) => {
    const [marks, ...rows] = native[k].split('\n');
    const web = core.compare(texts, index, separator);
    const bits = web.marks.reduce((b, m, i) => b | (m ? 1 << i : 0), 0);
    assert.equal(bits, Number(marks), texts.join(' '));
    const webRows = web.rows.map((r) => [r.index, r.inductance, r.resistance, r.currentRms, r.currentPeak, r.v, r.vr,
      r.workingSpeed, r.limit, r.axisSpeed, r.minimumVoltage, r.fastest ? '1' : '0'].join('\t'));
    assert.deepEqual(webRows, rows.filter((r) => r !== ''), texts.join(' '));
  });
});

test('the 8-lead defaults compare as on the desktop', () => {
  const { rows } = core.compare(Texts(Defaults, ','), 4, ',');
  assert.deepEqual(rows.map((r) => [r.index, r.workingSpeed, r.limit, r.minimumVoltage, r.fastest]), [
    [3, '436,54', 'V', '1,50', true], [4, '109,13', 'V', '3,00', false], [5, '436,54', 'V', '0,75', true]]);
  const points = core.speedPoints(Texts(Defaults, ','), 0, ',', 48, 4);
  assert.deepEqual(points.map((p) => p.u).filter((u) => u !== points[2].u), [0, 1.5, 12, 24, 36, 48]);
  assert.ok(Math.abs(points[2].u - 4.1279) < 1e-4);  // where the working speed bends
  assert.equal(core.speedAt(Texts(Defaults, ','), 4, ',', 36).text, '163,70');
});

test('the page and the module stay small', () => {
  assert.ok(wasm.length <= 100 * 1024, `module ${wasm.length} bytes`);
  const page = fs.statSync(path.join(webDir, 'dravolin.html')).size;
  assert.ok(page <= 160 * 1024, `page ${page} bytes`);
});
