// ------------------------------------------------------------ the chart

// Draws what the core says the chart shows (core.chart) into the SVG, and
// reads it at a voltage (core.chartReading) under the pointer, under a
// finger and with the arrow keys, Home and End. `read(u)` asks the core
// for the reading at u; the chart itself computes nothing.
function speedChart(read) {
  const svg = $('SpeedChart');
  const summarize = chartSummary($('SpeedChartText'));
  const showLegend = chartLegend($('SpeedChartLegend'));
  const Height = 320;
  let chart = null;   // the core's answer
  let plot = null;
  let reading = null;
  const { begin, end, element, text, label, readingBox, width } = chartParts(svg, {
    resized: () => { if (chart) { layOut(); draw(); } },
    drawn: () => Boolean(chart && !chart.note), plot: () => plot, max: () => chart.uMax,
    start: () => chart.enteredU, now: () => (reading ? reading.u : NaN), step: () => chart.keyStep, read: readAt,
  }, Height);

  function at(u, speed) {
    return [plot.left + u / chart.uMax * (plot.right - plot.left), plot.bottom - speed / chart.speedMax * (plot.bottom - plot.top)];
  }
  const path = (points, key) => points.map((p) => at(p.u, p[key]).map(tenths).join(',')).join(' ');

  // Where the plot lies at the chart's width.
  function layOut() {
    if (chart.note) return;
    const widest = Math.max(...chart.speedTicks.map((t) => t.label.length));
    plot = { left: 14 + 8 * widest, top: 16, right: width() - 16, bottom: Height - 28 };
  }

  function draw() {
    begin();
    if (chart.note) text(chart.note, { x: 16, y: Height / 2 });
    else drawChart();
    end();
  }

  function drawChart() {
    const p = plot;
    const defs = element('defs', {});
    const clip = element('clipPath', { id: 'SpeedChartPlot' }, defs);
    element('rect', { x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top }, clip);
    // Nothing above what the controller's pulses allow.
    const capTop = chart.controller ? Math.max(p.top, at(0, chart.controller.value)[1] - 2) : p.top;
    const capped = element('clipPath', { id: 'SpeedChartCapped' }, defs);
    element('rect', { x: p.left, y: capTop, width: p.right - p.left, height: p.bottom - capTop }, capped);
    // Each scale in a group of its own, so that a change in its count
    // leaves the rest of the drawing as it is.
    const voltageScale = element('g', {});
    for (const tick of chart.voltageTicks) {
      const [x] = at(tick.value, 0);
      element('line', { class: 'grid', x1: x, y1: p.top, x2: x, y2: p.bottom }, voltageScale);
      label(tick.label, x, p.bottom + 16, 'middle', voltageScale, true);
    }
    const speedScale = element('g', {});
    for (const tick of chart.speedTicks) {
      const [, y] = at(0, tick.value);
      element('line', { class: 'grid', x1: p.left, y1: y, x2: p.right, y2: y }, speedScale);
      label(tick.label, p.left - 6, y + 4, 'end', speedScale, true);
    }
    element('rect', { class: 'axis', x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top, fill: 'none' });
    const limits = element('g', { 'clip-path': 'url(#SpeedChartPlot)' });
    for (const line of chart.lines) {
      element('polyline', { class: `limit row-${line.k}`, points: path(line.points, 'v') }, limits);
      element('polyline', { class: `limit row-${line.k}`, points: path(line.points, 'vr') }, limits);
    }
    // Each line narrower than the one before, the later ones dashed, so
    // that lines that coincide all show.
    const speeds = element('g', { 'clip-path': 'url(#SpeedChartCapped)' });
    const n = chart.lines.length;
    for (const line of chart.lines) {
      const width = 2.5 + 1.75 * (n - 1 - line.k);
      const attributes = { class: `line row-${line.k}`, points: path(line.points, 'workingSpeed'), 'stroke-width': width };
      if (line.k > 0) attributes['stroke-dasharray'] = `${6 * (line.k + 1) / width * 2} ${4 * (line.k + 1) / width * 2}`;
      element('polyline', attributes, speeds);
    }
    // The target speed, the controller's cap and the driver's maximum voltage.
    for (const guide of [chart.target, chart.controller]) {
      if (!guide) continue;
      const [, y] = at(0, guide.value);
      element('line', { class: 'guide', x1: p.left, y1: y, x2: p.right, y2: y });
      label(guide.label, p.right - 4, y - 4, 'end');
    }
    if (chart.driverVoltage) {
      const [x] = at(chart.driverVoltage.value, 0);
      element('line', { class: 'guide', x1: x, y1: p.top, x2: x, y2: p.bottom });
      label(chart.driverVoltage.label, x - 4, p.bottom - 6, 'end');
    }
    const [mx] = at(chart.enteredU, 0);
    element('line', { class: 'marker', x1: mx, y1: p.top, x2: mx, y2: p.bottom });
    label(chart.enteredLabel, mx + 4, p.top + 14, 'start');
    if (reading) drawReading();
  }

  function drawReading() {
    const p = plot;
    const [x] = at(reading.u, 0);
    element('line', { class: 'reading', x1: x, y1: p.top, x2: x, y2: p.bottom });
    reading.speeds.forEach((speed, k) => {
      if (speed >= 0 && speed <= chart.speedMax) {
        const [cx, cy] = at(reading.u, speed);
        element('circle', { class: `dot row-${k}`, cx, cy, r: 4 });
      }
    });
    readingBox(reading.rows, x);
  }

  function readAt(u) {
    const next = chart && !chart.note && !Number.isNaN(u) ? read(u) : null;
    if (!next && !reading) return;
    reading = next;
    draw();
    summarize(reading ? reading.spoken : chart ? chart.summary : '');
  }

  const api = {
    // The voltage of the reading in progress, NaN for none: the core's next
    // chart comes with the reading there.
    readingVoltage: () => (reading ? reading.u : NaN),
    // The core's chart, with its reading.
    show(next) {
      chart = next;
      reading = chart.reading;
      if (chart.note) {
        reading = null;
        showLegend([]);
      } else {
        layOut();
        showLegend(chart.lines.map((line) => line.name));
      }
      draw();
      summarize(reading ? reading.spoken : chart.summary);
    },
  };
  return api;
}
