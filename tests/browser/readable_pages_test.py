#!/usr/bin/python3
"""Converts real texts into readable pages and checks, in headless Chromium,
what a reader sees: a page in standards mode whose text is the source's less
the terminal sequences and overstrikes, indentation and tab columns that line
up, nothing that scrolls sideways at 360 px, styles and colours where the text
asks for them in both themes, links only to safe targets, URLs that end where
a reader ends them beside any character of UTF-8's punctuation blocks and of
the multi-byte legacy charsets, and no element or attribute but the writer's
own. Pages of several converters must be equal."""

import argparse
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "readable")
PALETTE = os.path.join(ROOT, "convert", "readable", "readable_palette.cpp")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from devtools import Chromium, DevToolsError  # noqa: E402

# The fixtures: the charset each page declares (the title is not ASCII: UTF-8
# but for legacy texts), the decoding that gives its text (None: its .utf8
# original), and the links it must have.
GCC_DOCS = "https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-W"
FIXTURE_PAGES = {
    "ls-color.txt": ("UTF-8", "ascii", []),
    "gcc-color.txt": ("UTF-8", "utf-8", [GCC_DOCS + "format=", GCC_DOCS + "unused-variable"]),
    "diff-color.txt": ("UTF-8", "ascii", []),
    "git-log.txt": ("UTF-8", "ascii", []),
    "man-overstrike.txt": ("UTF-8", "ascii", []),
    "services.txt": ("UTF-8", "ascii", [
        "https://www.iana.org/assignments/service-names-port-numbers/service-names-port-numbers.xhtml"]),
    "tabs.c": ("UTF-8", "ascii", []),
    "python.py": ("UTF-8", "ascii", []),
    "csv.csv": ("UTF-8", "utf-8", []),
    "colour-256.txt": ("UTF-8", "ascii", []),
    "colour-24bit.txt": ("UTF-8", "ascii", []),
    "urls.txt": ("UTF-8", "ascii", ["https://example.org/releases/1.2.html", "http://example.com/notes?id=42&lang=en",
                                 "https://en.wikipedia.org/wiki/Tab_(interface)", "https://example.org/faq#tabs",
                                 "mailto:support@example.org"]),
    "osc8-links.txt": ("UTF-8", "ascii", ["https://example.org/docs", "mailto:team@example.org"]),
    "hostile.txt": ("UTF-8", "ascii", ["http://x.org/", "https://x.org/", 'https://ok.example/"onclick="x']),
    "utf8-scripts.txt": ("UTF-8", "utf-8", ["https://example.com/\u5168\u89d2", "https://de.wikipedia.org/wiki/Stra\u00dfe",
                                         "https://ja.wikipedia.org/wiki/\u4eba\u3005"]),
    "windows-1252.txt": ("windows-1252", None, []),
    "koi8-r.txt": ("KOI8-R", None, []),
    "shift-jis.txt": ("Shift_JIS", None, ["https://example.jp/docs/", "https://ja.wikipedia.org/wiki/\u6771\u4eac"]),
    "Makefile": ("UTF-8", "ascii", ["https://example.org/hello/manual.html"]),
    "build-log.txt": ("UTF-8", "utf-8", []),
    "changelog": ("UTF-8", "ascii", ["https://example.org/hello/releases/"]),
    "readme.md": ("UTF-8", "ascii", ["https://example.org/hello", "mailto:hello-bugs@example.org",
                                     "https://example.org/hello/faq#names"]),
    "licence.txt": ("UTF-8", "ascii", ["http://www.apache.org/licenses/"]),
    "dpkg.log": ("UTF-8", "ascii", []),
}
# Where the layout must line up: texts indented by spaces and tabs, and tab columns.
COLUMN_PAGES = ("services.txt", "tabs.c", "python.py", "man-overstrike.txt", "Makefile", "build-log.txt", "changelog",
                "readme.md", "licence.txt")
TITLE = '<b onclick="x">T</b> & "q" \u00e9'
ELEMENTS = {"HTML", "HEAD", "META", "TITLE", "STYLE", "BODY", "PRE", "SPAN", "A", "B", "U", "I"}
SAFE_LINK = re.compile(r"^(https?://|mailto:)", re.IGNORECASE)

