// Firefox for the browser tests, driven over WebDriver BiDi by
// puppeteer-core: one JSON request a line on standard input, one JSON
// answer a line on standard output ({ok: value} or {error: text}).
// engines.py speaks it; see its FirefoxBrowser for the requests.
// Usage: node firefox_bridge.js   (NODE_PATH finds puppeteer-core)
'use strict';
const puppeteer = require('puppeteer-core');
const readline = require('node:readline');

// WebDriver's key codes, as Selenium sends them, by the name puppeteer knows.
const Keys = {
  '\ue003': 'Backspace', '\ue004': 'Tab', '\ue007': 'Enter', '\ue00c': 'Escape', '\ue032': 'F2', '\ue033': 'F3',
  '\ue011': 'Home', '\ue010': 'End', '\ue012': 'ArrowLeft', '\ue014': 'ArrowRight', '\ue013': 'ArrowUp',
  '\ue015': 'ArrowDown', '\ue017': 'Delete',
};
const Modifiers = { '\ue009': 'Control', '\ue008': 'Shift', '\ue00a': 'Alt', '\ue03d': 'Meta' };

let browser = null;
let page = null;
const handles = new Map();  // element ids the tests hold
let next = 1;

const remember = (handle) => { const id = String(next++); handles.set(id, handle); return id; };
const element = (id) => {
  const handle = handles.get(id);
  if (!handle) throw new Error(`no element ${id}`);
  return handle;
};
// Arguments of a script: an element is {element: id}.
const argument = (a) => (a && typeof a === 'object' && !Array.isArray(a) && 'element' in a ? element(a.element) : a);

// A Selenium send_keys: modifiers held to the end, named keys pressed, text typed.
async function sendKeys(strings) {
  const held = [];
  for (const text of strings) {
    for (const ch of text) {
      if (Modifiers[ch]) { await page.keyboard.down(Modifiers[ch]); held.push(Modifiers[ch]); }
      else if (Keys[ch]) await page.keyboard.press(Keys[ch]);
      else if (held.length) await page.keyboard.press(ch.length === 1 && /[a-z]/i.test(ch) ? `Key${ch.toUpperCase()}` : ch);
      else await page.keyboard.sendCharacter(ch);
    }
  }
  for (const key of held.reverse()) await page.keyboard.up(key);
}

async function centre(id) {
  const box = await element(id).boundingBox();
  if (!box) throw new Error(`element ${id} has no box`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

const requests = {
  async launch({ language, width, height }) {
    browser = await puppeteer.launch({
      product: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language,
        'dom.w3c_touch_events.enabled': 1 },  // touch events, as on a phone
    });
    page = await browser.newPage();
    await page.setViewport({ width, height });
  },
  async viewport({ width, height, mobile }) {
    await page.setViewport({ width, height, isMobile: Boolean(mobile), hasTouch: Boolean(mobile) });
  },
  async get({ url }) { await page.goto(url); },
  async reload() { await page.reload(); },
  async url() { return page.evaluate(() => location.href); },  // after history.replaceState too
  async script({ body, args, isAsync }) {
    // The test's script as a function of its arguments; Selenium's async
    // scripts end by calling the last argument.
    const source = isAsync
      ? `return new Promise((done) => { const a = Array.from(arguments); a.push(done); (function () { ${body} }).apply(null, a); });`
      : body;
    // eslint-disable-next-line no-new-func
    return page.evaluate(new Function(source), ...args.map(argument));
  },
  async find({ selector, from, all }) {
    const root = from ? element(from) : page;
    const found = all ? await root.$$(selector) : [await root.$(selector)].filter(Boolean);
    return found.map(remember);
  },
  async click({ id }) { await element(id).click(); },
  async choose({ id, value }) { await element(id).select(value); },
  async files({ id, paths }) { await element(id).uploadFile(...paths); },
  async keys({ id, strings }) {
    if (id) await element(id).focus();
    await sendKeys(strings);
  },
  async keyDown({ key }) { await page.keyboard.down(Modifiers[key] || Keys[key] || key); },
  async keyUp({ key }) { await page.keyboard.up(Modifiers[key] || Keys[key] || key); },
  async hover({ id, dx, dy }) {
    const at = await centre(id);
    await page.mouse.move(at.x + dx, at.y + dy);
  },
  async tap({ id, dx, dy }) {
    const at = await centre(id);
    await page.touchscreen.tap(at.x + dx, at.y + dy);
  },
  async quit() { if (browser) await browser.close(); browser = null; },
};

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on('line', (line) => {
  queue = queue.then(async () => {
    const request = JSON.parse(line);
    let answer;
    try {
      const value = await requests[request.op](request);
      answer = { ok: value === undefined ? null : value };
    } catch (error) {
      answer = { error: String(error && error.message || error) };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (request.op === 'quit') process.exit(0);
  });
});
lines.on('close', () => { queue.then(() => requests.quit()).then(() => process.exit(0)); });
