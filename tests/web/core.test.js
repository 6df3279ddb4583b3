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

test('the comparison with the drive plan equals the native one', () => {
  const entries = [];
  const noPlan = [0, 0, '', '', '', ''];
  const plans = [noPlan, [0, 16, '10000', '50', '4#2', '100'], [1, 8, '600', '', '3', '40'], [0, 256, '1.5', 'abc', '-', '']];
  for (const separator of [',', '.', '\u066B']) {
    for (const index of [-1, 0, 1, 2, 3, 4, 5, 6]) entries.push([separator, index, noPlan, Texts(Defaults, separator)]);
    for (const plan of plans) {
      for (const u of ['48', '2', '0#5', '1', '0', '-24', '1e308']) {
        entries.push([separator, 4, plan, Texts([u, '2#6', '0#9', '1#8', '2#8', '10'], separator)]);
      }
      entries.push([separator, 3, plan, Texts(['24', '0', '0#5', '1#8', '3', '5'], separator)]);
      entries.push([separator, 5, plan, Texts(['24', '3#5', '0', '0', '3', '5'], separator)]);
      entries.push([separator, 2, plan, Texts(['36', '2#8', '1#2', '0#9', '4#2', '0'], separator)]);
      entries.push([separator, 4, plan, Texts(['1e-310', '1e-300', '0', '1e300', '1e-300', '1e308'], separator)]);
    }
    entries.push([separator, 3, noPlan, ['24', '3,5', '0,5', '1,8', '3', '5']]);  // the desktop's comma defaults
  }
  const limitsOf = ([inRpm, microsteps, target, volts, amps, kHz], separator) => ({
    targetInRpm: inRpm === 1, microsteps, target: target.replace('#', separator), driverVoltage: volts,
    driverCurrent: amps.replace('#', separator), pulseRate: kHz,
  });
  const native = execFileSync(process.env.DRAVOLIN_NATIVE_ROWS, {
    input: entries.map(([s, i, plan, t]) => {
      const l = limitsOf(plan, s);
      return [s, i, plan[0], plan[1], ...t, l.target, l.driverVoltage, l.driverCurrent, l.pulseRate].join('\t');
    }).join('\n') + '\n',
    encoding: 'utf8',
  }).split('\n--\n');
  entries.forEach(([separator, index, plan, texts], k) => {
    const [marks, reasons, note, ...columns] = native[k].split('\n');
    const web = core.plan(texts, limitsOf(plan, separator), index, separator);
    const bits = [...web.marks, false, ...web.limitMarks].reduce((b, m, i) => b | (m ? 1 << i : 0), 0);
    assert.equal(bits, Number(marks), texts.join(' '));
    assert.equal(web.limitReasons.join('\t'), reasons);
    assert.equal(web.note, note);
    const webColumns = web.columns.map((c) => [c.index, c.selected ? 1 : 0, c.fastest ? 1 : 0, c.served ? 1 : 0,
      ...c.cells].join('\t'));
    assert.deepEqual(webColumns, columns.filter((c) => c !== ''), texts.join(' '));
  });
});

test('the builder\'s drive plan', () => {
  const texts = ['48', '2,6', '0,9', '1,8', '2,8', '10'];
  const limits = { target: '10000', driverVoltage: '50', driverCurrent: '4,2', microsteps: 16, pulseRate: '100' };
  const { columns, targetRpm, driverMaxVoltage, controllerRpm } = core.plan(texts, limits, 4, ',');
  const row = (r) => columns.map((c) => c.cells[r]);
  const names = core.quantities().map((q) => q.title);
  assert.deepEqual(row(names.indexOf('Напряжение для цели')), ['38,12', '152,48', '38,12']);
  assert.deepEqual(row(names.indexOf('Драйвер')), ['подходит', 'нужно 152,48 В, драйвер до 50 В',
    'драйвер даёт до 4,20 A (пик)']);
  assert.deepEqual(columns.map((c) => [c.served, c.fastest, c.selected]),
    [[true, true, false], [false, false, true], [false, false, false]]);
  assert.deepEqual([targetRpm, driverMaxVoltage, controllerRpm], [1000, 50, 1875]);
  assert.equal(core.speedReading(texts, limits, 3, ',', 36), '944,44 об/мин, 9444,36 мм/мин (предел по индуктивности)');
  assert.equal(core.zeroCause(['24', '0', '0,5', '1,8', '3', '5'], 0, ','),
    'Скорость равна 0 при любом напряжении: индуктивность (пункт 2) равна 0.');
  const options = ['4-х', '6 half', '6 series', '8 half', '8 series', '8 parallel'];
  const tsv = core.planTsv(texts, limits, options, 4, ',').split('\n');
  assert.equal(tsv.length, 5);  // headings, three connections, the end
  assert.ok(tsv[2].startsWith('8 series\t10,4\t1,8\t'));
  assert.equal(core.align('a\t1\nlonger\t22\n'), 'a        1\nlonger  22\n');
});

test('the speed points', () => {
  const points = core.speedPoints(Texts(Defaults, ','), 0, ',', 48, 4);
  assert.deepEqual(points.map((p) => p.u).filter((u) => u !== points[2].u), [0, 1.5, 12, 24, 36, 48]);
  assert.ok(Math.abs(points[2].u - 4.1279) < 1e-4);  // where the working speed bends
});

test('the page and the module stay small', () => {
  assert.ok(wasm.length <= 100 * 1024, `module ${wasm.length} bytes`);
  const page = fs.statSync(path.join(webDir, 'dravolin.html')).size;
  assert.ok(page <= 160 * 1024, `page ${page} bytes`);
});
