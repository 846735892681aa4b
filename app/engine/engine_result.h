// The outcome of one engine job, and how its failure is put to the user.
#pragma once

#include <QMap>
#include <QString>

#include <exception>

namespace kavolin {

struct EngineResult {
    bool ok = false;
    QString text; ///< The whole reply, or the runner's own error.
    QMap<QString, QString> values;

    static EngineResult fromReply(const QString &reply);
};

/// The error without its "Exception:"; a lock becomes a request to close the other Express screen.
QString friendlyEngineError(const QString &errorText);
QString friendlyEngineError(const std::exception &error);

} // namespace kavolin
