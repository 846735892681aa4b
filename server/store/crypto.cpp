/*
 * Wraps libsodium so that its results come out as text. Every path into the library passes
 * requireSodium() first; the string form of sha256Hex() gets there through the stream form.
 */
#include "server/store/crypto.h"

#include <sodium.h>

#include <array>
#include <istream>
#include <sstream>
#include <stdexcept>

namespace server {

namespace {

using Bits256 = std::array<unsigned char, 32>;

void requireSodium()
{
    // A repeated sodium_init() gives 1, so only a negative result is a failure. The static makes
    // threads that arrive together wait for one call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}

std::string hex(const Bits256 &bits)
{
    // Two digits for each of 32 bytes, and the null that sodium_bin2hex() adds: 65.
    std::array<char, 2 * sizeof(Bits256) + 1> text;
    return sodium_bin2hex(text.data(), text.size(), bits.data(), bits.size());
}

} // namespace

std::string randomHex()
{
    requireSodium();
    Bits256 bits;
    randombytes_buf(bits.data(), bits.size());
    return hex(bits);
}

std::string sha256Hex(std::string_view bytes)
{
    std::istringstream stream{std::string(bytes)};
    return sha256Hex(stream);
}

std::string sha256Hex(std::istream &bytes)
{
    requireSodium();
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::array<char, 16 * 1024> block;
    // The last block usually falls short and sets failbit, yet gcount() still tells its length:
    // 20,000 bytes come as 16,384 and then 3,616.
    while (bytes.read(block.data(), block.size()) || bytes.gcount() > 0)
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char *>(block.data()), bytes.gcount());
    Bits256 digest;
    crypto_hash_sha256_final(&state, digest.data());
    return hex(digest);
}

std::string hashPassword(const std::string &password)
{
    requireSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash;
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return hash.data();
}

bool passwordMatches(const std::string &hash, const std::string &password)
{
    requireSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace server
