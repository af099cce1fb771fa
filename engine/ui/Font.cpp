// Our own copy of stb_truetype, private to this file: Debian's libstb.so has one built with
// assert() on, which aborts on a malformed glyph instead of letting us refuse it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#define STBTT_assert(x) ((void)0)
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontInternal.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

namespace {

constexpr long kMaxFontBytes = 64L * 1024L * 1024L;  // larger is not a font we ship
constexpr int kMaxRasterSize = 256;                  // larger texts scale their bitmaps up
constexpr float kItalicSlant = 0.2f;

uint16_t U16(const std::vector<unsigned char>& d, size_t at) { return static_cast<uint16_t>((d[at] << 8) | d[at + 1]); }
uint32_t U32(const std::vector<unsigned char>& d, size_t at) {
    return (static_cast<uint32_t>(d[at]) << 24) | (static_cast<uint32_t>(d[at + 1]) << 16) |
           (static_cast<uint32_t>(d[at + 2]) << 8) | static_cast<uint32_t>(d[at + 3]);
}

struct Table {
    uint32_t offset = 0;
    uint32_t length = 0;
    bool found = false;
};

}  // namespace

struct Font::Impl {
    std::string name;
    // The file's bytes; until a glyph is drawn, without most of its outlines (ReadFont).
    std::vector<unsigned char> data;
    std::string path;
    enum class Outlines { Read, Deferred, Unreadable } outlines = Outlines::Read;
    stbtt_fontinfo info{};
    Table glyf, loca;
    int indexToLocFormat = 0;
    int numGlyphs = 0;
    int ascent = 0, descent = 0, lineGap = 0;
    float emScale = 0.0f;  // pixels per font unit at size 1
    bool loggedBadGlyph = false;
    std::map<std::tuple<int, int, int>, RasterGlyph> glyphs;  // (glyph, raster size, style)
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases;       // by raster size

    // stb_truetype trusts the file: check what it will follow before it does.
    bool Validate(std::string& why);
    bool kerningSound = true;  // off when the pairs a kern table claims run past it
    // The last answers for pairs, by their hash: each layout of a line reads all its pairs again,
    // and the table walk behind one is long.
    struct KernPair {
        int left = -1, right = -1, advance = 0;
    };
    std::array<KernPair, 512> kernPairs{};
    bool GlyphInFile(int glyph) const;
    bool CharacterMapSound(size_t map, size_t length, uint16_t format) const;
    // The outline stb_truetype will walk lies inside the glyph's bytes, and a compound glyph's
    // parts are sound, without cycles.
    bool OutlineSound(int glyph, int depth, int& budget) const;
    // The whole file, read again for the first glyph drawn of a font loaded without its outlines;
    // false, logged once, when it cannot be had.
    bool ReadOutlines();
};