PRINTABLE = r"[^\x00-\x1f\x7f]"
SEQUENCE = re.compile(r"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][ -\U0010ffff]*?(?:\x07|\x1b\\)"
                      r"|\x1b[PX^_][ -\U0010ffff]*?\x1b\\|\x1b[ -/]*[0-~]")
OVERSTRIKE = re.compile(rf"(?:{PRINTABLE}\x08)+{PRINTABLE}")


def struck(match):
    """What a pager shows for an overstrike: the last character not '_'."""
    characters = match.group(0)[::2]
    shown = [c for c in characters if c != "_"]
    return shown[-1] if shown else "_"


def text_of(source):
    """The text a reader sees: line ends as LF, sequences and overstrikes
    interpreted, NUL as U+FFFD."""
    text = re.sub(r"\r\n|\r", "\n", source)
    text = SEQUENCE.sub("", text)
    text = OVERSTRIKE.sub(struck, text)
    return text.replace("\0", "\ufffd")


def expected_text(name):
    encoding = FIXTURE_PAGES[name][1]
    if encoding is None:
        with open(os.path.join(FIXTURES, name[:-4] + ".utf8"), encoding="utf-8") as f:
            return text_of(f.read())
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return text_of(f.read().decode(encoding))


def palette():
    """The 16 colours of each theme, as the browser gives them, from the writer's table."""
    with open(PALETTE, encoding="utf-8") as f:
        source = f.read()
    themes = {}
    for theme, body in re.findall(r"k(Light|Dark)Theme = \{(.*?)\};", source, re.S):
        colours = re.findall(r'"#([0-9a-f]{6})"', body)[4:]
        themes[theme.lower()] = [f"rgb({int(c[0:2], 16)}, {int(c[2:4], 16)}, {int(c[4:6], 16)})" for c in colours]
    return themes


def convert(command, workdir, sources, options):
    args = command + ["-q", "--style=readable", "-t", TITLE, *options] + list(sources)
    env = {**os.environ, "LC_ALL": "C.UTF-8"}
    done = subprocess.run(args, cwd=workdir, env=env, capture_output=True, timeout=120)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode(errors='replace')[:500]}")


# What the page shows, read in the page: its mode, title and text, its
# elements and attributes, its links.
READ_PAGE = """(() => {
  const pre = document.querySelector("pre");
  const attributes = [...document.querySelectorAll("*")].flatMap(e => [...e.attributes].map(a => a.name));
  return {mode: document.compatMode, title: document.title, charset: document.characterSet,
          text: pre.innerText, elements: [...new Set([...document.querySelectorAll("*")].map(e => e.tagName))],
          attributes: [...new Set(attributes)], links: [...document.querySelectorAll("a")].map(a => a.getAttribute("href")),
          lines: document.querySelectorAll("pre [id]").length, scripts: document.scripts.length};
})()"""

# The x of the character at each offset of the text (in UTF-16 units), from
# the left of the text's box, in character widths.
COLUMNS = """((offsets) => {
  const pre = document.querySelector("pre");
  const probe = document.createElement("span");
  probe.textContent = "0".repeat(40);
  pre.appendChild(probe);
  const width = probe.getBoundingClientRect().width / 40;
  probe.remove();
  const left = pre.getBoundingClientRect().left + parseFloat(getComputedStyle(pre).paddingLeft);
  const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  const nodes = [];
  let start = 0;
  for (let node; (node = walker.nextNode());) { nodes.push([start, node]); start += node.length; }
  return offsets.map(offset => {
    const [from, node] = nodes.findLast(([from]) => from <= offset);
    const range = document.createRange();
    range.setStart(node, offset - from);
    range.setEnd(node, offset - from + 1);
    return (range.getClientRects()[0].left - left) / width;
  });
})"""


