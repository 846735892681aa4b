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

/// What a failure shown to the user says after its context: the error without its "Exception:" and without the
/// engine's "ERR" and code; a lock becomes a request to close the other Express screen.
QString friendlyEngineError(const QString &errorText);
QString friendlyEngineError(const std::exception &error);

} // namespace kavolin