bool Font::Impl::Validate(std::string& why) {
    const size_t size = data.size();
    if (size < 16) {  // the header stb_truetype reads first, a collection's included
        why = "not a TrueType or OpenType font";
        return false;
    }
    const int start = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (start < 0 || static_cast<size_t>(start) + 12 > size) {
        why = "not a TrueType or OpenType font";
        return false;
    }
    const size_t base = static_cast<size_t>(start);
    const uint32_t tag = U32(data, base);
    if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */) {
        why = "not a TrueType or OpenType font";
        return false;
    }
    const size_t numTables = U16(data, base + 4);
    if (base + 12 + numTables * 16 > size) {
        why = "its table directory runs past the end of the file";
        return false;
    }
    std::map<std::string, Table> tables;
    for (size_t i = 0; i < numTables; ++i) {
        const size_t rec = base + 12 + i * 16;
        const std::string name(reinterpret_cast<const char*>(&data[rec]), 4);
        Table t{U32(data, rec + 8), U32(data, rec + 12), true};
        if (static_cast<uint64_t>(t.offset) + t.length > size) {
            why = "table '" + name + "' lies outside the file";
            return false;
        }
        // The first of a repeated tag: stb_truetype reads that one, so that is what is checked.
        tables.emplace(name, t);
    }
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!tables.count(required)) {
            why = std::string("it has no '") + required + "' table";
            return false;
        }
    // TrueType outlines only: stb_truetype walks a CFF table's indexes without bounds, and the
    // game's fonts are TrueType.
    if (!tables.count("glyf") || !tables.count("loca")) {
        why = tables.count("CFF ") ? "its outlines are CFF, only TrueType outlines are read" : "it has no glyph outlines";
        return false;
    }
    const Table head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"], maxp = tables["maxp"];
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) {
        why = "its head, hhea or maxp table is too short";
        return false;
    }
    // The scale of every glyph divides by this; the format allows 16 to 16384.
    const uint16_t unitsPerEm = U16(data, head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) {
        why = "its units per em, " + std::to_string(unitsPerEm) + ", lie outside 16 to 16384";
        return false;
    }
    numGlyphs = U16(data, maxp.offset + 4);
    indexToLocFormat = static_cast<int16_t>(U16(data, head.offset + 50));
    const uint32_t longMetrics = U16(data, hhea.offset + 34);
    if (longMetrics == 0 || longMetrics > static_cast<uint32_t>(numGlyphs) ||
        hmtx.length < 4u * longMetrics + 2u * (static_cast<uint32_t>(numGlyphs) - longMetrics)) {
        why = "its hmtx table is shorter than its glyph count";
        return false;
    }
    if (tables.count("glyf")) {
        glyf = tables["glyf"];
        loca = tables["loca"];
        const uint32_t entry = indexToLocFormat == 0 ? 2u : 4u;
        if (loca.length < entry * (static_cast<uint32_t>(numGlyphs) + 1u)) {
            why = "its loca table is shorter than its glyph count";
            return false;
        }
    }
    if (tables.count("kern") && !tables.count("GPOS")) {
        const Table kern = tables["kern"];
        kerningSound = kern.length >= 18 && 18 + 6 * size_t{U16(data, kern.offset + 10)} <= kern.length;
    }
    const Table cmapTable = tables["cmap"];
    if (cmapTable.length < 4 || cmapTable.length < 4 + 8 * size_t{U16(data, cmapTable.offset + 2)}) {
        why = "its cmap table is shorter than its list of encodings";
        return false;
    }
    if (!stbtt_InitFont(&info, data.data(), start) || info.index_map <= 0) {
        why = "no usable character map";
        return false;
    }
    const Table cmap = tables["cmap"];
    const size_t map = static_cast<size_t>(info.index_map);
    if (map < cmap.offset || map + 8 > static_cast<size_t>(cmap.offset) + cmap.length) {
        why = "its character map lies outside the cmap table";
        return false;
    }
    const uint16_t format = U16(data, map);
    const size_t mapLength = format >= 8 ? U32(data, map + 4) : U16(data, map + 2);
    if (map + mapLength > static_cast<size_t>(cmap.offset) + cmap.length) {
        why = "its character map runs past the cmap table";
        return false;
    }
    if (!CharacterMapSound(map, mapLength, format)) {
        why = "its character map's lookup tables lie outside it";
        return false;
    }
    return true;
}

// stb_truetype's lookup trusts the map's own counts and offsets; each read it can make is
// checked to fall inside the map.
bool Font::Impl::CharacterMapSound(size_t map, size_t length, uint16_t format) const {
    switch (format) {
        case 0: return true;  // read within its own length, checked above
        case 6: return 10 + 2 * size_t{U16(data, map + 8)} <= length;
        case 12:
        case 13: return length >= 16 && 16 + 12 * uint64_t{U32(data, map + 12)} <= length;
        case 4: break;
        default: return true;  // stb_truetype maps no other format
    }
    if (length < 16) return false;
    const size_t segX2 = U16(data, map + 6), segments = segX2 / 2;
    if (segments == 0 || segX2 % 2 != 0 || 16 + 8 * segments > length) return false;
    // The binary search steps by these; only the values they must have keep it inside the table.
    size_t range = 2;
    int selector = 0;
    while (range * 2 <= segX2) {
        range *= 2;
        ++selector;
    }
    if (U16(data, map + 8) != range || U16(data, map + 10) != selector || U16(data, map + 12) != segX2 - range)
        return false;
    const size_t ends = map + 14, starts = ends + segX2 + 2, offsets = starts + 2 * segX2;
    for (size_t i = 0; i < segments; ++i) {
        const size_t end = U16(data, ends + 2 * i), start = U16(data, starts + 2 * i);
        const size_t rangeOffset = U16(data, offsets + 2 * i);
        if (rangeOffset == 0 || start > end) continue;
        if (offsets + 2 * i + rangeOffset + 2 * (end - start) + 2 > map + length) return false;
    }
    return true;
}

