// ------------------------------------------------------------ the comparison

// Every connection of the selected one's lead count side by side, with the
// drive plan's entries and the chart. The core gives every text: the rows
// (by their ids), the cells, the names, the chart and the exports.
// comparison: the second window. Takes from page and link, and the charts.
const comparison = (function () {
  const { $, texts, selectedIndex, setInvalid, hintsNow, copy, setupText } = page;
  const { planIds, rememberSoon } = link;
  const section = $('Comparison');
  // A cell's classes from how the core says it is drawn (CellLook).
  const lookClass = { w: 'words', n: 'number', s: 'number struck' };
  // A heading that wraps between its words, never inside a unit such as
  // «об/мин»: a word joiner after each slash.
  const unbroken = (heading) => heading.replace(/\//g, '/\u2060');
  const note = $('ComparisonNote');
  const motor = $('ComparisonMotor');
  const head = $('ComparisonHead');
  const body = $('ComparisonRows');
  const cards = $('ComparisonCards');
  // The cards stand in for the table on a narrow screen only; elsewhere a
  // keystroke does not build them.
  const narrow = window.matchMedia('(max-width: 540px)');
  narrow.addEventListener('change', () => { if (plan && !section.hidden) drawCards(); });
  const loadIds = ['HoldingTorque', 'Efficiency', 'Thrust', 'RotorInertia', 'MovingMass', 'Margin', 'ScrewDiameter',
    'ScrewLength', 'HoldingCurrent', 'CurveSupply', 'CurveCurrent', 'CurvePulses', 'CurvePoints', 'WantedAcceleration'];
  // The plan's choices beside its entries.
  const choiceIds = ['TargetUnit', 'Microsteps', 'DriverCurrentUnit', 'CurveCurrentUnit', 'CurveMicrosteps',
    'CurveSpeedUnit', 'CurveTorqueUnit'];
  // The plan's entries by their names in the core's answers (limitMarks,
  // limitReasons), as a link names them (planIds), and the microstepping.
  const planFields = Object.entries({ ...planIds, microsteps: 'Microsteps' }).map(([name, id]) => [name, $(id)]);
  const chartView = $('ChartView');
  const speedFigure = $('SpeedFigure');
  const torqueFigure = $('TorqueFigure');
  const settingsFigure = $('SettingsFigure');
  const controllerChoice = $('Controller');
  const axisChoice = $('Axis');
  const settingsText = $('ControllerText');
  const settingsFor = $('ControllerFor');
  let settings = null;    // the last settings the core gave, while they are shown
  let picked = -1;        // the table's column picked for the settings, -1 for the calculator's connection
  let quantities = null;  // from the core, once it is there
  let filled = false;     // the choices the core names, once they are in their selects
  let rowOf = null;       // a row's index by its id
  let names = null;       // the connections' names and the microstep choices
  let plan = null;        // the last answer of the core
  let chart = null;
  let torque = null;      // the torque view
  // The table as last written, so that a keystroke compares here and
  // writes only what changed: the columns' names, each row's hiding, and
  // the cells [row][column] with { node, label (its text node), text, className, title }.
  let headNames = [];
  const rowHidden = [];
  let cells = [];

  const planInput = Object.fromEntries(['TargetSpeed', 'DriverVoltage', 'DriverCurrent', 'PulseRate',
    'PulsesPerRevolution', ...loadIds, ...choiceIds].map((id) => [id, $(id)]));
  const planWhys = planFields.map(([, field]) => $(field.id + 'Why'));
  const unitNotesShown = $('UnitNotes');  // likely slips of a unit
  function limits() {
    const value = (id) => planInput[id].value;
    return {
      target: value('TargetSpeed'), targetInRpm: value('TargetUnit') === '1',
      driverVoltage: value('DriverVoltage'), driverCurrent: value('DriverCurrent'),
      microsteps: Number(value('Microsteps')), pulseRate: value('PulseRate'),
      pulsesPerRevolution: value('PulsesPerRevolution'),
      holdingTorque: value('HoldingTorque'), efficiency: value('Efficiency'), thrust: value('Thrust'),
      rotorInertia: value('RotorInertia'), movingMass: value('MovingMass'), margin: value('Margin'),
      screwDiameter: value('ScrewDiameter'), screwLength: value('ScrewLength'),
      holdingCurrent: value('HoldingCurrent'), driverCurrentRms: value('DriverCurrentUnit') === '1',
      curveSupply: value('CurveSupply'), curveCurrent: value('CurveCurrent'),
      curveCurrentRms: value('CurveCurrentUnit') === '1', curveMicrosteps: Number(value('CurveMicrosteps')),
      curvePulses: value('CurvePulses'), curveSpeedUnit: Number(value('CurveSpeedUnit')),
      curveTorqueUnit: Number(value('CurveTorqueUnit')), curvePoints: value('CurvePoints'),
      wantedAcceleration: value('WantedAcceleration'),
    };
  }

  function build() {
    quantities = page.core.quantities();
    rowOf = new Map(quantities.map((q, r) => [q.id, r]));
    names = page.core.names();
    body.replaceChildren(...quantities.map((q) => {
      const tr = document.createElement('tr');
      tr.dataset.row = q.id;
      const th = document.createElement('th');
      th.scope = 'row';
      th.title = q.hint;
      th.textContent = unbroken(q.heading);
      tr.append(th);
      return tr;
    }));
    chart = speedChart((u) => page.core.chartReading(texts(), limits(), selectedIndex(), page.separator, u));
    torque = torqueChart((rpm) => page.core.torqueChart(texts(), limits(), selectedIndex(), page.separator, rpm));
  }

  // The plan's entries: marked and explained like the calculator's fields;
  // an entry that is fine but not applied says so without the mark.
  function markPlan() {
    planFields.forEach(([name, field], i) => {
      setInvalid(field, plan.limitMarks[name]);
      const why = plan.limitReasons[name];
      if (planWhys[i].textContent !== why) planWhys[i].textContent = why;
      const said = why || plan.limitRemarks[name];
      const tip = hintsNow().plan[name] + (said ? '\n' + said : '');
      if (field.title !== tip) field.title = tip;
    });
  }

  let following = false;  // a pass not yet followed (follow below)

  function refresh() {
    following = false;
    if (!quantities) build();
    const entries = texts(), planLimits = limits(), selected = selectedIndex();
    plan = page.core.plan(entries, planLimits, selected, page.separator);
    markPlan();
    const unitNotes = plan.unitNotes.join('\n');
    if (unitNotesShown.textContent !== unitNotes) unitNotesShown.textContent = unitNotes;
    if (unitNotesShown.hidden !== !unitNotes) unitNotesShown.hidden = !unitNotes;
    const leads = selected >= 0 ? names.connections[selected].leads : '';
    if (motor.textContent !== leads) motor.textContent = leads;
    // Only the view shown is drawn, and only it is computed.
    const view = ['speed', 'torque', 'settings'][Number(chartView.value)] || 'speed';
    if (speedFigure.hidden !== (view !== 'speed')) speedFigure.hidden = view !== 'speed';
    if (torqueFigure.hidden !== (view !== 'torque')) torqueFigure.hidden = view !== 'torque';
    if (settingsFigure.hidden !== (view !== 'settings')) settingsFigure.hidden = view !== 'settings';
    section.dataset.view = view;
    if (view === 'torque') torque.show(page.core.torqueChart(entries, planLimits, selected, page.separator, torque.readingAt()));
    else if (view === 'speed') chart.show(page.core.chart(entries, planLimits, selected, page.separator, chart.readingAt()));
    settings = view === 'settings' ? page.core.settings(entries, planLimits, selected, page.separator, picked,
      Number(controllerChoice.value), Number(axisChoice.value)) : null;
    // The rows of the load and of the steps per mm only once their entries are given.
    const shown = new Set(plan.shownRows);
    quantities.forEach((q, r) => {
      const hide = !shown.has(r);
      if (rowHidden[r] !== hide) { rowHidden[r] = hide; body.rows[r].hidden = hide; }
    });
    if (plan.note) {
      if (note.hidden || note.textContent !== plan.note) { note.textContent = plan.note; note.hidden = false; }
      for (const tr of body.rows) while (tr.cells.length > 1) tr.lastChild.remove();
      head.replaceChildren(document.createElement('td'));
      headNames = [];
      cells = [];
      cards.replaceChildren();
      showSettings();
      return;
    }
    if (!note.hidden) note.hidden = true;
    const columnNames = plan.columns.map((c) => c.name);
    // The heading: a swatch and the short name of each connection.
    if (columnNames.join('\n') !== headNames.join('\n')) {
      if (headNames.length !== columnNames.length) picked = -1;  // other columns: the pick no longer holds
      headNames = columnNames;
      head.replaceChildren(document.createElement('td'), ...plan.columns.map((c, k) => {
        const th = document.createElement('th');
        th.scope = 'col';
        th.dataset.connection = c.index;
        const swatch = document.createElement('span');
        swatch.className = `swatch row-${k}`;
        th.append(swatch, document.createTextNode(columnNames[k]));
        return th;
      }));
      cells = Array.from(body.rows, (tr) => {
        while (tr.cells.length > 1) tr.lastChild.remove();
        return plan.columns.map(() => {
          const node = document.createElement('td');
          const label = document.createTextNode('');
          node.append(label);
          tr.append(node);
          return { node, label, text: '', range: 0, className: '', title: '' };
        });
      });
    }
    const verdict = rowOf.get('verdict');
    const working = rowOf.get('working-speed');
    plan.columns.forEach((c, k) => {
      const refusal = c.served ? '' : c.cells[verdict];
      const headClass = c.selected ? 'selected' : '';
      const columnClass = (c.selected ? ' selected' : '') + (c.served ? '' : ' refused');
      if (head.cells[k + 1].className !== headClass) head.cells[k + 1].className = headClass;
      quantities.forEach((q, r) => {
        const cell = cells[r][k];
        const text = c.cells[r];
        const range = c.ranges[r];
        if (cell.text !== text || cell.range !== range.length) {
          cell.text = text;
          cell.range = range.length;
          showText(cell.node, cell.label, text, range);
        }
        let className = lookClass[c.looks[r]] + columnClass;
        if (c.fastest && r === working) className += ' fastest';
        if (cell.className !== className) { cell.className = className; cell.node.className = className; }
        if (cell.title !== refusal) { cell.title = refusal; cell.node.title = refusal; }
      });
    });
    drawCards();
    showSettings();
  }

  // A cell's text in `node`, through its text node `label`. A struck range
  // («0,29–0,64», its two numbers from the core) keeps its dash clear of the
  // line: the dash in an inline block, which a line-through does not cross,
  // with a gap either side.
  function showText(node, label, text, range) {
    label.data = range.length ? range[0] : text;
    if (!range.length) {
      if (node.childNodes.length !== 1 || node.firstChild !== label) node.replaceChildren(label);
      return;
    }
    const mark = document.createElement('span');
    mark.className = 'dash';
    mark.textContent = '–';
    node.replaceChildren(label, mark, range[1]);
  }

  // The controller's settings as the core gave them, and the column they are for marked in the table.
  function showSettings() {
    if (settings) {
      if (settingsText.textContent !== settings.text) settingsText.textContent = settings.text;
      const forText = settings.for ? `Для столбца «${settings.for}».` : '';
      if (settingsFor.textContent !== forText) settingsFor.textContent = forText;
      $('CopySettings').disabled = !settings.ready;
    }
    const column = settings ? settings.column : -1;
    cells.forEach((row) => row.forEach((cell, k) => {
      const mark = k === column;
      if (cell.node.classList.contains('picked') !== mark) cell.node.classList.toggle('picked', mark);
    }));
  }

  // On a narrow screen: a card per connection, its rows as a list.
  function drawCards() {
    if (!narrow.matches) { cards.replaceChildren(); return; }
    cards.replaceChildren(...plan.columns.map((c, k) => {
      const card = document.createElement('section');
      card.className = ['card', c.selected ? 'selected' : '', c.served ? '' : 'refused'].join(' ').trim();
      const title = document.createElement('h3');
      const swatch = document.createElement('span');
      swatch.className = `swatch row-${k}`;
      title.append(swatch, c.name);
      const list = document.createElement('dl');
      const shown = new Set(plan.shownRows);
      quantities.forEach((q, r) => {
        if (!shown.has(r)) return;
        const term = document.createElement('dt');
        term.textContent = unbroken(q.heading);
        const value = document.createElement('dd');
        showText(value, document.createTextNode(''), c.cells[r], c.ranges[r]);
        value.className = lookClass[c.looks[r]];
        list.append(term, value);
      });
      card.append(title, list);
      return card;
    }));
  }

  for (const id of ['TargetSpeed', 'DriverVoltage', 'DriverCurrent', 'PulseRate', 'PulsesPerRevolution', ...loadIds]) {
    $(id).addEventListener('input', () => { if (page.core) { refresh(); rememberSoon(); } });
  }
  for (const id of choiceIds) {
    $(id).addEventListener('change', () => { if (page.core) { refresh(); rememberSoon(); } });
  }

  for (const select of [controllerChoice, axisChoice]) {
    select.addEventListener('change', () => { if (page.core) { refresh(); rememberSoon(); } });
  }
  // A click in the table picks the column the settings are for.
  body.addEventListener('click', (event) => {
    const cell = event.target.closest('td');
    if (!cell) return;
    picked = cell.cellIndex - 1;
    if (page.core && settings) refresh();
  });

  chartView.addEventListener('change', () => {
    const focused = document.activeElement === $('SpeedChart') || document.activeElement === $('TorqueChart');
    if (page.core) refresh();
    if (focused) $(chartView.value === '1' ? 'TorqueChart' : 'SpeedChart').focus();
  });

  return {
    limits,
    refreshNow() { if (page.core) refresh(); },
    isOpen: () => !section.hidden,
    // F3: the other view of the chart (from the settings, the speed).
    switchView() {
      chartView.value = chartView.value === '0' ? '1' : '0';
      chartView.dispatchEvent(new Event('change'));
      chartView.scrollIntoView({ block: 'nearest' });  // below the fold on a low screen: F3 shows it
    },
    // A pass of the calculator: the comparison follows once the keystroke
    // has been painted (in a task after its frame), so that the field and
    // the five lines show at once and the columns and the chart a frame
    // later; keystrokes that come before then are followed once.
    follow() {
      if (section.hidden || !page.core || following) return;
      following = true;
      requestAnimationFrame(() => setTimeout(() => { if (following && !section.hidden) refresh(); }));
    },
    // The microstep choices and the controllers, from the core, once it is there.
    // Fills the choices the core names (the microsteps, the curve's units,
    // the controllers), once the core is there: just after the start, or
    // before, where the comparison opens or a setup is applied first.
    choices() {
      if (filled || !page.core) return;
      filled = true;
      const fill = (select, options) => {
        const kept = select.value;
        select.replaceChildren(...options);
        select.value = kept;
        if (select.selectedIndex < 0) select.value = '0';
      };
      const known = page.core.names();
      fill($('Microsteps'), known.microsteps.map((m) => new Option(m.name, String(m.value))));
      fill($('CurveMicrosteps'), known.microsteps.map((m) => new Option(m.name, String(m.value))));
      fill($('CurveSpeedUnit'), known.curveSpeedUnits.map((name, k) => new Option(name, String(k))));
      fill($('CurveTorqueUnit'), known.curveTorqueUnits.map((name, k) => new Option(name, String(k))));
      fill(controllerChoice, known.controllers.map((name, c) => new Option(name, String(c))));
    },
    // The controller's settings where they are shown and ready: the text to copy, else ''.
    settingsText: () => (settings && settings.ready && !section.hidden ? settings.text : ''),
    open() {
      comparison.choices();
      section.hidden = false;
      document.body.classList.add('comparing');
      if (page.core) refresh();
      $('TargetSpeed').focus();
    },
    close() {
      section.hidden = true;
      document.body.classList.remove('comparing');
      $('CompareButton').focus();
    },
    contains: (element) => section.contains(element),
    // The table for a spreadsheet: headings, then a line per connection.
    tableText: () => page.core.planTsv(texts(), limits(), selectedIndex(), page.separator),
    // The calculation, the plan and the table as aligned plain text.
    plainText: () => page.core.planText(texts(), limits(), setupText(), selectedIndex(), page.separator),
  };
})();
