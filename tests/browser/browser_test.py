#!/usr/bin/python3
"""Converts the shipped fixtures with a converter and checks, in headless
Chromium, what a reader of each page sees: the text as the source reads, the
charset the browser used, the title, and no element but the page's own."""

import argparse
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")

# Source, title, the source's encoding as Python knows it, the charset the
# page must declare (None: none). Texts in windows-1251 are converted where
# that is the legacy code page: see RUSSIAN.
CASES = [
    ("lf.txt", "", "ascii", None),
    ("crlf.txt", "", "ascii", None),
    ("cr.txt", "", "ascii", None),
    ("utf8.txt", "", "utf-8", "UTF-8"),
    ("utf8_bom.txt", "", "utf-8-sig", "UTF-8"),
    ("utf16le.txt", "", "utf-16", "UTF-8"),
    ("utf16be.txt", "", "utf-16", "UTF-8"),
    ("windows1252.txt", "", "cp1252", "windows-1252"),
    ("crlf.txt", "R\u00e9sum\u00e9 \u2013 \u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587", "ascii", "UTF-8"),
    # Cyrillic, which windows-1252 lacks, reaches the title as character references.
    ("windows1252.txt", "\u041f\u0440\u0438\u0432\u0435\u0442, caf\u00e9", "cp1252", "windows-1252"),
    ("windows1251.txt", "\u0417\u0430\u0433\u043e\u043b\u043e\u0432\u043e\u043a \u4e2d", "cp1251", "windows-1251"),
]

# How a converter is told that the legacy code page is windows-1251: the
# Windows program asks the user's locale, the Linux one takes --charset.
RUSSIAN = {"windows": ({"LC_ALL": "ru_RU.UTF-8"}, []), "native": ({}, ["--charset", "windows-1251"])}

ALLOWED_ELEMENTS = {"HTML", "HEAD", "META", "TITLE", "BODY", "PRE", "BR"}

# Loads every page in a frame and, once all have loaded, writes what their
# readers see into the wrapper, where --dump-dom shows it.
WRAPPER = """<!DOCTYPE html><html><body><script>
window.addEventListener("load", () => {
  const seen = [...document.querySelectorAll("iframe")].map(frame => {
    const page = frame.contentDocument;
    return {charset: page.characterSet, title: page.title, text: page.body.innerText,
            elements: [...page.querySelectorAll("*")].map(e => e.tagName)};
  });
  const out = document.createElement("pre");
  out.id = "seen";
  out.textContent = btoa(unescape(encodeURIComponent(JSON.stringify(seen))));
  document.body.appendChild(out);
});
for (const page of PAGES) {
  const frame = document.createElement("iframe");
  frame.src = page;
  document.body.appendChild(frame);
}
</script></body></html>
"""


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


def chromium_sees(chromium, workdir, pages):
    wrapper = os.path.join(workdir, "wrapper.html")
    with open(wrapper, "w", encoding="utf-8") as f:
        f.write(WRAPPER.replace("PAGES", json.dumps(pages)))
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


def check_converter(name, command, chromium):
    failures = []
    workdir = tempfile.mkdtemp(prefix="tessary-browser-")
    try:
        pages = []
        sources_by_run = {}
        for number, (source, title, encoding, _) in enumerate(CASES):
            local = f"{number}-{source}"
            shutil.copyfile(os.path.join(FIXTURES, source), os.path.join(workdir, local))
            pages.append(os.path.splitext(local)[0] + ".html")
            sources_by_run.setdefault((title, encoding == "cp1251"), []).append(local)
        # One run per title: every start of a Windows program under Wine costs seconds.
        for (title, russian), sources in sources_by_run.items():
            locale, options = RUSSIAN[name] if russian else ({}, [])
            convert(command, workdir, title, sources, locale, options)
        seen = chromium_sees(chromium, workdir, pages)
        for (source, title, encoding, charset), page, reader in zip(CASES, pages, seen):
            with open(os.path.join(FIXTURES, source), "rb") as f:
                raw = f.read()
            with open(os.path.join(workdir, page), "rb") as f:
                written = f.read()
            case = f"{name}: {source}" + (f" titled {title!r}" if title else "")
            expected = lines_as_read(raw.decode(encoding))
            if lines_as_read(reader["text"]) != expected:
                failures.append(f"{case}: the page reads\n  {lines_as_read(reader['text'])}\nnot\n  {expected}")
            # Chromium guesses well without a declaration: the page must make
            # its own, first in its head.
            meta = f'<HTML><HEAD><META http-equiv="Content-Type" content="text/html; charset={charset}">'
            if charset and not written.startswith(meta.encode("ascii")):
                failures.append(f"{case}: the page does not begin {meta}")
            if charset and reader["charset"] != charset:
                failures.append(f"{case}: the browser used {reader['charset']}, not {charset}")
            if not charset and ("META" in reader["elements"] or b"<META" in written):
                failures.append(f"{case}: the page declares a charset")
            if reader["title"] != title:
                failures.append(f"{case}: the title reads {reader['title']!r}")
            strangers = set(reader["elements"]) - ALLOWED_ELEMENTS
            if strangers:
                failures.append(f"{case}: elements {sorted(strangers)}")
            if source == "crlf.txt" and not title and written != todays_page(raw.decode("ascii")):
                failures.append(f"{case}: the page is not byte for byte the one of an ASCII CR LF text")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--converter", action="append", nargs="+", metavar=("NAME", "COMMAND"), required=True,
                        help="a name and the command that runs a converter; repeatable")
    options = parser.parse_args()
    if not shutil.which(options.chromium):
        raise SystemExit(f"no Chromium at {options.chromium}: scripts/setup.sh installs it")
    failures = []
    for name, *command in options.converter:
        failures += check_converter(name, command, options.chromium)
        print(f"{name}: {len(CASES)} pages checked")
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
