#!/usr/bin/python3
"""Drives the web page in headless Chromium, from file:// and from a static
server on loopback: every browser-test text, with several switch sets,
titles and charsets, must download byte for byte the page the native
tessary-cli writes, under the name the window would propose. Also: the
keyboard alone does a whole conversion, Cancel stops one, an unreadable
file and an unnamed page show their errors, the switches are remembered,
and the page makes no network request."""

import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Chromium, DevToolsError  # noqa: E402

SWITCHES = ["usePreTag", "insertBrTags", "replaceSpaces", "replaceAngleBrackets", "replaceQuotes",
            "replaceAmpersands"]
STARTUP = {"usePreTag": False, "insertBrTags": True, "replaceSpaces": False, "replaceAngleBrackets": True,
           "replaceQuotes": True, "replaceAmpersands": True}
# How tessary-cli is told a switch differs from its default.
CLI_FLAGS = {"usePreTag": "--pre", "insertBrTags": "--no-br", "replaceSpaces": "--spaces",
             "replaceAngleBrackets": "--no-angle-brackets", "replaceQuotes": "--no-quotes",
             "replaceAmpersands": "--no-ampersands"}

ALL_ON = {name: True for name in SWITCHES}
ALL_OFF = {name: False for name in SWITCHES}
PRE_WITHOUT_BR = {**STARTUP, "usePreTag": True, "insertBrTags": False, "replaceSpaces": True}
# Switches, title and legacy charset ("" as detected); every text is
# converted with each.
RUNS = [
    (STARTUP, "", ""),
    (ALL_ON, "Notes & <b>them</b>", ""),
    (ALL_OFF, "R\u00e9sum\u00e9 \u2013 \u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587", "windows-1251"),
    (PRE_WITHOUT_BR, "caf\u00e9", "windows-1252"),
]


class Failures(list):
    def check(self, condition, text):
        if not condition:
            self.append(text)


def native_pages(converter, fixtures, names, workdir):
    """The pages tessary-cli writes, by run and text."""
    pages = {}
    for number, (switches, title, charset) in enumerate(RUNS):
        out = os.path.join(workdir, f"native-{number}")
        os.mkdir(out)
        args = [converter, "-q", "--output-dir", out]
        args += [CLI_FLAGS[name] for name in SWITCHES if switches[name] != STARTUP[name]]
        args += (["-t", title] if title else []) + (["--charset", charset] if charset else [])
        done = subprocess.run(args + ["--"] + [os.path.join(fixtures, name) for name in names],
                              env={**os.environ, "LC_ALL": "C.UTF-8"}, capture_output=True, timeout=60)
        if done.returncode != 0:
            raise SystemExit(f"tessary-cli failed: {done.stderr.decode(errors='replace')}")
        for name in names:
            with open(os.path.join(out, page_name(name)), "rb") as f:
                pages[number, name] = f.read()
    return pages


def page_name(name):
    """The page a text of the fixtures converts to, beside it or in a folder."""
    return os.path.splitext(os.path.basename(name))[0] + ".html"


def js(value):
    """A Python value as a JavaScript literal."""
    return json.dumps(value)


# Convert takes a press: no conversion runs.
IDLE = "document.getElementById('convert').getAttribute('aria-disabled') !== 'true'"


