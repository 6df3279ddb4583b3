// ------------------------------------------------------------ the torque view

// Draws what the core says the torque view shows (core.torqueChart) in the
// charts' frame (chartFrame): a band per connection from the in-phase
// estimate (dashed) to the pull-out estimate (solid), the maker's curve,
// the target speed and the needed torque, the speed in об/мин with мм/мин
// under it, and what the band rests on beside it. It reads at a speed;
// `read(rpm)` asks the core for the view with its reading there.
const torqueChart = (() => {
  const { $ } = page;
  const { tenths, chartFrame } = charting;
  function torqueChart(read) {
    const trust = $('TorqueTrust');
    return chartFrame('TorqueChart', 340, {
      x: (chart) => ({ max: chart.rpmMax, ticks: chart.rpmTicks, under: chart.axisTicks }),
      y: (chart) => ({ max: chart.torqueMax, ticks: chart.torqueTicks }),
      // The first key press reads at the target, or at standstill.
      start: (chart) => (chart.target ? chart.target.value : 0),
      at: (reading) => reading.rpm,
      dots: (reading) => reading.bands.map((band) => band.pullOut),
      legend: (chart) => [chart.curves.map((curve) => curve.name), chart.maker ? chart.maker.name : ''],
      read,
      readsChart: true,
      shown(chart) {
        const rests = chart.note ? '' : chart.trust;
        if (trust.textContent !== rests) trust.textContent = rests;
      },
      draw(f) {
        const p = f.plot(), chart = f.chart();
        const bands = f.element('g', { 'clip-path': 'url(#TorqueChartPlot)' });
        // Every curve has the same speeds: their x's once, to a tenth of a pixel.
        const xs = chart.curves.length ? chart.curves[0].points.map((point) => tenths(f.at(point.rpm, 0)[0])) : [];
        const sy = (p.bottom - p.top) / chart.torqueMax;
        for (const curve of chart.curves) {
          const pullOut = curve.points.map((q, j) => xs[j] + ',' + tenths(p.bottom - q.pullOut * sy));
          const inPhase = curve.points.map((q, j) => xs[j] + ',' + tenths(p.bottom - q.inPhase * sy));
          const upper = pullOut.join(' '), lower = inPhase.join(' ');
          f.element('polygon', { class: `band row-${curve.k}`, points: upper + ' ' + inPhase.reverse().join(' ') }, bands);
          f.element('polyline', { class: `pull-out row-${curve.k}`, points: upper }, bands);
          f.element('polyline', { class: `in-phase row-${curve.k}`, points: lower }, bands);
        }
        // The maker's curve: its points as rings, the model at the sheet's
        // conditions dotted.
        if (chart.maker) {
          const line = chart.maker.line.map((q) => f.at(q.rpm, q.torque).map(tenths).join(',')).join(' ');
          f.element('polyline', { class: 'maker-line', points: line }, bands);
          for (const q of chart.maker.points) {
            const [cx, cy] = f.at(q.rpm, q.torque);
            f.element('circle', { class: 'maker-point', cx: tenths(cx), cy: tenths(cy), r: 3.5 }, bands);
          }
        }
        if (chart.target) f.guide(chart.target.value, chart.target.label, true);
        if (chart.needed) f.guide(chart.needed.value, chart.needed.label, false);
      },
    });
  }
  return torqueChart;
})();
