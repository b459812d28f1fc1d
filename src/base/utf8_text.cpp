/*
 * Counts, cuts, decodes and pads UTF-8 text by characters, with sequenceLength deciding what a
 * character is: a well-formed UTF-8 sequence, or otherwise a single byte. stepAt turns that into
 * an advance of at least one byte. CharacterCount and CutToCharacters both walk with stepAt, so
 * they agree on where characters begin. DecodeCharacters uses sequenceLength directly and emits a
 * stray byte's value as its code point. Padding counts characters, not bytes.
 */
#include "base/utf8_text.h"

namespace tallowmere {

namespace {

// The length of the valid UTF-8 sequence at `position`, or 0 when the byte there
// does not start one.
std::size_t sequenceLength(std::string_view text, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not a character, so its lead byte is taken as
    // one character on its own.
    if (position + length > text.size())
        return 0;
    // 0x7F >> length keeps the payload bits of the lead byte: for the 3-byte lead 0xE2, 0xE2 &
    // 0x0F is 2.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

std::size_t stepAt(std::string_view text, std::size_t position)
{
    const std::size_t length = sequenceLength(text, position);
    return length == 0 ? 1 : length;
}

}  // namespace

std::size_t CharacterCount(std::string_view text)
{
    // Plain ASCII, by far the most common text, is one byte a character.
    unsigned char high = 0;
    for (const char c : text)
        high |= static_cast<unsigned char>(c);
    // OR-ing every byte stays below 0x80 only when no byte has its top bit set, so every byte is
    // one character.
    if (high < 0x80)
        return text.size();
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); position += stepAt(text, position))
        ++count;
    return count;
}

std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters)
{
    // Every character takes at least one byte.
    if (text.size() <= maxCharacters)
        return text;
    std::size_t position = 0;
    // A multibyte character is taken whole or not at all: cutting "aéb" (4 bytes) to 2 characters
    // steps 1 and then 2 bytes, and keeps 3 bytes.
    for (std::size_t count = 0; count < maxCharacters && position < text.size(); ++count)
        position += stepAt(text, position);
    return text.substr(0, position);
}

std::u32string DecodeCharacters(std::string_view text)
{
    std::u32string codes;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t length = sequenceLength(text, position);
        const auto lead = static_cast<unsigned char>(text[position]);
        // A length of 1 is plain ASCII and 0 is a stray byte; either becomes its byte value, so a
        // lone 0xE9 decodes as U+00E9.
        if (length <= 1) {
            codes.push_back(lead);
            ++position;
            continue;
        }
        // sequenceLength has already checked the continuation bytes, so they are combined here
        // without being tested again.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[position + i]) & 0x3F);
        codes.push_back(code);
        position += length;
    }
    return codes;
}

std::string PadLeftToCharacters(std::string_view text, std::size_t width)
{
    const std::size_t count = CharacterCount(text);
    // width - count is only computed when count is below width, so the size_t subtraction cannot
    // wrap.
    return count >= width ? std::string(text) : std::string(width - count, ' ') + std::string(text);
}

std::string PadRightToCharacters(std::string_view text, std::size_t width)
{
    const std::size_t count = CharacterCount(text);
    return count >= width ? std::string(text) : std::string(text) + std::string(width - count, ' ');
}

}  // namespace tallowmere
