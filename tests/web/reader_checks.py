"""What the web page's reader sees and hears: the bar from the first piece,
the announcements, a narrow screen, the dark theme, several texts at once."""

import os
import re
import shutil
import subprocess

from tool_page import STARTUP, page_name

def check_progress(page, mode, converter, workdir, failures):
    """The bar moves from the text's first piece on; a text whose later bytes
    contradict the page begun from its first ones is written again whole."""
    long_text = os.path.join(workdir, "long.txt")
    with open(long_text, "wb") as f:
        f.write(b"A line of plain text, like most of a long text.\n" * (256 << 14))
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
    # Read twice, the first percent came at about half the time; the start's
    # fixed cost, larger under load, is what a third leaves room for.
    failures.check(first is not None and first < 0.3 * end,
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
