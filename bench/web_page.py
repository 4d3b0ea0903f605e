#!/usr/bin/python3
"""Times the web page (build/wasm/web/tessary.html, served on loopback over
http or opened from file://, in headless Chromium driven through its
DevTools pipe) against the native tessary-cli on the same texts, in turns:
a first turn unmeasured, then each text converted by the native one and
by each page in each way it is opened, and the medians of the seconds and
of each turn's ratio. --page, given more than once, compares builds of the
page (an earlier one copied aside) in the same turns. Every page the
browser offers is saved as a user would and compared with the native one,
then let go (a one-line text converted after it), and the renderer's
growth in memory during each conversion (its resident set, sampled) is
reported. --profile FILE records the JavaScript and WebAssembly profile of
one conversion of the first text instead, in the worker that converts it
(Chromium's profiler, a .cpuprofile the browser's developer tools open),
and prints where the time went.
  bench/web_page.py [--runs N] [--corpora "prose code"] [--opened "http file"]
                    [--page PAGE]... [--profile FILE] [MB...]
Defaults: 7 runs, prose and code, over http, build/wasm/web/tessary.html,
100 and 1024 MiB. The texts, the pages and the browser's profile live in a
tmpfs folder (/dev/shm), the saved copies of the browser's pages on the
disk (the temporary folder)."""

import argparse
import collections
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from devtools import Chromium  # noqa: E402
from loopback_server import serve  # noqa: E402
from tool_page import Page  # noqa: E402

NATIVE = os.path.join(ROOT, "build", "native")
# Seconds a preview's frame is given to lay its page out once it has loaded it
# (without them its renderer grew by 20 to 30 MiB more while the text converted).
SETTLE = 1
WASM = os.path.join(ROOT, "build", "wasm")


