"""The web page in a browser, driven as a person would: real key events,
clicks and touches, reading the text, the marks and the accessible names.
Each test runs in Chromium, Firefox and WebKit alike (DRAVOLIN_BROWSER, see
engines.py); a test skips only what an engine cannot do, and says why.

Runs against build-web/dravolin.html from file:// and against
build-web/site/ served on 127.0.0.1 by a server the test starts and stops.
DRAVOLIN_WEB_DIR names the built web edition."""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

import functools  # noqa: E402
import hashlib
import http.server
import json
import os
import pathlib
import re
import shutil
import tempfile
import threading
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import engines
from engines import ENGINE, start_browser

WEB_DIR = pathlib.Path(os.environ.get("DRAVOLIN_WEB_DIR", "build-web")).resolve()
PAGE = (WEB_DIR / "dravolin.html").as_uri()
FIELDS = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"]
CAPTION_OF = {"Edit1": "Label1", "Edit2": "Label2", "Edit3": "Label3",
              "Edit5": "Label13", "Edit4": "Label8", "Edit6": "Label7"}


def page_requests(browser):
    """The addresses the page asked for over a network since the last call,
    from Chromium's performance log; the browser's own chrome:// pages aside."""
    urls = []
    for entry in browser.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            url = message["params"]["request"]["url"]
            if not url.startswith(("file:", "data:", "about:", "chrome:", "chrome-extension:")):
                urls.append(url)
    return urls


class Site:
    """build-web/site/ (or another folder) on 127.0.0.1, on a port of its
    own, with the folder switchable while it runs."""

    def __init__(self, folder=None, max_age=None):
        self.folder = str(folder or WEB_DIR / "site")
        site = self

        class Handler(QuietHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=site.folder, **kwargs)

            def end_headers(self):
                if max_age is not None:
                    self.send_header("Cache-Control", f"max-age={max_age}")
                super().end_headers()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    """One browser for a test class; each test opens the page afresh."""

    language = "ru-RU"
    size = (1280, 900)

    @classmethod
    def setUpClass(cls):
        cls.browser = start_browser(cls.language, *cls.size)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def open(self, url=PAGE):
        self.browser.get("about:blank")
        self.browser.get(url)
        WebDriverWait(self.browser, 10).until(
            lambda b: b.execute_script("return document.documentElement.dataset.ready !== undefined"))
        if ENGINE == "chromium":
            self.browser.get_log("browser")  # what the test itself caused comes after this

    def el(self, element_id):
        return self.browser.find_element(By.ID, element_id)

    def settled(self):
        """The comparison follows a keystroke in the calculator in a task
        after the keystroke's frame: what is read of the page waits for a
        task queued after that one."""
        self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1]; requestAnimationFrame(() => setTimeout(done));")

    def text(self, element_id):
        self.settled()
        return self.el(element_id).get_attribute("textContent")

    def value(self, element_id):
        return self.el(element_id).get_property("value")

    def retype(self, element_id, text):
        field = self.el(element_id)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.BACKSPACE)
        if text:
            field.send_keys(text)

    def marked(self, element_id):
        return self.el(element_id).get_attribute("aria-invalid") == "true"

    def description(self, element_id):
        ids = self.el(element_id).get_attribute("aria-describedby").split()
        return " ".join(self.text(i) for i in ids).strip()

    def press(self, *keys):
        engines.press(self.browser, *keys)

    def chord(self, *keys):
        """Modifiers held down while the last key is pressed."""
        engines.chord(self.browser, *keys)

    def colour(self, element_id, what="color"):
        """A computed colour as rgba(r, g, b, a), as every engine may write it."""
        value = self.el(element_id).value_of_css_property(what)
        plain = re.fullmatch(r"rgb\((\d+), (\d+), (\d+)\)", value)
        return f"rgba({plain[1]}, {plain[2]}, {plain[3]}, 1)" if plain else value

    def only_in(self, *names, why):
        if ENGINE not in names:
            self.skipTest(why)

    def active_id(self):
        return self.browser.execute_script(
            "const a = document.activeElement; return a.id || (a.name + '=' + a.value);")

    def pasted(self):
        """What a paste gives, typed with Ctrl+V into a scratch field."""
        self.browser.execute_script(
            "const t = document.createElement('textarea'); t.id = 'Scratch'; document.body.append(t);")
        scratch = self.el("Scratch")
        scratch.click()
        scratch.send_keys(Keys.CONTROL, "v")
        # Read and removed in the page: WebKit's driver has failed to hand
        # back a long pasted value as an element's property under load.
        return self.browser.execute_script(
            "const t = document.getElementById('Scratch'); const v = t.value; t.remove(); return v;")


