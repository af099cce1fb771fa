/*
 * Copies printable ASCII unchanged and writes any other byte as four characters: a newline becomes
 * \x0a.
 */
#include "engine/core/Printable.h"

#include <cstdio>

namespace engine {

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, 0xe9 would otherwise widen to ffffffe9.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace engine
