/*
 * Makes up the paths of a job's temporary files and folders, reads them as TIS-620 and deletes
 * them when their owner goes.
 */
#include "app/engine/exchange_file.h"

#include "app/foundation/background.h"
#include "app/foundation/save_file.h"
#include "app/foundation/tis620.h"
#include "app/platform/environment.h"
#include "app/platform/paths.h"

#include <QDir>
#include <QRandomGenerator>

namespace kavolin {

// Jobs may start in the same millisecond, so the 64-bit random number, written in base 36, keeps
// their names apart.
ExchangeFile::ExchangeFile(const Environment &environment, const QString &tag, const QString &suffix)
    : m_path(joinPath(environment.tempDir, QString("mv_%1_%2_%3%4")
                                               .arg(tag)
                                               .arg(environment.now().toMSecsSinceEpoch())
                                               .arg(QRandomGenerator::system()->generate64(), 0, 36)
                                               .arg(suffix)))
{
}

ExchangeFile::~ExchangeFile()
{
    // A moved-from object has an empty path and must be skipped, since QDir takes that for the
    // working folder. QFile::remove fails on a folder, which then goes with its contents.
    if (!m_path.isEmpty() && !QFile::remove(m_path))
        QDir(m_path).removeRecursively();
}

bool ExchangeFile::exists() const
{
    return QFileInfo::exists(m_path);
}

QCoro::Task<QString> ExchangeFile::textIfAny() const
{
    if (!exists())
        co_return QString();
    co_return co_await inBackground(readEngineFile, m_path);
}

QString readEngineFile(const QString &path)
{
    return decodeTis620(readFile(path));
}

} // namespace kavolin
