"""Screenshots of the web edition in headless Chromium, for the README: the
page on a desktop with the comparison open, and on a phone-sized screen.
usage: python3 tools/web-screenshots.py DESKTOP.png PHONE.png (after
tools/build-web.sh; Debian's python3 with python3-selenium)."""

import os
import pathlib
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

PAGE = (pathlib.Path(__file__).resolve().parent.parent / "build-web" / "dravolin.html").as_uri()
# An 8-lead NEMA 23 motor on a 48 V driver and a 10 mm screw, in series.
SETUP = "#u=48&l=2,6&r=0,9&a=1,8&i=2,8&s=10&c=4"


def with_design_font():
    """Wine's metric-compatible Tahoma, as a Windows user sees the page."""
    conf = pathlib.Path(tempfile.mkdtemp(prefix="dravolin-fonts-")) / "fonts.conf"
    conf.write_text('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                    "<include>/etc/fonts/fonts.conf</include><dir>/usr/share/wine/fonts</dir></fontconfig>")
    os.environ["FONTCONFIG_FILE"] = str(conf)


def browser(width, height):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--lang=ru-RU", f"--window-size={width},{height}"):
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="dravolin-shot-"))
    options.add_experimental_option("prefs", {"intl.accept_languages": "ru-RU"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def main(desktop, phone):
    b = browser(1400, 1000)
    b.get(PAGE + SETUP)
    time.sleep(0.5)
    b.find_element(By.ID, "CompareButton").click()
    # The builder's plan: 10 000 mm/min, a 50 V / 4,2 A driver, 1/16 at 100 kHz.
    for element_id, text in (("TargetSpeed", "10000"), ("DriverVoltage", "50"), ("DriverCurrent", "4,2"),
                             ("PulseRate", "100")):
        b.find_element(By.ID, element_id).send_keys(text)
    Select(b.find_element(By.ID, "Microsteps")).select_by_value("16")
    chart = b.find_element(By.ID, "SpeedChart")
    chart.click()
    for _ in range(16):
        chart.send_keys(Keys.ARROW_LEFT)
    b.set_window_size(1400, b.execute_script("return document.documentElement.scrollHeight") + 90)
    b.save_screenshot(desktop)
    b.quit()

    b = browser(800, 800)
    b.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 360, "height": 1180, "deviceScaleFactor": 1, "mobile": True})
    b.get(PAGE + SETUP.replace("i=2,8", "i=2.8"))
    time.sleep(0.5)
    b.find_element(By.ID, "Edit5").click()
    b.save_screenshot(phone)
    b.quit()


if __name__ == "__main__":
    with_design_font()
    main(*sys.argv[1:3])
