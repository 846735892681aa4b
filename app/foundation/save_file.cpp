#include "app/foundation/save_file.h"

#include "app/foundation/error.h"

#include <QCryptographicHash>
#include <QSaveFile>
#include <QTemporaryDir>

namespace kavolin {

namespace {

void check(bool succeeded, const QFileDevice &file, const char *failure)
{
    if (!succeeded || file.error() != QFileDevice::NoError)
        throw Error(QString(failure).arg(file.fileName(), file.errorString()));
}

constexpr const char *cannotRead = "อ่านไฟล์ %1 ไม่ได้ (%2)";
constexpr const char *cannotWrite = "เขียนไฟล์ %1 ไม่ได้ หากไฟล์นี้เปิดอยู่กรุณาปิดก่อน (%2)";

void forEachBlock(const QString &path, const std::function<void(const QByteArray &)> &take)
{
    QFile file(path);
    check(file.open(QFile::ReadOnly), file, cannotRead);
    for (QByteArray block; !(block = file.read(1 << 20)).isEmpty();)
        take(block);
    check(true, file, cannotRead);
}

} // namespace

QByteArray readFile(const QString &path)
{
    QByteArray bytes;
    forEachBlock(path, [&](const QByteArray &block) { bytes += block; });
    return bytes;
}

void saveFile(const QString &path, const QByteArray &bytes)
{
    saveFile(path, [&](QIODevice &file) { file.write(bytes); });
}

void saveFile(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(path);
    check(file.open(QFile::WriteOnly), file, cannotWrite);
    write(file);
    // QSaveFile::commit does not notice a failure of its own last flush.
    check(file.flush(), file, cannotWrite);
    check(file.commit(), file, cannotWrite);
}

void copyFile(const QString &source, const QString &path)
{
    saveFile(path, [&](QIODevice &file) { forEachBlock(source, [&](const QByteArray &block) { file.write(block); }); });
}

void saveFileFromScratch(const QString &path, const std::function<void(const QString &)> &write)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw Error(QString(cannotWrite).arg(path, scratch.errorString()));
    const QString scratchPath = scratch.filePath("content");
    write(scratchPath);
    copyFile(scratchPath, path);
}

QString sha256OfFile(const QString &path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    forEachBlock(path, [&](const QByteArray &block) { hash.addData(block); });
    return hash.result().toHex();
}

} // namespace kavolin
