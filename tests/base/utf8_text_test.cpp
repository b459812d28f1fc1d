/*
 * Checks the UTF-8 helpers on hand-made byte strings: counting characters, cutting to a character
 * count, decoding to code points and padding by characters. Malformed input is part of every case
 * set, and a byte that starts no valid sequence counts as one character of its own.
 */
#include "base/utf8_text.h"

#include <gtest/gtest.h>

namespace tallowmere {
namespace {

TEST(Utf8Text, CountsCharactersNotBytes)
{
    struct Case {
        const char* text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"Magellan", 8},
        {"R\xC3\xA9sum\xC3\xA9", 6},           // Résumé
        {"a\xE2\x82\xAC\xE2\x82\xAC", 3},      // a€€
        {"\xF0\x9F\x98\x80x", 2},              // an emoji and x
        {"caf\xE9", 4},                        // Latin-1 é: a stray byte is one character
        {"\xE2\x82", 2},                       // a cut-off sequence: two stray bytes
        {"\xC0\xAF", 2},                       // an overlong form is not a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CharacterCount(c.text), c.characters);
    }
}

TEST(Utf8Text, CutNeverSplitsACharacter)
{
    // The é takes two bytes, so cutting to 9 characters keeps both of them and cutting to 8 stops
    // before them; a cut by bytes would leave half a sequence.
    const std::string eighteen = "Fonds d'\xC3\xA9pargne XY";  // 18 characters, 19 bytes
    ASSERT_EQ(CharacterCount(eighteen), 18u);
    EXPECT_EQ(CutToCharacters(eighteen, 18), eighteen);
    EXPECT_EQ(CutToCharacters(eighteen, 9), "Fonds d'\xC3\xA9");
    EXPECT_EQ(CutToCharacters(eighteen, 8), "Fonds d'");
    EXPECT_EQ(CutToCharacters("abc", 0), "");
    EXPECT_EQ(CutToCharacters("abc", 10), "abc");
}

TEST(Utf8Text, DecodesCodePointsAndStrayBytesAsLatin1)
{
    EXPECT_EQ(DecodeCharacters("\xC3\xA9"), std::u32string(1, char32_t{233}));
    // A lone byte decodes to the code point of the same value, so it gives the same result as the
    // two-byte form of that character.
    EXPECT_EQ(DecodeCharacters("\xE9"), std::u32string(1, char32_t{233}));
    EXPECT_EQ(DecodeCharacters("12\xE2\x82\xAC"), (std::u32string{U'1', U'2', char32_t{0x20AC}}));
}

TEST(Utf8Text, PadsByCharacters)
{
    EXPECT_EQ(PadLeftToCharacters("\xC3\xA9", 3), "  \xC3\xA9");
    EXPECT_EQ(PadRightToCharacters("\xC3\xA9", 3), "\xC3\xA9  ");
    // Padding never cuts: text already wider than the width comes back unchanged.
    EXPECT_EQ(PadLeftToCharacters("abcd", 3), "abcd");
}

}  // namespace
}  // namespace tallowmere
