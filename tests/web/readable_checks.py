"""The web page's readable pages: the page style and its line-numbers
switch, pages byte for byte those of tessary-cli --style=readable, and the
preview in its sandboxed frame, which follows the style, shows the page's
first MiB, shows either style's page of a text converted in both, and
runs and fetches nothing whatever the text holds."""

import codecs
import http.server
import os
import subprocess
import threading
import time

from devtools import DevToolsError
from tool_page import STARTUP, SWITCHES, page_name

HERE = os.path.dirname(os.path.abspath(__file__))
# Chromium reads files by plain absolute path only.
READABLE_FIXTURES = os.path.normpath(os.path.join(HERE, "..", "fixtures", "readable"))
# Beside the readable fixtures, line ends, UTF-16 and multi-byte legacy
# charsets from the browser test's texts.
OTHER_TEXTS = ["cr.txt", "crlf.txt", "utf16le.txt", "windows1251.txt", os.path.join("legacy", "chinese-big5.txt"),
               os.path.join("legacy", "japanese-shift-jis.txt")]
PREVIEWED = 1 << 20
# Switches (which a readable page ignores, however they are set), title,
# legacy charset, line numbers.
RUNS = [
    ({name: True for name in SWITCHES}, '<b onclick="x">T</b> & "q" \u00e9', "", False),
    (STARTUP, "", "", True),
    ({name: False for name in SWITCHES}, "Notes", "windows-1251", True),
]
# Python's names for the charsets the pages declare, where they differ.
CODECS = {"Shift_JIS": "cp932", "Big5": "big5hkscs"}
# A browser reads a byte its single-byte charset leaves undefined as the
# control character of that number.
codecs.register_error("browser", lambda error: (chr(error.object[error.start]), error.start + 1))

STYLE_STATE = """({style: document.getElementById('pageStyle').value,
    lineNumbers: [document.getElementById('lineNumbers').checked, document.getElementById('lineNumbers').disabled],
    switches: [...document.querySelectorAll('#switches input')]
        .map(box => [box.id, box.checked, box.matches(':disabled')])})"""


def readable_texts(fixtures):
    names = sorted(n for n in os.listdir(READABLE_FIXTURES) if not n.endswith(".utf8"))
    return [os.path.join(READABLE_FIXTURES, n) for n in names] + [os.path.join(fixtures, n) for n in OTHER_TEXTS]


def native_readable(converter, texts, title, charset, line_numbers, out):
    """The pages tessary-cli writes for texts, by text."""
    os.mkdir(out)
    args = [converter, "-q", "--style=readable", "--output-dir", out]
    args += (["--line-numbers"] if line_numbers else []) + (["-t", title] if title else [])
    args += ["--charset", charset] if charset else []
    done = subprocess.run(args + ["--"] + texts, env={**os.environ, "LC_ALL": "C.UTF-8"}, capture_output=True,
                          timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"tessary-cli failed: {done.stderr.decode(errors='replace')[:500]}")
    pages = {}
    for text in texts:
        with open(os.path.join(out, page_name(text)), "rb") as f:
            pages[text] = f.read()
    return pages


def declared_charset(page):
    """As <meta charset="..."> declares it; "" for an ASCII page."""
    return page.split(b"charset=", 1)[1].lstrip(b'"').split(b'"', 1)[0].decode() if b"charset=" in page else ""


def preview_shown(page):
    """Waits for the preview of the last conversion: its caption and srcdoc."""
    page.browser.wait_until("!document.getElementById('preview-area').hidden", timeout=10)
    return page.value("[document.getElementById('preview-caption').textContent, "
                      "document.getElementById('preview').srcdoc]")


def check_style_choice(page, mode, failures):
    """The first visit is classic; readable disables the six switches, keeping
    their settings, and enables line numbers, which Tab then reaches."""
    state = page.value(STYLE_STATE)
    failures.check(state["style"] == "classic" and state["lineNumbers"] == [False, True] and
                   not any(disabled for _, _, disabled in state["switches"]),
                   f"{mode}: style: the first visit shows {state}")
    page.set_request(STARTUP, "", "", "readable", True)
    state = page.value(STYLE_STATE)
    failures.check(state["lineNumbers"] == [True, False] and
                   state["switches"] == [[name, STARTUP[name], True] for name in SWITCHES],
                   f"{mode}: style: readable shows {state}")
    page.value("document.getElementById('source').focus()")
    order = []
    for _ in range(6):
        page.browser.press("Tab", "Tab", 9)
        order.append(page.value("document.activeElement.id"))
    failures.check(order == ["destination", "title", "pageStyle", "lineNumbers", "charset", "convert"],
                   f"{mode}: style: with readable chosen, Tab goes {order}")
    page.set_request(STARTUP, "", "")
    state = page.value(STYLE_STATE)
    failures.check(state["lineNumbers"] == [False, True] and not any(d for _, _, d in state["switches"]),
                   f"{mode}: style: classic again shows {state}")


