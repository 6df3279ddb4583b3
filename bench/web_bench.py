"""The web edition's sizes and speed in headless Chromium (after
tools/build-web.sh; Debian's python3 with python3-selenium):
  - the page and the module in bytes, against the 160 KiB each that the size test holds;
  - one keystroke, from its keydown to the updated result lines, as the
    median over 1,000 real key events; beside it the same on a bare page
    whose input only copies its text to a line, which is what the
    browser's own editing costs before any page code runs, and the page's
    own share (its input handlers) against 1 ms;
  - the same with the comparison open, every plan entry and the load
    filled and the torque view shown, against 1 ms; the comparison follows
    such a keystroke once it has been painted, and how long that redraw
    takes is shown beside it;
  - from navigation to the first possible pass, against the same page
    without its script, side by side in alternating runs: the median of
    the ratios, against 1.5.
usage: python3 bench/web_bench.py [RUNS]"""

import pathlib
import re
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

WEB = pathlib.Path(__file__).resolve().parent.parent / "build-web"


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--lang=ru-RU",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync"):
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="dravolin-bench-"))
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def key(b, text, code, windows_code):
    for kind in ("keyDown", "keyUp"):
        event = {"type": kind, "key": text, "code": code, "windowsVirtualKeyCode": windows_code}
        if kind == "keyDown" and len(text) == 1:
            event["text"] = text
        b.execute_cdp_cmd("Input.dispatchKeyEvent", event)


# The builder's NEMA 23 in series, the whole plan and the load.
TORQUE_SETUP = ("#u=48&l=2.6&r=0.9&a=1.8&i=2.8&s=5&c=4&t=600&tu=1&dv=50&dc=4.2&m=16&pr=100"
                "&ht=1.89&th=300&ri=480&mm=5")


def keystrokes(b, page, count, torque_view=False):
    b.get(page.as_uri() + (TORQUE_SETUP if torque_view else ""))
    if torque_view:
        b.find_element(By.ID, "CompareButton").click()
        b.execute_script("const v = document.getElementById('ChartView'); v.value = '1';"
                         "v.dispatchEvent(new Event('change'));")
        assert b.find_element(By.ID, "TorqueChart").is_displayed()
    b.find_element(By.ID, "Edit1").click()
    # Measured in the page: a keydown seen first, and an input listener that
    # runs after the page's own, once the lines are written. The comparison
    # follows in a task after the keystroke's frame: its redraw runs from a
    # task queued just before the page's to the end of the page's, when the
    # changes it made to the comparison are reported. Where a keystroke
    # comes before the last one's redraw, the page redraws once for both.
    # The page's own share: from the input event's capture, before the page's
    # listeners, to the listener that runs after them.
    b.execute_script("""
        window.spans = [];
        window.handlers = [];
        window.redraws = [];
        let start = 0, handlerStart = 0, redrawStart = 0;
        const afterFrame = (then) => requestAnimationFrame(() => setTimeout(then));
        document.addEventListener('keydown', () => { start = performance.now(); }, true);
        window.addEventListener('input', () => {
            handlerStart = performance.now();
            afterFrame(() => { redrawStart = performance.now(); });
        }, true);
        document.getElementById('Edit1').addEventListener('input', () => {
            const now = performance.now();
            spans.push(now - start);
            handlers.push(now - handlerStart);
        });
        const section = document.getElementById('Comparison');
        if (section) new MutationObserver(() => {
            if (redrawStart) redraws.push(performance.now() - redrawStart);
            redrawStart = 0;
        }).observe(section, { subtree: true, childList: true, characterData: true });""")
    for k in range(count // 2):
        key(b, str(k % 10), f"Digit{k % 10}", 48 + k % 10)
        key(b, "Backspace", "Backspace", 8)
    spans, handlers, redraws = b.execute_script("return [spans, handlers, redraws]")
    line = b.find_element(By.ID, "Label9").get_attribute("textContent")
    assert re.search(r"\d", line), line
    return spans, handlers, redraws


def start(b, page, with_script):
    b.get("about:blank")
    b.get(page.as_uri())
    if with_script:
        return b.execute_script("""
            return new Promise(done => { const wait = () => document.documentElement.dataset.ready
                ? done(Number(document.documentElement.dataset.ready)) : setTimeout(wait, 1); wait(); });""")
    return b.execute_script("return performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd")


def main(runs):
    page = WEB / "dravolin.html"
    bare = WEB / "bench-without-script.html"
    floor = WEB / "bench-bare-input.html"
    floor.write_text('<!doctype html><meta charset="utf-8"><input id="Edit1" value="24"><p id="Label9">24</p>'
                     "<script>Edit1.oninput = () => { Label9.textContent = 'x ' + Edit1.value; };</script>",
                     encoding="utf-8")
    html = page.read_text(encoding="utf-8")
    bare.write_text(re.sub(r"<script\b.*?</script>", "", html, flags=re.S), encoding="utf-8")
    module = (WEB / "site" / "dravolin.wasm").stat().st_size
    print(f"{'page':<34}{page.stat().st_size / 1024:10.1f} KiB (goal <= 160)")
    print(f"{'module':<34}{module / 1024:10.1f} KiB (goal <= 160)")

    b = browser()
    try:
        spans, handlers, _ = keystrokes(b, page, 1000)
        floor_spans, _, _ = keystrokes(b, floor, 1000)
        torque_spans, torque_handlers, redraws = keystrokes(b, page, 1000, torque_view=True)
        # The browser's clock is coarse (0.1 ms): means, where a difference counts.
        print(f"{'keystroke to lines, median':<34}{statistics.median(spans) * 1000:10.1f} us, "
              f"90th percentile {statistics.quantiles(spans, n=10)[-1] * 1000:.1f} us, {len(spans)} events")
        print(f"{'the same on a bare input':<34}{statistics.median(floor_spans) * 1000:10.1f} us: the browser's own")
        print(f"{'  the page handlers, mean':<34}{statistics.mean(handlers) * 1000:10.1f} us (goal < 1000)")
        print(f"{'with the torque view, median':<34}{statistics.median(torque_spans) * 1000:10.1f} us, "
              f"90th percentile {statistics.quantiles(torque_spans, n=10)[-1] * 1000:.1f} us")
        print(f"{'  the page handlers, mean':<34}{statistics.mean(torque_handlers) * 1000:10.1f} us (goal < 1000)")
        print(f"{'  then the comparison, redrawn':<34}{statistics.median(redraws) * 1000:10.1f} us median, "
              f"mean {statistics.mean(redraws) * 1000:.1f} us, after the keystroke's paint, "
              f"{len(redraws)} redraws for {len(torque_spans)} keystrokes")
        ratios, full, empty = [], [], []
        for _ in range(runs):
            f = start(b, page, True)
            e = start(b, bare, False)
            full.append(f)
            empty.append(e)
            ratios.append(f / e)
        print(f"{'navigation to first pass':<34}{statistics.median(full):10.2f} ms")
        print(f"{'the page without its script':<34}{statistics.median(empty):10.2f} ms")
        print(f"{'ratio, median of {0} runs'.format(runs):<34}{statistics.median(ratios):10.2f} (goal <= 1.5)")
    finally:
        b.quit()
        bare.unlink()
        floor.unlink()


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 21)
