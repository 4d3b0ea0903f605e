// The source's reader, a worker of the converting one: it reads the chosen
// file in slices, several at once, each from a stream of its own, and hands
// them over in order, so that the browser reads on while the core converts.
"use strict";

// The reading asked for last; one asked for before it is dropped.
let reading = null;  // {id, file, next: where its next slice starts, sliceSize, free, filling, handing}

function post(message, transfer) { self.postMessage(message, transfer || []); }

// One slice of the file into buffer.
async function fill(part, buffer) {
  let reader;
  try {
    reader = part.stream().getReader({mode: "byob"});
  } catch (noBuffers) {
    // Streams that fill no buffer of the reader's (Firefox before 102) give slices of their own.
    const bytes = new Uint8Array(await part.arrayBuffer());
    new Uint8Array(buffer).set(bytes);
    return {buffer, size: bytes.length};
  }
  let size = 0;
  while (size < buffer.byteLength) {
    // The buffer is the stream's until it gives it back, filled or empty at the end.
    const {done, value} = await reader.read(new Uint8Array(buffer, size));
    buffer = value.buffer;
    if (done) break;
    size += value.length;
  }
  return {buffer, size};
}

// Each slice once it and those before it are filled.
async function handOver(current) {
  if (current.handing) return;
  current.handing = true;
  while (current.filling.length && current === reading) {
    const {buffer, size} = await current.filling[0];
    current.filling.shift();
    const done = current.next >= current.file.size && current.filling.length === 0;
    post({type: "slice", id: current.id, buffer, size, done}, [buffer]);
  }
  current.handing = false;
}

// Every free buffer starts filling with the next slice.
function readOn(current) {
  while (current.free.length && current.next < current.file.size) {
    const end = Math.min(current.file.size, current.next + current.sliceSize);
    current.filling.push(fill(current.file.slice(current.next, end), current.free.pop()));
    current.next = end;
  }
  handOver(current).catch(error => post({type: "failed", id: current.id,
                                         reason: String(error && error.message || error)}));
}

self.onmessage = ({data}) => {
  if (data.type === "read") {
    reading = {id: data.id, file: data.file, next: data.start, sliceSize: data.sliceSize, filling: [],
               free: Array.from({length: data.slices}, () => new ArrayBuffer(data.sliceSize)), handing: false};
  } else if (reading && data.id === reading.id) {
    reading.free.push(data.buffer);  // "free": a slice the converting worker is done with
  } else {
    return;
  }
  readOn(reading);
};
