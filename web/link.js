// ------------------------------------------------------------ share a setup

// link: the setup in the address and in files. Takes from page, and
// comparison's plan and state when a setup is written or opened.

// A link holds the seven entries, the drive plan and the controller's
// choice, in the core's one format for links and files (setup_link.h):
// numbers with a full stop whatever the browser's language, read back with
// the page's separator, so that a link opens alike everywhere; links that
// older pages wrote still open.
const link = (() => {
  const { $, fields, radios, texts, selectedIndex, calculate, say } = page;
  const planIds = { target: 'TargetSpeed', driverVoltage: 'DriverVoltage', driverCurrent: 'DriverCurrent',
    pulseRate: 'PulseRate', pulsesPerRevolution: 'PulsesPerRevolution', holdingTorque: 'HoldingTorque',
    efficiency: 'Efficiency', thrust: 'Thrust', rotorInertia: 'RotorInertia', movingMass: 'MovingMass', margin: 'Margin',
    screwDiameter: 'ScrewDiameter', screwLength: 'ScrewLength', holdingCurrent: 'HoldingCurrent',
    curveSupply: 'CurveSupply', curveCurrent: 'CurveCurrent', curvePulses: 'CurvePulses', curvePoints: 'CurvePoints',
    wantedAcceleration: 'WantedAcceleration' };

  function setupLinkText() {
    return page.core.setupLink(texts(), comparison.limits(), selectedIndex(), page.separator, Number($('Controller').value),
      Number($('Axis').value));
  }
  function addressText() { return '#' + setupLinkText(); }
  function remember() {
    clearTimeout(rememberLater);
    rememberLater = 0;
    if (!page.core) return;
    try { history.replaceState(null, '', addressText()); } catch (e) { /* too long for an address */ }
  }
  // While typing, the address follows 150 ms after the last keystroke: the
  // browser limits how often a page may replace it, and a keystroke need not
  // wait for it. One timer waits; a keystroke only moves the time it is for.
  let rememberLater = 0;
  let rememberAt = 0;
  function rememberSoon() {
    rememberAt = performance.now() + 150;
    if (!rememberLater) rememberLater = setTimeout(rememberWhenDue, 150);
  }
  function rememberWhenDue() {
    const wait = rememberAt - performance.now();
    if (wait > 1) rememberLater = setTimeout(rememberWhenDue, wait);
    else remember();
  }
  window.addEventListener('pagehide', remember);

  // Whether the address holds a setup, before the core is there.
  const holdsSetup = (hash) => /(^#|&)(u|l|r|i|a|s|c)=/.test(hash);

  // Fills the fields, the connection, the plan and the controller's choice
  // from a setup the core opened; true if it held one.
  function applyOpened(opened) {
    if (!opened.any) return false;
    comparison.choices();
    fields.forEach((f) => { f.value = opened.fields[f.id]; });
    radios.forEach((r) => { r.checked = Number(r.value) === opened.connection; });
    for (const [key, id] of Object.entries(planIds)) $(id).value = opened.plan[key];
    const choose = (id, value) => {
      const select = $(id);
      select.value = Array.from(select.options).some((o) => o.value === value) ? value : '0';
    };
    choose('TargetUnit', opened.plan.targetInRpm ? '1' : '0');
    choose('Microsteps', String(opened.plan.microsteps));
    choose('DriverCurrentUnit', opened.plan.driverCurrentRms ? '1' : '0');
    choose('CurveCurrentUnit', opened.plan.curveCurrentRms ? '1' : '0');
    choose('CurveMicrosteps', String(opened.plan.curveMicrosteps));
    choose('CurveSpeedUnit', String(opened.plan.curveSpeedUnit));
    choose('CurveTorqueUnit', String(opened.plan.curveTorqueUnit));
    choose('Controller', String(opened.controller));
    choose('Axis', String(opened.axis));
    return true;
  }

  // Fills the page from the address; unknown keys are ignored. True if it
  // held a setup.
  function applySetup(hash) { return applyOpened(page.core.openSetup(texts(), selectedIndex(), page.separator, hash)); }

  // ------------------------------------------------------------ setup files

  // A file holds the link's part after "#" on one line (a .dravolin file,
  // the desktop's too). Saving downloads it; opening reads at most the
  // core's most and one byte more, so that the core tells a larger file,
  // from the picker or a file dropped on the page, and the status line says
  // what became of it.
  function saveFile() {
    const url = URL.createObjectURL(new Blob([setupLinkText() + '\n'], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = 'расчёт.dravolin';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    say('Файл «расчёт.dravolin» передан браузеру для сохранения.');  // where it goes is the browser's
  }
  async function openFile(file) {
    if (!page.core || !file) return;
    const bytes = new Uint8Array(await file.slice(0, page.core.names().setupFileMostBytes + 1).arrayBuffer());
    const opened = page.core.openSetup(texts(), selectedIndex(), page.separator, '', bytes, file.name);
    if (applyOpened(opened)) {
      calculate();
      // As on the desktop, the comparison opens with what was opened.
      if (comparison.isOpen()) comparison.refreshNow();
      else comparison.open();
      remember();
    }
    say(opened.note || `Открыт расчёт «${file.name}».`);
  }
  return { planIds, remember, rememberSoon, holdsSetup, applySetup, saveFile, openFile };
})();
