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

const zlib = require('node:zlib');

const DravolinCore = require('../../web/core.js');
const DravolinInflate = require('../../web/inflate.js');

const webDir = process.env.DRAVOLIN_WEB_DIR;
const wasm = fs.readFileSync(path.join(webDir, 'site', 'dravolin.wasm'));
const core = DravolinCore.loadSync(wasm);
const Texts = (pattern, separator) => pattern.map((t) => t.replace('#', separator));
const Defaults = ['24', '3#5', '0#5', '1#8', '3', '5'];
// A pass's marks by name, in the recorded passes' order.
const Marked = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'RadioGroup1'];

test('the module exports every function the page calls, and needs no more than it is given', () => {
  const exported = new Set(WebAssembly.Module.exports(new WebAssembly.Module(wasm)).map((e) => e.name));
  const called = new Set(fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'core.js'), 'utf8').match(/\bx\.dv_\w+/g)
    .map((name) => name.slice(2)));
  assert.ok(called.size >= 10, [...called].join(' '));
  for (const name of called) assert.ok(exported.has(name), name);
  for (const { module, name } of WebAssembly.Module.imports(new WebAssembly.Module(wasm))) {
    assert.ok(DravolinCore.imports[module] && DravolinCore.imports[module][name], `${module}.${name}`);
  }
});

test('every recorded pass gives the recorded marks and lines', () => {
  const lines = fs.readFileSync(process.env.DRAVOLIN_GOLDEN_FILE, 'utf8').split('\n').filter((l) => l);
  assert.ok(lines.length >= 3000);
  for (const line of lines) {
    const f = line.split('\t');
    const pass = core.calculate(f.slice(2, 8), Number(f[1]), f[0]);
    assert.equal(Marked.map((name) => (pass.marks[name] ? '1' : '0')).join(''), f[8], line);
    assert.deepEqual(pass.lines, f.slice(9, 14), line);
  }
});

