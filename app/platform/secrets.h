// Sealing a secret so that only this user can read it again: DPAPI on Windows, and elsewhere libsodium under a key
// in `keyDir` that no other user can read.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kavolin {

std::optional<QByteArray> sealSecret(const QByteArray &plain, const QString &keyDir);

/// None for bytes that another user or machine sealed, or that were damaged.
std::optional<QByteArray> openSecret(const QByteArray &sealed, const QString &keyDir);

} // namespace kavolin
