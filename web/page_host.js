// The conversion's imports, as --js-library: each forwards to the worker
// script's host object (Module.pageHost), and a failure's message goes back
// as a text the C++ side frees.
mergeInto(LibraryManager.library, {
  $pageHostReason: function (reasonPointer, error) {
    HEAPU32[reasonPointer >> 2] = allocateUTF8(error && error.message ? error.message : String(error));
  },
  $pageHostCall__deps: ['$pageHostReason'],
  $pageHostCall: function (reasonPointer, failed, call) {
    try {
      return call(Module['pageHost']);
    } catch (error) {
      pageHostReason(reasonPointer, error);
      return failed;
    }
  },

  TessaryOpenSource__deps: ['$pageHostCall'],
  TessaryOpenSource: function (reason) {
    return pageHostCall(reason, 0, function (host) { host.openSource(); return 1; });
  },
  // The bytes the host gives, at once or once they have come, are copied
  // into the core's buffer: the one copy on their way in. Meanwhile the
  // core's stack is put aside (Asyncify) and the worker runs on.
  TessaryReadSource__deps: ['$pageHostReason'],
  TessaryReadSource: function (buffer, size, reason) {
    return Asyncify.handleSleep(function (wakeUp) {
      const deliver = function (bytes) {
        HEAPU8.set(bytes, buffer);
        wakeUp(bytes.length);
      };
      const fail = function (error) {
        pageHostReason(reason, error);
        wakeUp(-1);
      };
      try {
        const bytes = Module['pageHost'].readSource(size);
        if (bytes instanceof Promise) {
          bytes.then(deliver, fail);
        } else {
          deliver(bytes);
        }
      } catch (error) {
        fail(error);
      }
    });
  },
  TessaryRewindSource__deps: ['$pageHostCall'],
  TessaryRewindSource: function (reason) {
    return pageHostCall(reason, 0, function (host) { host.rewindSource(); return 1; });
  },
  TessarySourceSize: function () { return Module['pageHost'].sourceSize(); },
  TessaryOpenPage__deps: ['$pageHostCall'],
  TessaryOpenPage: function (reason) {
    return pageHostCall(reason, 0, function (host) { host.openPage(); return 1; });
  },
  TessaryWritePage__deps: ['$pageHostCall'],
  TessaryWritePage: function (data, size, reason) {
    return pageHostCall(reason, 0, function (host) { host.writePage(HEAPU8.subarray(data, data + size)); return 1; });
  },
  TessaryRestartPage__deps: ['$pageHostCall'],
  TessaryRestartPage: function (reason) {
    return pageHostCall(reason, 0, function (host) { host.restartPage(); return 1; });
  },
  TessaryCommitPage__deps: ['$pageHostCall'],
  TessaryCommitPage: function (reason) {
    return pageHostCall(reason, 0, function (host) { host.commitPage(); return 1; });
  },
  TessaryDiscardPage: function () { Module['pageHost'].discardPage(); },

  TessaryShowStatus: function (text) { Module['pageHost'].showStatus(UTF8ToString(text)); },
  TessaryShowProgress: function (percent) { Module['pageHost'].showProgress(percent); },
  TessaryEnableCommands: function (on) { Module['pageHost'].enableCommands(on !== 0); },
  TessaryShowError: function (message, reason) {
    Module['pageHost'].showError(UTF8ToString(message), UTF8ToString(reason));
  },
  TessaryOfferPage: function (name) { Module['pageHost'].offerPage(UTF8ToString(name)); },
});
