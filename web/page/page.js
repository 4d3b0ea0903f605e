// The page's controls: they gather the request, hand it with each chosen
// file in turn to the worker, and show what the conversion reports.
"use strict";

const $ = id => document.getElementById(id);
const kSwitches = ["usePreTag", "insertBrTags", "replaceSpaces", "replaceAngleBrackets", "replaceQuotes",
                   "replaceAmpersands"];
// The window's switches when it starts.
const kStartupSwitches = {usePreTag: false, insertBrTags: true, replaceSpaces: false, replaceAngleBrackets: true,
                          replaceQuotes: true, replaceAmpersands: true};
// The page style on a first visit, and the line numbers of a readable page.
const kStartupPage = {pageStyle: "classic", lineNumbers: false};
const kRemembered = "tessary.switches";

let worker = null;
let workerLoaded = false;  // the current worker has its core
let running = false;
let ready = false;  // the first worker has its core, and the storage is open
let stoppedStatus = "";
let offered = [];  // the pages offered: their links' addresses, their names in storage, what they were made of
let writing = null;  // the name in storage of the page being written
let batch = null;  // the files of the running conversion, the next one's index, the request they share
let announcedTenth = -1;  // of the running conversion's progress; -1 before its start

// The window's destination beside the source: the name without its last
// extension (a dot that begins it starts none), and ".html".
function destinationName(sourceName) {
  const dot = sourceName.lastIndexOf(".");
  return (dot > 0 ? sourceName.slice(0, dot) : sourceName) + ".html";
}

function rememberedSwitches() {
  try {
    return {...kStartupSwitches, ...kStartupPage, ...JSON.parse(localStorage.getItem(kRemembered) || "{}")};
  } catch (unavailable) {
    return {...kStartupSwitches, ...kStartupPage};
  }
}

function readable() { return $("pageStyle").value === "readable"; }

function rememberSwitches() {
  const switches = Object.fromEntries(kSwitches.map(id => [id, $(id).checked]));
  switches.pageStyle = $("pageStyle").value;
  switches.lineNumbers = $("lineNumbers").checked;
  try {
    localStorage.setItem(kRemembered, JSON.stringify(switches));
  } catch (unavailable) {
    // Without storage the switches start as the window's next time.
  }
}

// What the controls ask of a page, beside its text and its name.
function pageRequest() {
  return {
    title: $("title").value,
    options: {...Object.fromEntries(kSwitches.map(id => [id, $(id).checked ? 1 : 0])),
              readable: readable() ? 1 : 0,
              lineNumbers: readable() && $("lineNumbers").checked ? 1 : 0},
    legacyCharset: $("charset").value,
    language: navigator.language || "",
  };
}

// A readable page uses none of the switches; only it numbers its lines.
function styleChosen() {
  $("switches").disabled = readable();
  $("lineNumbers").disabled = !readable();
}

// Several texts make a page each, under the name the window would propose.
function sourceChosen() {
  const files = Array.from($("source").files);
  if (files.length === 0) return;
  $("destination").value = files.map(file => destinationName(file.name)).join(", ");
  $("destination").readOnly = files.length > 1;
  previewChoices();
}

function several() { return batch.files.length > 1; }

// Of several texts, each error names its text, and the others still convert.
function showError(text) {
  const named = batch && several() ? batch.files[batch.next - 1].name + ": " + text : text;
  $("error").textContent += ($("error").textContent ? "\n" : "") + named;
  $("error").hidden = false;
}

function announce(text) { $("announced").textContent = text; }

function setRunning(on) {
  running = on;
  // Convert keeps the focus while it runs: a disabled button would drop it.
  $("convert").setAttribute("aria-disabled", on);
  $("source").disabled = on;
  $("cancel").disabled = !on;
}

// 1.5 MB, as a file manager gives it.
function sizeText(bytes) {
  if (bytes < 1000) return bytes + " bytes";
  const [scale, unit] = bytes < 1e6 ? [1e3, "kB"] : bytes < 1e9 ? [1e6, "MB"] : [1e9, "GB"];
  return (bytes / scale).toFixed(1) + " " + unit;
}

// The first page's parts are page, declared and held; the next ones' page-2,
// declared-2 and so on.
function offerPage(page, name, charset, stored, key) {
  const number = offered.length + 1;
  const part = (tag, id, className) => {
    const element = document.createElement(tag);
    element.id = number === 1 ? id : id + "-" + number;
    if (className) element.className = className;
    return element;
  };
  // A type no browser renders: opened in a tab of its own, the page is
  // downloaded, never shown in this page's origin, where its scripts could
  // read this page's storage.
  const url = URL.createObjectURL(new Blob([page], {type: "application/octet-stream"}));
  const link = part("a", "page");
  link.href = url;
  link.download = name;
  link.textContent = "Save " + name;
  const declared = part("p", "declared");
  const legacy = charset !== "" && charset !== "UTF-8";
  declared.textContent = legacy
      ? "The text is in a legacy charset: the page is declared as " + charset +
        ". If it reads wrongly, choose its charset under Legacy charset and convert again."
      : "";
  const held = part("p", "held", "note");
  held.textContent = "Until you convert another text or close this tab, the page takes " + sizeText(page.size) +
      (stored ? " of this browser's storage." : " of this browser's memory.");
  const line = document.createElement("p");
  line.append(link);
  $("result").append(line, declared, held);
  $("result").hidden = false;
  offered.push({url, stored, link, key});
}

function withdrawPages() {
  $("result").hidden = true;
  $("result").replaceChildren();
  for (const page of offered) {
    URL.revokeObjectURL(page.url);
    if (page.stored) removeStored(page.stored);
  }
  offered = [];
}

// A page being written is removed once its worker has ended.
function abandonPage() {
  if (writing) removeStored(writing);
  writing = null;
}

