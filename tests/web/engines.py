"""The three browser engines the page is tested in, behind one interface, so
that each test is written once: DRAVOLIN_BROWSER names the engine.

- chromium: Debian's chromium and chromedriver, through Selenium;
- webkit: Debian's WebKitWebDriver with its MiniBrowser, through Selenium's
  WebKitGTK driver, on the X display the test runs under; the browser's
  language follows LANG and LANGUAGE;
- firefox: Debian's firefox-esr over WebDriver BiDi, through puppeteer-core
  (firefox_bridge.js), behind a small stand-in for Selenium's browser and
  element (FirefoxBrowser, FirefoxElement).

Actions that Selenium spells differently per driver (keys pressed on the
page, pointer and touch, choosing in a list) are the functions below, so
that tests call them the same way everywhere."""

import json
import os
import pathlib
import subprocess
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

ENGINE = os.environ.get("DRAVOLIN_BROWSER", "chromium")
HERE = pathlib.Path(__file__).resolve().parent


def start_browser(language="ru-RU", width=1280, height=900):
    if ENGINE == "firefox":
        return FirefoxBrowser(language, width, height)
    if ENGINE == "webkit":
        return start_webkit(language, width, height)
    return start_chromium(language, width, height)


def start_chromium(language, width, height):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--lang={language}", f"--window-size={width},{height}"):
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="dravolin-chromium-"))
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def start_webkit(language, width, height):
    options = webdriver.WebKitGTKOptions()
    options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    options.add_argument("--automation")
    # The browser takes its language from the environment it starts in.
    posix = language.replace("-", "_") + ".UTF-8"
    saved = {k: os.environ.get(k) for k in ("LANG", "LANGUAGE", "LC_ALL")}
    os.environ.update(LANG=posix, LANGUAGE=language.split("-")[0], LC_ALL=posix)
    try:
        browser = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
    finally:
        for key, value in saved.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value
    browser.set_window_size(width, height)
    return browser


# ------------------------------------------------------------ actions

def press(browser, *keys):
    """Keys pressed on whatever has the focus."""
    if ENGINE == "firefox":
        browser.call("keys", strings=list(keys))
    else:
        ActionChains(browser).send_keys(*keys).perform()


def chord(browser, *keys):
    """Modifiers held down while the last key is pressed."""
    if ENGINE == "firefox":
        browser.call("keys", strings=list(keys))
        return
    actions = ActionChains(browser)
    for modifier in keys[:-1]:
        actions.key_down(modifier)
    actions.send_keys(keys[-1])
    for modifier in reversed(keys[:-1]):
        actions.key_up(modifier)
    actions.perform()


def hover(browser, element, dx=0, dy=0):
    """The mouse pointer over an element's centre, moved by dx, dy."""
    if ENGINE == "firefox":
        browser.call("hover", id=element.id, dx=dx, dy=dy)
    else:
        ActionChains(browser).move_to_element_with_offset(element, dx, dy).perform()


