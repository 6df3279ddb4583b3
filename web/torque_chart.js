// ------------------------------------------------------------ the torque view

// Draws what the core says the torque view shows (core.torqueChart) into
// its SVG: a band per connection from the in-phase estimate (dashed) to the
// pull-out estimate (solid), the target speed and the needed torque, the
// speed in об/мин with мм/мин under it. It reads at a speed under the
// pointer, under a finger and with the arrow keys, Home and End;
// `read(rpm)` asks the core for the view with its reading there.
function torqueChart(read) {
  const svg = $('TorqueChart');
  const chartText = $('TorqueChartText');
  const legend = $('TorqueChartLegend');
  const Width = 640, Height = 340;
  let chart = null;
  let plot = null;
  let reading = null;
  const { element, text, readingBox } = chartParts(svg, {
    drawn: () => Boolean(chart && !chart.note), plot: () => plot, max: () => chart.rpmMax,
    // The first key press reads at the target, or at standstill.
    start: () => (chart.target ? chart.target.value : 0), now: () => (reading ? reading.rpm : NaN),
    step: () => chart.keyStep, read: readAt,
  });

  function at(rpm, torque) {
    return [plot.left + rpm / chart.rpmMax * (plot.right - plot.left),
      plot.bottom - torque / chart.torqueMax * (plot.bottom - plot.top)];
  }
  // Points to a tenth of a pixel; Math.round is much quicker than toFixed.
  function path(points, key) {
    const sx = (plot.right - plot.left) / chart.rpmMax, sy = (plot.bottom - plot.top) / chart.torqueMax;
    let out = '';
    for (const p of points) {
      out += (out ? ' ' : '') + Math.round((plot.left + p.rpm * sx) * 10) / 10 + ',' +
        Math.round((plot.bottom - p[key] * sy) * 10) / 10;
    }
    return out;
  }

  // The frame (ticks, guides, the curves' elements) is built when it
  // changes; a keystroke that only moves the curves sets their points.
  let frameKey = '';
  let curveElements = [];
  let readingGroup = null;

  function draw() {
    if (chart.note) {
      frameKey = '';
      svg.replaceChildren();
      text(chart.note, { x: 16, y: Height / 2 });
      return;
    }
    const key = JSON.stringify([plot, chart.rpmTicks, chart.axisTicks, chart.torqueTicks, chart.target, chart.needed,
      chart.curves.map((c) => c.k)]);
    if (key !== frameKey) {
      frameKey = key;
      drawFrame();
    }
    chart.curves.forEach((curve, i) => {
      const upper = path(curve.points, 'pullOut');
      const [band, pullOut, inPhase] = curveElements[i];
      band.setAttribute('points', upper + ' ' + path([...curve.points].reverse(), 'inPhase'));
      pullOut.setAttribute('points', upper);
      inPhase.setAttribute('points', path(curve.points, 'inPhase'));
    });
    if (readingGroup) readingGroup.remove();
    readingGroup = null;
    if (reading) drawReading();
  }

  function drawFrame() {
    svg.replaceChildren();
    const p = plot;
    const defs = element('defs', {});
    const clip = element('clipPath', { id: 'TorqueChartPlot' }, defs);
    element('rect', { x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top }, clip);
    chart.rpmTicks.forEach((tick, k) => {
      const [x] = at(tick.value, 0);
      element('line', { class: 'grid', x1: x, y1: p.top, x2: x, y2: p.bottom });
      text(tick.label, { x, y: p.bottom + 16, 'text-anchor': 'middle' });
      if (chart.axisTicks[k]) text(chart.axisTicks[k].label, { x, y: p.bottom + 32, 'text-anchor': 'middle' });
    });
    for (const tick of chart.torqueTicks) {
      const [, y] = at(0, tick.value);
      element('line', { class: 'grid', x1: p.left, y1: y, x2: p.right, y2: y });
      text(tick.label, { x: p.left - 6, y: y + 4, 'text-anchor': 'end' });
    }
    element('rect', { class: 'axis', x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top, fill: 'none' });
    const bands = element('g', { 'clip-path': 'url(#TorqueChartPlot)' });
    curveElements = chart.curves.map((curve) => [
      element('polygon', { class: `band row-${curve.k}` }, bands),
      element('polyline', { class: `pull-out row-${curve.k}` }, bands),
      element('polyline', { class: `in-phase row-${curve.k}` }, bands)]);
    if (chart.target) {
      const [x] = at(chart.target.value, 0);
      element('line', { class: 'guide', x1: x, y1: p.top, x2: x, y2: p.bottom });
      text(chart.target.label, { x: x + 4, y: p.top + 12 });
    }
    if (chart.needed) {
      const [, y] = at(0, chart.needed.value);
      element('line', { class: 'guide', x1: p.left, y1: y, x2: p.right, y2: y });
      text(chart.needed.label, { x: p.right - 4, y: y - 4, 'text-anchor': 'end' });
    }
  }

  function drawReading() {
    const p = plot;
    const [x] = at(reading.rpm, 0);
    readingGroup = element('g', {});
    element('line', { class: 'reading', x1: x, y1: p.top, x2: x, y2: p.bottom }, readingGroup);
    reading.bands.forEach((band, k) => {
      if (band.pullOut <= chart.torqueMax) {
        const [cx, cy] = at(reading.rpm, band.pullOut);
        element('circle', { class: `dot row-${k}`, cx, cy, r: 4 }, readingGroup);
      }
    });
    readingBox(reading.rows, x, readingGroup);
  }

  function show(next) {
    chart = next;
    reading = chart.note ? null : chart.reading;
    if (chart.note) {
      legend.replaceChildren();
    } else {
      const widest = Math.max(...chart.torqueTicks.map((t) => t.label.length));
      plot = { left: 14 + 7 * widest, top: 16, right: Width - 16, bottom: Height - (chart.axisTicks.length ? 44 : 28) };
      if (legend.children.length !== chart.curves.length || chart.curves.some((c, k) => legend.children[k].textContent !== c.name)) {
        legend.replaceChildren(...chart.curves.map((curve) => {
          const item = document.createElement('li');
          const swatch = document.createElement('span');
          swatch.className = `swatch row-${curve.k}`;
          item.append(swatch, curve.name);
          return item;
        }));
      }
    }
    draw();
    chartText.textContent = reading ? reading.spoken : chart.summary;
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
