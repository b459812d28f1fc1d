/*
 * Converts credential characters to and from the whole numbers stored in funds.cfg, and moves the
 * 20-character text between UTF-8 and the file's one Latin-1 byte per position. StoredCredential
 * and CredentialFromStored are the two halves that CredentialText runs in turn.
 */
#include "config/credentials.h"

#include "base/utf8_text.h"
#include "config/configuration.h"

namespace tallowmere {

namespace {
constexpr int kScramble = 0x5A;
constexpr int kFactor = 3;
constexpr int kOffset = 101;
}  // namespace

int CredentialCode(char character)
{
    // 'A' (65) -> 65 xor 90 = 27 -> 3 * 27 + 101 = 182
    return kFactor * (static_cast<unsigned char>(character) ^ kScramble) + kOffset;
}

std::optional<char> CredentialCharacter(long long code)
{
    const long long scaled = code - kOffset;
    // Only numbers of the form 3 * k + 101 with k from 0 to 255 decode: 182 gives k = 27, and 27
    // xor 90 = 65, 'A'.
    if (scaled < 0 || scaled % kFactor != 0 || scaled / kFactor > 255)
        return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>((scaled / kFactor) ^ kScramble));
}

std::string StoredCredential(std::string_view text)
{
    std::string stored;
    for (char32_t code : DecodeCharacters(text)) {
        if (stored.size() == kCredentialLength)
            break;
        stored += code <= 0xFF ? static_cast<char>(static_cast<unsigned char>(code)) : '?';
    }
    // Pads with blanks on the right; the loop above has already stopped at 20 characters.
    stored.resize(kCredentialLength, ' ');
    return stored;
}

std::string CredentialFromStored(std::string_view latin1)
{
    std::string text;
    for (char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            text += c;
        } else {
            // "é" (233) -> C3 A9
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

std::string CredentialText(std::string_view text)
{
    return CredentialFromStored(StoredCredential(text));
}

}  // namespace tallowmere
