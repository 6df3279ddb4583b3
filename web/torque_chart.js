// ------------------------------------------------------------ the torque view

// Draws what the core says the torque view shows (core.torqueChart) into
// its SVG: a band per connection from the in-phase estimate (dashed) to the
// pull-out estimate (solid), the target speed and the needed torque, the
// speed in об/мин with мм/мин under it. It reads at a speed under the
// pointer, under a finger and with the arrow keys, Home and End;
// `read(rpm)` asks the core for the view with its reading there.
function torqueChart(read) {
  const svg = $('TorqueChart');
  const summarize = chartSummary($('TorqueChartText'));
  const showLegend = chartLegend($('TorqueChartLegend'));
  const Height = 340;
  let chart = null;
  let plot = null;
  let reading = null;
  const { begin, end, element, text, label, readingBox, width } = chartParts(svg, {
    resized: () => { if (chart) { layOut(); draw(); } },
    drawn: () => Boolean(chart && !chart.note), plot: () => plot, max: () => chart.rpmMax,
    // The first key press reads at the target, or at standstill.
    start: () => (chart.target ? chart.target.value : 0), now: () => (reading ? reading.rpm : NaN),
    step: () => chart.keyStep, read: readAt,
  }, Height);

  function at(rpm, torque) {
    return [plot.left + rpm / chart.rpmMax * (plot.right - plot.left),
      plot.bottom - torque / chart.torqueMax * (plot.bottom - plot.top)];
  }
  // Each curve's points as a list of "x,y" to a tenth of a pixel, the
  // x's shared: every curve has the same speeds.
  function pointLists(curve, xs) {
    const sy = (plot.bottom - plot.top) / chart.torqueMax;
    const pullOut = [], inPhase = [];
    curve.points.forEach((p, j) => {
      pullOut.push(xs[j] + ',' + tenths(plot.bottom - p.pullOut * sy));
      inPhase.push(xs[j] + ',' + tenths(plot.bottom - p.inPhase * sy));
    });
    return { pullOut, inPhase };
  }

  // Where the plot lies at the chart's width.
  function layOut() {
    if (chart.note) return;
    const widest = Math.max(...chart.torqueTicks.map((t) => t.label.length));
    plot = { left: 14 + 8 * widest, top: 16, right: width() - 16, bottom: Height - (chart.axisTicks.length ? 48 : 28) };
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
    const clip = element('clipPath', { id: 'TorqueChartPlot' }, defs);
    element('rect', { x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top }, clip);
    // Each scale in a group of its own, so that a change in its count
    // leaves the rest of the drawing as it is.
    const speedScale = element('g', {});
    chart.rpmTicks.forEach((tick, k) => {
      const [x] = at(tick.value, 0);
      element('line', { class: 'grid', x1: x, y1: p.top, x2: x, y2: p.bottom }, speedScale);
      label(tick.label, x, p.bottom + 16, 'middle', speedScale, true);
      if (chart.axisTicks[k]) label(chart.axisTicks[k].label, x, p.bottom + 37, 'middle', speedScale, true);
    });
    const torqueScale = element('g', {});
    for (const tick of chart.torqueTicks) {
      const [, y] = at(0, tick.value);
      element('line', { class: 'grid', x1: p.left, y1: y, x2: p.right, y2: y }, torqueScale);
      label(tick.label, p.left - 6, y + 4, 'end', torqueScale, true);
    }
    element('rect', { class: 'axis', x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top, fill: 'none' });
    const bands = element('g', { 'clip-path': 'url(#TorqueChartPlot)' });
    const xs = chart.curves.length ? chart.curves[0].points.map((point) => tenths(at(point.rpm, 0)[0])) : [];
    for (const curve of chart.curves) {
      const { pullOut, inPhase } = pointLists(curve, xs);
      const upper = pullOut.join(' ');
      const lower = inPhase.join(' ');
      element('polygon', { class: `band row-${curve.k}`, points: upper + ' ' + [...inPhase].reverse().join(' ') }, bands);
      element('polyline', { class: `pull-out row-${curve.k}`, points: upper }, bands);
      element('polyline', { class: `in-phase row-${curve.k}`, points: lower }, bands);
    }
    // The maker's curve: its points as rings, the model at the sheet's
    // conditions dotted.
    if (chart.maker) {
      const line = chart.maker.line.map((q) => at(q.rpm, q.torque).map(tenths).join(',')).join(' ');
      element('polyline', { class: 'maker-line', points: line }, bands);
      for (const q of chart.maker.points) {
        const [cx, cy] = at(q.rpm, q.torque);
        element('circle', { class: 'maker-point', cx: tenths(cx), cy: tenths(cy), r: 3.5 }, bands);
      }
    }
    if (chart.target) {
      const [x] = at(chart.target.value, 0);
      element('line', { class: 'guide', x1: x, y1: p.top, x2: x, y2: p.bottom });
      label(chart.target.label, x + 4, p.top + 14, 'start');
    }
    if (chart.needed) {
      const [, y] = at(0, chart.needed.value);
      element('line', { class: 'guide', x1: p.left, y1: y, x2: p.right, y2: y });
      label(chart.needed.label, p.right - 4, y - 4, 'end');
    }
    if (reading) drawReading();
  }

  function drawReading() {
    const p = plot;
    const [x] = at(reading.rpm, 0);
    const group = element('g', {});
    element('line', { class: 'reading', x1: x, y1: p.top, x2: x, y2: p.bottom }, group);
    reading.bands.forEach((band, k) => {
      if (band.pullOut <= chart.torqueMax) {
        const [cx, cy] = at(reading.rpm, band.pullOut);
        element('circle', { class: `dot row-${k}`, cx, cy, r: 4 }, group);
      }
    });
    readingBox(reading.rows, x, group);
  }

  const trust = $('TorqueTrust');
  function show(next) {
    chart = next;
    const rests = chart.note ? '' : chart.trust;
    if (trust.textContent !== rests) trust.textContent = rests;
    reading = chart.note ? null : chart.reading;
    if (chart.note) {
      showLegend([]);
    } else {
      layOut();
      showLegend(chart.curves.map((curve) => curve.name), chart.maker ? chart.maker.name : '');
    }
    draw();
    summarize(reading ? reading.spoken : chart.summary);
  }

  function readAt(rpm) {
    if (!chart || chart.note || (Number.isNaN(rpm) && !reading)) return;
    show(read(rpm));
  }

  return {
    // The speed of the reading in progress, NaN for none.
    readingSpeed: () => (reading ? reading.rpm : NaN),
    show,
  };
}
