"""The web page's readable pages: the page style and its line-numbers
switch, pages byte for byte those of tessary-cli --style=readable, each
shown in the preview."""

import codecs
import os
import subprocess

from preview_checks import preview_shown
from tool_page import READABLE_FIXTURES, STARTUP, SWITCHES, page_name

# Beside the readable fixtures, line ends, UTF-16 and multi-byte legacy
# charsets from the browser test's texts.
OTHER_TEXTS = ["cr.txt", "crlf.txt", "utf16le.txt", "windows1251.txt", os.path.join("legacy", "chinese-big5.txt"),
               os.path.join("legacy", "japanese-shift-jis.txt")]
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