def column_probes(text, gutter):
    """Offsets (UTF-16) of the first character after leading blanks and after
    each tab, with the columns they must show at."""
    offsets, columns = [], []
    position = 0
    for line in text.split("\n"):
        column = 0
        for k, c in enumerate(line):
            after_blank = k > 0 and line[k - 1] in " \t" and c not in " \t"
            if after_blank and ("\t" in line[:k] or line[:k].strip(" \t") == ""):
                offsets.append(position + len(line[:k].encode("utf-16-le")) // 2)
                columns.append(column + gutter)
            column = (column // 8 + 1) * 8 if c == "\t" else column + 1
        position += len((line + "\n").encode("utf-16-le")) // 2
    return offsets, columns


def styles_shown(browser, themes):
    """Failures of colour, bold and underline on the open page, in both themes."""
    failures = []
    for theme in ("light", "dark"):
        browser.call("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": theme}])
        seen = browser.evaluate("""[...document.querySelectorAll("pre span, pre b, pre u")]
            .slice(0, 400).map(e => { const s = getComputedStyle(e);
              return [e.tagName, e.className, e.getAttribute("style") || "", s.color, s.backgroundColor,
                      s.fontWeight, s.textDecorationLine]; })""")
        for tag, classes, style, colour, background, weight, decoration in seen:
            names = classes.split()
            for name in names:
                if re.fullmatch(r"f\d+", name) and colour != themes[theme][int(name[1:])]:
                    failures.append(f"{theme}: .{name} shows {colour}")
                if re.fullmatch(r"b\d+", name) and background != themes[theme][int(name[1:])]:
                    failures.append(f"{theme}: .{name} has background {background}")
            hexes = dict(re.findall(r"(color|background):#([0-9a-f]{6})", style))
            for prop, value in (("color", colour), ("background", background)):
                if prop in hexes:
                    h = hexes[prop]
                    if value != f"rgb({int(h[0:2], 16)}, {int(h[2:4], 16)}, {int(h[4:6], 16)})":
                        failures.append(f"{theme}: {style} shows {prop} {value}")
            if (tag == "B" or "sb" in names) and int(weight) < 700:
                failures.append(f"{theme}: {tag}.{classes} is not bold")
            if (tag == "U" or "su" in names) and "underline" not in decoration:
                failures.append(f"{theme}: {tag}.{classes} is not underlined")
        if not seen:
            failures.append(f"{theme}: no styled text")
    browser.call("Emulation.setEmulatedMedia", features=[])
    return failures


