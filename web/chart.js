// ------------------------------------------------------------ the chart

// Draws what the core says the chart shows (core.chart) in the charts'
// frame (chartFrame): the working speed over the supply voltage, a line per
// connection with both limits thin beside it, the target, the controller's
// cap and the driver's maximum voltage, and the entered supply. It reads at
// a voltage; `read(u)` asks the core for the reading at u, and the chart
// itself computes nothing.
const speedChart = (() => {
  const { $ } = page;
  const { tenths, chartFrame } = charting;
  function speedChart(read) {
    return chartFrame('SpeedChart', 320, {
      x: (chart) => ({ max: chart.uMax, ticks: chart.voltageTicks, under: [] }),
      y: (chart) => ({ max: chart.speedMax, ticks: chart.speedTicks }),
      start: (chart) => chart.enteredU,
      at: (reading) => reading.u,
      dots: (reading) => reading.speeds,
      legend: (chart) => [chart.lines.map((line) => line.name)],
      read,
      draw(f) {
        const p = f.plot(), chart = f.chart();
        const path = (points, key) => points.map((q) => f.at(q.u, q[key]).map(tenths).join(',')).join(' ');
        // Nothing above what the controller's pulses allow.
        const capTop = chart.controller ? Math.max(p.top, f.at(0, chart.controller.value)[1] - 2) : p.top;
        const capped = f.element('clipPath', { id: 'SpeedChartCapped' }, f.defs);
        f.element('rect', { x: p.left, y: capTop, width: p.right - p.left, height: p.bottom - capTop }, capped);
        const limits = f.element('g', { 'clip-path': 'url(#SpeedChartPlot)' });
        for (const line of chart.lines) {
          f.element('polyline', { class: `limit row-${line.k}`, points: path(line.points, 'v') }, limits);
          f.element('polyline', { class: `limit row-${line.k}`, points: path(line.points, 'vr') }, limits);
        }
        // Each line narrower than the one before, the later ones dashed, so
        // that lines that coincide all show.
        const speeds = f.element('g', { 'clip-path': 'url(#SpeedChartCapped)' });
        const n = chart.lines.length;
        for (const line of chart.lines) {
          const width = 2.5 + 1.75 * (n - 1 - line.k);
          const attributes = { class: `line row-${line.k}`, points: path(line.points, 'workingSpeed'), 'stroke-width': width };
          if (line.k > 0) attributes['stroke-dasharray'] = `${6 * (line.k + 1) / width * 2} ${4 * (line.k + 1) / width * 2}`;
          f.element('polyline', attributes, speeds);
        }
        for (const guide of [chart.target, chart.controller]) if (guide) f.guide(guide.value, guide.label, false);
        if (chart.driverVoltage) f.guide(chart.driverVoltage.value, chart.driverVoltage.label, true, false);
        f.guide(chart.enteredU, chart.enteredLabel, true, true, 'marker');
      },
    });
  }
  return speedChart;
})();