test('a pass gives why each marked field is not read', () => {
  const pass = core.calculate(['', '3.5', '1e400', '-', '3', '2 4'], 0, ',');
  assert.deepEqual(pass.marks, { Edit1: true, Edit2: true, Edit3: true, Edit4: true, Edit5: false, Edit6: true,
    RadioGroup1: false });
  const reasons = Object.values(pass.whys).map((why) => (why ? /^Текст не читается как число \((.*)\)\. Ожидается число вида «.*»\.$/.exec(why)[1] : ''));
  assert.deepEqual(reasons, ['поле пустое', '«.» вместо десятичного разделителя «,»',
    'число вне допустимого диапазона', 'знак без цифр', '', 'лишние знаки']);
  assert.equal(pass.whys.Edit1, 'Текст не читается как число (поле пустое). Ожидается число вида «24».');
  const hints = core.hints('\u066B');
  assert.equal(hints.fields.Edit2, 'Индуктивность обмотки или одного её плеча, миллигенри (мГн).\n' +
    'Десятичный разделитель: «\u066B». Пример: 3\u066B5.');
  assert.equal(Object.keys(hints.plan).length, 20);  // the load's eight, the torque's five and the acceleration too
  assert.equal(hints.plan.wantedAcceleration.split('\n')[0].length > 0, true);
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
  // The plan: target unit, microsteps, target, driver V and A, kHz, pulses per revolution, and the load:
  // holding torque, efficiency, thrust, rotor inertia, moving mass, margin, screw diameter and length.
  const noLoad = ['', '90', '', '', '', '50', '', ''];
  const noPlan = [0, 0, '', '', '', '', '', ...noLoad];
  const plans = [noPlan, [0, 16, '10000', '50', '4#2', '100', '', ...noLoad], [1, 8, '600', '', '3', '40', '', ...noLoad],
    [0, 256, '1.5', 'abc', '-', '', '', ...noLoad], [1, 0, '1000', '36', '0', '40', '3200', ...noLoad],
    [0, 0, '0', '-5', '', '40', '100', ...noLoad],
    [1, 16, '600', '', '', '', '', '1#89', '90', '300', '480', '5', '50', '', ''],
    [0, 16, '3000', '50', '4#2', '', '', '1#89', '80', '800', '', '2#5', '0', '16', '1500'],
    [1, 1, '1000', '60', '5#6', '100', '', '3', '90', '250', '680', '25', '', '16', 'x'],
    [1, 0, '900', '', '3', '', '', '1.89', '120', '-1', 'x', '0', '-5', '0', ''],
    [1, 0, '300', '', '', '', '', '1e300', '100', '1e-300', '1e308', '1e308', '1e300', '1e30', '1e30'],
    // The holding torque's current, a driver's current in RMS and the maker's curve, good and bad.
    [1, 16, '600', '', '3#9', '', '', '1#89', '90', '300', '480', '5', '50', '', '', { holdingCurrent: '2#5',
      driverCurrentRms: true, curveSupply: '60', curveCurrent: '4#2', curveMicrosteps: 10, curvePoints:
      '300\t1,6\n600;1.2\n900 0,8\n1200\t0,55\nabc\n' }],
    [0, 8, '10000', '50', '', '', '', '1#89', '90', '300', '', '', '50', '', '', { curveSupply: '48', curveCurrent: '3',
      curveCurrentRms: true, curvePulses: '1600', curveSpeedUnit: 1, curveTorqueUnit: 3, curvePoints:
      '2000 150\n8000 120\n20000 60\n40000 30\n-5 1\n100 0\n' }],
    [1, 0, '600', '', '', '', '', '1#89', '90', '300', '', '', '50', '', '', { curveSupply: 'x', curveCurrent: '3',
      curveSpeedUnit: 2, curveTorqueUnit: 2, curvePoints: '100 5\n200 4\n' }],
    // A wanted acceleration: with the rotor, with none, and alone as the load.
    [1, 16, '600', '50', '', '', '', '1#89', '90', '300', '480', '5', '50', '', '', { wantedAcceleration: '2000' }],
    [1, 16, '600', '', '', '', '', '1#89', '90', '300', '', '5', '50', '', '', { wantedAcceleration: '2000' }],
    [1, 16, '600', '', '', '', '', '1#89', '90', '0', '480', '5', '50', '', '', { wantedAcceleration: '1e6' }]];
  for (const separator of [',', '.', '\u066B']) {
    for (const index of [-1, 0, 1, 2, 3, 4, 5, 6]) entries.push([separator, index, noPlan, Texts(Defaults, separator)]);
    for (const plan of plans) {
      for (const u of ['48', '80', '2', '0#5', '1', '0', '-24', '1e308']) {
        entries.push([separator, 4, plan, Texts([u, '2#6', '0#9', '1#8', '2#8', '10'], separator)]);
      }
      entries.push([separator, 3, plan, Texts(['24', '0', '0#5', '1#8', '3', '5'], separator)]);
      entries.push([separator, 5, plan, Texts(['24', '3#5', '0', '0', '3', '5'], separator)]);
      entries.push([separator, 2, plan, Texts(['36', '2#8', '1#2', '0#9', '4#2', '0'], separator)]);
      entries.push([separator, 3, plan, Texts(['48', '2#6', '0#9', '1#8', '-2#8', '10'], separator)]);
      entries.push([separator, 4, plan, Texts(['1e-310', '1e-300', '0', '1e300', '1e-300', '1e308'], separator)]);
    }
    entries.push([separator, 3, noPlan, ['24', '3,5', '0,5', '1,8', '3', '5']]);  // the desktop's comma defaults
  }
  const limitsOf = ([inRpm, microsteps, target, volts, amps, kHz, pulses, torque, efficiency, thrust, inertia, mass,
    margin, screwDiameter, screwLength, more = {}], separator) => ({
    targetInRpm: inRpm === 1, microsteps, target: target.replace('#', separator), driverVoltage: volts,
    driverCurrent: amps.replace('#', separator), pulseRate: kHz, pulsesPerRevolution: pulses,
    holdingTorque: torque.replace('#', separator), efficiency, thrust, rotorInertia: inertia,
    movingMass: mass.replace('#', separator), margin, screwDiameter, screwLength,
    ...Object.fromEntries(Object.entries(more).map(([k, v]) => [k, typeof v === 'string' ? v.replace('#', separator) : v])),
  });
  // The native program answers the very requests core.js writes.
  const native = execFileSync(process.env.DRAVOLIN_NATIVE_ROWS, {
    input: entries.map(([s, i, plan, t]) => JSON.stringify(DravolinCore.request(t, limitsOf(plan, s), i, s))).join('\n') + '\n',
    encoding: 'utf8',
    maxBuffer: 256 * 1024 * 1024,
  }).split('\n--\n');
  // Read by name on both sides: one field out of place would show here.
  // Then each controller's settings, for the calculator's connection.
  let ready = 0;
  entries.forEach(([separator, index, plan, texts], k) => {
    const [planAnswer, settingsAnswers] = native[k].split('\n');
    const limits = limitsOf(plan, separator);
    assert.deepEqual(core.plan(texts, limits, index, separator), JSON.parse(planAnswer), texts.join(' '));
    JSON.parse(settingsAnswers).forEach((expected, controller) => {
      const settings = core.settings(texts, limits, index, separator, -1, controller, 2);  // axis Z
      assert.deepEqual(settings, expected, `${texts.join(' ')}, controller ${controller}`);
      ready += settings.ready;
    });
  });
  assert.ok(ready > 1000, ready);
});

