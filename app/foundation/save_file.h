// Whole files. Every file that a user gets is written to a temporary name, flushed and renamed, so that a failed
// write leaves the old file whole. All of these throw Error, and can be called from any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace kavolin {

QByteArray readFile(const QString &path);

void saveFile(const QString &path, const QByteArray &bytes);

/// For a writer that streams.
void saveFile(const QString &path, const std::function<void(QIODevice &)> &write);

/// Saves a copy of `source` as `path`.
void copyFile(const QString &source, const QString &path);

/// For a library that insists on writing a file by name: `write` fills a scratch file, which is then saved.
void saveFileFromScratch(const QString &path, const std::function<void(const QString &scratchPath)> &write);

/// The file's SHA-256 in lower-case hexadecimal.
QString sha256OfFile(const QString &path);

} // namespace kavolin
