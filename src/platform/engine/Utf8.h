#pragma once
// Showing text that came from outside (a command-line argument, a file name) in a message:
// valid UTF-8 is kept as it is; bytes that are not, and control characters, are written as
// "\xNN", so a message never carries raw bytes to a terminal or a log.
#include <string>
#include <string_view>

namespace Utf8 {

std::string Printable(std::string_view text);
// The length of the valid UTF-8 character at the start of `text`, or 0 when there is none.
std::size_t CharLength(std::string_view text);

}  // namespace Utf8