def check_readable_pages(page, mode, converter, fixtures, workdir, failures):
    """Each text in each run gives tessary-cli's readable page, and the
    preview shows it; then a classic conversion's preview is classic again."""
    texts = readable_texts(fixtures)
    for number, (switches, title, charset, line_numbers) in enumerate(RUNS):
        expected = native_readable(converter, texts, title, charset, line_numbers,
                                   os.path.join(workdir, f"readable-{mode}-{number}"))
        page.set_request(switches, title, charset, "readable", line_numbers)
        for text in texts:
            case = f"{mode}: readable {os.path.basename(text)} in run {number}"
            page.choose(text)
            if page.convert() != page_name(text):
                failures.append(f"{case}: no page, {page.shown()}")
                continue
            data = page.offered_bytes()
            want = expected[text]
            failures.check(data == want, f"{case}: {len(data)} bytes differ from tessary-cli's {len(want)}")
            caption, shown = preview_shown(page)
            declared = declared_charset(want)
            decoded = want.decode(CODECS.get(declared, declared or "ascii"), errors="browser")
            failures.check(caption == f"Preview of {page_name(text)} (readable page)" and shown == decoded,
                           f"{case}: the preview {caption!r} shows {len(shown)} characters, not the page's "
                           f"{len(decoded)}")
    page.set_request(STARTUP, "", "")
    page.choose(texts[0])
    if page.convert() is None:
        failures.append(f"{mode}: a classic conversion after readable ones: no page, {page.shown()}")
        return
    caption, shown = preview_shown(page)
    failures.check(caption == f"Preview of {page_name(texts[0])} (classic page)" and
                   not shown.startswith("<!DOCTYPE") and shown == page.offered_bytes().decode(),
                   f"{mode}: the preview after a classic conversion is {caption!r}, {shown[:40]!r}")


def check_preview_compare(page, mode, failures):
    """A text converted in both styles: choosing a style shows its preview,
    the one not offered said to be so; another text keeps no preview of the
    first one's."""
    python, tabs = (os.path.join(READABLE_FIXTURES, name) for name in ("python.py", "tabs.c"))
    pages = {}
    for style in ("classic", "readable"):
        page.set_request(STARTUP, "", "", style)
        page.choose(python)
        page.convert()
        pages[style] = page.offered_bytes().decode()
    caption = "Preview of python.html ({} page{})"
    for style, note in (("classic", ", not offered: convert to save it"), ("readable", "")):
        page.set_request(STARTUP, "", "", style)
        shown = preview_shown(page)
        failures.check(shown == [caption.format(style, note), pages[style]],
                       f"{mode}: preview: choosing {style} after both shows {shown[0]!r}")
    page.choose(tabs)
    page.convert()
    page.set_request(STARTUP, "", "")
    shown = preview_shown(page)
    failures.check(shown[0] == "Preview of tabs.html (readable page)",
                   f"{mode}: preview: choosing classic after another text shows {shown[0]!r}")


class FrameSession:
    """The preview's document, reached through its own target: Chromium runs
    a sandboxed frame in a process of its own."""

    def __init__(self, page):
        self.browser = page.browser
        self.tab = self.browser.session
        deadline = time.monotonic() + 10
        while True:
            targets = self.browser.call("Target.getTargets", to_browser=True)["targetInfos"]
            frames = [t for t in targets if t["type"] == "iframe" and t.get("parentId") == page.target]
            if frames:
                break
            if time.monotonic() > deadline:
                raise DevToolsError(f"the preview's frame has no target of its own: "
                                    f"{[(t['type'], t['url'][:30]) for t in targets]}")
            time.sleep(0.05)
        self.session = self.browser.call("Target.attachToTarget", to_browser=True, targetId=frames[-1]["targetId"],
                                         flatten=True)["sessionId"]

    def value(self, expression):
        self.browser.session = self.session
        try:
            return self.browser.wait_until(expression, timeout=10)
        finally:
            self.browser.session = self.tab