class Page:
    """The web page in a tab, driven as its user would."""

    def __init__(self, browser, url, downloads):
        self._browser = browser
        self.downloads = downloads
        browser.open_page(url)
        self.session = browser.session
        self.target = browser.target
        self.wait_ready()

    def close(self):
        self.browser.call("Target.closeTarget", to_browser=True, targetId=self.target)

    @property
    def browser(self):
        """The browser, its commands addressed to this tab."""
        self._browser.session = self.session
        return self._browser

    def wait_ready(self):
        self.browser.wait_until("!document.getElementById('convert').disabled", timeout=30)

    def value(self, expression):
        return self.browser.evaluate(expression)

    def choose(self, path):
        self.browser.set_files("#source", [path])

    def set_request(self, switches, title, charset):
        self.value(f"""(() => {{
            const switches = {js(switches)};
            for (const id in switches) document.getElementById(id).checked = switches[id];
            document.getElementById('title').value = {js(title)};
            document.getElementById('charset').value = {js(charset)};
        }})()""")

    def convert(self):
        """Presses Convert and waits for the end: the offered name, or None."""
        self.value("document.getElementById('convert').click()")
        self.browser.wait_until(f"{IDLE} && (!document.getElementById('result').hidden || "
                                "!document.getElementById('error').hidden)", timeout=60)
        return self.value("document.getElementById('result').hidden ? null : "
                          "document.getElementById('page').download")

    def download(self):
        """Saves the offered page as a user would, with Enter on the link that
        has the focus: its suggested name and bytes. (A click from a script
        counts as no user's, and the browser holds back a second download.)"""
        self.browser.events.clear()
        self.browser.press("Enter", "Enter", 13, text="\r")
        begun = self.browser.wait_for_event("Browser.downloadWillBegin")
        self.browser.wait_for_event("Browser.downloadProgress",
                                    matches=lambda p: p["guid"] == begun["guid"] and p["state"] == "completed")
        path = os.path.join(self.downloads, begun["guid"])
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return begun["suggestedFilename"], data

    def offered_bytes(self, link="page"):
        """What an offered link holds, read by the page itself."""
        encoded = self.value(f"""fetch(document.getElementById({js(link)}).href).then(r => r.arrayBuffer()).then(b => {{
            let text = ''; for (const byte of new Uint8Array(b)) text += String.fromCharCode(byte);
            return btoa(text); }})""")
        return base64.b64decode(encoded)

    def shown(self):
        return self.value("""({status: document.getElementById('status').textContent,
            error: document.getElementById('error').hidden ? null : document.getElementById('error').textContent,
            focus: document.activeElement.id, progress: document.getElementById('progress').value,
            declared: document.getElementById('declared')?.textContent})""")


def check_conversions(page, mode, fixtures, names, expected, failures):
    for number, (switches, title, charset) in enumerate(RUNS):
        page.set_request(switches, title, charset)
        for k, name in enumerate(names):
            case = f"{mode}: {name} with run {number}"
            page.choose(os.path.join(fixtures, name))
            offered = page.convert()
            if offered is None:
                failures.append(f"{case}: no page, {page.shown()}")
                continue
            # Chromium lets a page make only so many downloads: one a run.
            suggested, data = page.download() if k == number else (offered, page.offered_bytes())
            want = page_name(name)
            failures.check(offered == want and suggested == want, f"{case}: offered as {offered!r}, {suggested!r}")
            failures.check(data == expected[number, name],
                           f"{case}: {len(data)} bytes differ from tessary-cli's {len(expected[number, name])}")
            shown = page.shown()
            failures.check(shown["focus"] == "page", f"{case}: the focus is on {shown['focus']!r}, not the page")
            failures.check(shown["status"].startswith("100% were processed in ") and shown["status"].endswith(" sec."),
                           f"{case}: status {shown['status']!r}")
            declared = data.split(b"charset=", 1)[1].split(b'"', 1)[0].decode() if b"charset=" in data else ""
            legacy = declared not in ("", "UTF-8")
            failures.check((declared in shown["declared"]) if legacy else shown["declared"] == "",
                           f"{case}: declared {declared!r} but the page says {shown['declared']!r}")


