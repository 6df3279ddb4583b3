// ------------------------------------------------------------ what both charts share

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
function chartParts(svg, reader) {
  const SVG = 'http://www.w3.org/2000/svg';
  // For each parent, the elements the last drawing made in it, in order
  // ({ node, name, values, label: a text's node, text: its text }), and
  // how far the drawing in progress has come.
  const drawn = new Map();
  const inside = (parent) => {
    let made = drawn.get(parent);
    if (!made) { made = { elements: [], next: 0 }; drawn.set(parent, made); }
    return made;
  };
  const begin = () => { for (const made of drawn.values()) made.next = 0; };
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
  // Removes what the last drawing made beyond the drawing in progress.
  function end() {
    for (const made of [...drawn.values()]) cut(made, made.next);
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
    const next = core.keyReading(event.key, reader.now(), reader.start(), reader.step(), reader.max());
    if (next === undefined) return;
    event.preventDefault();
    reader.read(next);
  });

  return { begin, end, element, text, readingBox };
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
  return (names) => {
    const key = names.join('\n');
    if (key === shown) return;
    shown = key;
    list.replaceChildren(...names.map((name, k) => {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = `swatch row-${k}`;
      item.append(swatch, name);
      return item;
    }));
  };
}

// A chart's text equivalent, written only when it changes.
function chartSummary(element) {
  return (text) => { if (element.textContent !== text) element.textContent = text; };
}