bool Font::Impl::GlyphInFile(int glyph) const {
    if (glyph < 0 || glyph >= numGlyphs) return false;
    if (!glyf.found) return true;  // CFF outlines: stb_truetype bounds its own reads there
    const size_t g = static_cast<size_t>(glyph);
    uint64_t a, b;
    if (indexToLocFormat == 0) {
        a = 2u * static_cast<uint64_t>(U16(data, loca.offset + g * 2));
        b = 2u * static_cast<uint64_t>(U16(data, loca.offset + g * 2 + 2));
    } else {
        a = U32(data, loca.offset + g * 4);
        b = U32(data, loca.offset + g * 4 + 4);
    }
    return a <= b && b <= glyf.length;
}

bool Font::Impl::OutlineSound(int glyph, int depth, int& budget) const {
    if (!glyf.found) return true;
    if (depth > 8 || --budget < 0 || !GlyphInFile(glyph)) return false;
    const size_t g = static_cast<size_t>(glyph);
    const size_t start = glyf.offset + (indexToLocFormat == 0 ? 2u * size_t{U16(data, loca.offset + g * 2)}
                                                              : size_t{U32(data, loca.offset + g * 4)});
    const size_t end = glyf.offset + (indexToLocFormat == 0 ? 2u * size_t{U16(data, loca.offset + g * 2 + 2)}
                                                            : size_t{U32(data, loca.offset + g * 4 + 4)});
    const size_t len = end - start;
    if (len == 0) return true;  // blank, as a space
    if (len < 10) return false;
    const int contours = static_cast<int16_t>(U16(data, start));
    if (contours == 0) return true;
    if (contours > 0) {
        size_t p = 10 + 2 * static_cast<size_t>(contours);
        if (p + 2 > len) return false;
        const size_t points = size_t{U16(data, start + p - 2)} + 1;
        // stb_truetype walks the points by the contours' ends, so they must rise; and a last
        // contour of one off-curve point has it read the point after the last.
        for (int c = 1; c < contours; ++c)
            if (U16(data, start + 10 + 2 * static_cast<size_t>(c)) <=
                U16(data, start + 8 + 2 * static_cast<size_t>(c)))
                return false;
        const bool lastContourOnePoint =
            contours == 1 ? points == 1 : U16(data, start + p - 2) - U16(data, start + p - 4) == 1;
        p += 2 + U16(data, start + p);
        size_t counted = 0, coordBytes = 0;
        uint8_t lastFlags = 1;
        while (counted < points) {
            if (p >= len) return false;
            const uint8_t flags = data[start + p++];
            size_t repeat = 1;
            if ((flags & 8) != 0) {
                if (p >= len) return false;
                repeat += data[start + p++];
            }
            repeat = std::min(repeat, points - counted);
            const size_t x = (flags & 2) != 0 ? 1 : (flags & 16) != 0 ? 0 : 2;
            const size_t y = (flags & 4) != 0 ? 1 : (flags & 32) != 0 ? 0 : 2;
            coordBytes += (x + y) * repeat;
            counted += repeat;
            lastFlags = flags;
        }
        if (lastContourOnePoint && (lastFlags & 1) == 0) return false;
        return p + coordBytes <= len;
    }
    size_t p = 10;
    for (bool more = true; more;) {
        if (p + 4 > len) return false;
        const uint16_t flags = U16(data, start + p);
        const int part = U16(data, start + p + 2);
        p += 4;
        if ((flags & 2) == 0) return false;  // parts placed by matching points: not drawn by stb_truetype
        p += (flags & 1) != 0 ? 4 : 2;
        p += (flags & 8) != 0 ? 2 : (flags & 64) != 0 ? 4 : (flags & 128) != 0 ? 8 : 0;
        if (p > len || !OutlineSound(part, depth + 1, budget)) return false;
        more = (flags & 32) != 0;
    }
    return true;
}

