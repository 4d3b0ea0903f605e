#!/usr/bin/python3
"""Drives the web page in headless Chromium, from file:// and from a static
server on loopback: every browser-test text, with several switch sets,
titles and charsets, must download byte for byte the page the native
tessary-cli writes, under the name the window would propose. Also: the
keyboard alone does a whole conversion, Cancel stops one, an unreadable
file and an unnamed page show their errors, the switches are remembered,
and the page makes no network request; reader_checks and storage_checks
hold what a reader sees and what stays in the browser's storage,
readable_checks the readable pages and preview_checks the preview."""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Chromium, DevToolsError  # noqa: E402
from loopback_server import serve  # noqa: E402
from reader_checks import check_layout, check_progress, check_several  # noqa: E402
from preview_checks import (check_first_mib, check_hostile_preview, check_preview_frame,  # noqa: E402
                            check_preview_redraw)
from readable_checks import check_readable_pages, check_style_choice  # noqa: E402
from storage_checks import check_cancel, check_opened_in_tab, check_storage, check_tabs  # noqa: E402
from tool_page import STARTUP, SWITCHES, Failures, Page, js, page_name  # noqa: E402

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


def check_long_text(page, mode, converter, workdir, failures):
    """A text of many slices, each line numbered so that a slice lost, served
    twice or out of turn shows, gives tessary-cli's page; so does one whose
    last byte, a windows-1252 one, has it read again from the start."""
    lines = b"".join(b"%d: <a & b> \"%d\"\n" % (n, n * n) for n in range(600000))
    for name, text in (("numbered.txt", lines), ("numbered-late.txt", lines + b"caf\xe9\n")):
        path = os.path.join(workdir, name)
        with open(path, "wb") as f:
            f.write(text)
        native = os.path.join(workdir, f"native-{mode}-{name}")
        os.mkdir(native)
        subprocess.run([converter, "-q", "--output-dir", native, "--", path], check=True, timeout=60,
                       env={**os.environ, "LC_ALL": "C.UTF-8"})
        with open(os.path.join(native, page_name(name)), "rb") as f:
            want = hashlib.sha256(f.read()).hexdigest()
        page.set_request(STARTUP, "", "")
        page.choose(path)
        offered = page.convert()
        digest = page.value("""fetch(document.getElementById('page').href).then(r => r.arrayBuffer())
            .then(b => crypto.subtle.digest('SHA-256', b)).then(d => Array.from(new Uint8Array(d),
                byte => byte.toString(16).padStart(2, '0')).join(''))""") if offered else None
        failures.check(digest == want, f"{mode}: {name} ({len(text)} bytes) gives a page unlike tessary-cli's")


# The browser's language and the locale tessary-cli is given, which must detect alike.
LOCALES = [("en-US", "en_US.UTF-8", "windows-1252"), ("ru-RU", "ru_RU.UTF-8", "windows-1251")]
# Real texts of the corpus: short, damaged UTF-8, KOI8-U, without a verdict.
CORPUS_TEXTS = ["008-western-it-windows-1252-short.txt", "076-cyrillic-uk-KOI8-U-pairs.txt",
                "174-baltic-lt-windows-1257-short.txt", "190-vietnamese-vi-windows-1258-long.txt",
                "334-damaged-utf8-de-UTF-8-pairs.txt"]