def build():
    for preset, targets in (("native", ["tessary-cli", "make_corpus"]), ("wasm", ["tessary_page"])):
        subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        # The preset's environment holds what emscripten needs.
        subprocess.run(["cmake", "--build", "--preset", preset, "-j4", "--target", *targets],
                       cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class RendererMemory:
    """The largest resident set of the browser's renderers while it runs,
    less what they held at its start."""

    def __init__(self, browser):
        self._browser = browser

    def _renderers(self):
        processes = self._browser.call("SystemInfo.getProcessInfo", to_browser=True)["processInfo"]
        return [p["id"] for p in processes if p["type"] == "renderer"]

    def __enter__(self):
        self._pids = self._renderers()
        self._start = sum(resident_kib(pid) for pid in self._pids)
        self._peak = self._start
        self._stop = threading.Event()

        def sample():
            while not self._stop.wait(0.005):
                self._peak = max(self._peak, sum(resident_kib(pid) for pid in self._pids))

        self._thread = threading.Thread(target=sample, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()
        self.growth_mib = (self._peak - self._start) / 1024


# Presses Convert and resolves with the milliseconds until the page is
# offered (or an error shown), as the page's own clock sees them.
CONVERT = """new Promise(done => {
  const result = document.getElementById('result'), error = document.getElementById('error');
  const start = performance.now();
  const observer = new MutationObserver(() => {
    if (!result.hidden || !error.hidden) { observer.disconnect(); done(performance.now() - start); }
  });
  observer.observe(result, {attributes: true});
  observer.observe(error, {attributes: true});
  document.getElementById('convert').click();
})"""


def web_convert(page, text):
    page.choose(text)
    page.wait_ready()
    # The preview of the text is made first (a page without one passes at once),
    # and its frame laid out: neither is the conversion's.
    page.browser.wait_until("document.getElementById('preview-area').getAttribute('aria-busy') !== 'true'")
    time.sleep(SETTLE)
    page.browser.wait_until("document.getElementById('convert').getAttribute('aria-disabled') !== 'true'")
    with RendererMemory(page.browser) as memory:
        milliseconds = page.browser.evaluate(CONVERT, timeout=600)
    return milliseconds / 1000, memory.growth_mib


def saved_page(page, downloads):
    """Saves the offered page as a user would: its path."""
    browser = page.browser
    error = page.value("document.getElementById('error').hidden ? null : document.getElementById('error').textContent")
    if error:
        raise SystemExit(f"the web page failed: {error}")
    browser.events.clear()
    page.value("document.getElementById('page').focus()")
    browser.press("Enter", "Enter", 13, text="\r")
    begun = browser.wait_for_event("Browser.downloadWillBegin")
    browser.wait_for_event("Browser.downloadProgress", timeout=600,
                           matches=lambda p: p["guid"] == begun["guid"] and p["state"] == "completed")
    return os.path.join(downloads, begun["guid"])


def native_convert(text, out):
    start = time.perf_counter()
    subprocess.run([os.path.join(NATIVE, "cli", "tessary-cli"), "-q", "--output-dir", out, "--", text],
                   check=True, stdout=subprocess.DEVNULL, env={**os.environ, "LC_ALL": "C.UTF-8"})
    return time.perf_counter() - start


def same_file(a, b):
    return subprocess.run(["cmp", "-s", a, b]).returncode == 0


def busy_micros(recorded):
    """A profile's sampled time spent in code, idle time left out."""
    nodes = {node["id"]: node["callFrame"]["functionName"] for node in recorded["nodes"]}
    return sum(delta for sample, delta in zip(recorded["samples"], recorded["timeDeltas"][1:] + [0])
               if nodes[sample] not in ("(idle)", "(program)", "(garbage collector)"))


def profile(browser, page, text, into):
    """One conversion of text under Chromium's profiler in the worker that
    converts it (the page's workers, the preview's and the source reader's
    too, are all profiled, and the busiest is kept)."""
    page.choose(text)
    # The preview of the text is made first, so that its worker rests.
    page.browser.wait_until("document.getElementById('preview-area').getAttribute('aria-busy') !== 'true'")
    targets = browser.call("Target.getTargets", to_browser=True)["targetInfos"]
    sessions = [browser.call("Target.attachToTarget", to_browser=True, targetId=t["targetId"],
                             flatten=True)["sessionId"] for t in targets if t["type"] == "worker"]
    for session in sessions:
        browser.call("Profiler.enable", session=session)
        browser.call("Profiler.setSamplingInterval", session=session, interval=200)
        browser.call("Profiler.start", session=session)
    seconds = page.browser.evaluate(CONVERT, timeout=600) / 1000
    recorded = max((browser.call("Profiler.stop", session=session, timeout=120)["profile"] for session in sessions),
                   key=busy_micros)
    with open(into, "w") as f:
        json.dump(recorded, f)
    nodes = {node["id"]: node for node in recorded["nodes"]}
    deltas = recorded["timeDeltas"]
    self_time = collections.Counter()
    for sample, delta in zip(recorded["samples"], deltas[1:] + [0]):
        frame = nodes[sample]["callFrame"]
        self_time[(frame["functionName"] or "(anonymous)", frame.get("url", "")[-30:])] += delta
    total = sum(self_time.values()) or 1
    print(f"profiled one conversion: {seconds:.3f} s; self time by function:")
    for (name, url), micro in self_time.most_common(25):
        print(f"  {100 * micro / total:5.1f}%  {micro / 1000:8.1f} ms  {name}  {url}")


# What the page says of where it writes, by the way it is opened.
STORAGE_NOTES = {"http": "Pages are written", "file": "Opened from a file"}


def open_tabs(browser, pages, ways, downloads):
    """A tab for each page opened each way, with its label and the servers
    started for them."""
    tabs, servers = [], []
    for path in pages:
        for way in ways:
            if way == "http":
                servers.append(serve(os.path.dirname(path)))
                url = f"http://127.0.0.1:{servers[-1].server_port}/" + urllib.parse.quote(os.path.basename(path))
            else:
                url = "file://" + urllib.parse.quote(path)
            page = Page(browser, url, downloads)
            if not page.value(f"document.getElementById('storage').textContent.startsWith({STORAGE_NOTES[way]!r})"):
                raise SystemExit(f"{path} over {way}: the page does not write where it should")
            label = way if len(pages) == 1 else f"{way}, {os.path.relpath(path, ROOT)}"
            tabs.append((label, page))
    return tabs, servers


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--corpora", default="prose code")
    parser.add_argument("--opened", default="http", help="how the page is opened: http, file or both")
    parser.add_argument("--page", action="append", help="a built tessary.html (more than one: taken in turns)")
    parser.add_argument("--profile", help="a .cpuprofile of one conversion of the first text")
    parser.add_argument("--no-build", action="store_true", help="use what build/ holds")
    parser.add_argument("sizes", nargs="*", type=int, default=[100, 1024])
    options = parser.parse_args()
    ways = options.opened.split()
    if not ways or set(ways) - set(STORAGE_NOTES):
        parser.error("--opened takes http, file or both")
    pages = [os.path.abspath(path) for path in options.page or [os.path.join(WASM, "web", "tessary.html")]]
    if not options.no_build:
        build()
    chromium = shutil.which("chromium") or "chromium"
    work = tempfile.mkdtemp(prefix="tessary-web-bench.", dir="/dev/shm")
    servers, browser, downloads = [], None, None
    try:
        texts = []
        for size in options.sizes:
            for corpus in options.corpora.split():
                text = os.path.join(work, f"{corpus}-{size}.txt")
                subprocess.run([os.path.join(NATIVE, "bench", "make_corpus"), corpus, str(size), text], check=True)
                texts.append((f"{corpus} {size} MiB", text))
        tiny = os.path.join(work, "tiny.txt")
        with open(tiny, "w") as f:
            f.write("A text of one line.\n")
        downloads = tempfile.mkdtemp(prefix="tessary-web-bench-downloads.")
        native_out = os.path.join(work, "native")
        os.mkdir(native_out)
        browser = Chromium(chromium, os.path.join(work, "profile"))
        browser.call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=downloads,
                     eventsEnabled=True)
        tabs, servers = open_tabs(browser, pages, ways, downloads)
        if options.profile:
            profile(browser, tabs[0][1], texts[0][1], options.profile)
            return 0
        print(f"load before: {os.getloadavg()[0]:.1f}")
        print("| text | opened | native s | web page s | × native | renderer growth MiB |")
        print("|---|---|---|---|---|---|")
        for label, text in texts:
            page_path = os.path.join(native_out, os.path.splitext(os.path.basename(text))[0] + ".html")
            natives, webs, ratios, growths = [], collections.defaultdict(list), collections.defaultdict(list), \
                collections.defaultdict(list)
            for turn in range(options.runs + 1):
                native = native_convert(text, native_out)
                for way, page in tabs:
                    web, growth = web_convert(page, text)
                    saved = saved_page(page, downloads)
                    if not same_file(saved, page_path):
                        raise SystemExit(f"{label}, {way}: the web page's page differs from tessary-cli's")
                    os.remove(saved)
                    # The page offered goes once another is: the browser then holds one large page at a time.
                    web_convert(page, tiny)
                    if turn == 0:
                        continue  # the first turn warms the caches and the page
                    webs[way].append(web)
                    ratios[way].append(web / native)
                    growths[way].append(growth)
                if turn > 0:
                    natives.append(native)
            for way, _ in tabs:
                print(f"| {label} | {way} | {statistics.median(natives):.3f} | {statistics.median(webs[way]):.3f} | "
                      f"{statistics.median(ratios[way]):.2f} | {statistics.median(growths[way]):.0f} "
                      f"(at most {max(growths[way]):.0f}) |", flush=True)
        print(f"load after: {os.getloadavg()[0]:.1f}")
    finally:
        if browser:
            browser.close()
        for server in servers:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
        if downloads:
            shutil.rmtree(downloads, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
