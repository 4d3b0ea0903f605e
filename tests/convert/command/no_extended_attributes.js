// The WebAssembly test build reaches the real files through node, which has
// no extended attributes: the calls fail as on a file system without them.
mergeInto(LibraryManager.library, {
  listxattr__deps: ['$setErrNo'],
  listxattr: function (path, list, size) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
  getxattr__deps: ['$setErrNo'],
  getxattr: function (path, name, value, size) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
  fsetxattr__deps: ['$setErrNo'],
  fsetxattr: function (fd, name, value, size, flags) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
});
