// Opening only regular files. A FIFO would block the open until a writer
// comes, and a character device such as /dev/zero reads without end; both
// are refused like a file that cannot be read.
#pragma once

namespace rtl {

// open(path, flags) for a regular file, with O_CLOEXEC. The open itself does
// not block; the descriptor returned blocks as usual. Returns -1 with errno
// set when the open fails, with EISDIR for a directory and ENXIO for any
// other file that is not a regular one.
int OpenRegularFile(const char* path, int flags, int mode = 0);

}  // namespace rtl
