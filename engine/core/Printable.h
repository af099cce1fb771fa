#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a name, a path, a word of a file) as a message may show it: the bytes
// outside printable ASCII as \xNN, so a newline or an escape code cannot break or colour the
// log line that quotes it.
std::string Printable(std::string_view text);

}  // namespace engine