def check_preview_frame(page, mode, workdir, failures):
    """The frame's own style sheet and style attributes apply (its policy
    allows them), in standards mode; a long text shows its first MiB."""
    page.set_request(STARTUP, "", "", "readable", True)
    page.choose(os.path.join(READABLE_FIXTURES, "colour-24bit.txt"))
    page.convert()
    preview_shown(page)
    frame = FrameSession(page)
    seen = frame.value("""document.querySelector('pre') && [document.compatMode,
        getComputedStyle(document.querySelector('pre')).whiteSpace,
        getComputedStyle(document.querySelector('pre span[style]')).color,
        getComputedStyle(document.getElementById('L1'), '::before').content]""")
    failures.check(seen == ["CSS1Compat", "pre-wrap", "rgb(0, 255, 0)", "counter(line)"],
                   f"{mode}: preview: the readable page in its frame shows {seen}")

    long_text = os.path.join(workdir, f"long-{mode}.txt")
    with open(long_text, "w") as f:
        f.write("\u00e9t\u00e9 \x1b[1mbold\x1b[0m, a line of a text longer than the preview\n" * 30000)
    page.choose(long_text)
    page.convert()
    caption, shown = preview_shown(page)
    data = page.offered_bytes()
    failures.check(len(data) > PREVIEWED and caption == f"Preview of {page_name(long_text)} (readable page, its "
                   "first MiB)" and shown == data[:PREVIEWED].decode(errors="replace"),
                   f"{mode}: preview: a {len(data)}-byte page shows {len(shown)} characters under {caption!r}")
    page.set_request(STARTUP, "", "")


class RecordingHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.asked.append(self.path)
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(b"<script>top.postMessage('fetched page ran', '*')</script>")

    do_POST = do_GET

    def log_message(self, *args):
        pass


# Markup a classic page without "Replace < and >" keeps: each would run a
# script or fetch from the recording server if the frame let it.
HOSTILE = """<base href="{0}/base/">
<script>top.postMessage('script ran', '*')</script>
<img src="{0}/img" onerror="top.postMessage('onerror ran', '*')">
<svg onload="top.postMessage('onload ran', '*')"></svg>
<link rel="stylesheet" href="{0}/css">
<style>@import url("{0}/import"); body {{ background: url("{0}/background") }}</style>
<iframe src="{0}/frame"></iframe> <object data="{0}/object"></object>
<video poster="{0}/poster"></video> <audio src="{0}/audio" autoplay></audio>
<meta http-equiv="refresh" content="0; url={0}/refresh">
<form action="{0}/form" method="post"><button id="send">send</button></form>
<a id="script-link" href="javascript:top.postMessage('link ran', '*')">script</a>
<a id="link" href="{0}/link">link</a>
"""


def check_hostile_preview(page, mode, workdir, failures):
    """A hostile text's preview: no script runs, not even when its links and
    buttons are pressed, and nothing is fetched."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), RecordingHandler)
    server.asked = []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        text = os.path.join(workdir, f"hostile-{mode}.txt")
        with open(text, "w") as f:
            f.write(HOSTILE.format(f"http://127.0.0.1:{server.server_port}"))
        page.value("window.previewSaid = []; addEventListener('message', event => previewSaid.push(event.data))")
        page.set_request({**STARTUP, "replaceAngleBrackets": False, "replaceQuotes": False}, "", "")
        page.choose(text)
        page.convert()
        preview_shown(page)
        try:
            FrameSession(page).value("document.getElementById('link') && ['send', 'script-link', 'link']"
                                     ".map(id => document.getElementById(id).click()).length")
        except DevToolsError as error:
            failures.append(f"{mode}: preview: a hostile text's links: {error}")
        # Long enough for a script, a refresh or a fetch to show itself.
        time.sleep(1)
        said = page.value("previewSaid")
        failures.check(not said and not server.asked,
                       f"{mode}: preview: a hostile text's preview said {said[:5]} and asked for {server.asked[:5]}")
    finally:
        server.shutdown()
        server.server_close()
    page.set_request(STARTUP, "", "")
