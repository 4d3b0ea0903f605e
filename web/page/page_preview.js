// The preview: the page of the text chosen for it, as the controls now ask
// for it, made from the text's first MiB by a worker of its own and shown
// in the sandboxed frame; drawn again whenever the text or a control changes.
"use strict";

// The preview converts this much of a text: the rest only makes it slower.
const kPreviewed = 1 << 20;

let previewWorker = null;
let previewCoreLoaded = false;  // the preview worker has its core
let previewRunning = null;  // the preview the worker converts
let previewWanted = null;  // the newest one asked for meanwhile, converted next; older ones are dropped
let previewShown = null;  // the preview in the frame: its text and the page it asks for
let previewsAsked = 0;

// What a page is made of: the text and the request; offered pages keep it,
// so that the caption can tell whether the preview is one of them.
function pageKey(file, request) {
  return JSON.stringify([file.name, file.size, file.lastModified, request]);
}

function previewedFile() {
  const files = $("source").files;
  return files.length > 1 ? files[$("previewed").selectedIndex] || files[0] : files[0] || null;
}

// The texts chosen, one of which is previewed: the first unless the user picks another.
function previewChoices() {
  const files = Array.from($("source").files);
  $("previewed").replaceChildren(...files.map(file => new Option(file.name)));
  $("preview-choice").hidden = files.length < 2;
  previewChanged();
}

// A new preview, of the text and controls as they are now; one still
// converting finishes unseen.
function previewChanged() {
  const file = previewedFile();
  if (!file) {
    withdrawPreview();
    return;
  }
  const request = pageRequest();
  previewWanted = {number: ++previewsAsked, file, key: pageKey(file, request), request};
  $("preview-area").setAttribute("aria-busy", "true");
  if (!previewRunning) previewNext();
}

// The first MiB of a longer text ends after its last line end, so that no
// character is cut in two (a cut one reads as a damaged text); in a UTF-16
// text (it starts with its byte-order mark) that is a whole unit. Without a
// line end, an unfinished UTF-8 sequence at the end is left out.
async function previewedPart(file) {
  if (file.size <= kPreviewed) return file;
  const bytes = new Uint8Array(await file.slice(0, kPreviewed).arrayBuffer());
  const utf16 = bytes[0] === 0xFF && bytes[1] === 0xFE ? 0 : bytes[0] === 0xFE && bytes[1] === 0xFF ? 1 : -1;
  let end = utf16 < 0 ? bytes.length : bytes.length & ~1;
  for (let i = bytes.length - 1; i >= 0; i--) {
    if (bytes[i] !== 0x0A && bytes[i] !== 0x0D) continue;
    if (utf16 < 0) {
      end = i + 1;
      break;
    }
    if ((i - utf16) % 2 === 0 && bytes[utf16 === 0 ? i + 1 : i - 1] === 0) {
      end = i - utf16 + 2;
      break;
    }
  }
  if (utf16 < 0 && end === bytes.length) {
    let start = end;
    while (start > end - 3 && start > 0 && (bytes[start - 1] & 0xC0) === 0x80) start--;
    if (start > 0 && bytes[start - 1] >= 0xC0) end = start - 1;
  }
  return new File([file.slice(0, end)], file.name, {lastModified: file.lastModified});
}

async function previewNext() {
  previewRunning = previewWanted;
  previewWanted = null;
  const {file, request} = previewRunning;
  let part;
  try {
    part = await previewedPart(file);
  } catch (unreadable) {
    previewDone({page: null});
    return;
  }
  // Gathered in the worker's memory: a preview never takes the browser's storage.
  previewWorker.postMessage({type: "convert", file: part, destination: destinationName(file.name), ...request,
                             pageName: null});
}

// Read in the charset the page declares, as a browser would.
function decoded(bytes, charset) {
  let decoder;
  try {
    decoder = new TextDecoder(charset || "utf-8");
  } catch (unknown) {
    decoder = new TextDecoder();
  }
  return decoder.decode(bytes);
}

// Shown unless a newer one was asked for meanwhile: that one is drawn instead.
async function previewDone({page, charset}) {
  const done = previewRunning;
  previewRunning = null;
  if (previewWanted) previewNext();
  const text = page ? decoded(await page.arrayBuffer(), charset) : null;
  if (!done || done.number !== previewsAsked) return;
  if (text === null) {
    withdrawPreview();
    return;
  }
  $("preview").srcdoc = text;
  previewShown = done;
  captionPreview();
  $("preview-area").hidden = false;
}

// The preview is busy until the frame has shown the newest one.
function previewFrameLoaded() {
  if (previewShown && previewShown.number === previewsAsked) $("preview-area").removeAttribute("aria-busy");
}

// Offered pages are the last conversion's: a preview of another text or
// request says it is not one of them.
function captionPreview() {
  if (!previewShown) return;
  const {file, key, request} = previewShown;
  const notOffered = offered.length > 0 && !offered.some(page => page.key === key);
  $("preview-caption").textContent = "Preview of " + destinationName(file.name) + " (" +
      (request.options.readable ? "readable" : "classic") + " page" +
      (file.size > kPreviewed ? ", from the text's first MiB" : "") +
      (notOffered ? ", not offered: convert to save it)" : ")");
}

function withdrawPreview() {
  previewsAsked++;
  previewShown = null;
  $("preview-area").hidden = true;
  $("preview-area").removeAttribute("aria-busy");
  $("preview").removeAttribute("srcdoc");
}

function previewReceived({data}) {
  switch (data.type) {
    case "ready": previewCoreLoaded = true; break;
    case "done": previewDone(data); break;
    case "failed": previewFailed(); break;
    // Its status, progress and errors are the conversion's to show.
  }
}

// A worker that failed once it had its core (out of memory) is started
// again; one that could not load it would fail alike.
function previewFailed() {
  if (previewCoreLoaded) startPreviewWorker();
  previewDone({page: null});
}

function startPreviewWorker() {
  if (previewWorker) endWorker(previewWorker);
  previewWorker = newWorker(previewReceived, previewFailed);
  previewCoreLoaded = false;
}