test('the setup as text to paste, from the captions, texts and units the page gives', () => {
  const entries = [['1. Напряжение питания ', '48', 'В'], ['2. Индуктивность обмотки ', '2,6', 'мГн'],
    ['3. Сопротивление обмотки ', '0,9', 'Ом'], ['4. Рабочий ток обмотки RMS ', '2,8', 'А'],
    ['5. Угловой шаг ', '1,8', '°'], ['7. Перемещение за 1 оборот ', '10', 'мм']]
    .map(([caption, text, unit]) => ({ caption, text, unit }));
  const lines = ['a', 'b', 'c', 'd', 'e'];
  assert.equal(core.setupText(entries, { caption: '6. Схема подключения', name: ' Последовательное включение' }, lines),
    '1. Напряжение питания: 48 В\n2. Индуктивность обмотки: 2,6 мГн\n3. Сопротивление обмотки: 0,9 Ом\n' +
    '4. Рабочий ток обмотки RMS: 2,8 А\n5. Угловой шаг: 1,8 °\n6. Схема подключения: Последовательное включение\n' +
    '7. Перемещение за 1 оборот: 10 мм\n\na\nb\nc\nd\ne');
});

test('the builder\'s drive plan, its chart and its exports', () => {
  const texts = ['48', '2,6', '0,9', '1,8', '2,8', '10'];
  const limits = { target: '10000', driverVoltage: '50', driverCurrent: '4,2', microsteps: 16, pulseRate: '100' };
  const { columns } = core.plan(texts, limits, 4, ',');
  const rows = new Map(core.quantities().map((q, r) => [q.id, r]));
  const row = (id) => columns.map((c) => c.cells[rows.get(id)]);
  // Parallel needs 5,60 A: refused, and once more at the driver's 4,20 A.
  assert.deepEqual(row('voltage-for-target'), ['38,12', '152,48', '38,12', '28,59']);
  assert.deepEqual(row('verdict'), ['подходит', 'нужно 152,48 В, драйвер до 50 В', 'драйвер даёт до 4,20 A (пик)',
    'подходит']);
  assert.deepEqual(columns.map((c) => [c.served, c.fastest, c.selected]),
    [[true, false, false], [false, false, true], [false, false, false], [true, true, false]]);
  assert.equal(columns[3].name, 'Параллельное включение при 4,20 A (пик)');
  const chart = core.chart(texts, { ...limits, pulseRate: '40' }, 4, ',');
  assert.equal(chart.note, '');
  assert.deepEqual([chart.enteredU, chart.uMax, chart.lines.length], [48, 96, 3]);
  assert.deepEqual(chart.controller, { value: 750, label: 'контроллер 750,00 об/мин' });
  assert.ok(chart.summary.includes('Включение одного плеча каждой обмотки: от 2,52 В, при 48 В 750,00 об/мин.'));
  assert.equal(chart.voltageTicks[1].label, '20 В');
  const reading = core.chartReading(texts, limits, 4, ',', 36.04);
  assert.equal(reading.u, 36);
  assert.equal(reading.rows[0], 'При 36 В:');
  assert.ok(reading.spoken.startsWith('При 36 В: Включение одного плеча каждой обмотки: 944,44 об/мин'));
  assert.deepEqual(core.chart(texts, limits, 4, ',', 36.04).reading, reading);  // the chart comes with it
  assert.equal(core.chart(texts, limits, 4, ',').reading, null);
  assert.equal(core.chart(['24', '0', '0,5', '1,8', '3', '5'], {}, 0, ',').note,
    'Скорость равна 0 при любом напряжении: индуктивность (пункт 2) равна 0.');
  const tsv = core.planTsv(texts, limits, 4, ',').split('\n');
  assert.equal(tsv.length, 6);  // headings, four columns, the end
  assert.ok(tsv[2].startsWith('8-и выводной мотор. Последовательное включение.\t10,4\t1,8\t'), tsv[2]);
  const plain = core.planText(texts, limits, 'setup', 4, ',');
  assert.ok(plain.startsWith('setup\n\nПлан: цель 10000 мм/мин; драйвер до 50 В, до 4,2 A (пик); контроллер микрошаг 1/16, до 100 кГц\n\n8-и выводной мотор'), plain);
  const names = core.names();
  assert.equal(names.connections[5].name, 'Параллельное включение');
  assert.equal(names.connections[5].leads, '8-и выводной мотор');
  assert.deepEqual(names.microsteps.slice(0, 5).map((m) => m.value), [0, 1, 2, 4, 5]);
  assert.equal(names.microsteps[7].name, 'микрошаг 1/16');
  assert.equal(names.setupFileMostBytes, 64 * 1024);
  // The setup as a link, and back: the one format of links and files.
  const link = core.setupLink(texts, { ...limits, margin: '' }, 4, ',', 3, 2);
  assert.equal(link, 'v=1&u=48&l=2.6&r=0.9&i=2.8&a=1.8&s=10&c=4&t=10000&dv=50&dc=4.2&pr=100&ef=&mg=&m=16&ctl=3&ax=2');
  const opened = core.openSetup(Defaults, 3, '.', link);
  assert.equal(opened.any, true);
  assert.equal(opened.note, '');
  assert.deepEqual(Object.values(opened.fields), ['48', '2.6', '0.9', '1.8', '2.8', '10']);
  assert.deepEqual([opened.connection, opened.controller, opened.axis], [4, 3, 2]);
  assert.equal(opened.plan.driverCurrent, '4.2');
  assert.equal(opened.plan.microsteps, 16);
  const file = core.openSetup(Defaults, 3, ',', '', new Uint8Array([0xFF, 0xFE, 0x75]), 'x.dravolin');
  assert.equal(file.any, false);
  assert.equal(file.note, 'Файл «x.dravolin» не читается: это не текст в UTF-8.');
  const utf8 = new TextEncoder().encode('v=1&u=%D0%B0&l=б&c=2\n');
  assert.deepEqual(Object.values(core.openSetup(Defaults, 3, ',', '', utf8, 'y.dravolin').fields).slice(0, 2), ['а', 'б']);
});

