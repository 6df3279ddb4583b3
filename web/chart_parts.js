// ------------------------------------------------------------ what both charts share

// charting: the frame both charts draw in. Takes $ and the core from page.

// SVG elements for `svg`, the box of a reading, and reading by the pointer,
// a finger and the keys: `reader` says whether there is a chart to read
// (drawn()), where the plot is (plot(): left, top, right, bottom), the
// axis's end (max()), the value under a point, where a first key press
// reads (start()), the reading in progress (now(), NaN for none), the
// keys' step (step()), and reads at a value (read(value), NaN for none).
//
// A chart is drawn whole each time, between begin() and end(), and the
// drawing is kept: where a new drawing makes, within the same parent, the
// same elements in the same order as the last (as on a keystroke, when
// mostly the curves and the scales' labels move), their nodes stay and
// only what changed is set. A group whose count changes (ticks) changes
// at its end, and the groups after it stay.
const charting = (() => {
  const { $ } = page;
  function chartParts(svg, reader, height) {
    const SVG = 'http://www.w3.org/2000/svg';
    // The chart is drawn in CSS pixels, as wide as it is shown, so that its
    // texts are the page's size on a phone as on a desktop; a new width
    // draws it again (reader.resized()).
    // The first drawing measures it, so that it is drawn at its width at once.
    let width = 0;
    const resizes = new ResizeObserver((entries) => {
      const shown = Math.max(280, Math.round(entries[entries.length - 1].contentRect.width));
      if (entries[entries.length - 1].contentRect.width > 0 && shown !== width) { width = shown; reader.resized(); }
    });
    resizes.observe(svg);
    const chartWidth = () => {
      if (!width) {
        const shown = svg.getBoundingClientRect().width;
        if (shown > 0) width = Math.max(280, Math.round(shown));
      }
      return width || 640;
    };
    // The labels of the drawing in progress, and its reading's box, placed
    // at its end (place()).
    let labels = [], box = null;
    // For each parent, the elements the last drawing made in it, in order
    // ({ node, name, values, label: a text's node, text: its text }), and
    // how far the drawing in progress has come.
    const drawn = new Map();
    const inside = (parent) => {
      let made = drawn.get(parent);
      if (!made) { made = { elements: [], next: 0 }; drawn.set(parent, made); }
      return made;
    };
    const begin = () => {
      for (const made of drawn.values()) made.next = 0;
      labels = [];
      box = null;
      const view = `0 0 ${chartWidth()} ${height}`;
      if (svg.getAttribute('viewBox') !== view) svg.setAttribute('viewBox', view);
    };
    // Removes, in `made` from `from` on, the elements and what they hold.
    function cut(made, from) {
      for (const kept of made.elements.splice(from)) {
        kept.node.remove();
        forget(kept.node);
      }
    }
    function forget(node) {
      const made = drawn.get(node);
      if (!made) return;
      drawn.delete(node);
      for (const kept of made.elements) forget(kept.node);
    }
    // Removes what the last drawing made beyond the drawing in progress,
    // then places its labels.
    function end() {
      for (const made of [...drawn.values()]) cut(made, made.next);
      place();
    }
    // A label, placed when the drawing ends where the core places it: whole
    // inside the chart, covering no label placed before it; a tick's label
    // (`tick`) that would is hidden, its tick kept. anchor: 'start',
    // 'middle' or 'end' at x, baseline at y; `least`: where a label that ends
    // before a guide may begin at the least (TChartLabel's Least).
    function label(content, x, y, anchor, parent, tick = false, least = -1e300) {
      const node = text(content, { x, y }, parent);
      labels.push({ node, x, y, anchor, tick, least });
      return node;
    }
    // A text's extent around its baseline at the charts' 13 px, with room for
    // the engines' fonts; measured across, where labels differ most.
    const Ascent = 14, Descent = 5;
    function place() {
      const widths = labels.map((l) => l.node.getComputedTextLength());  // one layout for all
      const placed = page.core.placeLabels({ width: chartWidth(), height, ascent: Ascent, descent: Descent },
        labels.map((l, i) => [l.x, l.y, widths[i], l.anchor, l.tick, l.least]), box && [box.x, box.width, reader.plot().right]);
      labels.forEach((l, i) => {
        const at = placed.labels[i];
        if (!at) { l.node.setAttribute('visibility', 'hidden'); return; }
        l.node.removeAttribute('visibility');
        l.node.setAttribute('x', tenths(at[0]));
        l.node.setAttribute('y', at[1]);
      });
      if (!box) return;
      box.frame.setAttribute('x', placed.box);
      box.frame.setAttribute('width', box.width);
      for (const line of box.lines) line.setAttribute('x', placed.box + 6);
      box = null;
    }
    function element(name, attributes, parent) {
      const made = inside(parent || svg);
      const values = {};
      for (const k in attributes) values[k] = String(attributes[k]);
      const kept = made.elements[made.next];
      if (kept && kept.name === name) {
        for (const k in values) if (kept.values[k] !== values[k]) kept.node.setAttribute(k, values[k]);
        for (const k in kept.values) if (!(k in values)) kept.node.removeAttribute(k);
        kept.values = values;
        made.next++;
        return kept.node;
      }
      cut(made, made.next);  // from here on in this parent, made afresh
      const node = document.createElementNS(SVG, name);
      for (const k in values) node.setAttribute(k, values[k]);
      (parent || svg).append(node);
      made.elements.push({ node, name, values, label: null, text: '' });
      made.next++;
      return node;
    }
    // A text element; its text is one node whose data changes.
    function text(content, attributes, parent) {
      const node = element('text', attributes, parent);
      const made = drawn.get(parent || svg);
      const kept = made.elements[made.next - 1];
      if (!kept.label) { kept.label = document.createTextNode(content); node.replaceChildren(kept.label); }
      else if (kept.text !== content) kept.label.data = content;
      kept.text = content;
      return node;
    }

    // The reading's rows in a box beside x, where the core places it when
    // the drawing ends.
    function readingBox(rows, x, parent) {
      const p = reader.plot();
      const group = element('g', {}, parent);
      const frame = element('rect', { class: 'box', y: p.top + 6, height: 8 + 16 * rows.length }, group);
      const lines = rows.map((row, k) => text(row, { y: p.top + 22 + 16 * k }, group));
      box = { frame, lines, x, width: 12 + Math.max(...lines.map((line) => line.getComputedTextLength())) };
    }

    // The pointer, a finger or a pen: the value under it, inside the plot.
    function valueAt(event) {
      const matrix = svg.getScreenCTM();
      if (!reader.drawn() || !matrix) return NaN;
      const p = reader.plot();
      const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
      if (point.x < p.left || point.x > p.right || point.y < p.top || point.y > p.bottom) return NaN;
      return (point.x - p.left) / (p.right - p.left) * reader.max();
    }
    svg.addEventListener('pointermove', (event) => {
      // A finger reads while it is down; a mouse while it hovers.
      if (event.pointerType !== 'mouse' && !event.pressure) return;
      reader.read(valueAt(event));
    });
    svg.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'mouse') reader.read(valueAt(event));
    });
    svg.addEventListener('pointerleave', (event) => { if (event.pointerType === 'mouse') reader.read(NaN); });
    svg.addEventListener('keydown', (event) => {
      if (!reader.drawn()) return;
      const next = page.core.keyReading(event.key, reader.now(), reader.start(), reader.step(), reader.max());
      if (next === undefined) return;
      event.preventDefault();
      reader.read(next);
    });

    return { begin, end, element, text, label, readingBox, width: chartWidth };
  }

  // A pixel coordinate to a tenth, as text: "12.3", "-0.5", "40". From whole
  // tenths, which is much quicker than toFixed and than writing a fraction.
  function tenths(v) {
    const t = Math.round(v * 10);
    const whole = Math.trunc(t / 10), tenth = Math.abs(t % 10);
    return (t < 0 && whole === 0 ? '-' : '') + whole + (tenth ? '.' + tenth : '');
  }

  // A chart's legend in `list`: a swatch and a name for each line, made
  // again only when the names change. Returns the setter, names in order.
  function chartLegend(list) {
    let shown = null;
    // names: a swatch each; maker: the maker's curve's name, '' for none.
    return (names, maker = '') => {
      const key = names.join('\n') + '\n' + maker;
      if (key === shown) return;
      shown = key;
      const item = (className, name) => {
        const li = document.createElement('li');
        const swatch = document.createElement('span');
        swatch.className = className;
        li.append(swatch, name);
        return li;
      };
      list.replaceChildren(...names.map((name, k) => item(`swatch row-${k}`, name)),
        ...(maker ? [item('maker-swatch', maker)] : []));
    };
  }

  // A chart's text equivalent, written only when it changes.
  function chartSummary(element) {
    return (text) => { if (element.textContent !== text) element.textContent = text; };
  }

  // The frame both charts draw in: the SVG `name`, its text (`name`Text) and
  // legend (`name`Legend); the plot laid out for the labels of the y scale;
  // both scales with their grids (x with a second row of labels, `under`,
  // where there is one) and the axis; the reading's line, its dots and its
  // box; and reading by the pointer, a finger and the keys. `view` gives the
  // chart's own: x(chart) and y(chart) as { max, ticks, under }, start(chart)
  // where a first key press reads, at(reading) the reading's x and dots(reading)
  // its values, one a line; legend(chart) as [names, maker's name]; draw(f),
  // the lines between the axis and the reading, with f's at, element, label
  // and guide; read(x), the reading at x (readsChart: the whole chart with
  // it); and shown(chart), where something beside the chart follows it.
  function chartFrame(name, height, view) {
    const summarize = chartSummary($(name + 'Text'));
    const showLegend = chartLegend($(name + 'Legend'));
    let chart = null, plot = null, reading = null;
    let x = null, y = null;  // the chart's axes, as view.x and view.y give them once for each chart
    const { begin, end, element, text, label, readingBox, width } = chartParts($(name), {
      resized: () => { if (chart) { layOut(); draw(); } },
      drawn: () => Boolean(chart && !chart.note), plot: () => plot, max: () => x.max,
      start: () => view.start(chart), now: () => (reading ? view.at(reading) : NaN),
      step: () => chart.keyStep, read: readAt,
    }, height);

    const at = (u, v) => [plot.left + u / x.max * (plot.right - plot.left), plot.bottom - v / y.max * (plot.bottom - plot.top)];
    // A guide across at y = value, labelled at its right end; or upright at
    // x = value, labelled at the top (after it) or at the foot (before it).
    function guide(value, content, upright, top = true, className = 'guide') {
      const p = plot;
      if (!upright) {
        const [, y] = at(0, value);
        element('line', { class: className, x1: p.left, y1: y, x2: p.right, y2: y });
        return label(content, p.right - 4, y - 4, 'end', null, false, p.left + 4);
      }
      const [x] = at(value, 0);
      element('line', { class: className, x1: x, y1: p.top, x2: x, y2: p.bottom });
      return top ? label(content, x + 4, p.top + 14, 'start') : label(content, x - 4, p.bottom - 6, 'end', null, false, p.left + 4);
    }
    const frame = { at, element, label, guide, plot: () => plot, chart: () => chart };

    // Where the plot lies at the chart's width.
    function layOut() {
      if (chart.note) return;
      const widest = Math.max(...y.ticks.map((t) => t.label.length));
      plot = { left: 14 + 8 * widest, top: 16, right: width() - 16, bottom: height - (x.under.length ? 48 : 28) };
    }

    function draw() {
      begin();
      if (chart.note) text(chart.note, { x: 16, y: height / 2 });
      else drawChart();
      end();
    }

    function drawChart() {
      const p = plot;
      const defs = element('defs', {});
      const clip = element('clipPath', { id: name + 'Plot' }, defs);
      element('rect', { x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top }, clip);
      frame.defs = defs;
      // Each scale in a group of its own, so that a change in its count
      // leaves the rest of the drawing as it is.
      const xScale = element('g', {});
      x.ticks.forEach((tick, k) => {
        const [tx] = at(tick.value, 0);
        const anchor = page.core.xTickAnchor(tick.value);
        element('line', { class: 'grid', x1: tx, y1: p.top, x2: tx, y2: p.bottom }, xScale);
        label(tick.label, tx, p.bottom + 16, anchor, xScale, true);
        if (x.under[k]) label(x.under[k].label, tx, p.bottom + 37, anchor, xScale, true);
      });
      const yScale = element('g', {});
      for (const tick of y.ticks) {
        const [, ty] = at(0, tick.value);
        element('line', { class: 'grid', x1: p.left, y1: ty, x2: p.right, y2: ty }, yScale);
        label(tick.label, p.left - 6, ty + 4, 'end', yScale, true);
      }
      element('rect', { class: 'axis', x: p.left, y: p.top, width: p.right - p.left, height: p.bottom - p.top, fill: 'none' });
      view.draw(frame);
      if (!reading) return;
      const [rx] = at(view.at(reading), 0);
      const group = element('g', {});
      element('line', { class: 'reading', x1: rx, y1: p.top, x2: rx, y2: p.bottom }, group);
      view.dots(reading).forEach((value, k) => {
        if (value >= 0 && value <= y.max) {
          const [cx, cy] = at(view.at(reading), value);
          element('circle', { class: `dot row-${k}`, cx, cy, r: 4 }, group);
        }
      });
      readingBox(reading.rows, rx, group);
    }

    function show(next) {
      chart = next;
      x = view.x(chart);
      y = view.y(chart);
      if (view.shown) view.shown(chart);
      reading = chart.note ? null : chart.reading;
      if (chart.note) {
        showLegend([]);
      } else {
        layOut();
        showLegend(...view.legend(chart));
      }
      draw();
      summarize(reading ? reading.spoken : chart.summary);
    }

    function readAt(x) {
      if (!chart || chart.note || (Number.isNaN(x) && !reading)) return;
      if (view.readsChart) return show(view.read(x));
      reading = Number.isNaN(x) ? null : view.read(x);
      draw();
      summarize(reading ? reading.spoken : chart.summary);
    }

    return {
      show,
      // The x of the reading in progress, NaN for none: the core's next chart
      // comes with the reading there.
      readingAt: () => (reading ? view.at(reading) : NaN),
    };
  }
  return { tenths, chartFrame };
})();