def tap(browser, element, dx=0, dy=0):
    """A finger's tap at an element's centre, moved by dx, dy."""
    if ENGINE == "firefox":
        try:
            browser.call("tap", id=element.id, dx=dx, dy=dy)
        except RuntimeError as error:
            if "synthesizeTouchAtPoint" not in str(error):
                raise
            raise unittest.SkipTest("headless Firefox on Linux has no touch screen to synthesize a touch on") from error
        return
    actions = ActionBuilder(browser, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
    actions.pointer_action.move_to(element, dx, dy).pointer_down().pointer_up()
    actions.perform()


def choose(element, value):
    """The option with this value chosen in a list, by clicking it."""
    if ENGINE == "firefox":
        element.browser.call("choose", id=element.id, value=value)
    else:
        Select(element).select_by_value(value)


def chosen(element):
    return element.get_property("value")


def upload(element, path):
    """A file chosen in a file input, as its picker would give it."""
    if ENGINE == "firefox":
        element.browser.call("files", id=element.id, paths=[path])
    else:
        element.send_keys(path)


# ------------------------------------------------------------ Firefox

SELENIUM_BY = {By.ID: lambda v: f"#{v}", By.CSS_SELECTOR: lambda v: v, By.TAG_NAME: lambda v: v,
               By.XPATH: lambda v: f"::-p-xpath({v})"}


class FirefoxBrowser:
    """Firefox through firefox_bridge.js, with as much of Selenium's browser
    as the tests use."""

    def __init__(self, language, width, height):
        env = dict(os.environ)
        env["NODE_PATH"] = os.environ.get("DRAVOLIN_NODE_PATH", "/usr/local/lib/dravolin-tests/node_modules")
        self.process = subprocess.Popen(["node", str(HERE / "firefox_bridge.js")], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, env=env)
        self.call("launch", language=language, width=width, height=height)

    def call(self, op, **request):
        request["op"] = op
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the Firefox bridge has ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"{op}: {answer['error']}")
        return answer["ok"]

    def get(self, url):
        self.call("get", url=url)

    def refresh(self):
        self.call("reload")

    @property
    def current_url(self):
        return self.call("url")

    def _script(self, body, args, is_async):
        wire = [{"element": a.id} if isinstance(a, FirefoxElement) else a for a in args]
        return self.call("script", body=body, args=wire, isAsync=is_async)

    def execute_script(self, body, *args):
        return self._script(body, args, False)

    def execute_async_script(self, body, *args):
        return self._script(body, args, True)

    def find_elements(self, by, value, under=None):
        ids = self.call("find", selector=SELENIUM_BY[by](value), all=True, **({"from": under} if under else {}))
        return [FirefoxElement(self, i) for i in ids]

    def find_element(self, by, value, under=None):
        found = self.find_elements(by, value, under)
        if not found:
            raise LookupError(f"no element {value}")
        return found[0]

    def set_window_size(self, width, height):
        self.call("viewport", width=width, height=height)

    def quit(self):
        try:
            self.call("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.process.wait(timeout=30)


class FirefoxElement:
    """An element the Firefox bridge holds, with Selenium's element methods
    that the tests use."""

    def __init__(self, browser, element_id):
        self.browser = browser
        self.id = element_id

    def _js(self, body, *args):
        return self.browser.execute_script(body, self, *args)

    def click(self):
        self.browser.call("click", id=self.id)

    def send_keys(self, *strings):
        self.browser.call("keys", id=self.id, strings=list(strings))

    def get_attribute(self, name):
        return self._js("const e = arguments[0], n = arguments[1];"
                        "if (['textContent', 'value', 'checked', 'selected'].includes(n)) return e[n];"
                        "return e.getAttribute(n);", name)

    def get_property(self, name):
        return self._js("return arguments[0][arguments[1]];", name)

    def value_of_css_property(self, name):
        return self._js("return getComputedStyle(arguments[0]).getPropertyValue(arguments[1]);", name)

    def is_displayed(self):
        return self._js("const e = arguments[0], r = e.getBoundingClientRect();"
                        "return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden';")

    def is_selected(self):
        return bool(self._js("return arguments[0].checked || arguments[0].selected;"))

    @property
    def rect(self):
        return self._js("const r = arguments[0].getBoundingClientRect();"
                        "return {x: r.x, y: r.y, width: r.width, height: r.height};")

    @property
    def size(self):
        r = self.rect
        return {"width": r["width"], "height": r["height"]}

    @property
    def text(self):
        return self._js("return arguments[0].innerText;")

    @property
    def tag_name(self):
        return self._js("return arguments[0].tagName.toLowerCase();")

    @property
    def accessible_name(self):
        raise unittest.SkipTest("puppeteer's WebDriver BiDi gives no computed accessible name")

    def find_elements(self, by, value):
        return self.browser.find_elements(by, value, under=self.id)

    def find_element(self, by, value):
        return self.browser.find_element(by, value, under=self.id)
