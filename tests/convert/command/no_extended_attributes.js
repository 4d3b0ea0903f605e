// The WebAssembly test build reaches the real files through node, which has
// no extended attributes: the calls fail as on a file system without them.
mergeInto(LibraryManager.library, {
  fsetxattr__deps: ['$setErrNo'],
  fsetxattr: function (fd, name, value, size, flags) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
  llistxattr__deps: ['$setErrNo'],
  llistxattr: function (path, list, size) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
  flistxattr__deps: ['$setErrNo'],
  flistxattr: function (fd, list, size) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
  lgetxattr__deps: ['$setErrNo'],
  lgetxattr: function (path, name, value, size) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
  fremovexattr__deps: ['$setErrNo'],
  fremovexattr: function (fd, name) {
    setErrNo({{{ cDefine('ENOTSUP') }}});
    return -1;
  },
});