namespace {

uint32_t Be(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

bool ReadAt(std::FILE* f, size_t at, size_t n, unsigned char* to) {
    return std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(to, 1, n, f) == n;
}

// A single TrueType font is read without its glyf table, the outlines and most of its bytes (of
// DejaVu Sans's 760 KB, 560): layout measures with the other tables, and a headless process
// draws no glyph. The cut is a multiple of 4 bytes, so every table keeps its alignment: the
// directory's offsets past it move down by it, and the glyf entry keeps what is left. A file whose
// tables do not allow the cut (a collection, a table inside the outlines, a directory that lies
// outside the file) is read whole, and Validate judges it.
bool ReadFont(std::FILE* f, size_t size, std::vector<unsigned char>& data, bool& deferred) {
    deferred = false;
    unsigned char header[12];
    if (size >= sizeof header && ReadAt(f, 0, sizeof header, header) &&
        (Be(header, 4) == 0x00010000u || Be(header, 4) == 0x74727565u /* true */)) {
        const size_t tables = Be(header + 4, 2), directoryEnd = 12 + 16 * tables;
        std::vector<unsigned char> directory(directoryEnd);
        if (directoryEnd <= size && ReadAt(f, 0, directoryEnd, directory.data())) {
            const auto entry = [&](size_t i) { return directory.data() + 12 + 16 * i; };
            size_t glyf = tables;
            for (size_t i = 0; i < tables && glyf == tables; ++i)
                if (std::memcmp(entry(i), "glyf", 4) == 0) glyf = i;  // the first, as stb_truetype reads
            const size_t at = glyf < tables ? Be(entry(glyf) + 8, 4) : 0;
            const size_t length = glyf < tables ? Be(entry(glyf) + 12, 4) : 0;
            const size_t cut = length & ~size_t{3};
            bool cuttable = cut > 0 && at >= directoryEnd && at + length <= size;
            for (size_t i = 0; i < tables && cuttable; ++i) {
                const size_t offset = Be(entry(i) + 8, 4), bytes = Be(entry(i) + 12, 4);
                if (i != glyf && offset < at + cut && offset + bytes > at) cuttable = false;
            }
            if (cuttable) {
                data.resize(size - cut);
                if (!ReadAt(f, 0, at, data.data()) || !ReadAt(f, at + cut, size - at - cut, data.data() + at))
                    return false;
                for (size_t i = 0; i < tables; ++i) {
                    unsigned char* e = data.data() + 12 + 16 * i;
                    uint32_t offset = Be(e + 8, 4), bytes = Be(e + 12, 4);
                    if (offset >= at + cut) offset -= static_cast<uint32_t>(cut);
                    if (i == glyf) bytes -= static_cast<uint32_t>(cut);
                    for (int k = 0; k < 4; ++k) {
                        e[8 + k] = static_cast<unsigned char>(offset >> (24 - 8 * k));
                        e[12 + k] = static_cast<unsigned char>(bytes >> (24 - 8 * k));
                    }
                }
                deferred = true;
                return true;
            }
        }
    }
    data.resize(size);
    return ReadAt(f, 0, size, data.data());
}

// Opens a font file and checks its size; null and the reason when it is not to be read.
std::FILE* OpenFont(const std::string& path, size_t& size, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    std::fseek(f, 0, SEEK_END);
    const long bytes = std::ftell(f);
    if (bytes <= 0 || bytes > kMaxFontBytes) {
        std::fclose(f);
        error = path + ": " + (bytes <= 0 ? "the font file is empty" : "the font file is too large to be a font");
        return nullptr;
    }
    size = static_cast<size_t>(bytes);
    return f;
}

}  // namespace

bool Font::Impl::ReadOutlines() {
    if (outlines != Outlines::Deferred) return outlines == Outlines::Read;
    outlines = Outlines::Unreadable;
    Impl whole;
    std::string why;
    size_t size = 0;
    if (std::FILE* f = OpenFont(path, size, why)) {
        whole.data.resize(size);
        const bool read = ReadAt(f, 0, size, whole.data.data());
        std::fclose(f);
        if (!read) {
            why = path + ": cannot read the font file";
        } else if (!whole.Validate(why)) {
            why = path + ": not a usable font (" + why + ")";
        } else {
            // The checked tables and stb_truetype's offsets, now into the whole file.
            data = std::move(whole.data);
            info = whole.info;
            glyf = whole.glyf;
            loca = whole.loca;
            indexToLocFormat = whole.indexToLocFormat;
            numGlyphs = whole.numGlyphs;
            kerningSound = whole.kerningSound;
            outlines = Outlines::Read;
            return true;
        }
    }
    Log::Error("Font '" + name + "': its outlines cannot be read (" + why + "); its glyphs are left blank");
    return false;
}

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    size_t size = 0;
    std::FILE* f = OpenFont(path, size, error);
    if (!f) return nullptr;
    std::unique_ptr<Font> font(new Font());
    Impl& im = *font->impl_;
    bool deferred = false;
    const bool read = ReadFont(f, size, im.data, deferred);
    std::fclose(f);
    if (!read) {
        error = path + ": cannot read the font file";
        return nullptr;
    }
    std::string why;
    if (!im.Validate(why)) {
        error = path + ": not a usable font (" + why + ")";
        return nullptr;
    }
    im.path = path;
    if (deferred) im.outlines = Impl::Outlines::Deferred;
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    im.emScale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
    const size_t slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    im.name = stem;
    return font;
}

