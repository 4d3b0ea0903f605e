"""The web page's preview: the chosen text's page, made from its first MiB
in the sandboxed frame, drawn again at once when the page style, the line
numbers or the text previewed change, never by an older request after a
newer one; the frame's own style sheet applies, and it runs and fetches
nothing whatever the text holds."""

import http.server
import os
import subprocess
import threading
import time

from devtools import DevToolsError
from tool_page import READABLE_FIXTURES, STARTUP, js, page_name

PREVIEWED = 1 << 20
# The preview is drawn, no newer one asked for.
DRAWN = ("!document.getElementById('preview-area').hidden && "
         "document.getElementById('preview-area').getAttribute('aria-busy') !== 'true'")
# What the frame's document is: its style (only the readable page has a
# doctype), whether its lines are numbered, and how long its text is.
FRAME_DOCUMENT = ("[document.doctype ? 'readable' : 'classic', !!document.querySelector('pre.n'), "
                  "document.body.textContent.length]")
# The length of the text the frame's document should hold.
TEXT_OF_SRCDOC = ("new DOMParser().parseFromString(document.getElementById('preview').srcdoc, 'text/html')"
                  ".body.textContent.length")


def preview_shown(page):
    """Waits for the preview of the text and controls as they are: its caption and srcdoc."""
    page.browser.wait_until(DRAWN, timeout=10)
    return page.value("[document.getElementById('preview-caption').textContent, "
                      "document.getElementById('preview').srcdoc]")


def native_page(converter, text, args, out):
    """The page tessary-cli writes for text, as the preview reads it."""
    os.makedirs(out, exist_ok=True)
    subprocess.run([converter, "-q", *args, "--output-dir", out, "--", text], check=True, timeout=60,
                   env={**os.environ, "LC_ALL": "C.UTF-8"})
    with open(os.path.join(out, page_name(text)), "rb") as f:
        return f.read().decode()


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

    def value(self, expression, timeout=10):
        self.browser.session = self.session
        try:
            return self.browser.wait_until(expression, timeout=timeout)
        finally:
            self.browser.session = self.tab


def check_preview_frame(page, mode, failures):
    """The frame's own style sheet and style attributes apply (its policy
    allows them), in standards mode."""
    page.set_request(STARTUP, "", "", "readable", True)
    page.choose(os.path.join(READABLE_FIXTURES, "colour-24bit.txt"))
    preview_shown(page)
    frame = FrameSession(page)
    seen = frame.value("""document.querySelector('pre') && [document.compatMode,
        getComputedStyle(document.querySelector('pre')).whiteSpace,
        getComputedStyle(document.querySelector('pre span[style]')).color,
        getComputedStyle(document.getElementById('L1'), '::before').content]""")
    failures.check(seen == ["CSS1Compat", "pre-wrap", "rgb(0, 255, 0)", "counter(line)"],
                   f"{mode}: preview: the readable page in its frame shows {seen}")
    page.set_request(STARTUP, "", "")


