"""The web page in a tab of headless Chromium, driven as its user would,
and what its checks share."""

import base64
import json
import os

# The readable texts; Chromium reads files by plain absolute path only.
READABLE_FIXTURES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                                                  "readable"))
SWITCHES = ["usePreTag", "insertBrTags", "replaceSpaces", "replaceAngleBrackets", "replaceQuotes",
            "replaceAmpersands"]
STARTUP = {"usePreTag": False, "insertBrTags": True, "replaceSpaces": False, "replaceAngleBrackets": True,
           "replaceQuotes": True, "replaceAmpersands": True}


class Failures(list):
    def check(self, condition, text):
        if not condition:
            self.append(text)


def page_name(name):
    """The page a text of the fixtures converts to, beside it or in a folder."""
    return os.path.splitext(os.path.basename(name))[0] + ".html"


def js(value):
    """A Python value as a JavaScript literal."""
    return json.dumps(value)


# Convert takes a press: no conversion runs.
IDLE = "document.getElementById('convert').getAttribute('aria-disabled') !== 'true'"


class Page:
    """The web page in a tab, driven as its user would."""

    def __init__(self, browser, url, downloads):
        self._browser = browser
        self.downloads = downloads
        browser.open_page(url)
        self.session = browser.session
        self.target = browser.target
        self.wait_ready()

    @classmethod
    def opened(cls, browser, target, session, downloads):
        """A tab the test opened itself, once its page is ready."""
        page = cls.__new__(cls)
        page._browser, page.target, page.session, page.downloads = browser, target, session, downloads
        page.wait_ready()
        return page

    def close(self):
        self.browser.call("Target.closeTarget", to_browser=True, targetId=self.target)

    @property
    def browser(self):
        """The browser, its commands addressed to this tab."""
        self._browser.session = self.session
        return self._browser

    def wait_ready(self):
        self.browser.wait_until("!document.getElementById('convert').disabled", timeout=30)

    def value(self, expression):
        return self.browser.evaluate(expression)

    def choose(self, path):
        self.browser.set_files("#source", [path])

    def set_request(self, switches, title, charset, style="classic", line_numbers=False):
        self.value(f"""(() => {{
            const switches = {js(switches)};
            for (const id in switches) document.getElementById(id).checked = switches[id];
            document.getElementById('title').value = {js(title)};
            document.getElementById('charset').value = {js(charset)};
            document.getElementById('lineNumbers').checked = {js(line_numbers)};
            const style = document.getElementById('pageStyle');
            style.value = {js(style)};
            style.dispatchEvent(new Event('change'));
        }})()""")

    def convert(self):
        """Presses Convert and waits for the end: the offered name, or None."""
        self.value("document.getElementById('convert').click()")
        self.browser.wait_until(f"{IDLE} && (!document.getElementById('result').hidden || "
                                "!document.getElementById('error').hidden)", timeout=60)
        return self.value("document.getElementById('result').hidden ? null : "
                          "document.getElementById('page').download")

    def download(self):
        """Saves the offered page as a user would, with Enter on the link that
        has the focus: its suggested name and bytes. (A click from a script
        counts as no user's, and the browser holds back a second download.)"""
        self.browser.events.clear()
        self.browser.press("Enter", "Enter", 13, text="\r")
        begun = self.browser.wait_for_event("Browser.downloadWillBegin")
        self.browser.wait_for_event("Browser.downloadProgress",
                                    matches=lambda p: p["guid"] == begun["guid"] and p["state"] == "completed")
        path = os.path.join(self.downloads, begun["guid"])
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return begun["suggestedFilename"], data

    def offered_bytes(self, link="page"):
        """What an offered link holds, read by the page itself."""
        encoded = self.value(f"""fetch(document.getElementById({js(link)}).href).then(r => r.arrayBuffer()).then(b => {{
            let text = ''; for (const byte of new Uint8Array(b)) text += String.fromCharCode(byte);
            return btoa(text); }})""")
        return base64.b64decode(encoded)

    def shown(self):
        return self.value("""({status: document.getElementById('status').textContent,
            error: document.getElementById('error').hidden ? null : document.getElementById('error').textContent,
            focus: document.activeElement.id, progress: document.getElementById('progress').value,
            declared: document.getElementById('declared')?.textContent})""")
