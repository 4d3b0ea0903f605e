"""The web page's storage from http: Cancel and the next conversion, two
tabs at once, what stays in the browser's storage, and the offered page
opened in a tab of its own."""

import os
import time

from devtools import DevToolsError
from tool_page import STARTUP, IDLE, Page, js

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