def check_keyboard(browser, url, downloads, fixtures, expected, failures):
    """From a freshly opened page, Tab moves through every control in order;
    the keys alone choose a file, set a title and switches, convert and save."""
    page = Page(browser, url, downloads)
    order = []
    for _ in range(11):
        browser.press("Tab", "Tab", 9)
        order.append(page.value("document.activeElement.id"))
    want = ["source", "destination", "title", *SWITCHES, "charset", "convert"]
    failures.check(order == want, f"keyboard: Tab goes {order}")

    page.set_request(STARTUP, "", "")
    browser.call("Page.setInterceptFileChooserDialog", enabled=True)
    browser.press("Tab", "Tab", 9, modifiers=8)  # Shift+Tab, back to the source
    for _ in range(len(want) - 2):
        browser.press("Tab", "Tab", 9, modifiers=8)
    failures.check(page.value("document.activeElement.id") == "source", "keyboard: Shift+Tab does not go back")
    browser.press(" ", "Space", 32, text=" ")
    chooser = browser.wait_for_event("Page.fileChooserOpened")
    browser.call("DOM.setFileInputFiles", files=[os.path.join(fixtures, "crlf.txt")],
                 backendNodeId=chooser["backendNodeId"])
    browser.call("Page.setInterceptFileChooserDialog", enabled=False)
    for _ in range(2):
        browser.press("Tab", "Tab", 9)
    browser.call("Input.insertText", text="Notes & <b>them</b>")
    for name in SWITCHES:
        browser.press("Tab", "Tab", 9)
        if ALL_ON[name] != STARTUP[name]:
            browser.press(" ", "Space", 32, text=" ")
    browser.press("Tab", "Tab", 9)
    browser.press("Tab", "Tab", 9)
    browser.press("Enter", "Enter", 13, text="\r")
    browser.wait_until("!document.getElementById('result').hidden", timeout=30)
    failures.check(page.value("document.activeElement.id") == "page", "keyboard: the focus is not on the page")
    suggested, data = page.download()
    failures.check(suggested == "crlf.html" and data == expected[1, "crlf.txt"],
                   f"keyboard: saved {suggested!r}, {len(data)} bytes, not tessary-cli's page")


def check_names(page, fixtures, workdir, failures):
    """The destination the window would propose, for names it treats apart."""
    for source, destination in [("notes.txt", "notes.html"), ("a.b.txt", "a.b.html"), ("README", "README.html"),
                                (".profile", ".profile.html"), ("page.html", "page.html")]:
        path = os.path.join(workdir, source)
        shutil.copyfile(os.path.join(fixtures, "lf.txt"), path)
        page.choose(path)
        shown = page.value("document.getElementById('destination').value")
        failures.check(shown == destination, f"names: {source} proposes {shown!r}, not {destination!r}")


def check_errors(page, fixtures, workdir, failures):
    # A file removed once chosen (and its size seen, as the browser then
    # holds it to what it saw) cannot be read.
    gone = os.path.join(workdir, "gone.txt")
    shutil.copyfile(os.path.join(fixtures, "lf.txt"), gone)
    page.choose(gone)
    page.value("document.getElementById('source').files[0].size")
    os.remove(gone)
    failures.check(page.convert() is None, "errors: a removed file gave a page")
    shown = page.shown()
    failures.check((shown["error"] or "").startswith("Error while reading source file: ") and
                   len(shown["error"]) > len("Error while reading source file: ") and shown["status"] == "",
                   f"errors: a removed file shows {shown}")
    failures.check(shown["focus"] == "error", f"errors: the focus is on {shown['focus']!r}, not the error")

    page.value("document.getElementById('source').value = ''")
    failures.check(page.convert() is None, "errors: a page without a source")
    shown = page.shown()
    failures.check(shown["error"] == "Error while reading source file: no source file was chosen",
                   f"errors: no source shows {shown}")

    page.choose(os.path.join(fixtures, "lf.txt"))
    page.value("document.getElementById('destination').value = ''")
    failures.check(page.convert() is None, "errors: a page without a name was offered")
    shown = page.shown()
    failures.check(shown["error"] == "Error while writing dest. file: no name for the page",
                   f"errors: an empty destination shows {shown}")