const std::string& Font::name() const { return impl_->name; }
float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->emScale * size; }
float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->emScale * size; }
float Font::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size;
}
bool Font::HasGlyph(char32_t c) const { return FontAccess::GlyphIndex(*this, c) != 0; }
float Font::Advance(char32_t c, float size) const {
    return FontAccess::GlyphAdvance(*this, FontAccess::GlyphIndex(*this, c), size);
}
float Font::Kerning(char32_t left, char32_t right, float size) const {
    return FontAccess::GlyphKerning(*this, FontAccess::GlyphIndex(*this, left), FontAccess::GlyphIndex(*this, right),
                                    size);
}

int FontAccess::GlyphIndex(const Font& font, char32_t c) {
    if (c > 0x10FFFF) return 0;
    const int g = stbtt_FindGlyphIndex(&font.impl_->info, static_cast<int>(c));
    return g > 0 && g < font.impl_->numGlyphs ? g : 0;
}

float FontAccess::GlyphAdvance(const Font& font, int glyph, float size) {
    if (glyph < 0 || glyph >= font.impl_->numGlyphs) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font.impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * font.impl_->emScale * size;
}

float FontAccess::GlyphKerning(const Font& font, int left, int right, float size) {
    if (left <= 0 || right <= 0 || !font.impl_->kerningSound) return 0.0f;
    Font::Impl::KernPair& kept =
        font.impl_->kernPairs[(static_cast<uint32_t>(left) * 31u + static_cast<uint32_t>(right)) % font.impl_->kernPairs.size()];
    if (kept.left != left || kept.right != right)
        kept = {left, right, stbtt_GetGlyphKernAdvance(&font.impl_->info, left, right)};
    return static_cast<float>(kept.advance) * font.impl_->emScale * size;
}

int FontAccess::RasterSize(float size) {
    if (!(size > 0.0f)) return 0;
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxRasterSize);
}

int FontAccess::BoldExtra(int rasterSize) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(rasterSize) / 24.0f)));
}

void FontAccess::SetName(Font& font, std::string name) { font.impl_->name = std::move(name); }

