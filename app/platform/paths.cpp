/*
 * Converts paths between the user's form, with the system's own separators, and std::filesystem's,
 * by text alone and without looking at the disk.
 */
#include "app/platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace kavolin {

QString joinPath(const QString &folder, const QString &name)
{
    // An empty folder gives the bare name, since "/name" would point at the root.
    const bool separated = folder.isEmpty() || QDir::fromNativeSeparators(folder).endsWith('/');
    return QDir::toNativeSeparators(separated ? folder + name : folder + '/' + name);
}

QString baseName(const QString &path)
{
    return QString(path).replace('\\', '/').section('/', -1, -1, QString::SectionSkipEmpty);
}

QString parentPath(const QString &path)
{
    // Cleaning first drops a trailing separator: "/a/b/" gives "/a", not "/a/b".
    return QDir::toNativeSeparators(QFileInfo(QDir::cleanPath(path)).path());
}

std::filesystem::path toFsPath(const QString &path)
{
    return path.toStdU16String();
}

QString fromFsPath(const std::filesystem::path &path)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

} // namespace kavolin