test('every recorded plan with a load gives the recorded texts', () => {
  // golden_plans.txt beside the recorded passes, written by calc_tests on x86-64.
  const file = path.join(path.dirname(process.env.DRAVOLIN_GOLDEN_FILE), 'golden_plans.txt');
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((line) => line);
  const ids = ['current-peak', 'working-speed', 'voltage-for-target', 'voltage-for-full-current', 'torque-at-speed',
    'torque-at-target', 'thrust-at-target', 'speed-for-thrust', 'acceleration', 'steps-per-mm', 'microns-per-step',
    'verdict', 'marks'];
  const rows = core.quantities().map((q) => q.id);
  const at = ids.map((id) => rows.indexOf(id));
  for (const line of lines) {
    const f = line.split('\t');
    const [separator, index, u, l, r, a, i, s, target, amps, torque, efficiency, thrust, inertia, mass, margin, micro,
      screwDiameter, screwLength] = f;
    const limits = { target, targetInRpm: true, driverCurrent: amps, holdingTorque: torque, efficiency, thrust,
      rotorInertia: inertia, movingMass: mass, margin, microsteps: Number(micro), screwDiameter, screwLength };
    const plan = core.plan([u, l, r, a, i, s], limits, Number(index), separator);
    const got = [plan.note, ...plan.columns.map((c) => [c.index, ...at.map((k) => c.cells[k])].join('|'))];
    assert.deepEqual(got, f.slice(19), line);
  }
  assert.equal(lines.length, 400);
});

