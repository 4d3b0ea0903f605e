#!/usr/bin/python3
"""Converts the shipped fixtures with a converter and checks, in headless
Chromium, what a reader of each page sees: the text as the source reads, the
charset the browser used, the title, and no element but the page's own.
Chromium also checks that the converter's charset labels name what they name
for browsers."""

import argparse
import base64
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures")
LEGACY = os.path.join(FIXTURES, "legacy")
CHARSET_TABLE = os.path.join(HERE, "..", "..", "convert", "encoding", "charset", "charset_table.cpp")

# A page to check: its source (a fixture, or bytes written for the test), the
# text a reader must see, the title, the charset the page must declare (None:
# none), the locale it is converted in and the converter's options.
Case = collections.namedtuple("Case", "source text title charset locale options")


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


def case(name, encoding, charset, title="", locale="english"):
    raw = fixture(name)
    return Case(name, raw.decode(encoding), title, charset, locale, ())


# The shipped texts of each kind. Texts in windows-1251 are converted where
# that is the legacy code page: see RUSSIAN.
CASES = [
    case("lf.txt", "ascii", None),
    case("crlf.txt", "ascii", None),
    case("cr.txt", "ascii", None),
    case("utf8.txt", "utf-8", "UTF-8"),
    case("utf8_bom.txt", "utf-8-sig", "UTF-8"),
    case("utf16le.txt", "utf-16", "UTF-8"),
    case("utf16be.txt", "utf-16", "UTF-8"),
    case("windows1252.txt", "cp1252", "windows-1252"),
    case("crlf.txt", "ascii", "UTF-8", "R\u00e9sum\u00e9 \u2013 \u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587"),
    # Cyrillic, which windows-1252 lacks, reaches the title as character references.
    case("windows1252.txt", "cp1252", "windows-1252", "\u041f\u0440\u0438\u0432\u0435\u0442, caf\u00e9"),
    case("windows1251.txt", "cp1251", "windows-1251", "\u0417\u0430\u0433\u043e\u043b\u043e\u0432\u043e\u043a \u4e2d",
         locale="russian"),
    # Too short to tell its charset: the legacy code page's.
    case("windows1252_short.txt", "cp1252", "windows-1252"),
    case("windows1251_short.txt", "cp1251", "windows-1251", locale="russian"),
]

# Real texts in legacy charsets, beside their UTF-8 originals; each page
# declares the charset its bytes tell, whatever the locale.
LEGACY_CHARSETS = {
    "arabic-windows-1256": "windows-1256", "chinese-big5": "Big5", "chinese-gb18030": "gb18030",
    "czech-windows-1250": "windows-1250", "french-windows-1252": "windows-1252",
    "german-windows-1252": "windows-1252", "greek-iso-8859-7": "ISO-8859-7", "hebrew-windows-1255": "windows-1255",
    "japanese-euc-jp": "EUC-JP", "japanese-shift-jis": "Shift_JIS", "korean-euc-kr": "EUC-KR",
    "polish-iso-8859-2": "ISO-8859-2", "russian-ibm866": "IBM866", "russian-koi8-r": "KOI8-R",
    "russian-windows-1251": "windows-1251", "turkish-windows-1254": "windows-1254",
}
# What each of those charsets lacks and what some of them have: yen and
# overline, which a converter's Shift_JIS may turn into backslash and tilde.
LEGACY_TITLE = "\u00a5 \u203e \\ ~ \u0416 \u00ab\u00bb \u2014 \u20ac \u4e2d\u6587 \uae40\uce58 \u00e9 \U0001F600"


def legacy_cases(locales):
    cases = []
    for stem, charset in sorted(LEGACY_CHARSETS.items()):
        with open(os.path.join(LEGACY, stem + ".utf8"), encoding="utf-8") as f:
            text = f.read()
        for locale in locales:
            cases.append(Case(os.path.join("legacy", stem + ".txt"), text, LEGACY_TITLE, charset, locale, ()))
    return cases


