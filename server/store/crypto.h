// Random names, digests and password hashes, all as text.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace server {

/// 256 random bits in hexadecimal.
std::string randomHex();

std::string sha256Hex(std::string_view bytes);
std::string sha256Hex(std::istream &bytes);

/// Argon2id, with its salt and costs inside the text.
std::string hashPassword(const std::string &password);
bool passwordMatches(const std::string &hash, const std::string &password);

} // namespace server