test('the torque view of the worked example, read at the target', () => {
  const texts = ['48', '2,6', '0,9', '1,8', '2,8', '5'];
  const limits = { target: '600', targetInRpm: true, microsteps: 16, holdingTorque: '1,89', efficiency: '90',
    thrust: '300', margin: '50' };
  const view = core.torqueChart(texts, limits, 5, ',', 599.6);
  assert.equal(view.note, '');
  assert.deepEqual(view.curves.map((c) => c.name), ['Включение одного плеча каждой обмотки',
    'Последовательное включение', 'Параллельное включение']);
  assert.equal(view.rpmTicks[1].label, '500 об/мин');
  assert.equal(view.axisTicks[1].label, '2500 мм/мин');
  assert.equal(view.needed.label, 'нужно 0,40 Н·м (с запасом 50 %)');
  assert.equal(view.reading.rpm, 600);
  assert.deepEqual(view.reading.rows, ['При 600 об/мин, 3000 мм/мин:', 'Включение одного плеча каждой обмотки: 1,14–1,27 Н·м',
    'Последовательное включение: 0,29–0,64 Н·м', 'Параллельное включение: 1,16–1,30 Н·м']);
  assert.equal(view.reading.bands.length, 3);
  // The exact bits of the model, as on every native target.
  assert.equal(view.curves[1].points[0].pullOut, 1.89);
  const plan = core.plan(texts, limits, 5, ',');
  const row = (id) => plan.columns.map((c) => c.cells[core.quantities().findIndex((q) => q.id === id)]);
  assert.deepEqual(row('torque-at-target'), ['1,14–1,27', '0,29–0,64', '1,16–1,30']);
  assert.deepEqual(row('speed-for-thrust'), ['1928,65', '964,32', '1961,37']);
  assert.equal(core.torqueChart(texts, { ...limits, holdingTorque: '' }, 5, ',').note,
    'Задайте момент удержания: график момента строится по нему.');
  // A reading beyond a shorter speed axis is dropped, as on the desktop.
  assert.equal(core.torqueChart(texts, limits, 5, ',', view.rpmMax + 1).reading, null);
  // The keys move a reading as on the desktop, within the axis.
  const keys = [['ArrowRight', NaN, 600], ['ArrowRight', 600, 600 + view.keyStep], ['ArrowLeft', 10, 0],
    ['Home', 600, 0], ['End', NaN, view.rpmMax], ['Tab', 600, undefined]];
  for (const [key, now, to] of keys) assert.equal(core.keyReading(key, now, 600, view.keyStep, view.rpmMax), to, key);
});

test('the page and the module stay small', () => {
  assert.ok(wasm.length <= 160 * 1024, `module ${wasm.length} bytes`);
  const page = fs.statSync(path.join(webDir, 'dravolin.html')).size;
  assert.ok(page <= 160 * 1024, `page ${page} bytes`);
});

test('the single page carries the module packed, and it unpacks to the same bytes', () => {
  const page = fs.readFileSync(path.join(webDir, 'dravolin.html'), 'utf8');
  const inline = (id) => new RegExp(`id="${id}"[^>]*>([^<]*)<`).exec(page)[1];
  const size = Number(/id="DravolinModule" data-size="(\d+)"/.exec(page)[1]);
  assert.equal(size, wasm.length);
  assert.ok(inline('DravolinModule').length < wasm.length / 2);
  const inflater = Buffer.from(inline('DravolinInflater'), 'base64');
  assert.deepEqual(Buffer.from(DravolinInflate.fromText(inflater, inline('DravolinModule'), size)), wasm);
});