def made_cases():
    """Texts written for the test: UTF-8 with one stray byte, which shows as
    U+FFFD while the rest reads right, and a PRE page of a text that starts
    with an empty line."""
    with open(os.path.join(LEGACY, "french-windows-1252.utf8"), "rb") as f:
        french = f.read()
    middle = french.index(b"\n", len(french) // 2)
    stray = french[:middle] + b"\xe9" + french[middle:]
    blank_first = b"\nThe first line above is empty.\n  So is the one below.\n\nEnd.\n"
    pre = ("--pre", "--no-br")
    return [
        Case(stray, stray.decode("utf-8", errors="replace"), "", "UTF-8", "english", ()),
        Case(blank_first, blank_first.decode("ascii"), "", None, "english", pre),
        Case(stray, stray.decode("utf-8", errors="replace"), "", "UTF-8", "english", pre),
    ]


# How a converter is told that the legacy code page is windows-1251: the
# Windows program asks the user's locale, the Linux one takes --charset.
RUSSIAN = {"windows": ({"LC_ALL": "ru_RU.UTF-8"}, []), "native": ({}, ["--charset", "windows-1251"])}
# The locales each converter's legacy texts are converted in.
LEGACY_LOCALES = {"windows": ("english", "russian"), "native": ("english",)}

ALLOWED_ELEMENTS = {"HTML", "HEAD", "META", "TITLE", "BODY", "PRE", "BR"}

# Loads every page in a frame and, once all have loaded, writes what their
# readers see, and what Chromium makes of each charset label, into the
# wrapper, where --dump-dom shows it.
WRAPPER = """<!DOCTYPE html><html><body><script>
window.addEventListener("load", () => {
  const pages = [...document.querySelectorAll("iframe")].map(frame => {
    const page = frame.contentDocument;
    return {charset: page.characterSet, title: page.title, text: page.body.innerText,
            elements: [...page.querySelectorAll("*")].map(e => e.tagName)};
  });
  const labels = {};
  for (const label of LABELS) {
    try {
      labels[label] = new TextDecoder(label).encoding;
    } catch (e) {
      labels[label] = null;
    }
  }
  const out = document.createElement("pre");
  out.id = "seen";
  out.textContent = btoa(unescape(encodeURIComponent(JSON.stringify({pages, labels}))));
  document.body.appendChild(out);
});
for (const page of PAGES) {
  const frame = document.createElement("iframe");
  frame.src = page;
  document.body.appendChild(frame);
}
</script></body></html>
"""

# Labels the converter refuses, with what browsers make of them: encodings
# whose bytes are not ASCII's, one a page cannot declare, and none at all.
REFUSED_LABELS = {"utf-16": "utf-16le", "utf-16be": "utf-16be", "unicode": "utf-16le", "iso-2022-jp": "iso-2022-jp",
                  "hz-gb-2312": None, "iso-2022-kr": None, "x-user-defined": "x-user-defined", "klingon": None}


def charset_table():
    """The converter's charsets, name and labels, read from its table."""
    with open(CHARSET_TABLE, encoding="utf-8") as f:
        source = f.read()
    table = {}
    for name, labels in re.findall(r'\{"([^"]+)", \d+,\s*((?:"[^"]*"\s*)+)\}', source):
        table[name] = "".join(re.findall(r'"([^"]*)"', labels)).split()
    return table


def lines_as_read(text):
    """The lines of a text as a browser shows them: runs of spaces are one."""
    return [" ".join(line.split()) for line in re.split(r"\r\n|\r|\n", text)]


def todays_page(text):
    """The page of an ASCII text with CR LF line ends and the default switches."""
    body = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    return ("<HTML><BODY>\r\n" + body.replace("\r", "<BR>\r") + "</BODY></HTML>").encode("ascii")


def convert(command, workdir, title, sources, locale=None, options=()):
    """Converts sources, each into its default page beside it."""
    args = command + ["-q", *options] + (["-t", title] if title else []) + sources
    # Arguments as UTF-8; under Wine this locale also gives the user's ANSI
    # code page 1252.
    env = {**os.environ, "LC_ALL": "C.UTF-8", **(locale or {})}
    done = subprocess.run(args, cwd=workdir, env=env, capture_output=True, timeout=120)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")


def chromium_sees(chromium, workdir, pages, labels):
    wrapper = os.path.join(workdir, "wrapper.html")
    with open(wrapper, "w", encoding="utf-8") as f:
        f.write(WRAPPER.replace("PAGES", json.dumps(pages)).replace("LABELS", json.dumps(labels)))
    args = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--allow-file-access-from-files",
            "--user-data-dir=" + os.path.join(workdir, "profile"), "--dump-dom", "file://" + wrapper]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    done = subprocess.run(args, capture_output=True, timeout=120)
    found = re.search(rb'<pre id="seen">([A-Za-z0-9+/=]*)</pre>', done.stdout)
    if not found:
        raise SystemExit(f"Chromium showed no result ({done.returncode}): {done.stderr.decode(errors='replace')[-2000:]}")
    return json.loads(base64.b64decode(found.group(1)).decode("utf-8"))


