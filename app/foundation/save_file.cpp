/*
 * Reads files in blocks and replaces them through QSaveFile, turning device errors into exceptions
 * with a Thai explanation. Reads go through forEachBlock, which serves readFile, copyFile and
 * sha256OfFile. Writes end in the streaming saveFile, the one place that commits, so the other
 * savers gain its guarantee by calling it.
 */
#include "app/foundation/save_file.h"

#include "app/foundation/error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace kavolin {

namespace {

/// Why a file could not be opened, read or written, in the user's words.
QString faultOf(const QFileDevice &file)
{
    switch (file.error()) {
    case QFileDevice::OpenError:
        // An open error does not tell its cause, so the file system is asked again: a missing
        // file, a missing folder, a folder in the file's place, else a lock or missing rights.
        if (!QFileInfo::exists(file.fileName()))
            return QFileInfo(file.fileName()).dir().exists() ? "ไม่พบไฟล์" : "ไม่พบโฟลเดอร์ของไฟล์";
        return QFileInfo(file.fileName()).isDir() ? "เป็นโฟลเดอร์ ไม่ใช่ไฟล์" : "ไฟล์เปิดอยู่ในโปรแกรมอื่น หรือไม่มีสิทธิ์เข้าถึงไฟล์นี้";
    case QFileDevice::ResourceError:
        return "พื้นที่ดิสก์หรือทรัพยากรของเครื่องไม่พอ";
    case QFileDevice::ReadError:
        return "อ่านข้อมูลจากดิสก์ไม่ได้";
    case QFileDevice::WriteError:
        return "เขียนข้อมูลลงดิสก์ไม่ได้";
    default:
        return "ระบบไฟล์ขัดข้อง";
    }
}

void check(bool succeeded, const QFileDevice &file, const char *failure)
{
    // The device's own error counts too, because the callbacks given to saveFile have no way to
    // return a failed write.
    if (!succeeded || file.error() != QFileDevice::NoError)
        throw Error(QString(failure).arg(file.fileName(), faultOf(file)));
}

constexpr const char *cannotWrite = "เขียนไฟล์ %1 ไม่ได้ หากไฟล์นี้เปิดอยู่กรุณาปิดก่อน (%2)";

void forEachBlock(const QString &path, const std::function<void(const QByteArray &)> &take)
{
    QFile file(path);
    const auto requireRead = [&](bool succeeded) {
        if (!succeeded || file.error() != QFileDevice::NoError)
            throw FileAccessError(QString("อ่านไฟล์ %1 ไม่ได้ (%2)").arg(file.fileName(), faultOf(file)));
    };
    requireRead(file.open(QFile::ReadOnly));
    for (QByteArray block; !(block = file.read(1 << 20)).isEmpty();)
        take(block);
    // An empty block means the end of the file or a failed read; only this second check tells them
    // apart.
    requireRead(true);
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
    // If this throws, commit is never reached, and QSaveFile discards its temporary file.
    write(file);
    // QSaveFile::commit does not notice a failure of its own last flush.
    check(file.flush(), file, cannotWrite);
    check(file.commit(), file, cannotWrite);
}

void copyFile(const QString &source, const QString &path)
{
    // A fault in reading the source throws out through saveFile, so the target stays as it was.
    saveFile(path, [&](QIODevice &file) { forEachBlock(source, [&](const QByteArray &block) { file.write(block); }); });
}

void saveFileFromScratch(const QString &path, const std::function<void(const QString &)> &write)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw Error(QString(cannotWrite).arg(path, "สร้างโฟลเดอร์ชั่วคราวไม่ได้"));
    const QString scratchPath = scratch.filePath("content");
    // The writer must have closed its file on return, since it is read back by name.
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
