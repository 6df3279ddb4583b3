// The calculator page: the designed window's fields, option group and five
// result lines, live on every input, with the comparison of the
// connections beside it. Every number comes from the core (core.js).
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);

  // Edit1 .. Edit6 in a pass's order: voltage, inductance, resistance,
  // step angle, current, travel.
  const fields = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6'].map($);
  const radios = Array.from(document.querySelectorAll('input[name="RadioGroup1"]'));
  const group = $('RadioGroup1');
  const results = ['Label10', 'Label11', 'Label16', 'Label9', 'Label18'].map($);
  // Captions that follow the connection: the 4-lead text, the others' text.
  const wording = {
    Label2: ['2. Индуктивность обмотки ', '2. Индуктивность одного плеча обмотки'],
    Label3: ['3. Сопротивление обмотки ', '3. Сопротивление одного плеча обмотки'],
    Label13: ['4. Рабочий ток обмотки RMS ', '4. Рабочий ток для униполярного включения RMS'],
  };

  let core = null;
  let pendingPass = false;

  // ------------------------------------------------------------ separator

  // The browser's decimal separator for its language.
  function browserSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && part.value.length === 1) return part.value;
    } catch (e) { /* an unknown language tag: the full stop below */ }
    return '.';
  }
  let separator = browserSeparator();
  // As on the desktop, a new separator counts from the next pass on.
  window.addEventListener('languagechange', () => { separator = browserSeparator(); });

  const withSeparator = (pattern) => pattern.replace('#', separator);

  // The defaults and the design's result captions, in the page's separator.
  for (const field of fields) field.value = withSeparator(field.dataset.default);
  for (const line of results.slice(0, 3)) line.textContent = line.textContent.replace(/(\d),(\d)/g, '$1' + separator + '$2');

  // ------------------------------------------------------------ fitting

  // The design is laid out for Tahoma. Where the system has a wider font
  // in its place, a text that would run into a field or past the frame
  // gets a smaller font, as on the desktop. Measured on a canvas, so that
  // a keystroke lays nothing out. On a phone the texts wrap instead.
  const wide = window.matchMedia('(min-width: 541px)');
  const measure = document.createElement('canvas').getContext('2d');
  const fieldsLeft = 350 - 8, frameRight = 504 - 8;  // room from a caption's left edge
  const fontOf = new Map();
  let measuredFont = '';
  function fit(element, room) {
    if (!measure) return;
    if (!wide.matches) { element.style.fontSize = ''; return; }
    let font = fontOf.get(element);
    if (!font) {
      element.style.fontSize = '';
      const computed = getComputedStyle(element);
      font = { weight: computed.fontWeight, size: parseFloat(computed.fontSize), family: computed.fontFamily };
      fontOf.set(element, font);
    }
    let size = font.size;
    const wanted = `${font.weight} ${size}px ${font.family}`;
    if (measuredFont !== wanted) { measure.font = wanted; measuredFont = wanted; }
    const width = measure.measureText(element.textContent).width;
    if (width > room) size = Math.max(8, Math.floor(size * room / width * 4) / 4);
    const fontSize = size === font.size ? '' : size + 'px';
    if (element.style.fontSize !== fontSize) element.style.fontSize = fontSize;
  }
  const besideFields = ['Label1', 'Label2', 'Label3', 'Label13', 'Label8', 'Label7'].map($);
  function fitAll() {
    fontOf.clear();
    besideFields.forEach((label) => fit(label, fieldsLeft));
    radios.forEach((radio) => fit(radio.nextElementSibling, frameRight - 24));
    results.forEach((line) => fit(line, frameRight));
    fit($('Label12'), frameRight);
    fit($('GroupBox1Caption'), frameRight - 8);
  }
  // Before the first frame, not while the page is still starting.
  requestAnimationFrame(fitAll);
  if (document.fonts) document.fonts.ready.then(fitAll);
  wide.addEventListener('change', fitAll);

  // ------------------------------------------------------------ the pass

  const texts = () => fields.map((f) => f.value);
  function selectedIndex() {
    const checked = radios.find((r) => r.checked);
    return checked ? Number(checked.value) : -1;
  }

  function setInvalid(element, invalid) {
    if (invalid) element.setAttribute('aria-invalid', 'true');
    else element.removeAttribute('aria-invalid');
  }

  function describe(field, reason) {
    const example = withSeparator(field.dataset.example);
    let tip = `${field.dataset.what}, ${field.dataset.unit}.\nДесятичный разделитель: «${separator}». Пример: ${example}.`;
    const why = reason ? `Текст не читается как число (${reason}). Ожидается число вида «${example}».` : '';
    if (why) tip += '\n' + why;
    const whyElement = $(field.id + 'Why');
    if (whyElement.textContent !== why) whyElement.textContent = why;
    if (field.title !== tip) field.title = tip;
  }

  function calculate() {
    if (!core) { pendingPass = true; return; }
    const pass = core.calculate(texts(), selectedIndex(), separator);
    fields.forEach((field, i) => {
      setInvalid(field, pass.marks[i]);
      describe(field, pass.reasons[i]);
    });
    setInvalid(group, pass.marks[6]);
    results.forEach((line, i) => {
      if (line.textContent !== pass.lines[i]) { line.textContent = pass.lines[i]; fit(line, frameRight); }
    });
    comparison.follow();
  }

  function reword() {
    const whole = selectedIndex() === 0;
    for (const [id, [four, other]] of Object.entries(wording)) {
      $(id).textContent = whole ? four : other;
      fit($(id), fieldsLeft);
    }
  }

  // ------------------------------------------------------------ share a setup

  function addressText() {
    const parts = fields.map((f) => f.dataset.key + '=' + encodeURIComponent(f.value).replace(/%2C/g, ','));
    return '#' + parts.join('&') + '&c=' + selectedIndex();
  }
  function remember() {
    clearTimeout(rememberLater);
    try { history.replaceState(null, '', addressText()); } catch (e) { /* too long for an address */ }
  }
  // While typing, the address follows a moment later: the browser limits
  // how often a page may replace it, and a keystroke need not wait for it.
  let rememberLater = 0;
  function rememberSoon() {
    clearTimeout(rememberLater);
    rememberLater = setTimeout(remember, 150);
  }
  window.addEventListener('pagehide', remember);
  // Fills the fields from the address; unknown keys are ignored. True if
  // it held a setup.
  function applySetup(hash) {
    let any = false;
    for (const pair of hash.replace(/^#/, '').split('&')) {
      const at = pair.indexOf('=');
      if (at < 0) continue;
      let value;
      try { value = decodeURIComponent(pair.slice(at + 1)); } catch (e) { continue; }
      const key = pair.slice(0, at);
      const field = fields.find((f) => f.dataset.key === key);
      if (field) { field.value = value; any = true; }
      if (key === 'c') { radios.forEach((r) => { r.checked = r.value === value; }); reword(); any = true; }
    }
    return any;
  }

  // ------------------------------------------------------------ copying

  const status = $('Status');
  function say(text) { status.textContent = ''; status.textContent = text; }

  function copyByCommand(text) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'visually-hidden';
    const focused = document.activeElement;
    document.body.append(area);
    area.select();
    let done = false;
    try { done = document.execCommand('copy'); } catch (e) { done = false; }
    area.remove();
    if (focused && focused.focus) focused.focus();
    return done;
  }
  // The Clipboard API where it is allowed; the older copy command where it
  // is refused (some browsers on file://).
  async function copy(text, what) {
    let done = false;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) { await navigator.clipboard.writeText(text); done = true; }
    } catch (e) { done = false; }
    if (!done) done = copyByCommand(text);
    say(done ? `Скопировано: ${what}.` : `Не удалось скопировать ${what}.`);
  }
  const resultsText = () => results.map((l) => l.textContent).join('\n');
  // The seven entries with their captions and units, a blank line, the
  // five result lines: the calculation as plain text.
  function setupText() {
    const lines = [];
    const entry = (id) => {
      const field = $(id);
      const caption = document.querySelector(`label[for="${id}"]`).textContent.trim();
      lines.push(`${caption}: ${field.value} ${$(field.getAttribute('aria-describedby').split(' ')[0]).textContent}`);
    };
    ['Edit1', 'Edit2', 'Edit3', 'Edit5', 'Edit4'].forEach(entry);
    const option = radios.find((r) => r.checked);
    lines.push(`${$('RadioGroup1Caption').textContent}: ${option ? option.nextElementSibling.textContent.trim() : ''}`);
    entry('Edit6');
    return lines.join('\n') + '\n\n' + resultsText();
  }

  // ------------------------------------------------------------ the comparison

  const comparison = (function () {
    const section = $('Comparison');
    const note = $('ComparisonNote');
    const motor = $('ComparisonMotor');
    const head = $('ComparisonHead');
    const body = $('ComparisonRows');
    const svg = $('SpeedChart');
    const chartText = $('SpeedChartText');
    const legend = $('SpeedChartLegend');
    const SVG = 'http://www.w3.org/2000/svg';
    const planFields = ['TargetSpeed', 'DriverVoltage', 'DriverCurrent', 'PulseRate'].map($);
    // The rows whose cells are words, not numbers.
    const wordRows = new Set();
    let quantities = null;  // from the core, once it is there

    let plan = null;        // the last answer of the core
    let names = [];         // the connections' short names
    let chart = null;       // what the chart shows, for readings
    let readingU = NaN;

    const optionText = (index) => radios[index].nextElementSibling.textContent;
    // "8-и выводной мотор. Параллельное включение." -> "Параллельное включение"
    function shortName(option) {
      let name = option.slice(option.indexOf('. ') + 2).trim();
      if (!name) name = option.trim();
      return name.endsWith('.') ? name.slice(0, -1) : name;
    }
    const heading = (q) => (q.unit ? `${q.title}, ${q.unit}` : q.title);
    function limits() {
      return {
        target: $('TargetSpeed').value, targetInRpm: $('TargetUnit').value === '1',
        driverVoltage: $('DriverVoltage').value, driverCurrent: $('DriverCurrent').value,
        microsteps: Number($('Microsteps').value), pulseRate: $('PulseRate').value,
      };
    }

    function buildRows() {
      quantities = core.quantities();
      quantities.forEach((q, r) => { if (!q.unit) wordRows.add(r); });
      body.replaceChildren(...quantities.map((q) => {
        const tr = document.createElement('tr');
        const th = document.createElement('th');
        th.scope = 'row';
        th.title = q.hint;
        th.textContent = heading(q);
        tr.append(th);
        return tr;
      }));
    }

    function svgElement(name, attributes, parent) {
      const element = document.createElementNS(SVG, name);
      for (const [k, v] of Object.entries(attributes)) element.setAttribute(k, v);
      (parent || svg).append(element);
      return element;
    }
    function svgText(text, attributes, parent) {
      const element = svgElement('text', attributes, parent);
      element.textContent = text;
      return element;
    }

    // A round step (1, 2 or 5 times a power of ten) that cuts `range` into
    // about `parts`.
    function roundStep(range, parts) {
      const raw = range / parts;
      const power = Math.pow(10, Math.floor(Math.log10(raw)));
      const f = raw / power;
      return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
    }

    // The limits are straight in U and the points include the minimum
    // voltage and the bend, so a few steps draw them exactly.
    const Width = 640, Height = 320, VoltageSteps = 4, ReadingSteps = 64, ReadingStep = 0.1, MostTicks = 20;

    function clearChart(why) {
      chart = null;
      readingU = NaN;
      svg.replaceChildren();
      legend.replaceChildren();
      svgText(why, { x: 16, y: Height / 2 });
      chartText.textContent = why;
    }

    function planChart() {
      const u = plan.u;
      let uMax = 2 * u;
      if (!(uMax > 0) || !Number.isFinite(uMax)) return { why: 'График строится для напряжения питания больше 0 В.' };
      // The driver's maximum in sight, unless it is far beyond the entered voltage.
      const driver = plan.driverMaxVoltage;
      if (driver !== null && driver * 1.05 > uMax && driver < 5 * uMax) uMax = driver * 1.05;
      const lines = plan.columns.map((column, k) => ({
        k, index: column.index, name: names[k],
        points: core.speedPoints(texts(), column.index, separator, uMax, VoltageSteps),
        from: Math.max(0, plan.minimumVoltages[k]),
      }));
      let fastest = 0;
      for (const line of lines) for (const p of line.points) fastest = Math.max(fastest, p.workingSpeed);
      if (!(fastest > 0) || !Number.isFinite(fastest)) {
        const cause = core.zeroCause(texts(), selectedIndex(), separator);
        return { why: cause || `Мотор не вращается ни при каком напряжении до ${core.general(uMax, separator)} В.` };
      }
      const cap = plan.controllerRpm;
      if (cap !== null && cap > 0) fastest = Math.min(fastest, cap);
      const target = plan.targetRpm;
      if (target !== null && target > fastest && target < 5 * fastest) fastest = target;
      const uStep = roundStep(uMax, 6);
      const speedStep = roundStep(fastest, 5);
      const speedMax = Math.ceil(fastest * 1.05 / speedStep) * speedStep;
      const usable = (step, range) => step > 0 && Number.isFinite(step) && Number.isFinite(range) && range / step <= MostTicks;
      if (!usable(uStep, uMax) || !usable(speedStep, speedMax)) return { why: 'Для таких значений график не строится.' };
      const widest = core.general(speedMax, separator) + ' об/мин';
      const left = 14 + 7 * widest.length;
      return { u, uMax, uStep, speedStep, speedMax, lines, cap, target, driver,
        plot: { left, top: 16, right: Width - 16, bottom: Height - 28 } };
    }

    function at(u, speed) {
      const p = chart.plot;
      return [p.left + u / chart.uMax * (p.right - p.left), p.bottom - speed / chart.speedMax * (p.bottom - p.top)];
    }
    const path = (points, key) => points.map((p) => at(p.u, p[key]).map((v) => v.toFixed(2)).join(',')).join(' ');

    function drawChart() {
      svg.replaceChildren();
      const p = chart.plot;
      const defs = svgElement('defs', {});
      const clip = svgElement('clipPath', { id: 'SpeedChartPlot' }, defs);
      svgElement('rect', { x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top }, clip);
      // Nothing above what the controller's pulses allow.
      const capTop = chart.cap !== null && chart.cap > 0 ? Math.max(p.top, at(0, chart.cap)[1] - 2) : p.top;
      const capped = svgElement('clipPath', { id: 'SpeedChartCapped' }, defs);
      svgElement('rect', { x: p.left, y: capTop, width: p.right - p.left, height: p.bottom - capTop }, capped);
      for (let k = 0; k * chart.uStep <= chart.uMax * (1 + 1e-12); k++) {
        const [x] = at(k * chart.uStep, 0);
        svgElement('line', { class: 'grid', x1: x, y1: p.top, x2: x, y2: p.bottom });
        svgText(core.general(k * chart.uStep, separator) + ' В', { x, y: p.bottom + 16, 'text-anchor': 'middle' });
      }
      for (let k = 0; k * chart.speedStep <= chart.speedMax * (1 + 1e-12); k++) {
        const [, y] = at(0, k * chart.speedStep);
        svgElement('line', { class: 'grid', x1: p.left, y1: y, x2: p.right, y2: y });
        svgText(core.general(k * chart.speedStep, separator) + ' об/мин', { x: p.left - 6, y: y + 4, 'text-anchor': 'end' });
      }
      svgElement('rect', { class: 'axis', x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top, fill: 'none' });
      const limitsGroup = svgElement('g', { 'clip-path': 'url(#SpeedChartPlot)' });
      for (const line of chart.lines) {
        svgElement('polyline', { class: `limit row-${line.k}`, points: path(line.points, 'v') }, limitsGroup);
        svgElement('polyline', { class: `limit row-${line.k}`, points: path(line.points, 'vr') }, limitsGroup);
      }
      // Each line narrower than the one before, the later ones dashed, so
      // that lines that coincide all show.
      const speeds = svgElement('g', { 'clip-path': 'url(#SpeedChartCapped)' });
      const n = chart.lines.length;
      for (const line of chart.lines) {
        const width = 2.5 + 1.75 * (n - 1 - line.k);
        const attributes = { class: `line row-${line.k}`, points: path(line.points, 'workingSpeed'), 'stroke-width': width };
        if (line.k > 0) attributes['stroke-dasharray'] = `${6 * (line.k + 1) / width * 2} ${4 * (line.k + 1) / width * 2}`;
        svgElement('polyline', attributes, speeds);
      }
      // The target speed, the controller's cap and the driver's maximum voltage.
      const level = (rpm, text) => {
        if (rpm === null || !(rpm > 0) || rpm > chart.speedMax) return;
        const [, y] = at(0, rpm);
        svgElement('line', { class: 'guide', x1: p.left, y1: y, x2: p.right, y2: y });
        svgText(text, { x: p.right - 4, y: y - 4, 'text-anchor': 'end' });
      };
      level(chart.target, `цель ${core.fixed(chart.target || 0, separator)} об/мин`);
      level(chart.cap, `контроллер ${core.fixed(chart.cap || 0, separator)} об/мин`);
      if (chart.driver !== null && chart.driver > 0 && chart.driver <= chart.uMax) {
        const [x] = at(chart.driver, 0);
        svgElement('line', { class: 'guide', x1: x, y1: p.top, x2: x, y2: p.bottom });
        svgText(`драйвер до ${core.general(chart.driver, separator)} В`, { x: x - 4, y: p.bottom - 6, 'text-anchor': 'end' });
      }
      const [mx] = at(chart.u, 0);
      svgElement('line', { class: 'marker', x1: mx, y1: p.top, x2: mx, y2: p.bottom });
      svgText(`U = ${core.general(chart.u, separator)} В`, { x: mx + 4, y: p.top + 12 });
      if (!Number.isNaN(readingU)) drawReading();
    }

    function summary() {
      const parts = [`От 0 до ${core.general(chart.uMax, separator)} В, отметка на ${core.general(chart.u, separator)} В.`];
      for (const line of chart.lines) {
        parts.push(`${line.name}: от ${core.fixed(line.from, separator)} В, при ${core.general(chart.u, separator)} В ` +
          `${plan.columns[line.k].cells[workingSpeedRow()]} об/мин.`);
      }
      return parts.join(' ');
    }
    const workingSpeedRow = () => quantities.findIndex((q) => q.title === 'Рабочая скорость');
    // A connection's name on a line, its speeds on the next.
    function reading() {
      const rows = [`При ${core.general(readingU, separator)} В:`];
      for (const line of chart.lines) {
        rows.push(`${line.name}:`, '   ' + core.speedReading(texts(), limits(), line.index, separator, readingU));
      }
      return rows;
    }
    const readingText = () => reading().join('\n').replace(/:\n {3}/g, ': ').replace(/\n/g, ' ');
    function drawReading() {
      const p = chart.plot;
      const [x] = at(readingU, 0);
      svgElement('line', { class: 'reading', x1: x, y1: p.top, x2: x, y2: p.bottom });
      const rows = reading();
      const box = svgElement('g', {});
      const frame = svgElement('rect', { class: 'box', y: p.top + 6, height: 8 + 16 * rows.length }, box);
      const lines = rows.map((row, k) => svgText(row, { y: p.top + 22 + 16 * k }, box));
      const width = 12 + Math.max(...lines.map((line) => line.getComputedTextLength()));
      const bx = x + 8 + width < p.right ? x + 8 : Math.max(0, x - 8 - width);
      frame.setAttribute('x', bx);
      frame.setAttribute('width', width);
      for (const line of lines) line.setAttribute('x', bx + 6);
    }
    function readAt(u) {
      if (!chart) u = NaN;
      else if (!Number.isNaN(u)) {  // in round steps of 0,1 В
        u = Math.min(Math.max(Math.round(u / ReadingStep) * ReadingStep, 0), Math.floor(chart.uMax / ReadingStep) * ReadingStep);
      }
      if (Number.isNaN(u) && Number.isNaN(readingU)) return;
      readingU = u;
      drawChart();
      chartText.textContent = Number.isNaN(u) ? summary() : readingText();
    }

    svg.addEventListener('pointermove', (event) => {
      if (!chart) return;
      const matrix = svg.getScreenCTM();
      if (!matrix) return;
      const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
      const p = chart.plot;
      if (point.x < p.left || point.x > p.right || point.y < p.top || point.y > p.bottom) return readAt(NaN);
      readAt((point.x - p.left) / (p.right - p.left) * chart.uMax);
    });
    svg.addEventListener('pointerleave', () => readAt(NaN));
    svg.addEventListener('keydown', (event) => {
      if (!chart) return;
      const step = Math.max(ReadingStep, Math.round(chart.uMax / ReadingSteps / ReadingStep) * ReadingStep);
      const now = Number.isNaN(readingU) ? chart.u : readingU;
      const first = Number.isNaN(readingU);
      const next = { ArrowLeft: first ? now : now - step, ArrowRight: first ? now : now + step, Home: 0, End: chart.uMax }[event.key];
      if (next === undefined) return;
      event.preventDefault();
      readAt(next);
    });

    // The plan's entries: marked and explained like the calculator's fields.
    function markPlan() {
      planFields.forEach((field, i) => {
        setInvalid(field, plan.limitMarks[i]);
        const why = plan.limitMarks[i] ? `Текст не читается как число (${plan.limitReasons[i]}).` : '';
        const whyElement = $(field.id + 'Why');
        if (whyElement.textContent !== why) whyElement.textContent = why;
        field.title = `${field.dataset.hint}\nДесятичный разделитель: «${separator}». Пустое поле не учитывается.` +
          (why ? '\n' + why : '');
      });
    }

    function refresh() {
      if (!quantities) buildRows();
      plan = core.plan(texts(), limits(), selectedIndex(), separator);
      markPlan();
      const selected = selectedIndex();
      const option = selected >= 0 ? optionText(selected) : '';
      motor.textContent = option.slice(0, option.indexOf('.'));  // "8-и выводной мотор"
      if (plan.note) {
        const why = plan.note;
        if (note.hidden || note.textContent !== why) { note.textContent = why; note.hidden = false; }
        for (const tr of body.rows) while (tr.cells.length > 1) tr.lastChild.remove();
        head.replaceChildren(document.createElement('td'));
        names = [];
        clearChart(why);
        return;
      }
      note.hidden = true;
      names = plan.columns.map((c) => shortName(optionText(c.index)));
      // The heading: a swatch and the short name of each connection.
      if (head.cells.length !== plan.columns.length + 1 ||
          plan.columns.some((c, k) => head.cells[k + 1].lastChild.textContent !== names[k])) {
        head.replaceChildren(document.createElement('td'), ...plan.columns.map((c, k) => {
          const th = document.createElement('th');
          th.scope = 'col';
          th.title = optionText(c.index);
          const swatch = document.createElement('span');
          swatch.className = `swatch row-${k}`;
          th.append(swatch, document.createTextNode(names[k]));
          return th;
        }));
        for (const tr of body.rows) {
          while (tr.cells.length > 1) tr.lastChild.remove();
          plan.columns.forEach(() => tr.append(document.createElement('td')));
        }
      }
      plan.columns.forEach((c, k) => {
        const refusal = c.served ? '' : c.cells[quantities.findIndex((q) => q.title === 'Драйвер')];
        head.cells[k + 1].className = c.selected ? 'selected' : '';
        quantities.forEach((q, r) => {
          const cell = body.rows[r].cells[k + 1];
          const text = c.cells[r];
          if (cell.textContent !== text) cell.textContent = text;
          const classes = [wordRows.has(r) ? 'words' : 'number'];
          if (c.selected) classes.push('selected');
          if (!c.served) classes.push('refused');
          if (c.fastest && q.title === 'Рабочая скорость') classes.push('fastest');
          const className = classes.join(' ');
          if (cell.className !== className) cell.className = className;
          if (cell.title !== refusal) cell.title = refusal;
        });
      });
      const planned = planChart();
      if (planned.why) return clearChart(planned.why);
      chart = planned;
      if (!(chart.uMax >= readingU)) readingU = NaN;
      if (legend.children.length !== chart.lines.length || chart.lines.some((l, k) => legend.children[k].textContent !== l.name)) {
        legend.replaceChildren(...chart.lines.map((line) => {
          const item = document.createElement('li');
          const swatch = document.createElement('span');
          swatch.className = `swatch row-${line.k}`;
          item.append(swatch, line.name);
          return item;
        }));
      }
      drawChart();
      chartText.textContent = Number.isNaN(readingU) ? summary() : readingText();
    }

    for (const field of planFields) field.addEventListener('input', () => { if (core) refresh(); });
    for (const select of [$('TargetUnit'), $('Microsteps')]) select.addEventListener('change', () => { if (core) refresh(); });

    return {
      isOpen: () => !section.hidden,
      follow() { if (!section.hidden && core) refresh(); },
      open() {
        section.hidden = false;
        if (core) refresh();
        $('ComparisonTitle').setAttribute('tabindex', '-1');
        $('ComparisonTitle').focus();
      },
      close() { section.hidden = true; $('CompareButton').focus(); },
      contains: (element) => section.contains(element),
      // The table for a spreadsheet: headings, then a line per connection.
      tableText: () => core.planTsv(texts(), limits(), radios.map((r) => r.nextElementSibling.textContent), selectedIndex(), separator),
      // The calculation, the plan and the table as aligned plain text.
      plainText() {
        const l = limits();
        const parts = [];
        if (l.target.trim()) parts.push(`цель ${l.target.trim()} ${l.targetInRpm ? 'об/мин' : 'мм/мин'}`);
        const driver = [];
        if (l.driverVoltage.trim()) driver.push(`до ${l.driverVoltage.trim()} В`);
        if (l.driverCurrent.trim()) driver.push(`до ${l.driverCurrent.trim()} A (пик)`);
        if (driver.length) parts.push('драйвер ' + driver.join(', '));
        const controller = [];
        if (l.microsteps > 0) controller.push($('Microsteps').selectedOptions[0].textContent);  // "микрошаг 1/16"
        if (l.pulseRate.trim()) controller.push(`до ${l.pulseRate.trim()} кГц`);
        if (controller.length) parts.push('контроллер ' + controller.join(', '));
        let text = setupText() + '\n';
        if (parts.length) text += '\nПлан: ' + parts.join('; ') + '\n';
        if (!plan || !plan.columns.length) return text + '\n' + note.textContent + '\n';
        const lines = [[motor.textContent, ...names].join('\t')];
        quantities.forEach((q, r) => lines.push([heading(q), ...plan.columns.map((c) => c.cells[r])].join('\t')));
        return text + '\n' + core.align(lines.join('\n') + '\n');
      },
    };
  })();

  // ------------------------------------------------------------ events

  let lastCalculatorFocus = fields[0];
  document.addEventListener('focusin', (event) => {
    if (!comparison.contains(event.target)) lastCalculatorFocus = event.target;
  });

  for (const field of fields) field.addEventListener('input', () => { calculate(); rememberSoon(); });
  for (const radio of radios) {
    radio.addEventListener('change', () => { calculate(); reword(); rememberSoon(); });
  }
  $('CompareButton').addEventListener('click', () => comparison.open());
  $('CloseComparison').addEventListener('click', () => comparison.close());
  $('CopyResults').addEventListener('click', () => copy(setupText(), 'расчёт'));
  $('CopyLink').addEventListener('click', () => { remember(); copy(location.href, 'ссылка на расчёт'); });
  $('CopyPlain').addEventListener('click', () => copy(comparison.plainText(), 'расчёт и таблица'));
  $('CopyTable').addEventListener('click', () => copy(comparison.tableText(), 'таблица для электронной таблицы'));

  document.addEventListener('keydown', (event) => {
    if (event.key === 'F2') {
      event.preventDefault();
      if (comparison.isOpen() && comparison.contains(document.activeElement)) lastCalculatorFocus.focus();
      else comparison.open();
    } else if (event.key === 'Escape' && comparison.isOpen()) {
      event.preventDefault();
      comparison.close();
    } else if (event.ctrlKey && event.shiftKey && (event.key === 'C' || event.key === 'c')) {
      event.preventDefault();
      copy(setupText(), 'расчёт');
    } else if (event.ctrlKey && !event.shiftKey && (event.key === 'c' || event.key === 'C') &&
               comparison.contains(document.activeElement) && !String(window.getSelection())) {
      event.preventDefault();
      copy(comparison.plainText(), 'расчёт и таблица');
    }
  });

  window.addEventListener('hashchange', () => { if (applySetup(location.hash)) calculate(); });

  // ------------------------------------------------------------ start

  function started(loaded) {
    core = loaded;
    document.documentElement.dataset.ready = String(performance.now());
    if (pendingPass) { pendingPass = false; calculate(); }
  }
  function failed(error) { say('Не удалось загрузить вычислитель: ' + error.message); }

  // As on the desktop, no pass runs at start, unless the address carries a setup.
  if (applySetup(location.hash)) pendingPass = true;
  const inline = document.getElementById('DravolinModule');
  if (inline) {
    // The page's own module, small enough to compile at once: the page is
    // ready when its script has run.
    const base64 = inline.textContent.trim();
    let bytes;
    if (Uint8Array.fromBase64) {
      bytes = Uint8Array.fromBase64(base64);
    } else {
      const text = atob(base64);
      bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    }
    try {
      started(DravolinCore.loadSync(bytes));
    } catch (error) {
      DravolinCore.load(bytes).then(started, failed);  // where a browser will not compile on this thread
    }
  } else {
    fetch('dravolin.wasm').then((r) => r.arrayBuffer()).then((bytes) => DravolinCore.load(bytes)).then(started, failed);
  }

  if (!document.getElementById('DravolinModule') && 'serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => { /* no offline copy, the page still works */ });
  }
})();
