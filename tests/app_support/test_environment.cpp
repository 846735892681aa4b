/*
 * Fills an Environment whose outside effects end in members that a test can read or set. The
 * callbacks capture `this`, so the object must stay where it is while the app uses them.
 */
#include "tests/app_support/test_environment.h"

#include "app/platform/paths.h"
#include "tools/sample_company/sample_company.h"

#include <QCoreApplication>

namespace support {

AnsweredDialogs::Answer AnsweredDialogs::openFile(kavolin::FileRequest request)
{
    asked << request;
    // An empty optional stands for a cancelled dialog.
    co_return answers.isEmpty() ? std::nullopt : std::optional(answers.takeFirst());
}

TestEnvironment::TestEnvironment()
{
    const QString nobody = "http://127.0.0.1:1";
    environment = kavolin::systemEnvironment(QCoreApplication::applicationDirPath() + "/data/assets", nobody);
    environment.lineAddress = nobody;
    environment.dialogs = dialogs;
    // Looks at `now` on every call, so a test can set or move the clock while the app runs.
    environment.now = [this] { return now.isValid() ? now : QDateTime::currentDateTime(); };
    environment.supportDir = path("support");
    environment.tempDir = path("temp");
    environment.showFile = [this](const QString &file) { shownFiles << file; };
    // The list is never empty after the append, so every page counts as opened.
    environment.openWebPage = [this](const QString &address) { return !(openedPages << address).isEmpty(); };
    environment.endProgram = [this] { programEnded = true; };
    QDir().mkpath(environment.tempDir);
}

QString TestEnvironment::path(const QString &name) const
{
    return kavolin::joinPath(m_folder.path(), name);
}

QString TestEnvironment::makeCompany(const QString &name, int documents) const
{
    // Only a negative count means the default; 0 is passed on as it is.
    sample::writeCompany(kavolin::toFsPath(path(name)), documents < 0 ? sample::defaultDocumentCount : documents);
    return path(name);
}

} // namespace support
