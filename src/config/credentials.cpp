#include "config/credentials.h"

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
    if (scaled < 0 || scaled % kFactor != 0 || scaled / kFactor > 255)
        return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>((scaled / kFactor) ^ kScramble));
}

std::string CredentialText(std::string text)
{
    text.resize(kCredentialLength, ' ');
    return text;
}

}  // namespace tallowmere
