// Asking the user for a file or a folder. Every answer is none when the user cancels.
#pragma once

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace kavolin {

struct FileRequest {
    QString title;
    QStringList extensions; ///< Without the dot. The first is added to a name that is saved without one.
    QString fileName;       ///< The name that a save dialog offers.
};

class FileDialogs {
public:
    using Answer = QCoro::Task<std::optional<QString>>;

    virtual ~FileDialogs() = default;

    virtual Answer openFile(FileRequest request) = 0;
    virtual Answer saveFile(FileRequest request) = 0;
    virtual Answer chooseFolder(QString title) = 0;
};

/// The system's own dialogs.
std::shared_ptr<FileDialogs> nativeFileDialogs();

} // namespace kavolin