function convert() {
  if (running || !ready) return;
  $("error").hidden = true;
  $("error").textContent = "";
  withdrawPages();
  rememberSwitches();
  const files = Array.from($("source").files);
  // What the controls show when Convert is pressed holds for every text.
  batch = {files: files.length ? files : [null], next: 0, request: pageRequest()};
  setRunning(true);
  convertNext();
}

function convertNext() {
  const file = batch.files[batch.next++];
  writing = newPageName();
  announcedTenth = -1;
  worker.postMessage({type: "convert", file, destination: several() ? destinationName(file.name) : $("destination").value,
                      ...batch.request, pageName: writing});
}

// The focus goes to what the user reads next: the errors, or the first page.
function finish() {
  setRunning(false);
  batch = null;
  captionPreview();
  // An error is announced by itself.
  if ($("status").textContent) announce($("status").textContent);
  if (!$("error").hidden) {
    $("error").focus();
  } else if (offered.length) {
    offered[0].link.focus();
  }
}

// The core is never told to stop (see PageFeedback): Cancel ends its
// worker, and with it the unfinished page, and starts another.
function cancel() {
  if (!running) return;
  startWorker();
  abandonPage();
  setRunning(false);
  batch = null;
  $("status").textContent = stoppedStatus;
  announce(stoppedStatus);
  $("convert").focus();
}

function storageNote() {
  if (storage) {
    const room = storage.quota ? " (room for " + (storage.quota / 2 ** 30).toFixed(1) + " GB)" : "";
    return "Pages are written to this browser's storage" + room + ", so texts of any size convert in little memory.";
  }
  return "Opened from a file, this page holds the page it writes in the browser's memory until you save it: " +
         "the largest page is what the browser keeps for a page's data (Chromium 2 GB in memory, then its disk). " +
         "Served from a web server (http or https), it writes to the browser's storage instead.";
}

function received({data}) {
  switch (data.type) {
    case "ready":
      workerLoaded = true;
      storageOpened.then(() => {
        ready = true;
        stoppedStatus = data.stoppedStatus;
        $("storage").textContent = storageNote();
        $("convert").disabled = false;
      });
      break;
    case "status":
      $("status").textContent = data.text && several() ? batch.files[batch.next - 1].name + ": " + data.text
                                                       : data.text;
      if (announcedTenth < 0) {
        announcedTenth = 0;
        announce($("status").textContent);
      }
      break;
    case "progress":
      $("progress").value = data.percent;
      // The status line has just shown the percentage (the first 0% comes before its start).
      if (announcedTenth >= 0 && data.percent < 100 && Math.floor(data.percent / 10) > announcedTenth) {
        announcedTenth = Math.floor(data.percent / 10);
        announce($("status").textContent);
      }
      break;
    case "enable": break;  // Convert stays off until the conversion ends
    case "error": showError(data.message + (data.reason ? ": " + data.reason : "")); break;
    case "done":
      if (data.page) {
        const file = batch.files[batch.next - 1];
        offerPage(data.page, data.name, data.charset, writing, file && pageKey(file, batch.request));
      }
      writing = null;
      if (batch.next < batch.files.length) {
        convertNext();
      } else {
        finish();
      }
      break;
    case "failed":
      failed(data.reason);
      break;
  }
}

// The worker itself went wrong (its script, or memory): a new one is started.
function failed(reason) {
  showError("The converter failed: " + reason);
  // A core that could not load (a browser without WebAssembly SIMD) would
  // fail alike in every new worker.
  if (workerLoaded) startWorker();
  abandonPage();
  finish();
}

// A worker of the core. From file:// a worker cannot load a file: it is
// made from this page's text.
function newWorker(onMessage, onFailed) {
  const source = new Blob([$("worker-source").textContent], {type: "text/javascript"});
  const url = URL.createObjectURL(source);
  const made = new Worker(url);
  URL.revokeObjectURL(url);
  // A message an ended worker had already sent is not its successor's.
  made.onmessage = event => { if (!made.ended) onMessage(event); };
  made.onerror = event => { event.preventDefault(); onFailed(event.message || "the worker stopped"); };
  return made;
}

function endWorker(made) {
  made.ended = true;
  made.terminate();
}

function startWorker() {
  if (worker) endWorker(worker);
  worker = newWorker(received, failed);
  workerLoaded = false;
}

function dropHere(event) {
  event.preventDefault();
  $("drop").classList.toggle("over", event.type === "dragover" || event.type === "dragenter");
  if (event.type !== "drop" || running || event.dataTransfer.files.length === 0) return;
  $("source").files = event.dataTransfer.files;
  sourceChosen();
}

const switches = rememberedSwitches();
for (const id of [...kSwitches, "lineNumbers"]) {
  $(id).checked = switches[id];
  $(id).addEventListener("change", () => {
    rememberSwitches();
    previewChanged();
  });
}
$("pageStyle").value = switches.pageStyle === "readable" ? "readable" : "classic";
$("pageStyle").addEventListener("change", () => {
  styleChosen();
  rememberSwitches();
  previewChanged();
});
for (const id of ["title", "charset", "previewed"]) $(id).addEventListener("change", previewChanged);
$("preview").addEventListener("load", previewFrameLoaded);
styleChosen();
$("source").addEventListener("change", sourceChosen);
$("form").addEventListener("submit", event => { event.preventDefault(); convert(); });
$("cancel").addEventListener("click", cancel);
for (const type of ["dragenter", "dragover", "dragleave", "drop"]) document.addEventListener(type, dropHere);
// A closed tab's pages go with it.
addEventListener("pagehide", () => {
  cancel();
  withdrawPages();
  withdrawPreview();
});
const storageOpened = openStorage();
startWorker();
startPreviewWorker();
