/*
 * Checks the default font from text to pixels: decoding UTF-8 into code points, measuring and
 * wrapping lines, and laying out quads that point into the glyph atlas. The tests compare
 * measurements with each other, or with a limit, rather than with exact glyph widths, so they
 * don't depend on the metrics of one typeface.
 */
#include "engine/ui/Font.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

class FontTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();
};

// Every letter of the language names and button labels the game ships must be in the atlas.
TEST_F(FontTest, AtlasCoversLatinCyrillicGreekAndExtendedLatin) {
    for (const char* word :
         {"Играть", "Παίζω", "Zażółć gęślą jaźń", "Şğİı Çöü", "Ελληνικά", "Ёжик", "Straße", "Ñandú"}) {
        // Walks code points rather than bytes, since most of these letters take two bytes in
        // UTF-8.
        for (char32_t cp : Font::DecodeUtf8(word)) {
            if (cp == U' ') continue;
            EXPECT_TRUE(font->HasGlyph(cp)) << word << " lacks U+" << std::hex << uint32_t(cp);
        }
    }
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));  // CJK is not baked
}

TEST_F(FontTest, DecodesUtf8AndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"Az", U"Az"},
        {"\xD0\x98\xD0\xB3", U"Иг"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80"
         "b",
         U"a\uFFFDb"},                            // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"x\xE2\x82", U"x\uFFFD\uFFFD"},          // cut-off sequence
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate half
    };
    // Bad input gives one U+FFFD per rejected byte, not one per sequence: the three-byte surrogate
    // half yields three. Decoding resumes at the next byte, so the "b" after a stray byte
    // survives.
    for (const Case& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST_F(FontTest, MeasureScalesWithSizeAndCountsLines) {
    float w20 = font->MeasureText("Play the game", 20.0f).x;
    float w40 = font->MeasureText("Play the game", 40.0f).x;
    EXPECT_GT(w20, 50.0f);
    EXPECT_NEAR(w40, 2.0f * w20, 1.0f);
    EXPECT_GT(font->LineWidth("WWW", 20.0f), font->LineWidth("iii", 20.0f));

    glm::vec2 two = font->MeasureText("one\ntwo", 20.0f);
    EXPECT_FLOAT_EQ(two.y, 2.0f * font->LineHeight(20.0f));
    // A block is as wide as its widest line and as tall as its line count, and empty text still
    // counts as one line.
    EXPECT_FLOAT_EQ(two.x, std::max(font->LineWidth("one", 20.0f), font->LineWidth("two", 20.0f)));
    EXPECT_FLOAT_EQ(font->MeasureText("", 20.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(font->MeasureText("", 20.0f).y, font->LineHeight(20.0f));
}

TEST_F(FontTest, WrapsAtSpacesSoEveryLineFits) {
    const std::string text = "Find the key and open the lock before he finds you";
    const float size = 24.0f;
    for (float maxWidth : {120.0f, 200.0f, 400.0f}) {
        std::vector<std::string> lines = font->WrapLines(text, size, maxWidth);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(font->LineWidth(line, size), maxWidth) << line;
            EXPECT_NE(line.front(), ' ');
            // Each break swallows exactly one space, so joining the lines with single spaces must
            // give back the text with no word lost or repeated.
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text) << maxWidth;
        EXPECT_GT(lines.size(), 1u);
    }
    // A width of 0 means no wrapping, not a break after every letter.
    EXPECT_EQ(font->WrapLines(text, size, 0.0f).size(), 1u);
}

TEST_F(FontTest, BreaksOverlongWordsAndKeepsLineBreaks) {
    // There is no space to break at, so the word is cut between letters; the pieces are joined
    // below without a separator because nothing may be dropped or added.
    std::vector<std::string> lines = font->WrapLines("Достопримечательность", 30.0f, 100.0f);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(font->LineWidth(line, 30.0f), 100.0f);
        joined += line;
    }
    EXPECT_EQ(joined, "Достопримечательность");

    // Two newlines in a row keep an empty line between them, giving three lines.
    std::vector<std::string> kept = font->WrapLines("a\n\nb", 20.0f, 500.0f);
    EXPECT_EQ(kept, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(FontTest, GlyphQuadsSampleInkedAtlasCells) {
    std::vector<GlyphQuad> quads;
    font->LayoutLine("Aж λ", 32.0f, {10.0f, 50.0f}, quads);
    ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
    float lastX = 0.0f;
    for (const GlyphQuad& q : quads) {
        EXPECT_GT(q.rect.x, lastX);
        lastX = q.rect.x;
        EXPECT_LT(q.rect.y, 50.0f);  // letters stand above the baseline
        EXPECT_GT(q.rect.z, 0.0f);
        // uv holds two corners as fractions of the atlas, x and y for the near one, z and w for
        // the far one, whereas rect holds a position and a size.
        int x0 = int(q.uv.x * font->atlasWidth()), x1 = int(q.uv.z * font->atlasWidth());
        int y0 = int(q.uv.y * font->atlasHeight()), y1 = int(q.uv.w * font->atlasHeight());
        // Counts atlas pixels brighter than 128 inside the cell, row by row; a quad aimed at a
        // blank part of the atlas would find almost none.
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += font->atlasPixels()[size_t(y) * font->atlasWidth() + x] > 128;
        EXPECT_GT(ink, 10);
    }
    EXPECT_GT(font->atlasVersion(), 0u);
}

}  // namespace
}  // namespace qm