class Calculator(PageTest):
    def test_start_shows_the_design_with_the_comma_defaults(self):
        self.open()
        self.assertEqual([self.value(f) for f in FIELDS], ["24", "3,5", "0,5", "1,8", "3", "5"])
        self.assertEqual(self.text("Label10"), "Итоговая (расчетная) индуктивность: 3,5 мГн")
        self.assertEqual(self.text("Label16"), "Ток, задаваемый на драйвере (расчетный): RMS 3,00 A / Peak 4,24 A")
        # No pass yet: the speed lines show their prefixes only.
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: ")
        self.assertEqual(self.text("Label18"), "Скорость линейного перемещения: ")
        self.assertFalse(any(self.marked(f) for f in FIELDS + ["RadioGroup1"]))
        self.assertEqual(self.el("Edit1").get_attribute("inputmode"), "decimal")

    def test_every_keystroke_runs_a_pass(self):
        self.open()
        field = self.el("Edit1")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys("4")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 71,43 об/мин.")
        field.send_keys("8")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 873,08 об/мин.")
        self.assertEqual(self.text("Label18"), "Скорость линейного перемещения: 4365,39 мм/мин.")
        self.retype("Edit1", "1")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: -14,29 об/мин.")
        self.assertEqual(self.text("Label18"), "Скорость линейного перемещения: -71,43 мм/мин.")

    def test_unreadable_fields_are_marked_with_their_reason(self):
        self.open()
        cases = [("", "поле пустое"), ("2.8", "«.» вместо десятичного разделителя «,»"),
                 ("-", "знак без цифр"), ("1e400", "число вне допустимого диапазона"), ("3 a", "лишние знаки")]
        for text, reason in cases:
            with self.subTest(text=text):
                self.retype("Edit5", text)
                self.assertTrue(self.marked("Edit5"))
                self.assertEqual(self.description("Edit5"),
                                 f"A Текст не читается как число ({reason}). Ожидается число вида «2,8».")
                self.assertEqual(self.colour("Edit5"), "rgba(255, 0, 0, 1)")
                self.assertTrue(self.el("Edit5Why").is_displayed())  # shown while the field is in use
        self.assertEqual(self.text("Label16"), "Ток, задаваемый на драйвере (расчетный): RMS 0,00 A / Peak 0,00 A")
        self.retype("Edit5", "3")
        self.assertFalse(self.marked("Edit5"))
        self.assertEqual(self.description("Edit5"), "A")
        self.assertEqual(self.colour("Edit5"), "rgba(0, 0, 0, 1)")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 436,54 об/мин.")
        self.assertFalse(self.marked("RadioGroup1"))

    def test_options_by_click_and_by_arrow_keys_reword_the_captions(self):
        self.open()
        self.browser.find_element(By.XPATH, "//label[contains(., 'Последовательное')]").click()
        self.assertEqual(self.text("Label10"), "Итоговая (расчетная) индуктивность: 14 мГн")
        self.assertEqual(self.text("Label16"), "Ток, задаваемый на драйвере (расчетный): RMS 2,12 A / Peak 3,00 A")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 109,13 об/мин.")
        self.assertEqual(self.text("Label2"), "2. Индуктивность одного плеча обмотки")
        self.assertEqual(self.text("Label3"), "3. Сопротивление одного плеча обмотки")
        self.assertEqual(self.text("Label13"), "4. Рабочий ток для униполярного включения RMS")
        self.press(Keys.ARROW_UP)
        self.assertEqual(self.active_id(), "RadioGroup1=1")
        self.assertEqual(self.text("Label10"), "Итоговая (расчетная) индуктивность: 3,5 мГн")
        self.press(Keys.ARROW_UP)
        self.assertEqual(self.active_id(), "RadioGroup1=0")
        # The 4-lead captions end in a blank.
        self.assertEqual(self.text("Label2"), "2. Индуктивность обмотки ")
        self.assertEqual(self.text("Label3"), "3. Сопротивление обмотки ")
        self.assertEqual(self.text("Label13"), "4. Рабочий ток обмотки RMS ")
        # Typing never rewords.
        self.retype("Edit2", "4")
        self.assertEqual(self.text("Label2"), "2. Индуктивность обмотки ")

    def test_tab_follows_the_numbered_rows(self):
        self.open()
        self.el("Edit1").click()
        order = [self.active_id()]
        for _ in range(6):
            self.press(Keys.TAB)
            order.append(self.active_id())
        self.assertEqual(order, ["Edit1", "Edit2", "Edit3", "Edit5", "Edit4", "RadioGroup1=0", "Edit6"])

    def test_fields_are_named_by_their_captions(self):
        self.open()
        for field, caption in CAPTION_OF.items():
            self.assertEqual(self.el(field).accessible_name, self.text(caption).strip())
        self.assertEqual(self.el("RadioGroup1").accessible_name, "6. Подключение обмоток")
        self.el("RadioGroup1").find_elements(By.TAG_NAME, "input")[4].click()
        self.assertEqual(self.el("Edit2").accessible_name, "2. Индуктивность одного плеча обмотки")
        self.assertEqual(self.el("Edit1").get_attribute("aria-describedby").split()[0], "Label5")

    def test_a_setup_in_the_address_round_trips(self):
        self.open()
        history = self.browser.execute_script("return history.length")
        self.retype("Edit1", "48")
        self.el("RadioGroup1").find_elements(By.TAG_NAME, "input")[5].click()
        self.retype("Edit6", "10")
        WebDriverWait(self.browser, 5).until(lambda b: "s=10" in b.current_url)  # a moment after typing
        link = self.browser.current_url
        self.assertEqual(self.browser.execute_script("return history.length"), history)  # replaced, not pushed
        expected = self.text("Label18")
        self.open(link)
        self.assertEqual(self.value("Edit1"), "48")
        self.assertEqual(self.value("Edit6"), "10")
        self.assertTrue(self.el("RadioGroup1").find_elements(By.TAG_NAME, "input")[5].is_selected())
        self.assertEqual(self.text("Label18"), expected)  # one pass ran
        self.assertEqual(self.text("Label2"), "2. Индуктивность одного плеча обмотки")
        # Unknown keys are ignored; an unreadable value is marked like typed text.
        self.open(PAGE + "#u=36&zz=1&l=abc&c=0")
        self.assertEqual(self.value("Edit1"), "36")
        self.assertTrue(self.marked("Edit2"))
        self.assertFalse(self.marked("Edit1"))
        self.assertEqual(self.text("Label10"), "Итоговая (расчетная) индуктивность: 0 мГн")

    def test_copying_the_calculation_and_the_link(self):
        self.open()
        self.retype("Edit1", "48")
        self.el("CopyResults").click()
        lines = [self.text(i) for i in ("Label10", "Label11", "Label16", "Label9", "Label18")]
        entries = ["1. Напряжение питания драйвера: 48 В", "2. Индуктивность обмотки: 3,5 мГн",
                   "3. Сопротивление обмотки: 0,5 Ом", "4. Рабочий ток обмотки RMS: 3 A",
                   "5. Угловой шаг мотора (в режиме полного шага): 1,8 °", "6. Подключение обмоток: 4-х выводной мотор.",
                   "7. Линейное перемещение за 1 оборот мотора: 5 мм"]
        self.assertEqual(self.pasted(), "\n".join(entries + [""] + lines))
        self.retype("Edit1", "36")
        self.chord(Keys.CONTROL, Keys.SHIFT, "c")
        self.assertIn("Максимальная рабочая скорость: 654,81 об/мин.", self.pasted())
        self.el("CopyLink").click()
        self.assertEqual(self.pasted(), self.browser.current_url)
        # A page opened as a file: its link opens only where that file is.
        self.assertEqual(self.text("Status"),
                         "Скопировано: ссылка на расчёт (она откроется только там, где есть этот файл).")
        # Where the browser refuses the Clipboard API, the copy still works.
        self.browser.execute_script(
            "navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));")
        self.retype("Edit1", "12")
        self.el("CopyResults").click()
        self.assertIn("Максимальная рабочая скорость: 218,27 об/мин.", self.pasted())

    def test_no_console_error_and_no_request(self):
        self.only_in("chromium", why="the console and the network are read from Chromium's logs")
        self.open()
        self.retype("Edit1", "30")
        self.press(Keys.F2)
        self.el("CopyResults").click()
        self.assertFalse([e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"])
        self.assertEqual(page_requests(self.browser), [])


class Comparison(PageTest):
    def quantity(self, row_id):
        """One row of the table by its id, left to right: the cells of each connection."""
        self.settled()
        row = self.browser.find_element(By.CSS_SELECTOR, f'#ComparisonRows tr[data-row="{row_id}"]')
        return [cell.get_attribute("textContent") for cell in row.find_elements(By.TAG_NAME, "td")]

    def plan(self, element_id, text):
        self.retype(element_id, text)

    def saved_file(self):
        """What «Сохранить в файл» hands the browser to download."""
        self.browser.execute_script("""
            window.savedBlobs = [];
            const make = URL.createObjectURL;
            URL.createObjectURL = (blob) => { window.savedBlobs.push(blob); return make(blob); };""")
        self.el("SaveFile").click()
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1]; window.savedBlobs[0].text().then(done);")

    def open_the_builders_setup(self):
        """An 8-lead NEMA 23 motor at 48 V with a 10 mm screw, series selected."""
        self.open(PAGE + "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=10&c=4")
        self.el("CompareButton").click()

    def test_f2_opens_the_columns_and_follows_typing(self):
        self.open()
        self.el("RadioGroup1").find_elements(By.TAG_NAME, "input")[4].click()
        self.assertFalse(self.el("Comparison").is_displayed())
        self.press(Keys.F2)
        self.assertTrue(self.el("Comparison").is_displayed())
        self.assertEqual(self.text("ComparisonMotor"), "8-и выводной мотор")
        heads = [th.get_attribute("textContent") for th in self.browser.find_elements(By.CSS_SELECTOR, "#ComparisonHead th")]
        self.assertEqual(heads, ["Включение одного плеча каждой обмотки", "Последовательное включение",
                                 "Параллельное включение"])
        self.assertEqual(self.quantity("working-speed"), ["436,54", "109,13", "436,54"])
        self.assertEqual(self.quantity("limit"), ["предел по индуктивности"] * 3)
        self.assertEqual(self.quantity("marks"), ["самое быстрое", "выбрано", "самое быстрое"])
        self.assertIn("V:", self.browser.find_element(By.XPATH, "//th[starts-with(., 'Предел по индуктивности')]")
                      .get_attribute("title"))
        self.retype("Edit1", "48")
        self.assertEqual(self.quantity("working-speed"), ["873,08", "218,27", "873,08"])
        self.retype("Edit2", "3.5")
        self.assertEqual(self.text("ComparisonNote"),
                         "Значения главного окна не читаются (пункт 2). Десятичный разделитель: «,».")
        self.assertFalse(self.browser.find_elements(By.CSS_SELECTOR, "#ComparisonRows td"))
        # F2 there goes back to the calculator; Esc closes.
        self.retype("Edit2", "3,5")
        self.press(Keys.F2)
        self.assertEqual(self.active_id(), "TargetSpeed")  # the first plan entry
        self.press(Keys.F2)
        self.assertEqual(self.active_id(), "Edit2")
        self.el("CompareButton").click()
        self.press(Keys.ESCAPE)
        self.assertFalse(self.el("Comparison").is_displayed())

    def test_the_driver_and_the_controller(self):
        self.open_the_builders_setup()
        self.plan("TargetSpeed", "10000")
        self.plan("DriverVoltage", "50")
        self.plan("DriverCurrent", "4,2")
        engines.choose(self.el("Microsteps"), "16")
        self.plan("PulseRate", "100")
        # Parallel needs 5,60 A: refused, and once more at the driver's 4,20 A.
        self.assertEqual(self.quantity("voltage-for-target"), ["38,12", "152,48", "38,12", "28,59"])
        self.assertEqual(self.quantity("pulse-rate"), ["67,16", "16,79", "67,16", "89,55"])
        self.assertEqual(self.quantity("verdict"), ["подходит", "нужно 152,48 В, драйвер до 50 В",
                                                    "драйвер даёт до 4,20 A (пик)", "подходит"])
        self.assertEqual(self.quantity("marks"), ["", "выбрано", "", "ток снижен до 4,20 A (пик), самое быстрое"])
        heads = [th.get_attribute("textContent") for th in self.browser.find_elements(By.CSS_SELECTOR, "#ComparisonHead th")]
        self.assertEqual(heads[3], "Параллельное включение при 4,20 A (пик)")
        parallel = self.browser.find_elements(By.CSS_SELECTOR, "#ComparisonRows tr")[6].find_elements(By.TAG_NAME, "td")[2]
        self.assertIn("line-through", parallel.value_of_css_property("text-decoration"))
        self.assertEqual(parallel.get_attribute("title"), "драйвер даёт до 4,20 A (пик)")
        self.assertEqual(len(self.el("SpeedChart").find_elements(By.CSS_SELECTOR, "line.guide")), 3)
        # The controller's cap: 40 kHz at 1/16 allows 750 об/мин.
        self.plan("PulseRate", "40")
        self.assertEqual(self.quantity("working-speed"), ["750,00", "314,81", "750,00", "750,00"])
        self.assertEqual(self.quantity("limit"), ["контроллер", "предел по индуктивности", "контроллер", "контроллер"])
        # An unreadable entry is marked, with its reason, and not applied.
        self.plan("DriverVoltage", "5o")
        self.assertEqual(self.el("DriverVoltage").get_attribute("aria-invalid"), "true")
        self.assertIn("лишние знаки", self.description("DriverVoltage"))
        self.assertEqual(self.el("DriverVoltage").accessible_name, "Драйвер: напряжение питания до, В")
        # The driver's voltage is no longer applied; the target is still beyond the controller.
        self.assertEqual(self.quantity("verdict")[1], "цель 1000,00 об/мин, контроллер до 750,00 об/мин; "
                                                      "напряжение не проверено: напряжение драйвера не прочитано")

    def test_chart_reads_by_keys_and_pointer(self):
        self.open()
        self.el("RadioGroup1").find_elements(By.TAG_NAME, "input")[3].click()
        self.el("CompareButton").click()
        chart = self.el("SpeedChart")
        self.assertEqual(len(chart.find_elements(By.CSS_SELECTOR, "polyline.line")), 3)
        self.assertIn("От 0 до 48 В, отметка на 24 В.", self.text("SpeedChartText"))
        chart.click()
        self.press(Keys.END)
        self.assertTrue(self.text("SpeedChartText").startswith("При 48 В: Включение одного плеча"))
        self.assertIn("Последовательное включение: 218,27 об/мин, 1091,35 мм/мин (предел по индуктивности)",
                      self.text("SpeedChartText"))
        self.press(Keys.HOME)
        self.assertEqual(self.text("SpeedChartText"),
                         "При 0 В: Включение одного плеча каждой обмотки: не вращается Последовательное включение: "
                         "не вращается Параллельное включение: не вращается")
        self.assertEqual(chart.value_of_css_property("outline-style"), "solid")  # where the keyboard is
        # The marker at the entered voltage is halfway across the plot: point there.
        marker = chart.find_element(By.CSS_SELECTOR, "line.marker")
        marker_x = marker.rect["x"] + marker.rect["width"] / 2
        engines.hover(self.browser, chart, round(marker_x - (chart.rect["x"] + chart.rect["width"] / 2)), 0)
        reading = self.text("SpeedChartText")
        volts = float(reading.split()[1].replace(",", "."))
        self.assertAlmostEqual(volts, 24, delta=0.15)  # to the pixel, in steps of 0,1 В
        self.assertEqual(round(volts * 10), volts * 10)
        self.assertIn("Параллельное включение: 43", reading)
        self.assertNotIn("От 0 до", reading)
        # Every speed 0: the note names the entry.
        self.retype("Edit5", "0")
        self.assertIn("рабочий ток (пункт 4) равен 0", self.text("SpeedChartText"))

    def test_copies_plain_text_and_a_table_for_a_spreadsheet(self):
        self.open_the_builders_setup()
        self.plan("TargetSpeed", "10000")
        self.el("CopyTable").click()
        lines = self.pasted().split("\n")
        self.assertTrue(lines[0].startswith("Подключение\tL, мГн\tR, Ом\tТок RMS, A"))
        self.assertEqual(lines[2].split("\t")[0], "8-и выводной мотор. Последовательное включение.")
        self.assertEqual(lines[1].split("\t")[7], "1259,25")
        self.el("SpeedChart").click()
        self.chord(Keys.CONTROL, "c")
        text = self.pasted()
        self.assertTrue(text.startswith("1. Напряжение питания драйвера: 48 В\n"))
        self.assertIn("\nПлан: цель 10000 мм/мин\n", text)
        speed = [line for line in text.split("\n") if line.startswith("Рабочая скорость, об/мин")][0]
        volts = [line for line in text.split("\n") if line.startswith("Напряжение для цели, В")][0]
        self.assertEqual(len(speed), len(volts))  # aligned
        self.assertTrue(speed.endswith("1259,25"))

    def test_plan_entries_are_checked_and_an_ignored_one_says_so(self):
        self.open_the_builders_setup()
        self.plan("DriverCurrent", "0")
        self.assertTrue(self.marked("DriverCurrent"))
        self.assertEqual(self.text("DriverCurrentWhy"), "Должно быть больше 0.")
        # Not applied, and the verdict says which check it could not make.
        self.assertEqual(self.quantity("verdict"), ["ток не проверен: ток драйвера не прочитан"] * 3)
        self.plan("PulseRate", "40")
        self.assertFalse(self.marked("PulseRate"))
        self.assertEqual(self.text("PulseRateWhy"), "Не учитывается: не задан микрошаг.")
        self.assertEqual(self.quantity("working-speed"), ["1259,25", "314,81", "1259,25"])
        self.plan("PulsesPerRevolution", "3200")
        self.assertEqual(self.text("PulseRateWhy"), "")
        self.assertEqual(self.quantity("working-speed"), ["750,00", "314,81", "750,00"])
        # A target beyond the controller is reached at no voltage, and refused.
        engines.choose(self.el("TargetUnit"), "1")
        self.plan("TargetSpeed", "1000")
        self.assertEqual(self.quantity("voltage-for-target"), ["не достигается: контроллер до 750,00 об/мин"] * 3)
        self.assertEqual(self.quantity("marks"), ["", "выбрано", ""])
        self.assertIn("при 48 В 750,00 об/мин", self.text("SpeedChartText"))

    def test_the_load_its_refusal_and_the_torque_view(self):
        """The worked example's NEMA 23 in parallel, 1,89 N·m given there, a 5 mm
        ball screw, 600 об/мин wanted."""
        self.open(PAGE + "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=5&c=5")
        self.el("CompareButton").click()
        engines.choose(self.el("TargetUnit"), "1")
        self.plan("TargetSpeed", "600")
        self.assertFalse(self.el("ComparisonRows").find_element(
            By.CSS_SELECTOR, 'tr[data-row="torque-at-target"]').is_displayed())
        self.assertEqual(self.el("Efficiency").get_property("value"), "90")
        self.plan("HoldingTorque", "1.89")
        self.assertTrue(self.marked("HoldingTorque"))
        self.assertIn("«.» вместо десятичного разделителя «,»", self.text("HoldingTorqueWhy"))
        self.plan("HoldingTorque", "1,89")
        self.assertFalse(self.marked("HoldingTorque"))
        self.plan("Margin", "-5")
        self.assertEqual(self.text("MarginWhy"), "Не может быть меньше 0.")
        self.plan("Margin", "50")
        self.plan("Thrust", "800")
        self.assertEqual(self.quantity("torque-at-target"), ["1,14–1,27", "0,29–0,64", "1,16–1,30"])
        # Series has the torque from 78,65 V; a 50 V driver cannot give it.
        self.assertEqual(self.quantity("verdict"), ["подходит", "подходит от 78,65 В", "подходит"])
        self.plan("DriverVoltage", "50")
        # The refused range is struck, but its dash is an inline block, which
        # the line does not cross, between the two struck numbers.
        dash = self.browser.execute_script("""
            const cell = document.querySelector('#ComparisonRows tr[data-row="torque-at-target"] td.struck');
            const dash = cell.querySelector('.dash');
            const [low, high] = [cell.firstChild, cell.lastChild].map((node) => {
              const range = document.createRange(); range.selectNodeContents(node);
              return range.getBoundingClientRect(); });
            const box = dash.getBoundingClientRect();
            return [getComputedStyle(cell).textDecorationLine, getComputedStyle(dash).display,
                    low.right <= box.left && box.right <= high.left];""")
        self.assertEqual(dash, ["line-through", "inline-block", True])
        self.assertEqual(self.quantity("verdict"), ["подходит", "нужно 78,65 В, драйвер до 50 В; на цели до 0,64 Н·м, "
                                                    "нужно 1,06 Н·м с запасом 50 %", "подходит"])
        self.plan("DriverCurrent", "4,2")
        self.assertEqual(self.quantity("torque-at-target")[3], "1,16–1,30")
        self.plan("DriverCurrent", "")
        # F3: the torque view, read by the keys, the first press at the target.
        self.press(Keys.F3)
        self.assertFalse(self.el("SpeedChart").is_displayed())
        torque = self.el("TorqueChart")
        self.assertTrue(torque.is_displayed())
        self.assertEqual(len(torque.find_elements(By.CSS_SELECTOR, "polygon.band")), 3)
        self.assertTrue(self.text("TorqueChartText").startswith("Оценка момента от скорости при 48 В"))
        torque.click()
        self.press(Keys.HOME)
        self.press(Keys.END)
        self.press(Keys.HOME)
        self.assertTrue(self.text("TorqueChartText").startswith("При 0 об/мин, 0 мм/мин: "), self.text("TorqueChartText"))
        self.press(Keys.RIGHT)
        stepped = self.text("TorqueChartText")
        self.assertTrue(stepped.startswith("При ") and not stepped.startswith("При 0 "), stepped)
        self.assertIn("Параллельное включение: 1,89 Н·м", stepped)
        # The copies carry the load and its rows.
        self.chord(Keys.CONTROL, "c")
        text = self.pasted()
        self.assertIn("нагрузка момент удержания 1,89 Н·м, КПД 90 %, усилие 800 Н, запас 50 %", text)
        self.assertIn("нужно 78,65 В, драйвер до 50 В; на цели до 0,64 Н·м, нужно 1,06 Н·м с запасом 50 %", text)
        self.el("CopyTable").click()
        self.assertIn("\tМомент на цели (оценка), Н·м\t", self.pasted().split("\n")[0])

    def test_a_wanted_acceleration_needs_the_rotor(self):
        self.open_the_builders_setup()
        self.plan("TargetSpeed", "6000")
        self.plan("HoldingTorque", "1,89")
        self.plan("Thrust", "300")
        self.plan("WantedAcceleration", "2000")
        for verdict in self.quantity("verdict"):
            self.assertTrue(verdict.endswith("ускорение не проверено: нет инерции ротора"), verdict)
        self.plan("RotorInertia", "480")
        self.assertNotIn("ускорение не проверено", "|".join(self.quantity("verdict")))

    def test_a_likely_slip_of_a_unit_is_said(self):
        self.open_the_builders_setup()
        self.plan("HoldingTorque", "1,89")
        self.plan("Efficiency", "0,9")
        self.settled()
        self.assertTrue(self.el("UnitNotes").is_displayed())
        self.assertEqual(self.text("UnitNotes"), "КПД 0,9 % — может быть, 90 %?")
        self.plan("Efficiency", "90")
        self.settled()
        self.assertFalse(self.el("UnitNotes").is_displayed())

    def test_the_screw_the_empty_margin_and_an_unread_thrust(self):
        """The load's screw and margin as a person types them, and an entry
        the copies must not carry as if it were read."""
        self.open(PAGE + "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=5&c=5")
        self.el("CompareButton").click()
        engines.choose(self.el("TargetUnit"), "1")
        self.plan("TargetSpeed", "600")
        self.plan("HoldingTorque", "1,89")
        self.plan("Thrust", "300")
        self.plan("RotorInertia", "480")
        without_screw = self.quantity("acceleration")
        # Tab goes on from the margin to the screw's diameter and length.
        self.el("Margin").click()
        self.press(Keys.TAB)
        self.assertEqual(self.active_id(), "ScrewDiameter")
        self.press("1", "6", Keys.TAB)
        self.assertEqual(self.active_id(), "ScrewLength")
        self.press("1", "5", "0", "0")
        self.settled()
        self.assertIn("Инерция винта: 757,60 г·см².", self.el("ScrewLength").get_attribute("title"))
        self.assertIn("Больше 0 и не больше 200.", self.el("ScrewDiameter").get_attribute("title"))
        self.assertNotEqual(self.quantity("acceleration"), without_screw)
        # An emptied margin is the default 50 %, and its hint says so.
        speeds = self.quantity("speed-for-thrust")
        self.plan("Margin", "")
        self.assertFalse(self.marked("Margin"))
        self.settled()
        self.assertIn("Пустое поле: запас 50 %.", self.el("Margin").get_attribute("title"))
        self.assertEqual(self.quantity("speed-for-thrust"), speeds)
        self.plan("Margin", "0")
        self.assertNotEqual(self.quantity("speed-for-thrust"), speeds)
        # A thrust that is not read: every verdict says the check was not
        # made, and the copy does not carry it as read.
        self.plan("Thrust", "abc")
        self.assertTrue(self.marked("Thrust"))
        self.assertEqual(self.quantity("verdict"), ["усилие не проверено: усилие не прочитано"] * 3)
        self.el("SpeedChart").click()
        self.chord(Keys.CONTROL, "c")
        text = self.pasted()
        self.assertIn("не прочитано: усилие «abc»", text)
        self.assertNotIn("усилие abc Н", text)

    # What a person and a screen reader get of an element: its name, its
    # non-empty attributes in any order, and its text, all the way down.
    SHOWN = """
        const shown = (e) => e.nodeType === Node.TEXT_NODE ? e.data : e.nodeName + JSON.stringify(
            [...e.attributes].filter((a) => a.value).map((a) => a.name + '=' + a.value).sort()) +
            '[' + [...e.childNodes].map(shown).join('|') + ']';
        return [...arguments].map((id) => shown(document.getElementById(id)));"""

    def test_a_redrawn_chart_and_table_are_what_a_fresh_page_draws(self):
        """A keystroke keeps the last drawing and table and sets what changed:
        an unreadable supply and back, then past the driver's voltage and
        back, and down to 4 V, where the charts have fewer elements, one key
        at a time, each followed before the next, must leave nothing behind
        and miss nothing, in either view. Each is drawn over the last."""
        setup = PAGE + "#u={}&l=2.6&r=0.9&a=1.8&i=2.8&s=5&c=5&t=600&tu=1&dv=50&dc=4.2&ht=1.89&th=800"
        for view in ("speed", "torque"):
            # Only the view shown is drawn.
            chart = ["SpeedChart", "SpeedChartLegend"] if view == "speed" else ["TorqueChart", "TorqueChartLegend"]
            parts = chart + ["ComparisonHead", "ComparisonRows"]
            with self.subTest(view=view):
                def opened(volts):
                    self.open(setup.format(volts))
                    self.el("CompareButton").click()
                    if view == "torque":
                        self.press(Keys.F3)
                    return self.browser.execute_script(self.SHOWN, *parts)
                fresh = {volts: opened(volts) for volts in ("4", "480", "48")}
                self.assertNotEqual(fresh["480"], fresh["48"])
                self.el("Edit1").click()
                self.press(Keys.END)
                for key, volts in (("o", None), (Keys.BACKSPACE, None), ("0", "480"), (Keys.BACKSPACE, "48"),
                                   (Keys.BACKSPACE, "4"), ("8", "48")):
                    self.press(key)
                    self.settled()
                    if volts:
                        self.assertEqual(self.value("Edit1"), volts)
                        self.assertEqual(self.browser.execute_script(self.SHOWN, *parts), fresh[volts], volts)

    def test_a_link_without_the_connection_keeps_it(self):
        """The link the window test opens too: its fields, and the
        connection as it was."""
        self.open(PAGE + "#u=36&c=5")
        self.browser.execute_script("location.hash = '#u=30&l=1.5';")
        WebDriverWait(self.browser, 5).until(lambda b: self.value("Edit1") == "30")
        self.assertEqual(self.value("Edit2"), "1,5")
        self.assertTrue(self.browser.execute_script(
            "return document.querySelector('input[name=\"RadioGroup1\"][value=\"5\"]').checked"))

    def test_a_link_keeps_the_plan(self):
        self.open_the_builders_setup()
        self.plan("TargetSpeed", "10000")
        self.plan("DriverCurrent", "4,2")
        engines.choose(self.el("Microsteps"), "16")
        WebDriverWait(self.browser, 5).until(lambda b: "m=16" in b.current_url)
        link = self.browser.current_url
        self.assertIn("dc=4.2", link)
        self.open(link)
        self.assertEqual(self.value("DriverCurrent"), "4,2")
        self.assertEqual(self.value("TargetSpeed"), "10000")
        self.assertEqual(engines.chosen(self.el("Microsteps")), "16")
        self.el("CompareButton").click()
        self.assertEqual(self.quantity("verdict")[2], "драйвер даёт до 4,20 A (пик)")

    def test_the_controllers_settings_are_chosen_copied_and_linked(self):
        self.open_the_builders_setup()
        engines.choose(self.el("ChartView"), "2")
        self.assertTrue(self.el("ControllerText").is_displayed())
        self.assertFalse(self.el("SpeedChart").is_displayed())
        self.assertEqual(self.text("ControllerText"), "нужен микрошаг контроллера")
        self.assertTrue(self.el("CopySettings").get_property("disabled"))
        engines.choose(self.el("Microsteps"), "16")
        self.plan("PulseRate", "100")
        # LinuxCNC first: series, 320 steps per mm, 52,4 mm/s.
        self.assertTrue(self.text("ControllerText").startswith("[JOINT_0]\nSCALE = 320\nMAX_VELOCITY = 52.4\n"),
                        self.text("ControllerText"))
        engines.choose(self.el("Controller"), "1")
        engines.choose(self.el("Axis"), "1")
        self.assertEqual(self.text("ControllerText"),
                         "$101=320 (Y, steps/mm)\n$111=3144 (Y, mm/min)\n"
                         "($121: needs the holding torque and the rotor inertia)\n"
                         "(driver: 1.98 A RMS, 2.80 A peak, microstep 1/16)\n")
        self.assertEqual(self.text("ControllerFor"), "Для столбца «Последовательное включение».")
        # The copy, by the button and by Ctrl+Shift+C from within the comparison.
        self.el("CopySettings").click()
        self.assertEqual(self.pasted(), self.text("ControllerText"))
        self.el("ControllerText").click()
        self.chord(Keys.CONTROL, Keys.SHIFT, "c")
        self.assertEqual(self.pasted(), self.text("ControllerText"))
        # Another column, by a click in the table: parallel at 3,96 A.
        row = self.browser.find_element(By.CSS_SELECTOR, '#ComparisonRows tr[data-row="inductance"]')
        row.find_elements(By.TAG_NAME, "td")[2].click()
        self.assertIn("(driver: 3.96 A RMS, 5.60 A peak, microstep 1/16)", self.text("ControllerText"))
        self.assertEqual(self.text("ControllerFor"), "Для столбца «Параллельное включение».")
        # The column is marked in the table, and only it.
        self.assertEqual(set(self.browser.execute_script(
            "return [...document.querySelectorAll('#ComparisonRows td.picked')].map((td) => td.cellIndex);")), {3})
        # The link carries the choice.
        WebDriverWait(self.browser, 5).until(lambda b: "ctl=1" in b.current_url and "ax=1" in b.current_url)
        self.open(self.browser.current_url)
        self.assertEqual(engines.chosen(self.el("Controller")), "1")
        self.assertEqual(engines.chosen(self.el("Axis")), "1")

    def test_the_makers_curve_is_pasted_fitted_drawn_and_kept(self):
        """A sheet's curve in oz·in over pulses per second at 800 per
        revolution, pasted: the plan fits κ to it, the torque view draws its
        points and says what the band rests on, and a link and a file carry
        it."""
        self.open(PAGE + "#u=24&l=1,6&r=1&a=1,8&i=3&s=8&c=0")  # the LDO-42STH60-3004AH, 4-lead
        self.el("CompareButton").click()
        self.plan("HoldingTorque", "0,8")
        self.plan("CurveSupply", "48")
        self.plan("CurveCurrent", "3")
        self.plan("CurvePulses", "800")
        engines.choose(self.el("CurveCurrentUnit"), "1")  # A RMS
        engines.choose(self.el("CurveSpeedUnit"), "1")    # имп/с
        engines.choose(self.el("CurveTorqueUnit"), "3")   # oz·in
        # The model at κ 1,93 at the sheet's conditions, 1/4, as the sheet would print it.
        points = ("2000\t113.2895\n4000\t113.2895\n6000\t113.2895\n8000\t113.2895\n10000\t102.6672\n"
                  "12000\t85.6421\n14000\t73.4521\n16000\t64.2960\n18000\t57.1675\n20000\t51.4607\n"
                  "22000\t46.7892\n24000\t42.8948\n26000\t39.5985\n28000\t36.7725\n30000\t34.3229\n"
                  "32000\t32.1792\n34000\t30.2874\n36000\t28.6056\n38000\t27.1008\n40000\t25.7463\n")
        # Copied from a scratch field, pasted into the points with Ctrl+V.
        self.browser.execute_script(
            "const t = document.createElement('textarea'); t.id = 'Scratch'; t.value = arguments[0];"
            "document.body.append(t);", points)
        scratch = self.el("Scratch")
        scratch.click()
        self.chord(Keys.CONTROL, "a")
        self.chord(Keys.CONTROL, "c")
        self.browser.execute_script("document.getElementById('Scratch').remove();")
        self.el("CurvePoints").click()
        self.chord(Keys.CONTROL, "v")
        self.assertEqual(self.value("CurvePoints"), points)
        self.settled()
        self.assertFalse(self.marked("CurvePoints"))
        self.assertIn("κ = 1,93 по кривой производителя: 20 точек, медианная ошибка 0 %.",
                      self.el("CurvePoints").get_attribute("title"))
        engines.choose(self.el("ChartView"), "1")
        self.assertTrue(self.el("TorqueChart").is_displayed())
        rings = self.el("TorqueChart").find_elements(By.CSS_SELECTOR, "circle.maker-point")
        self.assertGreaterEqual(len(rings), 10)
        self.assertTrue(all(r.is_displayed() for r in rings))
        self.assertEqual(len(self.el("TorqueChart").find_elements(By.CSS_SELECTOR, "polyline.maker-line")), 1)
        self.assertEqual(self.text("TorqueTrust"),
                         "Полоса — модель с κ = 1,93 по кривой производителя: 20 точек, медианная ошибка 0 %.")
        self.assertIn("Кривая производителя: 48 В, 3,00 A RMS, микрошаг 1/4", self.text("TorqueChartLegend"))
        # The link carries the curve as typed.
        WebDriverWait(self.browser, 5).until(lambda b: "pt=" in b.current_url)
        link = self.browser.current_url
        self.assertIn("cu=48&ci=3&cp=800", link)
        self.open(link)
        self.assertEqual(self.value("CurvePoints"), points)
        self.assertEqual(engines.chosen(self.el("CurveTorqueUnit")), "3")
        self.el("CompareButton").click()
        self.settled()
        self.assertIn("κ = 1,93", self.el("CurvePoints").get_attribute("title"))
        # And a file.
        saved = self.saved_file()
        self.assertIn("&cr=1&cs=1&ct=3&pt=2000%09113.2895%0A4000", saved)
        self.retype("CurvePoints", "")
        self.plan("CurveSupply", "60")
        path = os.path.join(tempfile.mkdtemp(), "sheet.dravolin")
        with open(path, "wb") as f:
            f.write(saved.encode())
        engines.upload(self.el("SetupFileInput"), path)
        WebDriverWait(self.browser, 5).until(lambda b: self.value("CurvePoints") == points)
        self.assertEqual(self.value("CurveSupply"), "48")

    def test_setups_are_saved_to_files_and_opened_from_them(self):
        self.open_the_builders_setup()
        self.plan("TargetSpeed", "10000")
        self.plan("Margin", "")
        engines.choose(self.el("Microsteps"), "16")
        engines.choose(self.el("ChartView"), "2")
        engines.choose(self.el("Controller"), "4")
        saved = self.saved_file()
        self.assertEqual(saved, "v=1&u=48&l=2.6&r=0.9&i=2.8&a=1.8&s=10&c=4&t=10000&ef=90&mg=&m=16&ctl=4\n")
        # Handed to the browser, which decides where it goes: not said to be saved.
        self.assertEqual(self.text("Status"), "Файл «расчёт.dravolin» передан браузеру для сохранения.")
        folder = tempfile.mkdtemp()
        def file(name, data):
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            return path
        shown = lambda: [self.value(i) for i in ("Edit1", "Edit6", "TargetSpeed", "Margin")] + [
            engines.chosen(self.el("Microsteps")), engines.chosen(self.el("Controller"))]
        before = shown()
        # Everything changed, then the file opened: the same page.
        self.retype("Edit1", "24")
        self.plan("TargetSpeed", "5")
        self.plan("Margin", "30")
        engines.choose(self.el("Controller"), "0")
        engines.upload(self.el("SetupFileInput"), file("x.dravolin", saved.encode()))
        WebDriverWait(self.browser, 5).until(lambda b: self.value("Edit1") == "48")
        self.assertEqual(shown(), before)
        self.assertEqual(self.text("Status"), "Открыт расчёт «x.dravolin».")
        self.assertEqual(self.quantity("steps-per-mm")[1], "320,00")
        # Damaged, huge, not a setup, newer: said in the page, and only a setup is applied.
        for name, data, said, edit1 in (
                ("damaged.dravolin", b"\xff\xfeu\x00", "Файл «damaged.dravolin» не читается: это не текст в UTF-8.", "48"),
                ("huge.dravolin", b"u" * (64 * 1024 + 1), "Файл «huge.dravolin» больше 64 КиБ: это не расчёт Dravolin.", "48"),
                ("notes.txt", b"shopping list", "Расчёт не открыт (файл «notes.txt»). Это не расчёт Dravolin: в нём нет "
                 "ни одного поля.", "48"),
                ("newer.dravolin", b"v=5&u=30&c=4&zz=1", "Расчёт открыт (файл «newer.dravolin»). Расчёт из более новой "
                 "версии Dravolin: прочитано то, что эта версия знает.", "30")):
            with self.subTest(name=name):
                engines.upload(self.el("SetupFileInput"), file(name, data))
                WebDriverWait(self.browser, 5).until(lambda b: self.text("Status") == said)
                self.assertEqual(self.value("Edit1"), edit1)
        # A file opened with the comparison closed opens it, as on the desktop.
        self.el("CloseComparison").click()
        engines.upload(self.el("SetupFileInput"), file("x.dravolin", saved.encode()))
        WebDriverWait(self.browser, 5).until(lambda b: self.el("Comparison").is_displayed())
        # A file dropped on the page opens too. Dropped with the page scrolled
        # to its foot, where the status line is out of view, what became of it
        # is said at the foot of the screen.
        in_view = lambda: self.browser.execute_script(
            "const r = document.getElementById('Status').getBoundingClientRect();"
            "return r.top >= 0 && r.bottom <= innerHeight;")
        # The page made longer than its window, as on a short screen, where
        # the foot is far below the status line beside the plan.
        self.browser.execute_script("document.body.style.paddingBottom = innerHeight + 'px';"
                                    "window.scrollTo(0, document.documentElement.scrollHeight)")
        self.assertFalse(in_view())
        self.browser.execute_script("""
            const data = new DataTransfer();
            data.items.add(new File(['u=36&c=5'], 'dropped.dravolin'));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));""")
        WebDriverWait(self.browser, 5).until(lambda b: self.value("Edit1") == "36")
        self.assertTrue(self.browser.execute_script(
            "return document.querySelector('input[name=\"RadioGroup1\"][value=\"5\"]').checked"))
        self.assertEqual(self.text("Status"), "Открыт расчёт «dropped.dravolin».")
        self.assertTrue(in_view())
        self.browser.execute_script("document.body.style.paddingBottom = ''")

    def test_keys_jump_to_the_items(self):
        self.open()
        self.el("Edit1").click()
        for digit, expected in (("4", "Edit5"), ("6", "RadioGroup1=0"), ("7", "Edit6"), ("2", "Edit2")):
            self.chord(Keys.ALT, digit)
            self.assertEqual(self.active_id(), expected)


class ChartTexts:
    """No text of either chart is cut at the chart's edges or covers another,
    and on a phone none is smaller than the comparison's own text: the
    builder's axis with a target at the right end and the load, so that the
    torque view has its second speed axis."""

    def test_the_charts_texts_are_whole_apart_and_readable(self):
        self.open(PAGE + "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=10&c=4&t=10000&ht=1,89&th=300&dv=50")
        self.el("CompareButton").click()
        for view, chart_id in (("0", "SpeedChart"), ("1", "TorqueChart")):
            engines.choose(self.el("ChartView"), view)
            chart = self.el(chart_id)
            self.browser.execute_script("arguments[0].scrollIntoView({block: 'center'})", chart)
            self.settled()
            found = self.browser.execute_script("""
                const svg = arguments[0];
                const frame = svg.getBoundingClientRect();
                const body = parseFloat(getComputedStyle(document.getElementById('Comparison')).fontSize);
                const texts = [...svg.querySelectorAll('text')].filter((t) => !t.closest('.box, g:has(> .box)') &&
                    getComputedStyle(t).visibility !== 'hidden' && t.textContent);
                const scale = frame.width / svg.viewBox.baseVal.width;
                const plot = svg.querySelector('rect.axis').getBoundingClientRect().toJSON();
                return { frame: frame.toJSON(), body, plot, texts: texts.map((t) => ({ text: t.textContent,
                    box: t.getBoundingClientRect().toJSON(), size: parseFloat(getComputedStyle(t).fontSize) * scale })) };
            """, chart)
            frame, texts = found["frame"], found["texts"]
            self.assertGreater(len(texts), 8, chart_id)
            # The scales' first labels both show, the one across not hidden by the one up.
            shown = [t["text"] for t in texts]
            first = {"SpeedChart": ("0 В", "0 об/мин"), "TorqueChart": ("0 об/мин", "0 Н·м")}[chart_id]
            for label in first:
                self.assertIn(label, shown, chart_id)
            for i, t in enumerate(texts):
                b = t["box"]
                with self.subTest(chart=chart_id, text=t["text"]):
                    self.assertGreaterEqual(b["left"], frame["left"] - 0.5)
                    self.assertLessEqual(b["right"], frame["right"] + 0.5)
                    self.assertGreaterEqual(b["top"], frame["top"] - 0.5)
                    self.assertLessEqual(b["bottom"], frame["bottom"] + 0.5)
                    self.assertGreaterEqual(t["size"], found["body"] - 0.01)
                    # Beside the plot, as the y scale, or inside it, as a guide's label:
                    # never across its left edge.
                    p = found["plot"]
                    if b["top"] < p["bottom"] - 1 and b["bottom"] > p["top"] + 1:
                        self.assertFalse(b["left"] < p["left"] + 2 and b["right"] > p["left"] - 2, t["text"])
                    for other in texts[:i]:
                        o = other["box"]
                        apart = (b["right"] <= o["left"] + 0.5 or o["right"] <= b["left"] + 0.5 or
                                 b["bottom"] <= o["top"] + 0.5 or o["bottom"] <= b["top"] + 0.5)
                        self.assertTrue(apart, f'{t["text"]!r} covers {other["text"]!r}')


class Layout(ChartTexts, PageTest):
    """The designed window at 1024 x 768 in each engine's own fonts: no
    caption touches or runs under its field or unit."""

    size = (1024, 768)

    def test_no_caption_touches_its_field(self):
        self.open()
        for connection in (0, 4):  # the 4-lead captions, and the longer half-winding ones
            self.el("RadioGroup1").find_elements(By.TAG_NAME, "input")[connection].click()
            self.browser.execute_script("return new Promise(requestAnimationFrame)")
            for field, caption in CAPTION_OF.items():
                unit = self.el(field).get_attribute("aria-describedby").split()[0]
                with self.subTest(connection=connection, caption=caption):
                    c, f, u = (self.browser.execute_script(
                        "return arguments[0].getBoundingClientRect().toJSON()", self.el(i)) for i in (caption, field, unit))
                    self.assertLess(c["right"], f["left"], f"{self.text(caption)!r} runs into its field")
                    self.assertGreater(u["left"], f["right"], "the unit runs into its field")
                    # On the field's line, inside the frame.
                    self.assertLess(c["top"], f["bottom"])
                    self.assertGreater(c["bottom"], f["top"])


class English(PageTest):
    language = "en-US"

    def test_defaults_are_readable_with_the_browsers_separator(self):
        self.open()
        self.assertEqual([self.value(f) for f in FIELDS], ["24", "3.5", "0.5", "1.8", "3", "5"])
        self.assertEqual(self.text("Label10"), "Итоговая (расчетная) индуктивность: 3.5 мГн")
        self.retype("Edit1", "48")
        self.assertFalse(any(self.marked(f) for f in FIELDS))
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 873.08 об/мин.")
        self.retype("Edit2", "3,5")
        self.assertIn("«,» вместо десятичного разделителя «.»", self.description("Edit2"))

    def test_links_open_alike_in_either_language(self):
        """A link made in a Russian browser opens in an English one, and back."""
        self.open(PAGE + "#u=48&l=3,5&r=0,5&a=1,8&i=2,8&s=10&c=5&dc=4,2")  # as older pages wrote it in Russian
        self.assertEqual([self.value(f) for f in FIELDS], ["48", "3.5", "0.5", "1.8", "2.8", "10"])
        self.assertFalse(any(self.marked(f) for f in FIELDS))
        self.assertEqual(self.value("DriverCurrent"), "4.2")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 935.44 об/мин.")
        english = ru_browser = None
        try:
            self.retype("Edit2", "2.6")
            WebDriverWait(self.browser, 5).until(lambda b: "l=2.6" in b.current_url)
            english = self.browser.current_url
            ru_browser = start_browser("ru-RU", *self.size)
            ru_browser.get(english)
            WebDriverWait(ru_browser, 10).until(
                lambda b: b.execute_script("return document.documentElement.dataset.ready !== undefined"))
            values = [ru_browser.find_element(By.ID, f).get_property("value") for f in FIELDS]
            self.assertEqual(values, ["48", "2,6", "0,5", "1,8", "2,8", "10"])
            self.assertEqual(ru_browser.find_element(By.ID, "DriverCurrent").get_property("value"), "4,2")
            self.assertEqual(ru_browser.find_element(By.ID, "Edit2").get_attribute("aria-invalid"), None)
            # Russian back to English, written by this version.
            field = ru_browser.find_element(By.ID, "Edit3")
            field.click()
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys("0,9")
            WebDriverWait(ru_browser, 5).until(lambda b: "r=0.9" in b.current_url)
            russian = ru_browser.current_url
        finally:
            if ru_browser:
                ru_browser.quit()
        self.open(russian)
        self.assertEqual([self.value(f) for f in FIELDS], ["48", "2.6", "0.9", "1.8", "2.8", "10"])
        self.assertFalse(any(self.marked(f) for f in FIELDS))


    def test_a_link_keeps_every_plan_entry_across_languages(self):
        """Every plan entry, the cleared defaults included, and the verdicts
        they give, from a Russian browser to an English one."""
        entries = {"TargetSpeed": "600", "DriverVoltage": "60", "DriverCurrent": "5,6", "PulseRate": "100",
                   "HoldingTorque": "1,89", "Efficiency": "", "Thrust": "300", "RotorInertia": "480",
                   "MovingMass": "5,5", "Margin": "", "ScrewDiameter": "16", "ScrewLength": "1500"}
        ru_browser = None
        try:
            ru_browser = start_browser("ru-RU", *self.size)
            ru_browser.get(PAGE + "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=5&c=5")
            WebDriverWait(ru_browser, 10).until(
                lambda b: b.execute_script("return document.documentElement.dataset.ready !== undefined"))
            ru_browser.find_element(By.ID, "CompareButton").click()
            engines.choose(ru_browser.find_element(By.ID, "TargetUnit"), "1")
            engines.choose(ru_browser.find_element(By.ID, "Microsteps"), "16")
            for element_id, text in entries.items():
                field = ru_browser.find_element(By.ID, element_id)
                field.click()
                field.send_keys(Keys.CONTROL, "a")
                field.send_keys(Keys.BACKSPACE)
                if text:
                    field.send_keys(text)
            WebDriverWait(ru_browser, 5).until(lambda b: "sl=1500" in b.current_url)
            verdicts = [td.get_attribute("textContent") for td in ru_browser.find_elements(
                By.CSS_SELECTOR, '#ComparisonRows tr[data-row="verdict"] td')]
            link = ru_browser.current_url
        finally:
            if ru_browser:
                ru_browser.quit()
        self.assertIn("ef=&", link)
        self.assertIn("mg=&", link)
        self.open(link)
        self.el("CompareButton").click()
        for element_id, text in entries.items():
            self.assertEqual(self.value(element_id), text.replace(",", "."), element_id)
        self.assertEqual(self.value("Microsteps"), "16")
        self.assertEqual(self.value("TargetUnit"), "1")
        self.settled()
        shown = [td.get_attribute("textContent") for td in self.browser.find_elements(
            By.CSS_SELECTOR, '#ComparisonRows tr[data-row="verdict"] td')]
        self.assertEqual(shown, [re.sub(r"(?<=\d),(?=\d)", ".", v) for v in verdicts])
        self.assertIn("усилие не проверено: не задан КПД винта", verdicts[0])


class Phone(ChartTexts, PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if ENGINE == "chromium":
            cls.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True})
            cls.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        elif ENGINE == "firefox":
            cls.browser.call("viewport", width=360, height=640, mobile=True)

    def setUp(self):
        self.only_in("chromium", "firefox", why="WebKit's MiniBrowser keeps its window at least 447 px wide and "
                                                   "has no touch emulation: no phone-sized page to test")

    def test_one_column_with_large_targets_and_no_sideways_scroll(self):
        self.open()
        width = self.browser.execute_script("return document.documentElement.clientWidth")
        self.assertLessEqual(width, 360)
        self.el("CompareButton").click()
        self.assertLessEqual(self.browser.execute_script("return document.documentElement.scrollWidth"), width)
        def check(controls):
            for control in controls:
                with self.subTest(control=control.get_attribute("id") or control.get_attribute("value")):
                    self.browser.execute_script("arguments[0].scrollIntoView({block: 'center'})", control)
                    box = self.browser.execute_script("return arguments[0].getBoundingClientRect().toJSON()", control)
                    self.assertGreaterEqual(box["left"], 0)
                    self.assertLessEqual(box["right"], width)
                    if control.tag_name in ("button", "select") or control.get_attribute("type") is None:
                        self.assertGreaterEqual(box["height"], 44)
        settings = "#SettingsFigure select, #SettingsFigure button, #ControllerText"
        check(self.browser.find_elements(By.CSS_SELECTOR, f"input, select:not({settings}), button:not({settings}), "
                                                          "#SpeedChart"))
        # The controller's settings, the third view, as well.
        engines.choose(self.el("ChartView"), "2")
        check(self.browser.find_elements(By.CSS_SELECTOR, settings))
        self.assertLessEqual(self.browser.execute_script("return document.documentElement.scrollWidth"), width)
        engines.choose(self.el("ChartView"), "0")
        for field in FIELDS:  # 16 px text: no zoom on focus
            self.assertGreaterEqual(float(self.el(field).value_of_css_property("font-size")[:-2]), 16)
        radio_label = self.browser.find_elements(By.CSS_SELECTOR, "#RadioGroup1 label")[2]
        self.assertGreaterEqual(radio_label.size["height"], 44)
        radio_label.click()
        self.assertEqual(self.text("Label10"), "Итоговая (расчетная) индуктивность: 14 мГн")

    def test_plan_captions_stay_with_their_fields(self):
        self.open()
        self.el("CompareButton").click()
        items = self.browser.execute_script("""
            return Array.from(document.querySelectorAll('.plan-item')).map((item) =>
              Array.from(item.children).map((c) => c.getBoundingClientRect().toJSON()));""")
        self.assertEqual(len(items), 22)  # the load's eight, the acceleration and the maker's curve's too
        width = self.browser.execute_script("return document.documentElement.clientWidth")
        for boxes in items:
            field = boxes[1]
            for box in boxes:  # a caption and its unit on their field's line, on the screen
                self.assertGreater(box["bottom"], field["top"])
                self.assertLess(box["top"], field["bottom"])
                self.assertLessEqual(box["right"], width)

    def test_the_plans_fields_line_up(self):
        """In the plan and in the maker's curve, every field after its
        caption begins where the others do, whatever the caption's width."""
        self.open()
        self.el("CompareButton").click()
        lefts = self.browser.execute_script("""
            return Array.from(document.querySelectorAll('#Plan, #Plan .maker-curve')).map((set) =>
              Array.from(set.querySelectorAll('.plan-item > label + input, .plan-item > label + select'))
                .filter((field) => field.closest('fieldset') === set)
                .map((field) => Math.round(field.getBoundingClientRect().left)));""")
        self.assertEqual([len(l) for l in lefts], [16, 6])
        for fields in lefts:
            self.assertLessEqual(max(fields) - min(fields), 1, fields)

    def test_headings_and_the_settings_are_whole(self):
        self.open(PAGE + "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=10&c=4&t=10000&ht=1,89&th=300&m=16")
        self.el("CompareButton").click()
        # The headings of the cards wrap between words, never inside «об/мин» or «мм/мин».
        broken = self.browser.execute_script("""
            const broken = [];
            for (const term of document.querySelectorAll('#ComparisonCards dt')) {
              const text = term.firstChild;
              for (const unit of text.data.matchAll(/(об|мм)[/]\u2060?мин/g)) {
                const range = document.createRange();
                range.setStart(text, unit.index);
                range.setEnd(text, unit.index + unit[0].length);
                const lines = new Set(Array.from(range.getClientRects()).map((r) => Math.round(r.top)));
                if (lines.size > 1) broken.push(text.data);
              }
            }
            return broken;""")
        self.assertEqual(broken, [])
        # The controller's settings wrap their long lines: «микрошаг 1/16» whole on the screen.
        engines.choose(self.el("ChartView"), "2")
        text = self.el("ControllerText")
        self.assertIn("микрошаг 1/16", text.text)
        self.assertLessEqual(self.browser.execute_script("return arguments[0].scrollWidth - arguments[0].clientWidth", text), 0)
        width = self.browser.execute_script("return document.documentElement.clientWidth")
        self.assertLessEqual(self.browser.execute_script("return document.documentElement.scrollWidth"), width)

    def test_every_connection_at_once_and_the_chart_by_touch(self):
        self.open()
        self.browser.find_elements(By.CSS_SELECTOR, "#RadioGroup1 label")[4].click()
        self.el("CompareButton").click()
        width = self.browser.execute_script("return document.documentElement.clientWidth")
        cards = self.browser.find_elements(By.CSS_SELECTOR, "#ComparisonCards .card")
        self.assertEqual([c.find_element(By.TAG_NAME, "h3").text for c in cards],
                         ["Включение одного плеча каждой обмотки", "Последовательное включение", "Параллельное включение"])
        for card in cards:
            self.assertTrue(card.is_displayed())
            self.assertLessEqual(card.rect["x"] + card.rect["width"], width)
        self.assertFalse(self.el("ComparisonTable").is_displayed())
        self.assertLessEqual(self.browser.execute_script("return document.documentElement.scrollWidth"), width)
        # The hints name touches, not keys, where the screen is a touch screen.
        touch = self.browser.execute_script("return matchMedia('(hover: none) and (pointer: coarse)').matches")
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, ".hint.touch").is_displayed(), touch)
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, ".hint.keys").is_displayed(), not touch)
        if ENGINE == "chromium":
            self.assertTrue(touch)  # emulated
        # The buttons name no keys on a touch screen.
        self.assertEqual("Ctrl" in self.el("CopyPlain").text, not touch)
        # A tap on the chart reads it.
        chart = self.el("SpeedChart")
        self.browser.execute_script("arguments[0].scrollIntoView({block: 'center'})", chart)
        box = chart.rect
        engines.tap(self.browser, chart, int(box["width"] * 0.6) - int(box["width"] / 2), 0)
        self.assertTrue(self.text("SpeedChartText").startswith("При "), self.text("SpeedChartText"))