def first_difference(seen, expected):
    """Where two lists of lines first differ, briefly."""
    for number, (a, b) in enumerate(zip(seen, expected)):
        if a != b:
            return f"line {number + 1} reads {a[:80]!r}, not {b[:80]!r}"
    return f"{len(seen)} lines, not {len(expected)}"


def check_page(name, c, raw, written, reader):
    failures = []
    label = c.source if isinstance(c.source, str) else "a text written for the test"
    shown = f"{name}: {label}" + (f" titled {c.title!r}" if c.title else "") + f" ({c.locale}{' '.join(('',) + c.options)})"
    expected = lines_as_read(c.text)
    if lines_as_read(reader["text"]) != expected:
        failures.append(f"{shown}: {first_difference(lines_as_read(reader['text']), expected)}")
    # Chromium guesses well without a declaration: the page must make its
    # own, first in its head.
    meta = f'<HTML><HEAD><META http-equiv="Content-Type" content="text/html; charset={c.charset}">'
    if c.charset and not written.startswith(meta.encode("ascii")):
        failures.append(f"{shown}: the page does not begin {meta}")
    if c.charset and reader["charset"] != c.charset:
        failures.append(f"{shown}: the browser used {reader['charset']}, not {c.charset}")
    if not c.charset and ("META" in reader["elements"] or b"<META" in written):
        failures.append(f"{shown}: the page declares a charset")
    if reader["title"] != c.title:
        failures.append(f"{shown}: the title reads {reader['title']!r}")
    strangers = set(reader["elements"]) - ALLOWED_ELEMENTS
    if strangers:
        failures.append(f"{shown}: elements {sorted(strangers)}")
    if c.source == "crlf.txt" and not c.title and written != todays_page(raw.decode("ascii")):
        failures.append(f"{shown}: the page is not byte for byte the one of an ASCII CR LF text")
    return failures


def check_labels(name, seen):
    failures = []
    for charset, labels in charset_table().items():
        for label in labels:
            if seen.get(label) != charset.lower():
                failures.append(f"{name}: the label {label} names {seen.get(label)} to browsers, not {charset}")
    for label, encoding in REFUSED_LABELS.items():
        if seen.get(label) != encoding:
            failures.append(f"{name}: the refused label {label} names {seen.get(label)}, not {encoding}")
    return failures


def check_converter(name, command, chromium):
    cases = CASES + legacy_cases(LEGACY_LOCALES[name]) + made_cases()
    workdir = tempfile.mkdtemp(prefix="tessary-browser-")
    try:
        pages = []
        raws = []
        sources_by_run = {}
        for number, c in enumerate(cases):
            local = f"{number}.txt"
            if isinstance(c.source, bytes):
                raw = c.source
            else:
                raw = fixture(c.source)
            with open(os.path.join(workdir, local), "wb") as f:
                f.write(raw)
            raws.append(raw)
            pages.append(f"{number}.html")
            sources_by_run.setdefault((c.title, c.locale, c.options), []).append(local)
        # One run per title, locale and switches: every start of a Windows
        # program under Wine costs seconds.
        for (title, locale, options), sources in sources_by_run.items():
            environment, charset = RUSSIAN[name] if locale == "russian" else ({}, [])
            convert(command, workdir, title, sources, environment, charset + list(options))
        table = charset_table()
        labels = [label for labels in table.values() for label in labels] + list(REFUSED_LABELS)
        seen = chromium_sees(chromium, workdir, pages, labels)
        failures = check_labels(name, seen["labels"])
        for c, raw, page, reader in zip(cases, raws, pages, seen["pages"]):
            with open(os.path.join(workdir, page), "rb") as f:
                written = f.read()
            failures += check_page(name, c, raw, written, reader)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return len(cases), failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--converter", action="append", nargs="+", metavar=("NAME", "COMMAND"), required=True,
                        help="a name (native or windows) and the command that runs a converter; repeatable")
    options = parser.parse_args()
    if not shutil.which(options.chromium):
        raise SystemExit(f"no Chromium at {options.chromium}: scripts/setup.sh installs it")
    failures = []
    for name, *command in options.converter:
        checked, found = check_converter(name, command, options.chromium)
        failures += found
        print(f"{name}: {checked} pages checked")
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
