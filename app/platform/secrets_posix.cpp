/*
 * Seals with libsodium's secretbox, which encrypts and also detects changes. Sealed bytes are a
 * random nonce followed by the tag and the ciphertext. Both directions take their key from
 * userKey, so they need the same keyDir, and what was sealed is lost with the key file.
 */
#ifndef _WIN32

#include "app/platform/secrets.h"

#include <QFile>

#include <sodium.h>

namespace kavolin {

namespace {

constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype overhead = nonceSize + crypto_secretbox_MACBYTES;

const unsigned char *in(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

unsigned char *out(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

/// The user's key, which is made on first use.
std::optional<QByteArray> userKey(const QString &keyDir)
{
    if (sodium_init() < 0)
        return std::nullopt;
    QFile file(keyDir + "/secret.key");
    // NewOnly fails when the file exists, so a key in use is not overwritten and control falls
    // through to the reading below.
    if (file.open(QFile::WriteOnly | QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        QByteArray key(crypto_secretbox_KEYBYTES, '\0');
        crypto_secretbox_keygen(out(key));
        // A partly written key must not stay, since NewOnly would keep it from being replaced; the
        // open below then fails.
        if (file.write(key) != key.size() || !file.flush())
            file.remove();
        file.close();
    }
    if (!file.open(QFile::ReadOnly) || file.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<QByteArray> sealSecret(const QByteArray &plain, const QString &keyDir)
{
    const auto key = userKey(keyDir);
    if (!key)
        return std::nullopt;
    // With libsodium's 24 bytes of nonce and 16 of tag, a secret of 10 bytes seals to 50.
    QByteArray sealed(overhead + plain.size(), '\0');
    // A nonce must not repeat under one key, so each sealing draws a new one.
    randombytes_buf(sealed.data(), nonceSize);
    crypto_secretbox_easy(out(sealed) + nonceSize, in(plain), plain.size(), in(sealed), in(*key));
    return sealed;
}

std::optional<QByteArray> openSecret(const QByteArray &sealed, const QString &keyDir)
{
    const auto key = userKey(keyDir);
    // Anything shorter would give the plain text a negative size.
    if (!key || sealed.size() < overhead)
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, '\0');
    if (crypto_secretbox_open_easy(out(plain), in(sealed) + nonceSize, sealed.size() - nonceSize, in(sealed), in(*key)))
        return std::nullopt;
    return plain;
}

} // namespace kavolin

#endif
