// The mapping that keeps the CompuServe user ID and password of funds.cfg from
// casual reading: each character becomes a whole number and back. It is a
// disguise, not encryption; the companion programs undo it the same way.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

// A character as stored: a number from 101 to 866, so that it fits a field of
// four characters with a blank before it.
int CredentialCode(char character);
// The character a stored number stands for; nothing for a number that no
// character gives.
std::optional<char> CredentialCharacter(long long code);

// The text cut or padded with blanks on the right to exactly 20 characters.
std::string CredentialText(std::string text);

}  // namespace tallowmere
