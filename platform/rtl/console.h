// Console lines on standard output. Each line ends with CR LF, as the
// programs' users expect from their console logs.
#pragma once

#include <string_view>

namespace rtl {

// Writes text + CR LF to standard output at once; a failed write raises
// EInOutError.
void WriteLine(std::string_view text);

// The same on any open file descriptor.
void WriteLineTo(int fd, std::string_view text);

// A closed reader of standard output must show as a failed write, not end
// the process by signal; call once before the first console line.
void PrepareConsole();

}  // namespace rtl
