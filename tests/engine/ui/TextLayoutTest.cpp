/*
 * Tests how text becomes positioned glyph quads: line breaking, alignment, rich-text tags, bad
 * UTF-8, font fallback, atlas pages and the refusal of damaged font files. Most tests pass a
 * string, settings and a rect size to LayoutText, then compare the lines and quads with widths and
 * heights asked of the font itself, so few expectations hang on the font's exact metrics. Fonts
 * come from a static library that is cleared around each test, because replaced file paths would
 * otherwise carry over into the next one. The last test builds damaged fonts from the bytes of an
 * installed one, with two helpers that read just enough of the TrueType layout to find a glyph.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontInternal.h"
#include "engine/ui/TextLayout.h"

namespace zbtest {
namespace {

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
namespace ui = engine::ui;

// Holds no data of its own: the state the tests share is the static FontLibrary, so a Font
// reference or atlas pointer taken from it is used only within the test that took it.
class TextLayoutTest : public ::testing::Test {
protected:
    // Clearing on both sides lets a test start afresh whatever ran before it, and keeps a path set
    // with SetFile from reaching later tests.
    void SetUp() override { ui::FontLibrary::Clear(); }
    void TearDown() override { ui::FontLibrary::Clear(); }

    ui::Font& Default() {
        ui::Font* f = ui::FontLibrary::Find("Default");
        if (!f) ADD_FAILURE() << "DejaVu Sans is not installed (scripts/setup.sh)";
        return *f;
    }
    // The default of 36 matches the 36.0f that the tests pass to Ascent, Descent and LineHeight;
    // changing one without the other breaks their expected heights.
    static ui::TextSettings Settings(float size = 36.0f) {
        ui::TextSettings s;
        s.fontSize = size;
        return s;
    }
    // Width of a run as layout measures it: advances and kerning.
    static float Width(const ui::Font& f, std::u32string_view text, float size = 36.0f) {
        // Kerning belongs to a pair, so the first character has none: "Hi" adds up to Advance(H) +
        // Kerning(H, i) + Advance(i). Spaces count by their advance too, though they give no quad.
        float w = 0.0f;
        for (size_t i = 0; i < text.size(); ++i)
            w += (i > 0 ? f.Kerning(text[i - 1], text[i], size) : 0.0f) + f.Advance(text[i], size);
        return w;
    }
    static std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = ::testing::TempDir() + name;
        // Binary mode keeps the font bytes as they are. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before a caller opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// Reads a big-endian number, the byte order of TrueType files: bytes 01 02 give 0x0102, or 258.
// The cast to uint8_t matters where char is signed, since a byte such as 0xFF would otherwise
// widen to a negative value and set all the higher bits.
uint32_t Be(const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uint8_t>(d[at + static_cast<size_t>(i)]);
    return v;
}

// Where a glyph's outline starts in a TrueType file (single font, glyf outlines).
size_t GlyphOffset(const std::string& font, int glyph) {
    std::map<std::string, uint32_t> tables;
    // The table count is the 16-bit number at byte 4, and the directory starts at byte 12 with 16
    // bytes per table: tag, checksum, offset, length. The offset is therefore 8 bytes into a
    // record; for the second table it is read at 12 + 16 + 8 = 36.
    for (uint32_t i = 0, n = Be(font, 4, 2); i < n; ++i)
        tables[font.substr(12 + i * 16, 4)] = Be(font, 12 + i * 16 + 8, 4);
    // The 16-bit field at byte 50 of "head" tells how "loca" stores its offsets: 0 for 16-bit
    // entries, otherwise 32-bit ones.
    const bool shortLoca = Be(font, tables["head"] + 50, 2) == 0;
    const size_t g = static_cast<size_t>(glyph);
    // Short entries hold half the real offset, so a stored 300 means byte 600; long entries hold
    // the offset itself. Either way it counts from the start of "glyf", not of the file.
    const uint32_t at = shortLoca ? 2 * Be(font, tables["loca"] + g * 2, 2) : Be(font, tables["loca"] + g * 4, 4);
    return tables["glyf"] + at;
}

// The counts leave out spaces, which have no quad: "Hello world" on one line gives 10, and an
// empty line between two newlines gives 0.
std::vector<uint32_t> GlyphsPerLine(const ui::TextLayoutResult& r) {
    std::vector<uint32_t> out;
    for (const ui::TextLine& l : r.lines) out.push_back(l.glyphCount);
    return out;
}

TEST_F(TextLayoutTest, WrapsAtSpacesThenAnywhereAndMeasures) {
    const ui::Font& f = Default();
    const float hello = Width(f, U"Hello"), helloWorld = Width(f, U"Hello world");
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<uint32_t> glyphs;
    };
    // The widths sit right at the limits: a line exactly as wide as the rect must not break, and
    // one unit less must move "world" down. "Hello big" counts 8 glyphs, 5 and 3. Newlines break a
    // line even with wrapping off.
    const Case cases[] = {
        {"Short", 1000.0f, true, {5}},
        {"Hello world", helloWorld, true, {10}},  // its own preferred width fits exactly
        {"Hello world", helloWorld - 1.0f, true, {5, 5}},
        {"Hello world", hello + 1.0f, false, {10}},
        {"Hello big world", Width(f, U"Hello big") + 1.0f, true, {8, 5}},
        {"Incomprehensibilities", 100.0f, true, {}},  // checked below: broken inside the word
        {"one\ntwo", 1000.0f, false, {3, 3}},
        {"one\n\ntwo", 1000.0f, true, {3, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui::TextSettings s = Settings();
        s.wrap = c.wrap;
        const ui::TextLayoutResult r = ui::LayoutText(c.text, s, {c.width, 500.0f});
        // An empty list marks the word that is too long for the rect. Where it breaks depends on
        // the font, so only the rules are checked: no line is wider than 100, and none is empty.
        if (c.glyphs.empty()) {
            ASSERT_GT(r.lines.size(), 2u);
            uint32_t total = 0;
            for (const ui::TextLine& l : r.lines) {
                EXPECT_LE(l.width, 100.0f);
                EXPECT_GT(l.glyphCount, 0u);
                total += l.glyphCount;
            }
            // The word has 21 letters, so none was lost or drawn twice where it was broken.
            EXPECT_EQ(total, 21u);
        } else {
            EXPECT_EQ(GlyphsPerLine(r), c.glyphs);
        }
        // The height runs from the first line's ascent to the last line's descent, with one line
        // height for each further line. Three lines give ascent - descent + 2 * line height, and
        // the empty line in "one\n\ntwo" counts like the others.
        const size_t n = r.lines.size();
        EXPECT_FLOAT_EQ(r.preferredSize.y,
                        f.Ascent(36.0f) - f.Descent(36.0f) + static_cast<float>(n - 1) * f.LineHeight(36.0f));
        for (size_t i = 1; i < n; ++i)
            EXPECT_FLOAT_EQ(r.lines[i - 1].baseline - r.lines[i].baseline, f.LineHeight(36.0f));
    }
    // Preferred width is the unwrapped width of the widest line, whatever the rect.
    const ui::TextLayoutResult r = ui::LayoutText("Hello it\nHi", Settings(), {hello + 1.0f, 500.0f});
    EXPECT_FLOAT_EQ(r.preferredSize.x, Width(f, U"Hello it"));
    // The narrow rect splits "Hello it" in two, and "Hi" makes the third line, yet the preferred
    // width above is still that of the unbroken "Hello it".
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FLOAT_EQ(r.lines[0].width, hello);  // the space it broke at is not measured
    // A text without characters has no line at all, unlike an empty line between newlines.
    EXPECT_TRUE(ui::LayoutText("", Settings(), {100.0f, 100.0f}).lines.empty());
}

TEST_F(TextLayoutTest, SameInputsGiveTheSameQuadsBitForBit) {
    // Mixes wrapping, tags and characters from the fallback font, so the comparison covers each of
    // these paths.
    const std::string text = "<color=red>Wrap</color> me <b>again</b> and <i>again</i>, 日本語";
    const ui::TextLayoutResult a = ui::LayoutText(text, Settings(), {180.0f, 300.0f});
    const ui::TextLayoutResult b = ui::LayoutText(text, Settings(), {180.0f, 300.0f});
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        // Comparing the bytes is stricter than comparing floats: even 0.0 and -0.0 would differ.
        EXPECT_EQ(std::memcmp(&a.glyphs[i].rect, &b.glyphs[i].rect, sizeof(engine::Rect)), 0);
        EXPECT_EQ(std::memcmp(&a.glyphs[i].uv, &b.glyphs[i].uv, sizeof(engine::Rect)), 0);
        EXPECT_EQ(a.glyphs[i].atlas, b.glyphs[i].atlas);
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesLines) {
    const ui::Font& f = Default();
    const Vector2 rect(400.0f, 300.0f);
    const float asc = f.Ascent(36.0f), desc = f.Descent(36.0f), lh = f.LineHeight(36.0f);
    const float block = asc - desc + lh;
    const float wide = Width(f, U"Hello"), narrow = Width(f, U"Hi");
    // The y of the block's upper edge for the upper, middle and lower rows, with y pointing up
    // from the rect's bottom. A centred block has its bottom at (rect.y - block) / 2, and adding
    // the block's height gives the middle value.
    const float tops[3] = {rect.y, (rect.y + block) * 0.5f, block};
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        ui::TextSettings s = Settings();
        // Relies on the enum running row by row from the upper left: 5 is row 5 / 3 = 1 and column
        // 5 % 3 = 2, the middle right.
        s.alignment = static_cast<ui::TextAnchor>(a);
        const ui::TextLayoutResult r = ui::LayoutText("Hello\nHi", s, rect);
        ASSERT_EQ(r.lines.size(), 2u);
        const int column = a % 3;
        // Each line is aligned by its own width, so "Hi" starts further right than "Hello" in the
        // centre and right columns.
        const float lefts[2][3] = {{0.0f, (rect.x - wide) * 0.5f, rect.x - wide},
                                   {0.0f, (rect.x - narrow) * 0.5f, rect.x - narrow}};
        EXPECT_FLOAT_EQ(r.lines[0].left, lefts[0][column]);
        EXPECT_FLOAT_EQ(r.lines[1].left, lefts[1][column]);
        EXPECT_FLOAT_EQ(r.lines[0].baseline, tops[a / 3] - asc);
        EXPECT_FLOAT_EQ(r.lines[1].baseline, tops[a / 3] - asc - lh);
        // Glyphs sit on their line: the H starts near the pen and rises from the baseline.
        const ui::GlyphQuad& h = r.glyphs[r.lines[1].firstGlyph];
        EXPECT_NEAR(h.rect.x, r.lines[1].left, 6.0f);
        EXPECT_NEAR(h.rect.y, r.lines[1].baseline, 1.0f);
        EXPECT_GT(h.rect.height, 20.0f);
    }
    // Truncation keeps only the lines that fit the rect's height.
    ui::TextSettings s = Settings();
    s.verticalOverflow = ui::TextOverflow::Truncate;
    // The rect is one unit taller than two lines, so the third does not fit.
    const ui::TextLayoutResult r = ui::LayoutText("a\nb\nc", s, {100.0f, block + 1.0f});
    EXPECT_EQ(r.lines.size(), 2u);
    // The preferred height still counts all three lines, so a caller can learn how much room the
    // whole text needs.
    EXPECT_FLOAT_EQ(r.preferredSize.y, block + lh);
}

TEST_F(TextLayoutTest, TagsStyleOnlyTheirGlyphsAndAreStripped) {
    // The tag's "green" is the half-bright 0, 128, 0.
    const Color green = Color::FromBytes(0, 128, 0);
    ui::TextSettings s = Settings();
    s.color = Color::black;
    ui::TextLayoutResult r = ui::LayoutText("a <color=green>bc</color> d", s, {1000.0f, 100.0f});
    EXPECT_EQ(r.plainText, "a bc d");
    // The six characters of "a bc d" give four quads, so quad indices do not match positions in
    // plainText.
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].color, Color::black);
    EXPECT_EQ(r.glyphs[1].color, green);
    EXPECT_EQ(r.glyphs[2].color, green);
    EXPECT_EQ(r.glyphs[3].color, Color::black);

    // Eight hex digits carry alpha last, here 80 for 128, and the digits may be in either case.
    // Closing the inner tag must bring back the outer colour, alpha included.
    r = ui::LayoutText("<color=#ff000080>x<color=#0000FF>y</color>z</color>", s, {1000.0f, 100.0f});
    EXPECT_EQ(r.plainText, "xyz");
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(r.glyphs[1].color, Color::blue);
    EXPECT_EQ(r.glyphs[2].color, Color::FromBytes(255, 0, 0, 128));

    // Size, bold and italic change the glyph, and a line is as tall as its largest text.
    r = ui::LayoutText("H<size=72>H</size><b>H</b><i>H</i>", s, {1000.0f, 200.0f});
    EXPECT_EQ(r.plainText, "HHHH");
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_NEAR(r.glyphs[1].rect.height, 2.0f * r.glyphs[0].rect.height, 2.0f);
    EXPECT_GT(r.glyphs[2].rect.width, r.glyphs[0].rect.width);
    EXPECT_GT(r.glyphs[3].rect.width, r.glyphs[0].rect.width);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 200.0f - Default().Ascent(72.0f));
}

TEST_F(TextLayoutTest, BadBytesAndTagsShowAsAPlayerWouldSeeThem) {
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        bool rich;
        std::string plain;
    };
    // How many replacements appear depends on the bytes: a sequence that starts well but is cut
    // short gives one, while in the overlong and surrogate cases each byte gives its own. The
    // first literal is split after \xFF because a hex escape would otherwise take the "b" as
    // another digit.
    const Case cases[] = {
        {"a\xFF"
         "b",
         true, "a" + fffd + "b"},
        {"\xE2\x82", true, fffd},                    // cut short: one replacement
        {"\xC0\xAF", true, fffd + fffd},             // overlong
        {"\xED\xA0\x80", true, fffd + fffd + fffd},  // a surrogate
        {"\xF0\x9F\x98\x80 ok", true, "\xF0\x9F\x98\x80 ok"},
        {"<blink>x</blink>", true, "<blink>x</blink>"},
        {"<color=green>x", true, "<color=green>x"},  // never closed
        {"x</color>", true, "x</color>"},
        {"<color=nocolour>x</color>", true, "<color=nocolour>x</color>"},
        {"<size=big>x</size>", true, "<size=big>x</size>"},
        {"<b><i>x</b></i>", true, "<b>x</b>"},  // crossed: the outer pair is text
        {"1 < 2 <b>bold</b>", true, "1 < 2 bold"},
        {"<b>x</b>", false, "<b>x</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        ui::TextSettings s = Settings();
        s.richText = c.rich;
        const ui::TextLayoutResult r = ui::LayoutText(c.text, s, {2000.0f, 100.0f});
        EXPECT_EQ(r.plainText, c.plain);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_GT(r.glyphs.size(), 0u);
    }
}

TEST_F(TextLayoutTest, CodePointsTheFontLacksComeFromTheOther) {
    const ui::Font& latin = Default();
    ui::Font* cjk = ui::FontLibrary::Find("CJK");
    // Find returns Default when a font cannot be loaded, so getting the same object back means
    // that the CJK font is absent.
    ASSERT_NE(cjk, &latin) << "Droid Sans Fallback is not installed (scripts/setup.sh)";
    EXPECT_FALSE(latin.HasGlyph(U'日'));
    EXPECT_TRUE(cjk->HasGlyph(U'日'));
    EXPECT_TRUE(cjk->HasGlyph(U'한'));

    LogCapture log;
    const ui::TextLayoutResult r = ui::LayoutText("A 日本語 한국어", Settings(), {1000.0f, 100.0f});
    // One Latin letter, three Japanese and three Korean characters; the two spaces give no quad.
    ASSERT_EQ(r.glyphs.size(), 7u);
    // An atlas page's name starts with the name of its font, and rfind with position 0 tests only
    // for that prefix. This shows which font drew a glyph.
    EXPECT_EQ(r.glyphs[0].atlas->name.rfind("Default", 0), 0u);
    for (size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(r.glyphs[i].atlas->name.rfind("CJK", 0), 0u) << i;
        EXPECT_GT(r.glyphs[i].rect.width, 20.0f);
    }
    // A label in the CJK font takes its Latin from Default.
    ui::TextSettings s = Settings();
    s.font = cjk;
    const ui::TextLayoutResult mixed = ui::LayoutText("Ab日", s, {1000.0f, 100.0f});
    ASSERT_EQ(mixed.glyphs.size(), 3u);
    EXPECT_EQ(mixed.glyphs[1].atlas->name.rfind("Default", 0), 0u);
    EXPECT_EQ(mixed.glyphs[2].atlas->name.rfind("CJK", 0), 0u);
    // A code point in neither font shows the replacement glyph, and nothing is logged.
    const ui::TextLayoutResult none = ui::LayoutText("\xF4\x8F\xBF\xBD", Settings(), {1000.0f, 100.0f});
    // The four bytes encode U+10FFFD, a private-use code point; it still takes one visible quad
    // rather than vanishing.
    ASSERT_EQ(none.glyphs.size(), 1u);
    EXPECT_GT(none.glyphs[0].rect.width, 10.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A measure gives the lines and sizes a full layout gives, and draws no glyph into an atlas:
// the first glyph drawn afterwards at that size sits in its page's corner.
TEST_F(TextLayoutTest, AMeasureDrawsNoGlyphAndMeasuresAsTheLayoutDoes) {
    ui::TextSettings s = Settings(41.0f);
    s.wrap = true;
    // The final false asks for measuring only. Callers can tell such a result by hasGlyphs.
    const ui::TextLayoutResult measured = ui::LayoutText("Wavy quartz, jumbled", s, {150.0f, 500.0f}, false);
    EXPECT_FALSE(measured.hasGlyphs);
    EXPECT_TRUE(measured.glyphs.empty());
    const ui::TextLayoutResult full = ui::LayoutText("Wavy quartz, jumbled", s, {150.0f, 500.0f});
    // The text has to wrap here, or the comparison below would say nothing about where the two
    // calls break lines.
    ASSERT_GT(full.lines.size(), 1u);
    ASSERT_EQ(measured.lines.size(), full.lines.size());
    // Exact equality is meant: a label sized from a measure must not wrap differently when it is
    // then laid out in full.
    EXPECT_EQ(measured.preferredSize.x, full.preferredSize.x);
    EXPECT_EQ(measured.preferredSize.y, full.preferredSize.y);
    for (size_t i = 0; i < full.lines.size(); ++i) {
        EXPECT_EQ(measured.lines[i].width, full.lines[i].width);
        EXPECT_EQ(measured.lines[i].baseline, full.lines[i].baseline);
        EXPECT_EQ(measured.lines[i].left, full.lines[i].left);
    }
    ASSERT_FALSE(full.glyphs.empty());
    EXPECT_EQ(full.glyphs[0].uv.x, 0.0f);
    EXPECT_EQ(full.glyphs[0].uv.y, 0.0f);
}

TEST_F(TextLayoutTest, AtlasGrowthKeepsEarlierUvsValid) {
    const ui::TextLayoutResult first = ui::LayoutText("Hello", Settings(40.0f), {1000.0f, 100.0f});
    ASSERT_EQ(first.glyphs.size(), 5u);
    // This pointer is used until the end of the test, so adding pages must not move or free the
    // first one.
    const engine::Texture2D* page = first.atlas;
    ASSERT_NE(page, nullptr);
    const std::vector<engine::Color32> before = page->pixels;
    const uint64_t version = page->version();
    // Laying out glyphs that are already in the atlas writes no texel, so the version stays the
    // same.
    EXPECT_EQ(ui::LayoutText("Hello", Settings(40.0f), {1000.0f, 100.0f}).atlas->version(), version);

    std::string many;  // more of the font than one page holds
    // Starts after the space and leaves out the control codes 0x7F to 0x9F. From 0x80 up, two
    // bytes are enough for this range: 0xE9 becomes C3 A9.
    for (char32_t c = 0x21; c < 0x500; ++c) {
        if (c >= 0x7F && c < 0xA0) continue;
        std::string utf8;
        if (c < 0x80)
            utf8 = static_cast<char>(c);
        else
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        many += utf8;
    }
    const ui::TextLayoutResult big = ui::LayoutText(many, Settings(40.0f), {1000.0f, 10000.0f});
    std::set<const engine::Texture2D*> pages;
    for (const ui::GlyphQuad& g : big.glyphs) pages.insert(g.atlas);
    EXPECT_GT(pages.size(), 1u);
    // The page that held "Hello" went on taking new glyphs, so the checks below are made on a page
    // that has changed.
    EXPECT_GT(page->version(), version);

    // Earlier texels are untouched, and the same text is where it was.
    for (const ui::GlyphQuad& g : first.glyphs) {
        // Multiplying by the page size turns uvs back into texels. Indexing the saved copy by the
        // page's current width holds only while the page keeps its size; a page that grew in place
        // would break both this lookup and the uvs already handed out.
        const int x0 = static_cast<int>(g.uv.x * page->width), y0 = static_cast<int>(g.uv.y * page->height);
        const int x1 = static_cast<int>(g.uv.xMax() * page->width), y1 = static_cast<int>(g.uv.yMax() * page->height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ASSERT_EQ(page->GetPixel(x, y), before[static_cast<size_t>(y * page->width + x)]);
    }
    const ui::TextLayoutResult again = ui::LayoutText("Hello", Settings(40.0f), {1000.0f, 100.0f});
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(again.glyphs[i].atlas, first.glyphs[i].atlas);
        EXPECT_EQ(std::memcmp(&again.glyphs[i].uv, &first.glyphs[i].uv, sizeof(engine::Rect)), 0);
    }
    // Coverage is in alpha over white.
    bool inked = false;
    // Blank texels must be white as well, so that filtering at a glyph's edge blends alpha alone
    // and does not darken the colour.
    for (const engine::Color32& p : page->pixels) {
        ASSERT_EQ(p.r, 255);
        inked = inked || p.a == 255;
    }
    EXPECT_TRUE(inked);
}

TEST_F(TextLayoutTest, AMissingFontFallsBackWithOneError) {
    // Default is loaded before the log capture starts, so the counts below concern only the
    // missing fonts.
    ui::Font* def = &Default();
    ui::FontLibrary::SetFile("CJK", "/nonexistent/Missing.ttf");
    LogCapture log;
    EXPECT_EQ(ui::FontLibrary::Find("CJK"), def);
    EXPECT_EQ(ui::FontLibrary::Find("CJK"), def);
    EXPECT_EQ(ui::FontLibrary::Find("Fancy"), def);
    ui::LayoutText("日本語", Settings(), {1000.0f, 100.0f});  // asks for CJK again
    // One error for the missing CJK file and one for the unknown name "Fancy". The second Find and
    // the fallback lookup inside LayoutText ask for CJK again without logging.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/Missing.ttf"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Fancy'"), 1);
}

TEST_F(TextLayoutTest, WithoutAnyFontLayoutMeasuresNothing) {
    ui::FontLibrary::SetFile("Default", "/nonexistent/DejaVuSans.ttf");
    LogCapture log;
    const ui::TextLayoutResult r = ui::LayoutText("Hello\n<b>world</b>", Settings(), {100.0f, 100.0f});
    EXPECT_EQ(r.plainText, "Hello\nworld");
    // Tags are still stripped and newlines still split the text; only the sizes and quads are
    // missing.
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.glyphs.empty());
    EXPECT_EQ(r.preferredSize.x, 0.0f);
    EXPECT_EQ(r.preferredSize.y, 0.0f);
    ui::LayoutText("again", Settings(), {100.0f, 100.0f});
    // Two layouts went without the font, but its failure is reported once.
    EXPECT_EQ(log.Count(LogLevel::Error, "Default"), 1);
}

TEST_F(TextLayoutTest, BadFontFilesAreRefusedWithTheirPath) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure the font was really read, and that the 2000-byte copy below is truly cut short.
    ASSERT_GT(real.size(), 4096u);
    std::string farTable = real;  // the first table's offset pointed past the end
    // Byte 12 starts the first directory record and its offset field is 8 bytes in. Four bytes of
    // 7F make an offset of about 2.1 billion, which stays positive even in a signed 32-bit number.
    farTable[12 + 8] = farTable[12 + 9] = farTable[12 + 10] = farTable[12 + 11] = '\x7F';
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty.ttf", "", "empty"},
        {"text.ttf", "this is not a font at all, only words", "not a usable font"},
        {"cut.ttf", real.substr(0, 2000), "outside the file"},
        {"far.ttf", farTable, "outside the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile(c.name, c.bytes);
        std::string error;
        EXPECT_EQ(ui::Font::Load(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // A compound glyph made of itself is refused when first drawn, once, and the rest still draws.
    std::string cyclic = real;
    std::string error;
    // A sound copy of the font, used to look up the glyph index of "A" and later as the reference
    // for metrics.
    const std::unique_ptr<ui::Font> probe = ui::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    ASSERT_NE(probe, nullptr) << error;
    const int glyphA = ui::FontAccess::GlyphIndex(*probe, U'A');
    // Index 0 is the glyph for missing characters, so it would mean that the font has no "A".
    ASSERT_GT(glyphA, 0);
    const size_t at = GlyphOffset(cyclic, glyphA);
    // A 16-byte compound glyph: a contour count of -1, four zero bounds, flags with no further
    // component to follow, the index of the "A" itself, and a zero offset. Drawing the "A"
    // therefore needs the "A".
    const char part[] = {
        '\xFF', '\xFF', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, static_cast<char>(glyphA >> 8), static_cast<char>(glyphA & 0xFF),
        0,      0};
    // Overwrites exactly as many bytes as it inserts, so the file keeps its length and the table
    // offsets stay right.
    cyclic.replace(at, sizeof(part), part, sizeof(part));
    std::unique_ptr<ui::Font> bad = ui::Font::Load(WriteFile("cyclic.ttf", cyclic), error);
    // Loading succeeds because the outline is looked at only when the glyph is drawn.
    ASSERT_NE(bad, nullptr) << error;
    {
        // The capture ends with this block, so its error does not enter the counts of the next
        // one.
        LogCapture log;
        ui::TextSettings s = Settings();
        s.font = bad.get();
        const ui::TextLayoutResult r = ui::LayoutText("ABA", s, {1000.0f, 100.0f});
        // Only the "B" gives a quad. The "A" occurs twice but is logged once.
        EXPECT_EQ(r.glyphs.size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, "malformed"), 1);
    }
    // The outlines are read with the first glyph drawn: a file gone by then leaves the glyphs
    // blank, logged once, and the font still measures.
    {
        const std::string gone = WriteFile("gone.ttf", real);
        std::unique_ptr<ui::Font> font = ui::Font::Load(gone, error);
        ASSERT_NE(font, nullptr) << error;
        // Removed after loading but before any glyph is drawn, the moment when the outlines would
        // be read.
        std::remove(gone.c_str());
        LogCapture log;
        ui::TextSettings s = Settings();
        s.font = font.get();
        EXPECT_TRUE(ui::LayoutText("AB", s, {1000.0f, 100.0f}).glyphs.empty());
        // The second layout must fail quietly: it gives no quads and adds nothing to the single
        // error counted below.
        EXPECT_TRUE(ui::LayoutText("BA", s, {1000.0f, 100.0f}).glyphs.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, gone), 1);
        // Advances and kerning do not need the file any more, so they must equal those of the
        // sound font loaded from the same bytes.
        EXPECT_EQ(font->Advance(U'A', 36.0f), probe->Advance(U'A', 36.0f));
        EXPECT_EQ(font->Kerning(U'A', U'V', 36.0f), probe->Kerning(U'A', U'V', 36.0f));
    }
    // Through the library, a bad face logs and the label still draws in Default.
    ui::FontLibrary::SetFile("CJK", WriteFile("cut.ttf", real.substr(0, 2000)));
    LogCapture log;
    EXPECT_EQ(ui::FontLibrary::Find("CJK"), &Default());
    // Counts only errors that name the cut file, so other messages do not matter here.
    EXPECT_EQ(log.Count(LogLevel::Error, "cut.ttf"), 1);
}

}  // namespace
}  // namespace zbtest