def check_locales(browser, url, downloads, converter, corpus, workdir, failures):
    # Too few bytes beyond ASCII for a verdict: the locale's charset, which differs between the two.
    short = os.path.join(workdir, "short-cyrillic.txt")
    with open(short, "wb") as f:
        f.write("\u0414\u0430.\n".encode("cp1251"))
    texts = [short] + [os.path.join(corpus, "texts", name) for name in CORPUS_TEXTS]
    for language, locale, short_charset in LOCALES:
        out = os.path.join(workdir, "native-" + language)
        os.mkdir(out)
        done = subprocess.run([converter, "-q", "--output-dir", out, "--"] + texts,
                              env={**os.environ, "LC_ALL": locale}, capture_output=True, timeout=60)
        if done.returncode != 0:
            raise SystemExit(f"tessary-cli failed: {done.stderr.decode(errors='replace')}")
        page = Page(browser, url, downloads)
        # The browser's language, which navigator.language gives the page once it loads again.
        page.browser.call("Emulation.setUserAgentOverride", userAgent=page.value("navigator.userAgent"),
                          acceptLanguage=language)
        page.browser.call("Page.reload")
        page.browser.wait_for_event("Page.loadEventFired")
        page.wait_ready()
        failures.check(page.value("navigator.language") == language, f"{language}: the browser's language is "
                       f"{page.value('navigator.language')!r}")
        page.set_request(STARTUP, "", "")
        for text in texts:
            case = f"{language}: {os.path.basename(text)}"
            with open(os.path.join(out, page_name(os.path.basename(text))), "rb") as f:
                native = f.read()
            if text == short:
                failures.check(f"charset={short_charset}".encode() in native, f"{case}: tessary-cli's page is not "
                               f"in {short_charset}")
            page.choose(text)
            if page.convert() is None:
                failures.append(f"{case}: no page, {page.shown()}")
                continue
            data = page.offered_bytes()
            failures.check(data == native, f"{case}: {len(data)} bytes differ from tessary-cli's {len(native)}")
        page.close()


def check_keyboard(browser, url, downloads, fixtures, expected, failures):
    """From a freshly opened page, Tab moves through every control in order;
    the keys alone choose a file, set a title and switches, convert and save."""
    page = Page(browser, url, downloads)
    order = []
    for _ in range(12):
        browser.press("Tab", "Tab", 9)
        order.append(page.value("document.activeElement.id"))
    # Line numbers are for readable pages only, and the first visit is classic.
    want = ["source", "destination", "title", "pageStyle", *SWITCHES, "charset", "convert"]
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
    browser.press("Tab", "Tab", 9)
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


def open_with_worker_script(browser, url, script):
    """A new tab at url whose first worker runs script before its own: the
    tab's target and session. Workers it starts later are seen
    (Target.attachedToTarget) but run at once."""
    browser.session = None
    browser.events.clear()
    target = browser.call("Target.createTarget", url="about:blank")["targetId"]
    browser.session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    browser.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=True, flatten=True)
    for domain in ("Page", "Runtime"):
        browser.call(domain + ".enable")
    browser.call("Page.navigate", url=url)
    worker = browser.wait_for_event("Target.attachedToTarget", matches=lambda p: p["targetInfo"]["type"] == "worker")
    browser.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False, flatten=True)
    browser.call("Runtime.evaluate", session=worker["sessionId"], expression=script)
    browser.call("Runtime.runIfWaitingForDebugger", session=worker["sessionId"])
    # Taken here, so that no later wait takes it for its own tab's.
    browser.wait_for_event("Page.loadEventFired")
    return target, browser.session


def check_core_unloadable(browser, url, failures):
    """Where the core cannot load (a browser without WebAssembly SIMD), the
    page says so once and starts no other worker, which would fail alike:
    the conversion's, whose core is made to fail, and the preview's are all."""
    target, _ = open_with_worker_script(browser, url,
                                        "WebAssembly.instantiate = () => Promise.reject(new Error('no SIMD here'))")
    workers = 1
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        try:
            browser.wait_for_event("Target.attachedToTarget", timeout=deadline - time.monotonic(),
                                   matches=lambda p: p["targetInfo"]["type"] == "worker")
        except DevToolsError:
            break
        workers += 1
    shown = browser.evaluate("""({error: document.getElementById('error').textContent,
        convert: document.getElementById('convert').disabled})""")
    failures.check(workers == 2 and shown["error"].startswith("The converter failed: ") and
                   shown["error"].count("no SIMD here") == 1 and shown["convert"],
                   f"unloadable core: {workers} workers started, the page shows {shown}")
    browser.call("Target.closeTarget", to_browser=True, targetId=target)


