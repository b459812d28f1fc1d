// The mapping that keeps the CompuServe user ID and password of funds.cfg from
// casual reading: each character becomes a whole number and back. It is a
// disguise, not encryption; the companion programs undo it the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// A character (its Latin-1 code) as stored: a number from 101 to 866, so that it
// fits a field of four characters with a blank before it.
int CredentialCode(char character);
// The character (Latin-1 code) a stored number stands for; nothing for a number
// that no character gives.
std::optional<char> CredentialCharacter(long long code);

// The UTF-8 text cut or padded with blanks on the right to exactly 20
// characters. The file keeps one Latin-1 character per position, so a character
// beyond Latin-1 becomes "?"; a stray byte counts as its Latin-1 character.
std::string CredentialText(std::string_view text);

// The 20 characters of a credential as the file stores them, one Latin-1 code
// per byte, and back to UTF-8.
std::string StoredCredential(std::string_view text);
std::string CredentialFromStored(std::string_view latin1);

}  // namespace tallowmere
