/*
 * Turns UTF-8 text with simple tags into styled code points and a plain string. ParseRichText
 * decodes the text, splits it into one token per character or recognised tag, pairs opening and
 * closing tags, and then emits characters while a stack tracks the current style. Pairing is
 * finished before anything is emitted, because an opening tag's fate depends on a closing tag
 * further on. The working lists belong to the thread and are reset at each call.
 */
#include "engine/ui/RichText.h"

#include <cstdint>
#include <cstdlib>

#include "engine/ui/FontInternal.h"

namespace engine::ui {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        // Narrowing the second byte's range is enough to shut out overlong forms, surrogates and
        // values past the Unicode limit, so cp needs no check afterwards.
        unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;  // overlong
            if (b == 0xED) hi = 0x9F;  // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;  // overlong
            if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards cannot start a sequence, and each
            // gives one replacement of its own.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        size_t j = i + 1;
        int got = 0;
        for (; got < need && j < n; ++got, ++j) {
            const unsigned char c = s[j];
            const unsigned char min = got == 0 ? lo : 0x80, max = got == 0 ? hi : 0xBF;
            if (c < min || c > max) break;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(got == need ? cp : 0xFFFD);
        // Resumes at the byte that broke the sequence rather than after it, so E2 82 41 gives
        // U+FFFD and then 'A'.
        i = j;
    }
}

void AppendUtf8(char32_t c, std::string& out) {
    // Surrogates and values beyond Unicode have no UTF-8 form; replacing them here keeps the
    // branches below within one to four bytes. U+00E9, for example, becomes C3 A9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// Values are packed as 0xRRGGBB, which ParseTagColor unpacks by shifting. A name is matched in any
// letter case.
constexpr NamedColor kColors[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},  {"fuchsia", 0xFF00FF}, {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
    bool tag = false;
    bool closing = false;
    TagKind kind = TagKind::Color;
    Color color;
    float size = 0.0f;
    size_t first = 0, last = 0;  // code points [first, last) of the source
    // Set on both halves of a pair; a tag left unmatched is emitted from its source range.
    bool matched = false;
};

// The tag between '<' and '>', or false when it is not one we take.
bool ParseTag(std::string_view body, Token& t) {
    // May leave fields of t changed even when it returns false. The caller then keeps tag false,
    // so the token counts as a plain character and those fields are not read.
    t.closing = !body.empty() && body[0] == '/';
    if (t.closing) body.remove_prefix(1);
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    // Quotes come off only as a matching pair, so "red" in double quotes works while a lone quote
    // stays and makes the value fail.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const bool hasValue = eq != std::string_view::npos;
    if (EqualsNoCase(name, "b") || EqualsNoCase(name, "i")) {
        t.kind = EqualsNoCase(name, "b") ? TagKind::Bold : TagKind::Italic;
        return !hasValue;
    }
    if (EqualsNoCase(name, "color")) {
        t.kind = TagKind::Color;
        return t.closing ? !hasValue : hasValue && ParseTagColor(value, t.color);
    }
    if (EqualsNoCase(name, "size")) {
        t.kind = TagKind::Size;
        if (t.closing) return !hasValue;
        if (!hasValue || value.empty() || value.size() > 8) return false;
        // Digits and dots only: strtof by itself would also take signs, exponents, hexadecimal,
        // inf and nan.
        for (char c : value)
            if (!((c >= '0' && c <= '9') || c == '.')) return false;
        // strtof needs a terminated string, which a string_view does not promise.
        const std::string number(value);
        t.size = std::strtof(number.c_str(), nullptr);
        return t.size > 0.0f && t.size <= 1000.0f;
    }
    return false;
}

}  // namespace

bool ParseTagColor(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so six digits mean opaque: #ff8000 gives 255, 128, 0, 255.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int h = Hex(hex[i]), l = Hex(hex[i + 1]);
            if (h < 0 || l < 0) return false;
            bytes[i / 2] = static_cast<uint8_t>(h * 16 + l);
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    for (const NamedColor& c : kColors)
        if (EqualsNoCase(value, c.name)) {
            out = Color::FromBytes(static_cast<uint8_t>(c.rgb >> 16), static_cast<uint8_t>(c.rgb >> 8),
                                   static_cast<uint8_t>(c.rgb));
            return true;
        }
    return false;
}

void ParseRichText(std::string_view text, bool rich, const Color& color, float size, std::vector<StyledChar>& out,
                   std::string& plain) {
    // Texts are laid out again whenever a fitter measures them: the working lists keep their
    // room from one call to the next.
    thread_local std::vector<char32_t> cps;
    thread_local std::vector<Token> tokens;
    thread_local std::vector<size_t> open;
    cps.clear();
    tokens.clear();
    open.clear();
    DecodeUtf8(text, cps);
    out.clear();
    plain.clear();
    plain.reserve(text.size());
    // Bounds the search for '>' so that text with many '<' is not scanned to its end each time. A
    // tag body may have up to 64 characters.
    constexpr size_t kLongestTag = 64;
    for (size_t i = 0; i < cps.size();) {
        Token t;
        t.first = i;
        if (rich && cps[i] == '<') {
            // Stopping at another '<' lets the second one in "<<b>" start a tag while the first
            // stays text. Only ASCII is accepted, so the casts to char below lose nothing.
            size_t j = i + 1;
            while (j < cps.size() && j - i <= kLongestTag && cps[j] != '>' && cps[j] != '<' && cps[j] < 0x80) ++j;
            if (j < cps.size() && cps[j] == '>') {
                std::string body;
                for (size_t k = i + 1; k < j; ++k) body += static_cast<char>(cps[k]);
                if (ParseTag(body, t)) {
                    t.tag = true;
                    t.last = j + 1;
                    tokens.push_back(t);
                    i = j + 1;
                    continue;
                }
            }
        }
        t.last = i + 1;
        tokens.push_back(t);
        ++i;
    }
    // Pairs, strictly nested; what does not pair is shown as written.
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.tag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
    struct Style {
        Color color;
        float size;
        int style;
    };
    thread_local std::vector<Style> stack;
    // The base style stays at the bottom: every matched closing tag pops what its own opening tag
    // pushed, so back() is valid throughout.
    stack.assign(1, {color, size, 0});
    out.reserve(cps.size());
    auto emit = [&](char32_t c) {
        const Style& s = stack.back();
        out.push_back({c, s.color, s.size, s.style});
        AppendUtf8(c, plain);
    };
    for (const Token& t : tokens) {
        if (t.tag && t.matched) {
            if (t.closing) {
                stack.pop_back();
                continue;
            }
            // Copying the current style makes tags add up: bold and italic bits combine, while
            // colour and size replace the outer value until the closing tag.
            Style s = stack.back();
            if (t.kind == TagKind::Color) s.color = t.color;
            if (t.kind == TagKind::Size) s.size = t.size;
            if (t.kind == TagKind::Bold) s.style |= kGlyphBold;
            if (t.kind == TagKind::Italic) s.style |= kGlyphItalic;
            stack.push_back(s);
            continue;
        }
        for (size_t k = t.first; k < t.last; ++k) emit(cps[k]);
    }
}

}  // namespace engine::ui
