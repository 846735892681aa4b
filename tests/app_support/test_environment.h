// The world around the app, answered by a test.
#pragma once

#include "app/platform/environment.h"

#include <QTemporaryDir>

namespace support {

/// Gives the paths in `answers` one after another, and cancels when there are none.
class AnsweredDialogs : public kavolin::FileDialogs {
public:
    Answer openFile(kavolin::FileRequest request) override;
    Answer saveFile(kavolin::FileRequest request) override { return openFile(request); }
    Answer chooseFolder(QString title) override { return openFile({.title = title}); }

    QStringList answers;
    QList<kavolin::FileRequest> asked;
};

class TestEnvironment {
public:
    /// Folders of its own, the bundle's real engine, and addresses at which nobody listens.
    TestEnvironment();

    /// A path in a scratch folder.
    QString path(const QString &name) const;

    /// Writes a sample company into the scratch folder; a negative count gives the usual number of documents.
    QString makeCompany(const QString &name = "DATA01", int documents = -1) const;

    kavolin::Environment environment;
    std::shared_ptr<AnsweredDialogs> dialogs = std::make_shared<AnsweredDialogs>();
    QDateTime now; ///< Stops the app's clock, when it is set.
    QStringList shownFiles;
    QStringList openedPages;
    bool programEnded = false;

private:
    QTemporaryDir m_folder;
};

} // namespace support
