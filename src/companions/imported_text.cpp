/*
 * Decodes bytes written by other programs into UTF-8. A UTF-8 byte order mark is stripped, and a
 * UTF-16 mark picks the UTF-16 decoder for its byte order. Otherwise, text that passes the strict
 * UTF-8 check is kept as it is, and anything else is read as Windows-1252. Every decoder builds
 * its output through appendUtf8, and the encoding found travels with the text so that EncodingName
 * can report it.
 */
#include "companions/imported_text.h"

#include <array>

#include "base/files.h"

namespace tallowmere {

namespace {

// Picks 1 to 4 bytes by the code point's range. For example, U+20AC is below 0x10000, so it
// becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Joins a high surrogate with the low one after it. For example, D83D DE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = 0x1F600.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        // The i + 3 test makes sure both bytes of the second unit are present before unitAt reads
        // them.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                // Together with the loop's own step, this moves past both units of the pair.
                i += 2;
                continue;
            }
        }
        // A surrogate that is not part of a pair becomes U+FFFD instead of an invalid code point.
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    // An odd byte count leaves one byte after the loop, which is reported as U+FFFD.
    if (i < bytes.size())
        appendUtf8(out, kReplacement);
    return out;
}

// Rejects bad lead bytes, continuation bytes not of the form 10xxxxxx, overlong forms, surrogates
// and values above 0x10FFFF. For example, C0 80 decodes to 0, which is below the lowest value of
// 0x80, so it fails.
bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails instead of reading past it.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five it leaves
// undefined keep their Latin-1 control codes.
constexpr std::array<char32_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The extra eighth in the reserve allows for high bytes, which take 2 or 3 bytes in UTF-8.
std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F)
            appendUtf8(out, kWindows1252High[byte - 0x80]);
        else
            appendUtf8(out, byte);
    }
    return out;
}

}  // namespace

// The UTF-8 mark is tested before the validity check because the mark is itself valid UTF-8 and
// would otherwise stay in the text. Empty input counts as valid UTF-8.
ImportedText DecodeImportedText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return {std::string(bytes.substr(3)), TextEncoding::Utf8};
    if (bytes.starts_with("\xFF\xFE"))
        return {fromUtf16(bytes.substr(2), false), TextEncoding::Utf16LittleEndian};
    if (bytes.starts_with("\xFE\xFF"))
        return {fromUtf16(bytes.substr(2), true), TextEncoding::Utf16BigEndian};
    if (validUtf8(bytes))
        return {std::string(bytes), TextEncoding::Utf8};
    return {fromWindows1252(bytes), TextEncoding::Windows1252};
}

ImportedText ReadImportedFile(const std::string& path)
{
    return DecodeImportedText(ReadWholeFile(path));
}

std::string EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        return "UTF-16";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    }
    // Reached only for a value outside the enumerators, which falls back to the UTF-8 name.
    return "UTF-8";
}

}  // namespace tallowmere