test('base85 in the inflater gives back every length of bytes, and is free of "<"', () => {
  const base85 = require('../../web/base85.js');
  const inflater = fs.readFileSync(path.join(webDir, 'wasm', 'inflate.wasm'));
  const x = new WebAssembly.Instance(new WebAssembly.Module(inflater), {}).exports;
  const decoded = (text) => {
    const at = x.__heap_base.value;
    new TextEncoder().encodeInto(text, new Uint8Array(x.memory.buffer, at, text.length));
    return Buffer.from(new Uint8Array(x.memory.buffer, at, x.dv_decode85(at, text.length)));
  };
  assert.equal(base85(Buffer.from('Dvol')), '7!=Lc');
  assert.deepEqual(decoded('7!=Lc'), Buffer.from('Dvol'));
  for (let n = 0; n < 40; n++) {
    const bytes = Buffer.from(Array.from({ length: n }, (_, i) => (i * 97 + n * 31 + (i === 0 ? 255 : 0)) & 255));
    const text = base85(bytes);
    assert.equal(text.length, Math.floor(n / 4) * 5 + (n % 4 ? n % 4 + 1 : 0));
    assert.ok(!text.includes('<') && /^[!-v]*$/.test(text), text);
    assert.deepEqual(decoded(text), bytes, `${n} bytes`);
  }
  assert.deepEqual(decoded(base85(Buffer.alloc(8, 255))), Buffer.alloc(8, 255));
  // A whole module: packed, written as text, unpacked by the page's way.
  const packed = zlib.deflateSync(Buffer.from('Последовательное включение. '.repeat(300)));
  assert.equal(Buffer.from(DravolinInflate.fromText(inflater, base85(packed), 300 * 53)).toString(),
    'Последовательное включение. '.repeat(300));
});

test('the unpacker gives back what zlib packed, and refuses what is damaged', () => {
  const inflater = fs.readFileSync(path.join(webDir, 'wasm', 'inflate.wasm'));
  const { imports } = WebAssembly.Module;
  assert.deepEqual(imports(new WebAssembly.Module(inflater)), []);
  const random = (n, seed) => Buffer.from(Array.from({ length: n }, (_, i) => ((i + seed) * 2654435761 >>> 13) & 255));
  const text = Buffer.from('Последовательное включение: 0,42–0,94 Н·м. '.repeat(500));
  // Stored, fixed and dynamic blocks, a distance as far back as 32 KiB, and nothing at all.
  for (const [data, options] of [[Buffer.alloc(0), {}], [Buffer.from('abcabcabc'), {}], [random(100000, 1), {}],
    [random(70000, 2), { level: 0 }], [text, { strategy: zlib.constants.Z_FIXED }], [text, { level: 1 }],
    [Buffer.concat([random(32768, 3), random(32768, 3)]), { level: 9 }], [wasm, { level: 9, memLevel: 9 }]]) {
    const packed = zlib.deflateSync(data, options);
    assert.deepEqual(Buffer.from(DravolinInflate(inflater, packed, data.length)), data, JSON.stringify(options));
  }
  const packed = zlib.deflateSync(wasm, { level: 9 });
  const damaged = [
    [packed.subarray(0, 2), /ends early/], [packed.subarray(0, packed.length - 1), /ends early/],
    [zlib.deflateRawSync(wasm), /header/], [Buffer.alloc(0), /ends early/],
  ];
  for (const [data, reason] of damaged) assert.throws(() => DravolinInflate(inflater, data, wasm.length), reason);
  assert.throws(() => DravolinInflate(inflater, packed, wasm.length + 1), /shorter/);
  assert.throws(() => DravolinInflate(inflater, packed, wasm.length - 1), /longer/);
  // Every flipped bit is found, by the codes or by the sum: never other
  // bytes. (A bit that pads a stored block to its byte is read by no one:
  // flipped, it gives the same bytes.)
  let found = 0;
  for (let i = 0; i < packed.length; i += 97) {
    const flipped = Buffer.from(packed);
    flipped[i] ^= 1 << (i % 8);
    let out = null;
    try { out = DravolinInflate(inflater, flipped, wasm.length); } catch (e) { assert.match(e.message, /damaged/, `byte ${i}`); found++; }
    if (out) assert.deepEqual(Buffer.from(out), wasm, `byte ${i}`);
  }
  assert.ok(found > packed.length / 97 * 0.95, `${found}`);
  // Random bytes of every kind end in a reason, never a hang.
  for (let n = 0; n < 400; n++) assert.throws(() => DravolinInflate(inflater, random(n * 7, n), 5000), /damaged/);
});
