// Where the pages of a tab served over http or https are written: the
// origin-private file system, shared by the origin's tabs.
"use strict";

const kPagePrefix = "tessary-page-";
// The tabs of one origin share its storage: each names its pages after
// itself, and each conversion's page after its number. The tab holds a lock
// of that name for as long as it lives.
const kTabPrefix = kPagePrefix + Array.from(crypto.getRandomValues(new Uint8Array(8)),
                                            byte => byte.toString(16).padStart(2, "0")).join("") + "-";

let storage = null;  // where pages are written in the browser's storage: {root, quota}
let pagesNamed = 0;

// The name in storage of the next conversion's page; none without storage.
function newPageName() { return storage ? kTabPrefix + ++pagesNamed + ".html" : null; }

// A worker just ended may hold its page open a moment longer.
async function removeStored(name) {
  for (let attempt = 1; ; attempt++) {
    try {
      await storage.root.removeEntry(name);
      return;
    } catch (error) {
      if (error.name === "NotFoundError" || attempt === 50) return;
      await new Promise(later => setTimeout(later, 100));
    }
  }
}

// The pages of tabs that are gone (a tab that closed while it converted
// could not remove its page) are removed; a living tab holds its lock.
async function removeLeftPages(root) {
  const {held} = await navigator.locks.query();
  const living = held.map(lock => lock.name).filter(name => name.startsWith(kPagePrefix));
  for await (const name of root.keys()) {
    if (name.startsWith(kPagePrefix) && !living.some(tab => name.startsWith(tab))) {
      await root.removeEntry(name).catch(() => {});
    }
  }
}

async function openStorage() {
  try {
    const root = await navigator.storage.getDirectory();
    await new Promise(held => navigator.locks.request(kTabPrefix, () => {
      held();
      return new Promise(() => {});  // held until the tab goes
    }));
    await removeLeftPages(root);
    const {quota} = await navigator.storage.estimate();
    storage = {root, quota};
  } catch (refused) {
    // From file:// the browser grants no storage; pages are then held in memory.
  }
}
