// ------------------------------------------------------------ what both charts share

// SVG elements for `svg`, the box of a reading, and reading by the pointer,
// a finger and the keys: `reader` says whether there is a chart to read
// (drawn()), where the plot is (plot(): left, top, right, bottom), the
// axis's end (max()), the value under a point, where a first key press
// reads (start()), the reading in progress (now(), NaN for none), the
// keys' step (step()), and reads at a value (read(value), NaN for none).
function chartParts(svg, reader) {
  const SVG = 'http://www.w3.org/2000/svg';
  function element(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
    (parent || svg).append(e);
    return e;
  }
  function text(content, attributes, parent) {
    const e = element('text', attributes, parent);
    e.textContent = content;
    return e;
  }
  // The reading's rows in a box beside x, inside the plot where it fits.
  function readingBox(rows, x, parent) {
    const p = reader.plot();
    const box = element('g', {}, parent);
    const frame = element('rect', { class: 'box', y: p.top + 6, height: 8 + 16 * rows.length }, box);
    const lines = rows.map((row, k) => text(row, { y: p.top + 22 + 16 * k }, box));
    const width = 12 + Math.max(...lines.map((line) => line.getComputedTextLength()));
    const bx = x + 8 + width < p.right ? x + 8 : Math.max(0, x - 8 - width);
    frame.setAttribute('x', bx);
    frame.setAttribute('width', width);
    for (const line of lines) line.setAttribute('x', bx + 6);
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
    const now = reader.now();
    const first = Number.isNaN(now);
    const from = first ? reader.start() : now;
    const next = { ArrowLeft: first ? from : from - reader.step(), ArrowRight: first ? from : from + reader.step(),
      Home: 0, End: reader.max() }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    reader.read(next);
  });

  return { element, text, readingBox };
}