namespace {

// Synthetic bold: each row's coverage spread right by `extra` pixels.
std::vector<uint8_t> Embolden(const std::vector<uint8_t>& in, int w, int h, int extra) {
    const int ow = w + extra;
    std::vector<uint8_t> out(static_cast<size_t>(ow) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < ow; ++x) {
            uint8_t m = 0;
            for (int k = 0; k <= extra; ++k) {
                const int sx = x - k;
                if (sx >= 0 && sx < w)
                    m = std::max(m, in[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(sx)]);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)] = m;
        }
    return out;
}

// Synthetic italic: rows sheared right in proportion to their height above the baseline, split
// between two pixels so the slant stays smooth. Returns the new width and moves x0.
std::vector<uint8_t> Slant(const std::vector<uint8_t>& in, int w, int h, int y0, int& x0, int& outWidth) {
    const float lowest = (-static_cast<float>(y0 + h - 1) - 0.5f) * kItalicSlant;
    const int base = static_cast<int>(std::floor(lowest));
    const int ow = w + static_cast<int>(std::ceil(static_cast<float>(h) * kItalicSlant)) + 2;
    std::vector<float> acc(static_cast<size_t>(ow) * static_cast<size_t>(h), 0.0f);
    for (int y = 0; y < h; ++y) {
        const float shift = (-static_cast<float>(y0 + y) - 0.5f) * kItalicSlant - static_cast<float>(base);
        const int whole = static_cast<int>(std::floor(shift));
        const float frac = shift - static_cast<float>(whole);
        for (int x = 0; x < w; ++x) {
            const float c = in[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            const int tx = x + whole;
            if (tx >= 0 && tx < ow)
                acc[static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(tx)] += c * (1.0f - frac);
            if (tx + 1 >= 0 && tx + 1 < ow)
                acc[static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(tx + 1)] += c * frac;
        }
    }
    std::vector<uint8_t> out(acc.size());
    for (size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<uint8_t>(std::min(255.0f, std::floor(acc[i] + 0.5f)));
    x0 += base;
    outWidth = ow;
    return out;
}

}  // namespace

const RasterGlyph& FontAccess::Raster(const Font& font, int glyph, int rasterSize, int style) {
    Font::Impl& im = *font.impl_;
    const auto key = std::make_tuple(glyph, rasterSize, style);
    if (auto it = im.glyphs.find(key); it != im.glyphs.end()) return it->second;
    RasterGlyph& out = im.glyphs[key];
    if (rasterSize <= 0 || !im.ReadOutlines()) return out;
    int budget = 256;
    if (!im.OutlineSound(glyph, 0, budget)) {
        if (!im.loggedBadGlyph) {
            im.loggedBadGlyph = true;
            Log::Error("Font '" + im.name + "': glyph " + std::to_string(glyph) +
                       " is malformed or lies outside the file; such glyphs are left blank");
        }
        return out;
    }
    const float scale = im.emScale * static_cast<float>(rasterSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&im.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if ((style & kGlyphBold) != 0) out.extraAdvance = BoldExtra(rasterSize);
    if (w <= 0 || h <= 0 || w > 4 * kMaxRasterSize || h > 4 * kMaxRasterSize) return out;
    std::vector<uint8_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmap(&im.info, bitmap.data(), w, h, w, scale, scale, glyph);
    if ((style & kGlyphBold) != 0) {
        bitmap = Embolden(bitmap, w, h, out.extraAdvance);
        w += out.extraAdvance;
    }
    if ((style & kGlyphItalic) != 0) bitmap = Slant(bitmap, w, h, y0, x0, w);
    std::unique_ptr<GlyphAtlas>& atlas = im.atlases[rasterSize];
    if (!atlas)
        atlas = std::make_unique<GlyphAtlas>(im.name + " " + std::to_string(rasterSize) + "px",
                                             rasterSize <= 64 ? 512 : 1024);
    const GlyphAtlas::Placement placed = atlas->Add(w, h, bitmap.data());
    out.x0 = x0;
    out.y0 = y0;
    out.width = w;
    out.height = h;
    out.page = placed.page;
    out.uv = placed.uv;
    return out;
}

}  // namespace engine::ui