def check_cancel(page, fixtures, workdir, failures):
    """Cancel in a tab's first conversion, and at once the next one."""
    big = os.path.join(workdir, "big.txt")
    with open(big, "wb") as f:
        f.truncate(512 << 20)
    page.choose(big)
    page.value("document.getElementById('convert').focus(); document.getElementById('convert').click()")
    page.browser.wait_until("!document.getElementById('cancel').disabled", timeout=30)
    # A disabled button keeps no focus a keyboard can use.
    focus = page.value("document.activeElement.disabled ? 'disabled ' + document.activeElement.id : "
                       "document.activeElement.id")
    failures.check(focus == "convert", f"cancel: while converting, the focus is on {focus!r}, not Convert")
    page.value("document.getElementById('cancel').focus(); document.getElementById('cancel').click()")
    shown = page.shown()
    offered = page.value("!document.getElementById('result').hidden")
    failures.check(shown["status"] == "Conversion stopped" and not offered and shown["error"] is None,
                   f"cancel: after Cancel the page shows {shown}, a page offered: {offered}")
    failures.check(shown["focus"] == "convert" and page.value(f"{IDLE} && !document.activeElement.disabled"),
                   f"cancel: after Cancel the focus is on {shown['focus']!r}, not a Convert that takes a press")
    # Pressed at once, before the new worker has loaded.
    page.choose(os.path.join(fixtures, "lf.txt"))
    failures.check(page.convert() == "lf.html", f"cancel: no conversion after a stop: {page.shown()}")
    # Long enough for the stopped conversion, had it gone on, to show itself.
    time.sleep(0.5)
    shown = page.shown()
    failures.check(shown["error"] is None and shown["status"].startswith("100% "),
                   f"cancel: the stopped conversion still shows {shown}")


def check_progress(page, mode, converter, workdir, failures):
    """The bar moves from the text's first piece on; a text whose later bytes
    contradict the page begun from its first ones is written again whole."""
    long_text = os.path.join(workdir, "long.txt")
    with open(long_text, "wb") as f:
        f.write(b"A line of plain text, like most of a long text.\n" * (128 << 14))
    page.choose(long_text)
    page.set_request(STARTUP, "", "")
    page.value("""(() => {
        window.statusTimes = [];
        window.announced = [];
        const t0 = performance.now();
        const status = document.getElementById('status');
        new MutationObserver(() => statusTimes.push([performance.now() - t0, status.textContent]))
            .observe(status, {childList: true, characterData: true, subtree: true});
        for (const region of document.querySelectorAll('[role=status], [aria-live]')) {
            new MutationObserver(() => announced.push(region.textContent))
                .observe(region, {childList: true, characterData: true, subtree: true});
        }
    })()""")
    if page.convert() != "long.html":
        failures.append(f"{mode}: progress: no page, {page.shown()}")
        return
    times = page.value("statusTimes")
    first = next((t for t, text in times if re.match(r"[1-9]\d?% ", text)), None)
    end = times[-1][0]
    failures.check(first is not None and first < 0.15 * end,
                   f"{mode}: progress: the first percent at {first} ms of {end:.0f} ms")
    # At the start, about every tenth, at the end.
    announced = page.value("announced")
    failures.check(announced[:1] == ["Reading file"] and announced[-1].startswith("100% were processed in ") and
                   5 <= len(announced) <= 13, f"{mode}: progress: {len(announced)} announced, {announced[:14]}")

    # The first piece is ASCII, a later byte is windows-1252's.
    late = os.path.join(workdir, "late.txt")
    with open(late, "wb") as f:
        f.write(b"plain\n" * (200 << 10) + b"caf\xe9\n")
    page.choose(late)
    offered = page.convert()
    native = os.path.join(workdir, f"late-{mode}")
    os.mkdir(native)
    subprocess.run([converter, "-q", "--output-dir", native, "--", late], check=True, timeout=60)
    with open(os.path.join(native, "late.html"), "rb") as f:
        want = f.read()
    data = page.offered_bytes() if offered else b""
    failures.check(offered == "late.html" and data == want,
                   f"{mode}: a late legacy byte gives {len(data)} bytes, not tessary-cli's {len(want)}")


