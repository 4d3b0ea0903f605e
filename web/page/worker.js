// The page's worker: runs the conversion core (createTessaryCore, placed
// before this script in the same Blob) over the file the page hands it.
// The core reads and writes synchronously, so this runs off the page's
// thread; everything it shows goes to the page as messages, and the page's
// Cancel ends this worker.
"use strict";

// The first bytes are read at once, so that a file that cannot be read
// fails as it is opened; the first piece the core asks for is whole.
const kFirstRead = 1 << 20;
// Each slice of the stream the browser fills while the core converts the
// one before.
const kSlice = 4 << 20;
// Page bytes gathered in memory before they join the Blob.
const kGathered = 16 << 20;

let core = null;
let conversion = null;  // the one running: its source and page
let storageRoot = null;  // the origin-private file system, once a page is written there

function post(message) { self.postMessage(message); }

// The source, streamed: the browser reads the next slice while the core
// converts this one (a reading that waits for each slice took three times
// as long). read gives the bytes, or a promise of them when they are still
// coming.
class Source {
  constructor(file) {
    this.file = file;
    this.begin(new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(0, kFirstRead))));
  }
  rewind() { this.begin(new Uint8Array(0)); }
  // Serves first, then streams what follows it.
  begin(first) {
    if (this.reader) this.reader.cancel().catch(() => {});
    const stream = this.file.slice(first.length).stream();
    try {
      this.reader = stream.getReader({mode: "byob"});
      this.buffers = true;
    } catch (noBuffers) {
      // Streams that fill no buffer of the reader's (Firefox before 102)
      // give slices of their own.
      this.reader = stream.getReader();
      this.buffers = false;
    }
    this.chunk = first;
    this.offset = 0;
    this.ended = false;
    this.next = this.readSlice(null);
  }
  // Into the buffer of the slice just served, which is free again.
  readSlice(served) {
    if (!this.buffers) return this.reader.read();
    return this.reader.read(new Uint8Array(served && served.byteLength === kSlice ? served : new ArrayBuffer(kSlice)));
  }
  take(size) {
    const bytes = this.chunk.subarray(this.offset, this.offset + size);
    this.offset += bytes.length;
    return bytes;
  }
  read(size) {
    if (this.offset < this.chunk.length || this.ended) return this.take(size);
    return this.next.then(({done, value}) => {
      const served = this.chunk.buffer;
      this.chunk = value || new Uint8Array(0);
      this.offset = 0;
      this.ended = done;
      if (!done) this.next = this.readSlice(served);
      return this.take(size);
    });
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
  },
  readSource(size) { return conversion.source.read(size); },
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
  // The core waits for the source's slices without blocking this worker.
  const outcome = await core.ccall("TessaryConvert", "number",
      ["string", "string", "string", "number", "number", "number", "number", "number", "number", "number",
       "number", "string", "string"],
      [request.file ? request.file.name : "", request.destination, request.title, o.usePreTag, o.insertBrTags,
       o.replaceSpaces, o.replaceAngleBrackets, o.replaceQuotes, o.replaceAmpersands, o.readable, o.lineNumbers,
       request.legacyCharset, request.language],
      {async: true});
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
