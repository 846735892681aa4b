/*
 * Seals and opens through DPAPI, which holds the key itself, so the folder goes unused. One
 * template serves both directions, as the two API functions differ only in a parameter that is
 * null here.
 */
#ifdef _WIN32

#include "app/platform/secrets.h"

#include <windows.h>

#include <dpapi.h>

namespace kavolin {

namespace {

template <typename Crypt>
std::optional<QByteArray> transform(Crypt crypt, QByteArray bytes)
{
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE *>(bytes.data())};
    DATA_BLOB out{};
    // With prompts forbidden, the call fails rather than wait for a user.
    if (!crypt(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    QByteArray result(reinterpret_cast<const char *>(out.pbData), out.cbData);
    // DPAPI allocates the output, which the caller must free once it is copied.
    LocalFree(out.pbData);
    return result;
}

} // namespace

std::optional<QByteArray> sealSecret(const QByteArray &plain, const QString &)
{
    return transform(CryptProtectData, plain);
}

std::optional<QByteArray> openSecret(const QByteArray &sealed, const QString &)
{
    return transform(CryptUnprotectData, sealed);
}

} // namespace kavolin

#endif