# Each text's colour against its own background or the page's, with the
# contrast ratio of WCAG 2.
CONTRASTS = """(() => {
    const rgb = text => text.match(/[\\d.]+/g).slice(0, 4).map(Number);
    const luminance = ([r, g, b]) => [r, g, b].map(c => c / 255)
        .map(c => c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4)
        .reduce((sum, c, k) => sum + c * [0.2126, 0.7152, 0.0722][k], 0);
    const background = element => {
        for (; element; element = element.parentElement) {
            const color = rgb(getComputedStyle(element).backgroundColor);
            if (color.length < 4 || color[3] > 0) return color;
        }
        return [255, 255, 255];
    };
    const ratio = element => {
        const [a, b] = [rgb(getComputedStyle(element).color), background(element)].map(luminance);
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    };
    document.getElementById('error').textContent = 'An error';
    document.getElementById('error').hidden = false;
    const seen = {" page": luminance(background(document.body))};
    for (const element of document.querySelectorAll('h1, p, label, legend, a, button, input, select, #error')) {
        if (element.offsetParent) seen[element.id || element.tagName + ' ' + element.textContent.slice(0, 12)] = ratio(element);
    }
    document.getElementById('error').hidden = true;
    return seen;
})()"""


def check_layout(page, mode, workdir, failures):
    """On a 320 px screen nothing scrolls sideways; the page follows the
    reader's light or dark theme, every text readable on its background."""
    long_name = os.path.join(workdir, "a-text-whose-name-is-longer-than-any-narrow-screen-is-wide.txt")
    with open(long_name, "w") as f:
        f.write("text\n")
    page.choose(long_name)
    page.convert()
    browser = page.browser
    browser.call("Emulation.setDeviceMetricsOverride", width=320, height=640, deviceScaleFactor=1, mobile=True)
    for theme in ("light", "dark"):
        browser.call("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": theme}])
        wide = page.value("[document.documentElement.scrollWidth, document.documentElement.clientWidth]")
        failures.check(wide[0] <= wide[1], f"{mode}: {theme} at 320 px: {wide[0]} px wide in {wide[1]}")
        seen = page.value(CONTRASTS)
        dark = seen.pop(" page") < 0.2
        failures.check(dark == (theme == "dark"), f"{mode}: the page is {'dark' if dark else 'light'} in a {theme} theme")
        faint = {name: round(ratio, 1) for name, ratio in seen.items() if ratio < 4.5}
        failures.check(not faint, f"{mode}: in a {theme} theme these are hard to read: {faint}")
    browser.call("Emulation.clearDeviceMetricsOverride")
    browser.call("Emulation.setEmulatedMedia", features=[])


def check_tabs(browser, url, downloads, fixtures, workdir, expected, failures):
    """Two tabs of the page, converting at once and one after the other:
    neither spoils the other's conversion or its offered page."""
    big = os.path.join(workdir, "big.txt")
    with open(big, "wb") as f:
        f.truncate(256 << 20)
    first = Page(browser, url, downloads)
    first.choose(big)
    first.value("document.getElementById('convert').click()")
    first.browser.wait_until("document.getElementById('cancel').disabled === false", timeout=30)
    second = Page(browser, url, downloads)
    second.set_request(STARTUP, "", "")
    second.choose(os.path.join(fixtures, "lf.txt"))
    failures.check(second.convert() == "lf.html", f"tabs: beside another conversion: {second.shown()}")
    first.browser.wait_until(IDLE, timeout=60)
    failures.check(not first.value("document.getElementById('result').hidden"),
                   f"tabs: the long conversion beside another: {first.shown()}")
    first.set_request(STARTUP, "", "")
    first.choose(os.path.join(fixtures, "crlf.txt"))
    failures.check(first.convert() == "crlf.html", f"tabs: the first tab again: {first.shown()}")
    for page, name in ((first, "crlf.txt"), (second, "lf.txt")):
        try:
            data = page.offered_bytes()
        except DevToolsError as error:
            data = str(error).encode()
        failures.check(data == expected[0, name], f"tabs: {name}'s offered page is lost: {data[:80]!r}")
    first.close()
    second.close()