def check_page(browser, url, name, themes, line_numbers=False):
    failures = []
    browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=900, deviceScaleFactor=1, mobile=False)
    browser.call("Page.navigate", url=url)
    browser.wait_for_event("Page.loadEventFired")
    page = browser.evaluate(READ_PAGE)
    text = expected_text(name)
    charset, _, links = FIXTURE_PAGES[name]
    if page["mode"] != "CSS1Compat":
        failures.append(f"quirks mode ({page['mode']})")
    if page["title"] != TITLE:
        failures.append(f"title {page['title']!r}")
    if page["charset"] != charset:
        failures.append(f"charset {page['charset']}")
    if page["text"] != text:
        seen, want = page["text"], text
        at = next((k for k, (a, b) in enumerate(zip(seen, want)) if a != b), min(len(seen), len(want)))
        failures.append(f"text differs at {at}: {seen[max(0, at - 20):at + 20]!r}, not {want[max(0, at - 20):at + 20]!r}")
    if page["lines"] != len(re.split(r"\n", text.removesuffix("\n"))) if text else page["lines"] != 0:
        failures.append(f"{page['lines']} line anchors")
    strangers = set(page["elements"]) - ELEMENTS
    if strangers or page["scripts"]:
        failures.append(f"elements {sorted(strangers)}")
    handlers = [a for a in page["attributes"] if a.lower().startswith("on")]
    if handlers or set(page["attributes"]) - {"id", "class", "style", "href", "charset", "name", "content"}:
        failures.append(f"attributes {page['attributes']}")
    if page["links"] != links or not all(SAFE_LINK.match(link) for link in page["links"]):
        failures.append(f"links {page['links']}, not {links}")
    if name in COLUMN_PAGES:
        offsets, columns = column_probes(text, 8 if line_numbers else 0)
        seen = browser.evaluate(f"{COLUMNS}({offsets})")
        wrong = [(c, round(x, 2)) for c, x in zip(columns, seen) if abs(x - c) > 0.05]
        if not offsets or wrong:
            failures.append(f"{len(wrong)} of {len(offsets)} columns off, first (column, seen) {wrong[:3]}")
    if any(c in open(os.path.join(FIXTURES, name), "rb").read() for c in (b"\x1b[", b"\x08")):
        failures += styles_shown(browser, themes)
    browser.call("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=1, mobile=True)
    widths = browser.evaluate("[document.documentElement.scrollWidth, document.documentElement.clientWidth]")
    if widths[0] > widths[1]:
        failures.append(f"scrolls sideways at 360 px: {widths[0]} px wide")
    return [f"{name}{' with line numbers' if line_numbers else ''}: {failure}" for failure in failures]


# Where a URL ends beside each character of the blocks that hold
# punctuation, of some that hold letters, and of every two-byte character
# of the legacy charsets: a line "http://x.y/a", the character, "b", for
# each. The browser decodes the page; ends_url says where the URL must
# end. The lead bytes of each legacy charset, and the second bytes its
# characters take.
URL_LINE = "http://x.y/a"
URL_END_CODE_POINTS = [*range(0xA0, 0x250), *range(0x400, 0x460), 0x1680, *range(0x2000, 0x2070), *range(0x3000, 0x3100),
                       *range(0x4E00, 0x4E20), *range(0xAC00, 0xAC20), *range(0xFE10, 0xFE70), *range(0xFF00, 0xFFF0),
                       *range(0x1F600, 0x1F610)]
URL_END_CHARSETS = {
    "Shift_JIS": ([*range(0x81, 0xA0), *range(0xE0, 0xFD)], [*range(0x40, 0x7F), *range(0x80, 0xFD)]),
    "EUC-JP": (range(0xA1, 0xFF), range(0xA1, 0xFF)),
    "GBK": (range(0x81, 0xFF), [*range(0x40, 0x7F), *range(0x80, 0xFF)]),
    "gb18030": (range(0x81, 0xFF), [*range(0x40, 0x7F), *range(0x80, 0xFF)]),
    "Big5": (range(0x81, 0xFF), [*range(0x40, 0x7F), *range(0xA1, 0xFF)]),
    "EUC-KR": (range(0x81, 0xFF), [*range(0x41, 0x7F), *range(0x81, 0xFF)]),
}
# Blocks of CJK text's punctuation: ideographic, vertical, compatibility,
# small, full-width and half-width forms.
CJK_FORMS = ((0x3000, 0x303F), (0xFE10, 0xFE1F), (0xFE30, 0xFE6F), (0xFF00, 0xFFEF))


def ends_url(c):
    """Where a reader ends a URL, beyond ASCII: at a space, a quotation mark
    or the ellipsis, and at the punctuation and symbols of CJK text's
    blocks, but for the half-width middle dot, which joins a name as ・ does."""
    kind = unicodedata.category(c)
    if kind[0] == "Z" or "QUOTATION MARK" in unicodedata.name(c, "") or c == "\u2026":
        return True
    return any(a <= ord(c) <= b for a, b in CJK_FORMS) and kind[0] in "PS" and c != "\uff65"


def url_end_texts():
    """The texts of URLs beside characters, by charset (None: UTF-8)."""
    assigned = [chr(p) for p in URL_END_CODE_POINTS if unicodedata.category(chr(p)) not in ("Cn", "Cc", "Cs")]
    texts = {None: "".join(f"{URL_LINE}{c}b\n" for c in assigned).encode()}
    for charset, (leads, seconds) in URL_END_CHARSETS.items():
        characters = [bytes([lead, second]) for lead in leads for second in seconds]
        if charset == "Shift_JIS":
            characters += [bytes([b]) for b in range(0xA1, 0xE0)]
        if charset == "EUC-JP":
            characters += [bytes([0x8E, b]) for b in range(0xA1, 0xE0)]
        texts[charset] = b"".join(URL_LINE.encode() + c + b"b\n" for c in characters)
    return texts


# The page parsed and its links read in the browser, unrendered: laying out
# every CJK character would take seconds. Each line gives what follows the
# URL's start and whether its link took the whole line ("w"), ended there
# ("e") or elsewhere ("x").
READ_URL_ENDS = """((page, charset, start) => {
  const bytes = Uint8Array.from(atob(page), c => c.charCodeAt(0));
  const doc = new DOMParser().parseFromString(new TextDecoder(charset).decode(bytes), "text/html");
  const lines = doc.querySelector("pre").textContent.split("\\n").filter(line => line);
  const links = [...doc.querySelectorAll("pre a")].map(a => a.getAttribute("href"));
  if (lines.length != links.length) return `${links.length} links on ${lines.length} lines`;
  return lines.map((line, k) => line.slice(start.length) + "\\t" +
                   (links[k] == line ? "w" : links[k] == start ? "e" : "x")).join("\\n");
})"""


def check_url_ends(browser, path, charset):
    """Each line's link ends where ends_url says, in the characters the
    browser reads; lines where the charset has no one character are passed."""
    with open(path, "rb") as f:
        page = f.read()
    declared = re.search(rb'charset="?([\w-]+)', page).group(1).decode()
    seen = browser.evaluate(f"{READ_URL_ENDS}({json.dumps(base64.b64encode(page).decode())}, "
                            f"{json.dumps(declared)}, {json.dumps(URL_LINE)})")
    where = f"URLs beside characters in {charset or 'UTF-8'}"
    if "\t" not in seen:
        return [f"{where}: {seen}"]
    wrong, checked = [], 0
    for line in seen.split("\n"):
        after, link = line.rsplit("\t", 1)
        c = after[:-1]
        if len(c) != 1 or c == "\ufffd" or not after.endswith("b"):
            continue
        checked += 1
        if link != ("e" if ends_url(c) else "w"):
            wrong.append(f"U+{ord(c):04X} {link}")
    if wrong or checked < len(seen.split("\n")) // 2:
        return [f"{where}: {len(wrong)} of {checked} end wrongly: {wrong[:8]}"]
    return []


def check_converters(converters, chromium):
    names = sorted(FIXTURE_PAGES)
    workdir = tempfile.mkdtemp(prefix="tessary-readable-")
    failures = []
    try:
        pages = {}
        url_ends = {charset: f"url-ends-{charset or 'UTF-8'}" for charset in url_end_texts()}
        for converter, command in converters:
            folder = os.path.join(workdir, converter)
            os.makedirs(folder)
            for name in names:
                shutil.copy(os.path.join(FIXTURES, name), folder)
            convert(command, folder, names, [])
            os.makedirs(os.path.join(folder, "numbered"))
            convert(command, folder, COLUMN_PAGES, ["--line-numbers", "--output-dir", "numbered"])
            for charset, text in url_end_texts().items():
                with open(os.path.join(folder, url_ends[charset] + ".txt"), "wb") as f:
                    f.write(text)
                convert(command, folder, [url_ends[charset] + ".txt"], ["--charset", charset] if charset else [])
            pages[converter] = folder
        first, *others = converters
        for converter, _ in others:
            for page in [n.rsplit(".", 1)[0] + ".html" for n in names + list(url_ends.values())]:
                with open(os.path.join(pages[first[0]], page), "rb") as a, open(os.path.join(pages[converter], page), "rb") as b:
                    if a.read() != b.read():
                        failures.append(f"{page}: {converter}'s page differs from {first[0]}'s")
        themes = palette()
        browser = Chromium(chromium, os.path.join(workdir, "profile"))
        try:
            browser.open_page("about:blank")
            folder = pages[first[0]]
            for name in names:
                url = "file://" + os.path.join(folder, name.rsplit(".", 1)[0] + ".html")
                failures += check_page(browser, url, name, themes)
            for name in COLUMN_PAGES:
                url = "file://" + os.path.join(folder, "numbered", name.rsplit(".", 1)[0] + ".html")
                failures += check_page(browser, url, name, themes, line_numbers=True)
            for charset, name in url_ends.items():
                failures += check_url_ends(browser, os.path.join(folder, name + ".html"), charset)
        finally:
            browser.close()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--converter", action="append", nargs="+", metavar=("NAME", "COMMAND"), required=True,
                        help="a name and the command that runs a converter; repeatable, the pages compared")
    options = parser.parse_args()
    if not shutil.which(options.chromium):
        raise SystemExit(f"no Chromium at {options.chromium}: scripts/setup.sh installs it")
    converters = [(name, command) for name, *command in options.converter]
    try:
        failures = check_converters(converters, options.chromium)
    except DevToolsError as error:
        failures = [f"Chromium: {error}"]
    for failure in failures[:40]:
        print("FAIL " + failure[:400], file=sys.stderr)
    print(f"{len(FIXTURE_PAGES) + len(COLUMN_PAGES) + len(URL_END_CHARSETS) + 1} readable pages checked, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
