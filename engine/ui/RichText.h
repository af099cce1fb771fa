#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

// One code point of a text with the style its tags give it.
struct StyledChar {
    char32_t c = 0;
    Color color;
    float size = 0.0f;
    int style = 0;  // GlyphStyle bits
};

// UTF-8 to code points; each malformed sequence (its longest valid start) becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
void AppendUtf8(char32_t c, std::string& out);

// Decodes the text and, when rich, applies and removes the well-formed tags: <color=name>,
// <color=#rrggbb[aa]>, <b>, <i>, <size=n> and their closings, properly nested. Any other tag, and
// an opening without its closing, stays in as text, as a player would see a bad string. plain is
// the text without its tags.
void ParseRichText(std::string_view text, bool rich, const Color& color, float size, std::vector<StyledChar>& out,
                   std::string& plain);

// A colour name of the tags (the web colour names: "green" is #008000) or #rrggbb[aa].
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace engine::ui
