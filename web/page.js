// The calculator page: the designed window's fields, option group and five
// result lines, live on every input. bundle.js joins this script with
// link.js, chart_parts.js, chart.js, torque_chart.js, comparison.js and
// start.js into one function, the page's script; each file is one
// namespace, which names at its top what it takes from the others. Every
// number comes from the core (core.js).
//
// page: the calculator, the core once loaded (core, null before) and the
// separator in force. Takes comparison's follow() after a pass.

const page = (() => {
  const $ = (id) => document.getElementById(id);

  // Edit1 .. Edit6 in a pass's order: voltage, inductance, resistance,
  // step angle, current, travel.
  const fields = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6'].map($);
  const radios = Array.from(document.querySelectorAll('input[name="RadioGroup1"]'));
  const group = $('RadioGroup1');
  const results = ['Label10', 'Label11', 'Label16', 'Label9', 'Label18'].map($);
  // The captions that follow the connection, as the core words them.
  const captions = ['Label2', 'Label3', 'Label13'].map($);

  let core = null;
  let pendingPass = false;
  // What a button asked for before the core was there, done once it is.
  const waitingForCore = [];
  const withCore = (action) => (...args) => { if (core) action(...args); else waitingForCore.push(() => action(...args)); };

  // ------------------------------------------------------------ separator

  // The browser's decimal separator for its language.
  function browserSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && part.value.length === 1) return part.value;
    } catch (e) { /* an unknown language tag: the full stop below */ }
    return '.';
  }
  let separator = browserSeparator();
  // As on the desktop, a new separator counts from the next pass on.
  window.addEventListener('languagechange', () => { separator = browserSeparator(); });

  const withSeparator = (pattern) => pattern.replace('#', separator);

  // The defaults and the design's result captions, in the page's separator.
  for (const field of fields) field.value = withSeparator(field.dataset.default);
  for (const line of results.slice(0, 3)) line.textContent = line.textContent.replace(/(\d),(\d)/g, '$1' + separator + '$2');

  // ------------------------------------------------------------ fitting

  // The design is laid out for Tahoma. Where the system has a wider font
  // in its place, a text that would run into a field or past the frame
  // gets a smaller font, as on the desktop. Measured on a canvas, so that
  // a keystroke lays nothing out. On a phone the texts wrap instead.
  const wide = window.matchMedia('(min-width: 541px)');
  let measure;  // made by the first fit, which runs after the page is ready
  const fieldsLeft = 350 - 8, frameRight = 504 - 8;  // room from a caption's left edge
  const fontOf = new Map();
  let measuredFont = '';
  function fit(element, room) {
    if (measure === undefined) measure = document.createElement('canvas').getContext('2d');
    if (!measure) return;
    if (!wide.matches) { element.style.fontSize = ''; return; }
    let font = fontOf.get(element);
    if (!font) {
      element.style.fontSize = '';
      const computed = getComputedStyle(element);
      font = { weight: computed.fontWeight, size: parseFloat(computed.fontSize), family: computed.fontFamily };
      fontOf.set(element, font);
    }
    let size = font.size;
    const wanted = `${font.weight} ${size}px ${font.family}`;
    if (measuredFont !== wanted) { measure.font = wanted; measuredFont = wanted; }
    const width = measure.measureText(element.textContent).width;
    if (width > room) size = Math.max(8, Math.floor(size * room / width * 4) / 4);
    const fontSize = size === font.size ? '' : size + 'px';
    if (element.style.fontSize !== fontSize) element.style.fontSize = fontSize;
  }
  // A caption beside a field, which changes only with the connection: its
  // laid-out box decides, since an engine's canvas may measure its font
  // narrower than its text is drawn.
  function fitCaption(label) {
    fit(label, fieldsLeft);
    if (!wide.matches) return;
    let size = parseFloat(getComputedStyle(label).fontSize);
    while (label.getBoundingClientRect().width > fieldsLeft && size > 8) {
      size -= 0.25;
      label.style.fontSize = size + 'px';
    }
  }
  const besideFields = ['Label1', 'Label2', 'Label3', 'Label13', 'Label8', 'Label7'].map($);
  function fitAll() {
    fontOf.clear();
    besideFields.forEach(fitCaption);
    radios.forEach((radio) => fit(radio.nextElementSibling, frameRight - 24));
    results.forEach((line) => fit(line, frameRight));
    fit($('Label12'), frameRight);
    fit($('GroupBox1Caption'), frameRight - 8);
  }
  // Before the first frame, not while the page is still starting.
  requestAnimationFrame(fitAll);
  if (document.fonts) document.fonts.ready.then(fitAll);
  wide.addEventListener('change', fitAll);

  // ------------------------------------------------------------ the pass

  const texts = () => fields.map((f) => f.value);
  function selectedIndex() {
    const checked = radios.find((r) => r.checked);
    return checked ? Number(checked.value) : -1;
  }

  function setInvalid(element, invalid) {
    if (invalid) element.setAttribute('aria-invalid', 'true');
    else element.removeAttribute('aria-invalid');
  }

  // The hints for the separator in force, from the core.
  let hints = null;
  let hintsSeparator = '';
  function hintsNow() {
    if (hintsSeparator !== separator) { hints = core.hints(separator); hintsSeparator = separator; }
    return hints;
  }

  // Field i's hint (Edit1 .. Edit6) and why it is not read.
  const fieldWhys = fields.map((field) => $(field.id + 'Why'));
  function describe(field, i, why) {
    const tip = hintsNow().fields[field.id] + (why ? '\n' + why : '');
    if (fieldWhys[i].textContent !== why) fieldWhys[i].textContent = why;
    if (field.title !== tip) field.title = tip;
  }

  function calculate() {
    if (!core) { pendingPass = true; return; }
    const pass = core.calculate(texts(), selectedIndex(), separator);
    fields.forEach((field, i) => {
      setInvalid(field, pass.marks[field.id]);
      describe(field, i, pass.whys[field.id]);
    });
    setInvalid(group, pass.marks.RadioGroup1);
    results.forEach((line, i) => {
      if (line.textContent !== pass.lines[i]) { line.textContent = pass.lines[i]; fit(line, frameRight); }
    });
    captions.forEach((label) => {
      if (label.textContent !== pass.captions[label.id]) { label.textContent = pass.captions[label.id]; fitCaption(label); }
    });
    comparison.follow();
  }

  // ------------------------------------------------------------ copying

  const status = $('Status');
  // Said where the person is: a status line scrolled out of view floats at
  // the foot of the screen for 10 s.
  let unfloat;
  function say(text) {
    status.textContent = ''; status.textContent = text;
    status.classList.remove('float');
    const at = status.getBoundingClientRect();
    if (text && (at.bottom < 0 || at.top > innerHeight)) {
      status.classList.add('float');
      clearTimeout(unfloat);
      unfloat = setTimeout(() => status.classList.remove('float'), 1e4);
    }
  }

  function copyByCommand(text) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'visually-hidden';
    const focused = document.activeElement;
    document.body.append(area);
    area.select();
    let done = false;
    try { done = document.execCommand('copy'); } catch (e) { done = false; }
    area.remove();
    if (focused && focused.focus) focused.focus();
    return done;
  }
  // The Clipboard API where it is allowed; the older copy command where it
  // is refused (some browsers on file://).
  async function copy(text, what) {
    let done = false;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) { await navigator.clipboard.writeText(text); done = true; }
    } catch (e) { done = false; }
    if (!done) done = copyByCommand(text);
    say(done ? `Скопировано: ${what}.` : `Не удалось скопировать ${what}.`);
  }
  const resultLines = () => results.map((l) => l.textContent);
  // The seven entries with their captions and units, a blank line, the
  // five result lines: the calculation as plain text.
  function setupText() {
    if (!core) return '';
    const entry = (id) => ({ caption: document.querySelector(`label[for="${id}"]`).textContent, text: $(id).value,
      unit: $($(id).getAttribute('aria-describedby').split(' ')[0]).textContent });
    const option = radios.find((r) => r.checked);
    return core.setupText(['Edit1', 'Edit2', 'Edit3', 'Edit5', 'Edit4', 'Edit6'].map(entry),
      { caption: $('RadioGroup1Caption').textContent, name: option ? option.nextElementSibling.textContent : '' },
      resultLines());
  }
  return {
    $, fields, radios, texts, selectedIndex, setInvalid, hintsNow, calculate, say, copy, setupText, withCore,
    get core() { return core; },
    get separator() { return separator; },
    // The core has loaded: `opening()` opens what the address holds and
    // says whether it held a setup; then a pass runs if one is due, and
    // what waited for the core.
    useCore(loaded, opening) {
      core = loaded;
      if (opening()) pendingPass = true;
      document.documentElement.dataset.ready = String(performance.now());
      if (pendingPass) { pendingPass = false; calculate(); }
      for (const action of waitingForCore.splice(0)) action();
    },
  };
})();