STORED = """navigator.storage.getDirectory().then(async root => {
    const names = []; for await (const name of root.keys()) names.push(name); return names.sort(); })"""


def check_storage(browser, url, downloads, fixtures, workdir, expected, failures):
    """A page stays in the browser's storage only while its tab offers it:
    the next conversion, Cancel and a closed tab remove it; a new tab
    removes the pages of tabs that are gone, never a living tab's."""
    first = Page(browser, url, downloads)
    first.choose(os.path.join(fixtures, "lf.txt"))
    first.convert()
    offered = first.value(STORED)
    size = len(expected[0, "lf.txt"])
    held = first.value("document.getElementById('held').textContent")
    failures.check(f" {size} bytes of this browser's storage" in held, f"storage: a {size}-byte page says {held!r}")
    left = "tessary-page-0123456789abcdef-1.html"
    first.value(f"navigator.storage.getDirectory().then(root => root.getFileHandle({js(left)}, {{create: true}}))"
                ".then(() => true)")
    second = Page(browser, url, downloads)
    stored = second.value(STORED)
    failures.check(len(offered) == 1 and stored == offered,
                   f"storage: with one page offered {offered}, a new tab leaves {stored}")
    first.choose(os.path.join(fixtures, "crlf.txt"))
    first.convert()
    stored = first.value(STORED)
    failures.check(len(stored) == 1 and stored != offered, f"storage: after the next conversion {offered} -> {stored}")
    first.close()
    try:
        second.browser.wait_until(f"{STORED}.then(names => names.length === 0)", timeout=5)
    except DevToolsError:
        failures.append(f"storage: a closed tab's page stays: {second.value(STORED)}")

    big = os.path.join(workdir, "big.txt")
    with open(big, "wb") as f:
        f.truncate(256 << 20)
    second.choose(big)
    second.value("document.getElementById('convert').click()")
    second.browser.wait_until(f"{STORED}.then(names => names.length === 1)", timeout=10)
    second.value("document.getElementById('cancel').click()")
    try:
        second.browser.wait_until(f"{STORED}.then(names => names.length === 0)", timeout=10)
    except DevToolsError:
        failures.append(f"storage: a cancelled page stays: {second.value(STORED)}")
    second.close()


# A page that, shown in the tool's origin, would run this and leave its marks.
SCRIPT_TEXT = ("<script>document.title = 'ran';"
               "try { localStorage.setItem('tessary.ran', '1'); } catch (opaque) {}</script>\n")


