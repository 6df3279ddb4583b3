// ------------------------------------------------------------ share a setup

// A link holds the seven entries, the drive plan and the controller's choice. Numbers are written
// with a full stop whatever the browser's language (core.toLink), and read
// back with the page's separator (core.fromLink), so that a link opens
// alike everywhere; links that older pages wrote with their own separator
// still open.
// The plan's entries by their keys in the link.
const planKeys = { t: 'TargetSpeed', dv: 'DriverVoltage', dc: 'DriverCurrent', pp: 'PulsesPerRevolution', pr: 'PulseRate',
  ht: 'HoldingTorque', ef: 'Efficiency', th: 'Thrust', ri: 'RotorInertia', mm: 'MovingMass', mg: 'Margin',
  sd: 'ScrewDiameter', sl: 'ScrewLength' };
const planChoices = { tu: 'TargetUnit', m: 'Microsteps', ctl: 'Controller', ax: 'Axis' };

function addressText() {
  const texts = [...fields.map((f) => f.value), ...Object.values(planKeys).map((id) => $(id).value)];
  const written = core.toLink(texts, separator);
  const parts = fields.map((f, i) => [f.dataset.key, written[i]]);
  parts.push(['c', String(selectedIndex())]);
  // An entry that starts with a value (the efficiency, the margin) and was
  // cleared travels as cleared; any other empty one is left out.
  Object.entries(planKeys).forEach(([key, id], i) => {
    if (written[6 + i] || $(id).defaultValue) parts.push([key, written[6 + i]]);
  });
  for (const [key, id] of Object.entries(planChoices)) if ($(id).value !== '0') parts.push([key, $(id).value]);
  return '#' + parts.map(([key, value]) => key + '=' + encodeURIComponent(value)).join('&');
}
function remember() {
  clearTimeout(rememberLater);
  rememberLater = 0;
  if (!core) return;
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

// Fills the fields and the plan from the address; unknown keys are
// ignored. True if it held a setup.
function applySetup(hash) {
  const values = new Map();
  for (const pair of hash.replace(/^#/, '').split('&')) {
    const at = pair.indexOf('=');
    if (at < 0) continue;
    try { values.set(pair.slice(0, at), decodeURIComponent(pair.slice(at + 1)).replace(/[\r\n]/g, '')); } catch (e) { /* skipped */ }
  }
  const targets = [...fields.map((f) => [f.dataset.key, f]), ...Object.entries(planKeys).map(([key, id]) => [key, $(id)])]
    .filter(([key]) => values.has(key));
  const read = core.fromLink(targets.map(([key]) => values.get(key)), separator);
  targets.forEach(([, element], i) => { element.value = read[i]; });
  let any = targets.some(([key]) => fields.some((f) => f.dataset.key === key));
  if (values.has('c')) {
    radios.forEach((r) => { r.checked = r.value === values.get('c'); });
    reword();
    any = true;
  }
  for (const [key, id] of Object.entries(planChoices)) {
    const select = $(id);
    const value = values.get(key) || '0';
    if (Array.from(select.options).some((o) => o.value === value)) select.value = value;
  }
  return any;
}
