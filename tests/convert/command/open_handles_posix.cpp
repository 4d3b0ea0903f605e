#include "open_handles.h"

#include <fcntl.h>
#include <unistd.h>

// Every descriptor the process may have, asked whether it is open: no /proc
// needed (WebAssembly's node has none).
std::size_t OpenHandles() {
  std::size_t open = 0;
  for (int descriptor = 0; descriptor < 1024; ++descriptor) open += fcntl(descriptor, F_GETFD) != -1;
  return open;
}