def check_without_reader_buffers(browser, url, downloads, converter, workdir, failures):
    """Where a file's stream fills no buffer of the reader's, the long texts
    still give tessary-cli's pages."""
    target, session = open_with_worker_script(browser, url, """ReadableStream.prototype.getReader = (own =>
        function (options) {
            if (options && options.mode === 'byob') throw new TypeError('no BYOB readers here');
            return own.call(this);
        })(ReadableStream.prototype.getReader)""")
    page = Page.opened(browser, target, session, downloads)
    check_long_text(page, "without BYOB readers", converter, workdir, failures)
    page.close()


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


def check_remembered(page, failures):
    page.set_request(PRE_WITHOUT_BR, "", "")
    page.value("document.getElementById('usePreTag').dispatchEvent(new Event('change'))")
    page.browser.call("Page.reload")
    page.browser.wait_for_event("Page.loadEventFired")
    page.wait_ready()
    seen = page.value(f"Object.fromEntries({js(SWITCHES)}.map(id => [id, document.getElementById(id).checked]))")
    failures.check(seen == PRE_WITHOUT_BR, f"remembered: after a reload the switches are {seen}")
    # The page style and line numbers, with the switches they disable.
    page.set_request(PRE_WITHOUT_BR, "", "", "readable", True)
    page.browser.call("Page.reload")
    page.browser.wait_for_event("Page.loadEventFired")
    page.wait_ready()
    seen = page.value(f"""[document.getElementById('pageStyle').value, document.getElementById('lineNumbers').checked,
        ...{js(SWITCHES)}.map(id => [document.getElementById(id).checked,
                                     document.getElementById(id).matches(':disabled')])]""")
    failures.check(seen == ["readable", True, *[[PRE_WITHOUT_BR[name], True] for name in SWITCHES]],
                   f"remembered: after a reload with readable chosen the page shows {seen}")
    page.set_request(STARTUP, "", "")


def check_requests(browser, own_url, mode, failures):
    urls = [e["params"]["request"]["url"] for e in browser.events if e.get("method") == "Network.requestWillBeSent"]
    strangers = [u for u in urls if u != own_url and not u.startswith(("blob:", "data:"))]
    failures.check(not strangers, f"{mode}: the page requested {strangers[:5]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--page", required=True, help="the built tessary.html")
    parser.add_argument("--converter", required=True, help="the native tessary-cli")
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--corpus", required=True, help="the corpus of real texts")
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
            check_style_choice(page, mode, failures)
            storage = page.value("document.getElementById('storage').textContent")
            failures.check(storage.startswith("Opened from a file") == (mode == "file"),
                           f"{mode}: the page says {storage!r}")
            check_conversions(page, mode, options.fixtures, names, expected, failures)
            check_requests(browser, url, mode, failures)
            check_opened_in_tab(page, mode, workdir, failures)
            check_progress(page, mode, options.converter, workdir, failures)
            check_long_text(page, mode, options.converter, workdir, failures)
            check_layout(page, mode, workdir, failures)
            check_several(page, mode, options.fixtures, workdir, expected, failures)
            check_readable_pages(page, mode, options.converter, options.fixtures, workdir, failures)
            check_preview_frame(page, mode, failures)
            check_preview_redraw(page, mode, options.converter, workdir, failures)
            check_first_mib(page, mode, options.converter, workdir, failures)
            check_hostile_preview(page, mode, workdir, failures)
            if mode == "file":
                check_keyboard(browser, url, downloads, options.fixtures, expected, failures)
                page = Page(browser, url, downloads)
                check_names(page, options.fixtures, workdir, failures)
                check_errors(page, options.fixtures, workdir, failures)
                check_remembered(page, failures)
                check_core_unloadable(browser, url, failures)
            # The storage checks count the pages of every tab of the origin.
            page.close()
            page = Page(browser, url, downloads)
            check_cancel(page, options.fixtures, workdir, failures)
            page.close()
            if mode == "file":
                check_locales(browser, url, downloads, options.converter, options.corpus, workdir, failures)
            if mode == "http":
                check_tabs(browser, url, downloads, options.fixtures, workdir, expected, failures)
                check_without_reader_buffers(browser, url, downloads, options.converter, workdir, failures)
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