def check_opened_in_tab(page, mode, workdir, failures):
    """The offered link opened in a tab of its own, as a middle click or a
    pasted address would: the page is downloaded, its script never runs."""
    text = os.path.join(workdir, "script.txt")
    with open(text, "w") as f:
        f.write(SCRIPT_TEXT)
    page.set_request({**STARTUP, "replaceAngleBrackets": False}, "</title>" + SCRIPT_TEXT, "")
    page.choose(text)
    if page.convert() != "script.html":
        failures.append(f"{mode}: opened in a tab: no page, {page.shown()}")
        return
    browser = page.browser
    href = page.value("document.getElementById('page').href")
    browser.events.clear()
    target = browser.call("Target.createTarget", to_browser=True, url=href)["targetId"]
    try:
        begun = browser.wait_for_event("Browser.downloadWillBegin", timeout=10, matches=lambda p: p["url"] == href)
        browser.wait_for_event("Browser.downloadProgress",
                               matches=lambda p: p["guid"] == begun["guid"] and p["state"] == "completed")
        os.remove(os.path.join(page.downloads, begun["guid"]))
    except DevToolsError:
        failures.append(f"{mode}: the page opened in a tab was not downloaded")
    titles = [t["title"] for t in browser.call("Target.getTargets", to_browser=True)["targetInfos"]]
    ran = page.value("localStorage.getItem('tessary.ran')")
    failures.check("ran" not in titles and ran is None, f"{mode}: the page opened in a tab ran its script")
    # A tab that only downloaded closes by itself.
    if any(t["targetId"] == target for t in browser.call("Target.getTargets", to_browser=True)["targetInfos"]):
        browser.call("Target.closeTarget", to_browser=True, targetId=target)
    page.set_request(STARTUP, "", "")


def check_several(page, mode, fixtures, workdir, expected, failures):
    """Several texts, chosen or dropped, convert one after another, each
    offered under its own name; one that fails says so, and the rest convert."""
    gone = [os.path.join(workdir, name) for name in ("gone.txt", "lost.txt")]
    for path in gone:
        shutil.copyfile(os.path.join(fixtures, "lf.txt"), path)
    page.set_request(STARTUP, "", "")
    page.browser.set_files("#source", [os.path.join(fixtures, "lf.txt"), gone[0], os.path.join(fixtures, "crlf.txt"),
                                       gone[1]])
    page.value("[...document.getElementById('source').files].map(file => file.size)")
    for path in gone:
        os.remove(path)
    proposed = page.value("document.getElementById('destination').value")
    failures.check(proposed == "lf.html, gone.html, crlf.html, lost.html", f"{mode}: several: proposes {proposed!r}")
    page.convert()
    names = ["lf.txt", "crlf.txt"]
    check_offered(page, f"{mode}: several chosen", names, expected, failures)
    shown = page.shown()
    errors = (shown["error"] or "").split("\n")
    failures.check(len(errors) == 2 and errors[0].startswith("gone.txt: Error while reading source file: ") and
                   errors[1].startswith("lost.txt: Error while reading source file: ") and shown["focus"] == "error",
                   f"{mode}: several: texts that fail show {shown}")

    browser = page.browser
    names = ["utf8.txt", "cr.txt"]
    files = [os.path.join(fixtures, name) for name in names]
    for kind in ("dragEnter", "dragOver", "drop"):
        browser.call("Input.dispatchDragEvent", type=kind, x=100, y=100,
                     data={"items": [], "files": files, "dragOperationsMask": 1})
    page.convert()
    check_offered(page, f"{mode}: several dropped", names, expected, failures)
    failures.check(page.shown()["focus"] == "page", f"{mode}: several: the focus is on {page.shown()['focus']!r}")


def check_offered(page, case, names, expected, failures):
    offered = page.value("[...document.querySelectorAll('#result a')].map(a => [a.id, a.download])")
    failures.check([name for _, name in offered] == [page_name(name) for name in names],
                   f"{case}: offers {offered}")
    for (link, _), name in zip(offered, names):
        failures.check(page.offered_bytes(link) == expected[0, name], f"{case}: {name}'s page differs")


def check_remembered(page, failures):
    page.set_request(PRE_WITHOUT_BR, "", "")
    page.value("document.getElementById('usePreTag').dispatchEvent(new Event('change'))")
    page.browser.call("Page.reload")
    page.browser.wait_for_event("Page.loadEventFired")
    page.wait_ready()
    seen = page.value(f"Object.fromEntries({js(SWITCHES)}.map(id => [id, document.getElementById(id).checked]))")
    failures.check(seen == PRE_WITHOUT_BR, f"remembered: after a reload the switches are {seen}")


