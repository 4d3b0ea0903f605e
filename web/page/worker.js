// The page's worker: runs the conversion core (createTessaryCore, placed
// before this script in the same Blob) over the file the page hands it.
// The core reads and writes synchronously, so this runs off the page's
// thread; everything it shows goes to the page as messages, and the page's
// Cancel ends this worker.
"use strict";

// Larger reads ran faster; 64 KiB pieces are served from this much.
const kReadAhead = 4 << 20;
// Page bytes gathered in memory before they join the Blob.
const kGathered = 16 << 20;

let core = null;
let conversion = null;  // the one running: its source and page
let storageRoot = null;  // the origin-private file system, once a page is written there

function post(message) { self.postMessage(message); }

// The source, read ahead in large slices.
class Source {
  constructor(file) {
    this.file = file;
    this.reader = new FileReaderSync();
    this.rewind();
  }
  rewind() {
    this.position = 0;
    this.chunk = new Uint8Array(0);
    this.offset = 0;
  }
  readAhead() {
    const end = Math.min(this.position + kReadAhead, this.file.size);
    this.chunk = new Uint8Array(this.reader.readAsArrayBuffer(this.file.slice(this.position, end)));
    this.position += this.chunk.length;
    this.offset = 0;
  }
  read(into) {
    if (this.offset === this.chunk.length) this.readAhead();
    const got = Math.min(into.length, this.chunk.length - this.offset);
    into.set(this.chunk.subarray(this.offset, this.offset + got));
    this.offset += got;
    return got;
  }
}

// A page on the browser's disk: memory stays small whatever its size.
class StoredPage {
  static async create(root, name) {
    const handle = await root.getFileHandle(name, {create: true});
    const page = new StoredPage(name, handle, await handle.createSyncAccessHandle());
    page.access.truncate(0);
    return page;
  }
  constructor(name, handle, access) {
    Object.assign(this, {name, handle, access, size: 0});
  }
  write(bytes) {
    const written = this.access.write(bytes, {at: this.size});
    this.size += written;
    if (written !== bytes.length) throw new Error("the browser's storage is full");
  }
  restart() {
    this.access.truncate(0);
    this.size = 0;
  }
  commit() {
    this.access.flush();
    this.access.close();
  }
  discard() { this.access.close(); }
  async result() { return this.handle.getFile(); }
}

// A page gathered in memory, for a page opened from disk.
class GatheredPage {
  constructor() { this.restart(); }
  write(bytes) {
    this.parts.push(bytes.slice());
    this.gathered += bytes.length;
    if (this.gathered >= kGathered) this.join();
  }
  join() {
    this.blob = new Blob([this.blob, ...this.parts]);
    this.parts = [];
    this.gathered = 0;
  }
  restart() {
    this.blob = new Blob([]);
    this.parts = [];
    this.gathered = 0;
  }
  commit() { this.join(); }
  discard() { this.parts = []; }
  async result() { return this.blob; }
}

// The host the core's imports reach (page_host.js).
const pageHost = {
  openSource() {
    if (!conversion.file) throw new Error("no source file was chosen");
    // A file that cannot be read fails here, as a file that cannot be opened.
    conversion.source = new Source(conversion.file);
    conversion.source.readAhead();
  },
  readSource(into) { return conversion.source.read(into); },
  rewindSource() { conversion.source.rewind(); },
  sourceSize() { return conversion.file.size; },
  openPage() {
    if (conversion.pageError) throw conversion.pageError;
  },
  writePage(bytes) { conversion.page.write(bytes); },
  restartPage() { conversion.page.restart(); },
  commitPage() { conversion.page.commit(); conversion.committed = true; },
  discardPage() { conversion.page.discard(); },
  showStatus(text) { post({type: "status", text}); },
  showProgress(percent) { post({type: "progress", percent}); },
  enableCommands(on) { post({type: "enable", on}); },
  showError(message, reason) { post({type: "error", message, reason}); },
  offerPage(name) { conversion.offeredAs = name; },
};

// The page is written to the browser's storage under pageName, or, with
// none, gathered in memory.
async function convert(request) {
  conversion = {...request, committed: false, offeredAs: null};
  try {
    if (request.pageName) {
      storageRoot ??= await navigator.storage.getDirectory();
      conversion.page = await StoredPage.create(storageRoot, request.pageName);
    } else {
      conversion.page = new GatheredPage();
    }
  } catch (error) {
    // The core reports it as a page it cannot write.
    conversion.pageError = error;
  }
  const o = request.options;
  const outcome = core.ccall("TessaryConvert", "number",
      ["string", "string", "string", "number", "number", "number", "number", "number", "number", "string",
       "string"],
      [request.file ? request.file.name : "", request.destination, request.title, o.usePreTag, o.insertBrTags,
       o.replaceSpaces, o.replaceAngleBrackets, o.replaceQuotes, o.replaceAmpersands, request.legacyCharset,
       request.language]);
  const charset = core.UTF8ToString(core._TessaryDeclaredCharset());
  let page = null;
  if (conversion.committed && conversion.offeredAs) {
    page = await conversion.page.result();
  } else if (conversion.page instanceof StoredPage) {
    conversion.page.discard();  // never opened when the source could not be read
    await storageRoot.removeEntry(conversion.page.name).catch(() => {});
  }
  post({type: "done", outcome, charset, page, name: conversion.offeredAs});
  conversion = null;
}

function failed(error) { post({type: "failed", reason: String(error && error.message || error)}); }

const coreLoaded = createTessaryCore({pageHost}).then(module => {
  core = module;
  post({type: "ready", stoppedStatus: core.UTF8ToString(core._TessaryStoppedStatus())});
});
coreLoaded.catch(failed);

// A conversion asked for while the core still loads (Convert right after a
// Cancel) waits for it.
self.onmessage = ({data}) => {
  if (data.type === "convert") coreLoaded.then(() => convert(data)).catch(failed);
};