class InstalledSite(PageTest):
    """The site's files on 127.0.0.1: the same page, then offline."""

    def test_the_site_works_and_then_works_offline(self):
        site = Site()
        try:
            self.open(site.url)
            self.retype("Edit1", "48")
            self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 873,08 об/мин.")
            self.el("CopyResults").click()
            if ENGINE == "chromium":  # the Clipboard API, as a page on a site reads it
                self.browser.execute_cdp_cmd("Browser.grantPermissions", {
                    "origin": site.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
                copied = self.browser.execute_async_script(
                    "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('refused: ' + e));")
            else:
                copied = self.pasted()
            self.assertTrue(copied.startswith("1. Напряжение питания драйвера: 48 В\n"), copied)
            self.assertTrue(copied.endswith("Максимальная рабочая скорость: 873,08 об/мин.\n"
                                            "Скорость линейного перемещения: 4365,39 мм/мин."), copied)
            WebDriverWait(self.browser, 20).until(lambda b: b.execute_script(
                "return navigator.serviceWorker.controller !== null"))
            manifest = json.loads((WEB_DIR / "site" / "manifest.webmanifest").read_text())
            self.assertEqual(manifest["display"], "standalone")
            if ENGINE == "chromium":  # the requests are read from Chromium's log
                self.assertEqual([url for url in page_requests(self.browser) if not url.startswith(site.url)], [])
        finally:
            site.stop()
        self.browser.refresh()
        WebDriverWait(self.browser, 10).until(
            lambda b: b.execute_script("return document.documentElement.dataset.ready !== undefined"))
        self.retype("Edit1", "36")
        self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 654,81 об/мин.")


def another_build(site, folder):
    """The site as a later build would write it: a changed page, and a worker
    that knows the new page's digest and so has a new cache name."""
    shutil.copytree(site, folder)
    page = (folder / "index.html").read_text()
    page = page.replace("<head>", '<head>\n<meta name="dravolin-build" content="B">', 1)
    (folder / "index.html").write_text(page)
    worker = (folder / "sw.js").read_text()
    digest = hashlib.sha256(page.encode()).hexdigest()
    worker = re.sub(r'"index.html":"[0-9a-f]+"', f'"index.html":"{digest}"', worker)
    worker = re.sub(r"const BUILD = '[0-9a-f]+';", "const BUILD = 'b0b0b0b0b0b0b0b0';", worker)
    (folder / "sw.js").write_text(worker)


class Update(PageTest):
    """A new build replaces the old one's files and cache, and only its own
    cache, even where the server lets browsers keep files for a while."""

    def test_a_new_build_replaces_the_old_one(self):
        scratch = pathlib.Path(tempfile.mkdtemp(prefix="dravolin-update-"))
        build_b = scratch / "b"
        another_build(WEB_DIR / "site", build_b)
        site = Site(max_age=600)
        caches = "return caches.keys().then((k) => k.sort())"
        try:
            self.open(site.url)
            WebDriverWait(self.browser, 20).until(lambda b: b.execute_script(
                "return navigator.serviceWorker.controller !== null"))
            self.browser.execute_async_script("caches.open('another site').then(() => arguments[0]())")
            before = self.browser.execute_script(caches)
            self.assertEqual(len([k for k in before if k.startswith("dravolin ")]), 1, before)
            site.folder = str(build_b)
            self.browser.refresh()
            WebDriverWait(self.browser, 30).until(lambda b: b.execute_script(
                "return document.querySelector('meta[name=\"dravolin-build\"]') !== null"))
            WebDriverWait(self.browser, 10).until(
                lambda b: b.execute_script("return document.documentElement.dataset.ready !== undefined"))
            after = self.browser.execute_script(caches)
            ours = [k for k in after if k.startswith("dravolin ")]
            self.assertEqual(len(ours), 1, after)
            self.assertTrue(ours[0].endswith("b0b0b0b0b0b0b0b0"), after)
            self.assertIn("another site", after)
            # Every file the worker keeps is the new build's.
            kept = self.browser.execute_async_script(
                "const done = arguments[0]; caches.open(" + json.dumps(ours[0]) + ")"
                ".then((c) => c.match('index.html')).then((r) => r.text()).then(done)")
            self.assertIn('content="B"', kept)
            self.retype("Edit1", "48")
            self.assertEqual(self.text("Label9"), "Максимальная рабочая скорость: 873,08 об/мин.")
        finally:
            site.stop()
            shutil.rmtree(scratch, ignore_errors=True)


class Laptop(ChartTexts, PageTest):
    """A 1366 x 768 laptop: the calculator's tools on the first screen."""

    size = (1366, 768)

    def test_the_tools_are_on_the_first_screen(self):
        self.open()
        height = self.browser.execute_script("return window.innerHeight")
        for element_id in ("CompareButton", "CopyResults", "CopyLink", "Status"):
            box = self.browser.execute_script("return arguments[0].getBoundingClientRect().toJSON()", self.el(element_id))
            self.assertLessEqual(box["bottom"], height, element_id)
        self.el("CopyResults").click()
        self.assertTrue(self.el("Status").is_displayed())

    def test_the_plan_keeps_its_rows_beside_the_calculator(self):
        """Open, the comparison has the room its plan's rows are laid out
        for: no entry stands alone on a line of a row of several, and the
        comparison stays beside the designed window."""
        self.open()
        self.press(Keys.F2)
        lines = self.browser.execute_script("""
            return Array.from(document.querySelectorAll('#Plan .plan-row')).map((row) => {
              const tops = Array.from(row.querySelectorAll('.plan-item')).map((i) => Math.round(i.getBoundingClientRect().top));
              const lines = new Map();
              for (const top of tops) {
                const line = [...lines.keys()].find((t) => Math.abs(t - top) < 6);
                lines.set(line === undefined ? top : line, (lines.get(line === undefined ? top : line) || 0) + 1);
              }
              return { items: tops.length, lines: [...lines.values()], text: row.textContent.replace(/\\s+/g, ' ') };
            });""")
        for row in lines:
            if row["items"] > 1:
                self.assertNotIn(1, row["lines"], row["text"])
        self.assertEqual([row["lines"] for row in lines[:2]], [[3], [3]])
        form = self.browser.execute_script("return arguments[0].getBoundingClientRect().right", self.el("Form1"))
        section = self.browser.execute_script("return arguments[0].getBoundingClientRect().left", self.el("Comparison"))
        self.assertGreaterEqual(section, form)
        self.press(Keys.ESCAPE)
        # Closed, the tools are beside the designed window again.
        box = self.browser.execute_script("return arguments[0].getBoundingClientRect().toJSON()", self.el("CompareButton"))
        self.assertGreaterEqual(box["left"], form)


if __name__ == "__main__":
    unittest.main()