def first_mib_texts():
    """Texts longer than the preview, each with where its preview must end:
    after the last line end in its first MiB, so that no character is cut."""
    line = "\u00e9t\u00e9 \x1b[1mbold\x1b[0m, a line of a text longer than the preview\n".encode()
    lines = line * 30000
    # The only character beyond ASCII lies across the MiB's end: cut, it
    # would read as a legacy text's byte.
    one_line = (b"word " * (PREVIEWED // 5 + 1))[:PREVIEWED - 1] + "\u00e9".encode() + b" and more words" * 100
    # Each byte of U+0D0A is a line end's, in the wrong place: the MiB ends among them.
    utf16 = ("\ufeff" + ("\u0d0a" * 40 + " \u00e9t\u00e9\r\n") * 12000)
    little, big = utf16.encode("utf-16-le"), utf16.encode("utf-16-be")
    return [("lines", lines, lines.rfind(b"\n", 0, PREVIEWED) + 1),
            ("one line", one_line, PREVIEWED - 1),
            ("utf-16", little, little.rfind(b"\n\x00", 0, PREVIEWED) + 2),
            ("utf-16 big-endian", big, big.rfind(b"\x00\n", 0, PREVIEWED) + 2)]


def check_first_mib(page, mode, converter, workdir, failures):
    """A longer text's preview is the page of its first MiB up to its last
    whole line (or character), as tessary-cli writes it for that much."""
    page.set_request(STARTUP, "", "", "readable", True)
    for name, text, end in first_mib_texts():
        case = f"{mode}: preview of a long text, {name}"
        path, part = (os.path.join(workdir, f"first-mib-{mode}-{name.replace(' ', '-')}{suffix}.txt")
                      for suffix in ("", "-part"))
        for file, data in ((path, text), (part, text[:end])):
            with open(file, "wb") as f:
                f.write(data)
        want = native_page(converter, part, ["--style=readable", "--line-numbers"],
                           os.path.join(workdir, f"first-mib-{mode}"))
        page.choose(path)
        caption, shown = preview_shown(page)
        failures.check(caption.startswith(f"Preview of {page_name(path)} (readable page, from the text's first MiB")
                       and shown == want,
                       f"{case}: {caption!r} shows {len(shown)} characters, not the {len(want)} of its first "
                       f"{end} bytes' page")
    page.set_request(STARTUP, "", "")


CHOOSE_STYLE = """(() => {{ const style = document.getElementById('pageStyle'); style.value = '{}';
    style.dispatchEvent(new Event('change')); }})()"""
CLICK_NUMBERS = "document.getElementById('lineNumbers').click()"
# Every document the frame is given from now on, in window.drawn.
RECORD_DRAWN = """(() => {
    window.drawn = [];
    const frame = document.getElementById('preview');
    new MutationObserver(() => drawn.push(frame.srcdoc)).observe(frame, {attributeFilter: ['srcdoc']});
})()"""


def check_preview_redraw(page, mode, converter, workdir, failures):
    """Choosing a text previews it; the page style, the line numbers, a
    switch, the title and the text previewed draw it again at once, with no
    conversion, each as tessary-cli writes it; of requests made at once only the newest is drawn;
    a text that can no longer be read takes its preview away."""
    python, tabs = (os.path.join(READABLE_FIXTURES, name) for name in ("python.py", "tabs.c"))
    out = os.path.join(workdir, f"redraw-{mode}")
    styles = {"classic": [], "readable": ["--style=readable"], "numbered": ["--style=readable", "--line-numbers"],
              "classic, quotes kept": ["--no-quotes"], "classic, titled": ["--no-quotes", "-t", "Notes"]}
    want = {(text, style): native_page(converter, text, args, os.path.join(out, style))
            for text in (python, tabs) for style, args in styles.items()}
    frames = {"classic": ["classic", False], "readable": ["readable", False], "numbered": ["readable", True],
              "classic, quotes kept": ["classic", False], "classic, titled": ["classic", False]}
    page.set_request(STARTUP, "", "")
    page.choose(python)
    preview_shown(page)
    before = page.value("[document.getElementById('status').textContent, document.querySelectorAll('#result a').length]")
    frame = FrameSession(page)
    # As a user changes them: the style chosen, the box clicked.
    steps = [("classic", "0"), ("readable", CHOOSE_STYLE.format("readable")), ("numbered", CLICK_NUMBERS),
             ("readable", CLICK_NUMBERS), ("classic", CHOOSE_STYLE.format("classic")),
             ("classic, quotes kept", "document.getElementById('replaceQuotes').click()"),
             ("classic, titled", """(() => { const title = document.getElementById('title'); title.value = 'Notes';
                 title.dispatchEvent(new Event('change')); })()""")]
    for style, change in steps:
        page.value(change)
        caption, shown = preview_shown(page)
        failures.check(shown == want[python, style] and caption.startswith(f"Preview of python.html "
                                                                           f"({frames[style][0]} page"),
                       f"{mode}: preview: {style} chosen, {caption!r} shows {len(shown)} characters, not "
                       f"tessary-cli's {len(want[python, style])}")
        want_frame = frames[style] + [page.value(TEXT_OF_SRCDOC)]
        try:
            frame.value(f"document.body && JSON.stringify({FRAME_DOCUMENT}) === JSON.stringify({js(want_frame)})")
        except DevToolsError:
            failures.append(f"{mode}: preview: {style} chosen, the frame shows {frame.value(FRAME_DOCUMENT)}, "
                            f"not {want_frame}")
    after = page.value("[document.getElementById('status').textContent, document.querySelectorAll('#result a').length]")
    failures.check(after == before, f"{mode}: preview: drawing it again converted: {before} became {after}")
    page.set_request(STARTUP, "", "")

    # Several texts: a labelled choice, the first one previewed until another is picked.
    page.browser.set_files("#source", [python, tabs])
    caption, shown = preview_shown(page)
    choice = page.value("""[document.getElementById('preview-choice').hidden,
        document.getElementById('previewed').labels[0].textContent,
        [...document.getElementById('previewed').options].map(option => option.text)]""")
    failures.check(choice == [False, "Text previewed:", ["python.py", "tabs.c"]] and shown == want[python, "classic"],
                   f"{mode}: preview: of two texts the choice is {choice}, the preview {caption!r}")
    page.value("""(() => { const choice = document.getElementById('previewed');
        choice.value = 'tabs.c'; choice.dispatchEvent(new Event('change')); })()""")
    caption, shown = preview_shown(page)
    failures.check(caption.startswith("Preview of tabs.html (classic page") and shown == want[tabs, "classic"],
                   f"{mode}: preview: tabs.c picked shows {caption!r}")
    page.set_request(STARTUP, "", "", "readable")
    caption, shown = preview_shown(page)
    failures.check(shown == want[tabs, "readable"], f"{mode}: preview: readable chosen for tabs.c shows {caption!r}")

    # Three requests in one go: the first still converts when the last is
    # made, and only the last is drawn.
    page.choose(python)
    preview_shown(page)
    page.value(RECORD_DRAWN)
    page.value(";".join([CLICK_NUMBERS, CHOOSE_STYLE.format("classic"), CHOOSE_STYLE.format("readable")]))
    preview_shown(page)
    drawn = page.value("drawn")
    failures.check(drawn == [want[python, "numbered"]],
                   f"{mode}: preview: three requests at once drew {len(drawn)} documents, "
                   f"{[len(d) for d in drawn]} characters, not only the last one's")
    page.value(CLICK_NUMBERS)
    preview_shown(page)

    gone = os.path.join(workdir, f"gone-{mode}.txt")
    with open(gone, "w") as f:
        f.write("a text removed once chosen\n")
    page.choose(gone)
    preview_shown(page)
    os.remove(gone)
    page.set_request(STARTUP, "", "")
    page.browser.wait_until("document.getElementById('preview-area').getAttribute('aria-busy') !== 'true'", timeout=10)
    hidden = page.value("[document.getElementById('preview-area').hidden, document.getElementById('preview').srcdoc]")
    failures.check(hidden == [True, ""], f"{mode}: preview: a text removed still shows {hidden[1][:60]!r}")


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