def check_requests(browser, own_url, mode, failures):
    urls = [e["params"]["request"]["url"] for e in browser.events if e.get("method") == "Network.requestWillBeSent"]
    strangers = [u for u in urls if u != own_url and not u.startswith(("blob:", "data:"))]
    failures.check(not strangers, f"{mode}: the page requested {strangers[:5]}")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--page", required=True, help="the built tessary.html")
    parser.add_argument("--converter", required=True, help="the native tessary-cli")
    parser.add_argument("--fixtures", required=True)
    options = parser.parse_args()
    # Chromium takes files by absolute path only.
    options.fixtures = os.path.abspath(options.fixtures)
    for program in (options.chromium, options.converter):
        if not shutil.which(program):
            raise SystemExit(f"missing {program}: scripts/test.sh builds and installs what this test needs")
    # Every text of the browser test: the plain ones and the legacy texts
    # (the .utf8 files beside those are their originals).
    names = sorted(n for n in os.listdir(options.fixtures)
                   if not n.startswith(".") and os.path.isfile(os.path.join(options.fixtures, n)))
    legacy = os.path.join(options.fixtures, "legacy")
    names += sorted(os.path.join("legacy", n) for n in os.listdir(legacy) if n.endswith(".txt"))
    failures = Failures()
    workdir = tempfile.mkdtemp(prefix="tessary-web-")
    server = None
    browser = None
    try:
        expected = native_pages(options.converter, options.fixtures, names, workdir)
        downloads = os.path.join(workdir, "downloads")
        os.mkdir(downloads)
        browser = Chromium(options.chromium, os.path.join(workdir, "profile"))
        browser.call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=downloads,
                     eventsEnabled=True)
        server = serve(os.path.dirname(os.path.abspath(options.page)))
        file_url = "file://" + urllib.parse.quote(os.path.abspath(options.page))
        http_url = f"http://127.0.0.1:{server.server_port}/" + urllib.parse.quote(os.path.basename(options.page))
        for mode, url in (("file", file_url), ("http", http_url)):
            page = Page(browser, url, downloads)
            seen = page.value(f"Object.fromEntries({js(SWITCHES)}.map(id => [id, document.getElementById(id).checked]))")
            failures.check(seen == STARTUP, f"{mode}: the switches start as {seen}")
            storage = page.value("document.getElementById('storage').textContent")
            failures.check(storage.startswith("Opened from a file") == (mode == "file"),
                           f"{mode}: the page says {storage!r}")
            check_conversions(page, mode, options.fixtures, names, expected, failures)
            check_requests(browser, url, mode, failures)
            check_opened_in_tab(page, mode, workdir, failures)
            check_progress(page, mode, options.converter, workdir, failures)
            check_layout(page, mode, workdir, failures)
            check_several(page, mode, options.fixtures, workdir, expected, failures)
            if mode == "file":
                check_keyboard(browser, url, downloads, options.fixtures, expected, failures)
                page = Page(browser, url, downloads)
                check_names(page, options.fixtures, workdir, failures)
                check_errors(page, options.fixtures, workdir, failures)
                check_remembered(page, failures)
            # The storage checks count the pages of every tab of the origin.
            page.close()
            page = Page(browser, url, downloads)
            check_cancel(page, options.fixtures, workdir, failures)
            page.close()
            if mode == "http":
                check_tabs(browser, url, downloads, options.fixtures, workdir, expected, failures)
                check_storage(browser, url, downloads, options.fixtures, workdir, expected, failures)
        print(f"web page: {len(names)} texts in {len(RUNS)} runs, from file:// and http://")
    except DevToolsError as error:
        steps = [f"{frame.name}:{frame.lineno}" for frame in traceback.extract_tb(error.__traceback__)
                 if frame.filename == __file__]
        failures.append(f"the browser, in {' > '.join(steps)}: {error}")
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(workdir, ignore_errors=True)
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
