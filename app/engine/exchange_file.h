// A file or folder in the temporary folder through which the app and the engine talk.
#pragma once

#include <QCoroTask>
#include <QString>

namespace kavolin {

struct Environment;

/// Owns a name that no other job uses, and removes whatever bears it, whichever way the job ends.
class ExchangeFile {
public:
    /// Names it "mv_<tag>_<milliseconds>_<random><suffix>"; nothing is created.
    ExchangeFile(const Environment &environment, const QString &tag, const QString &suffix = ".txt");
    ExchangeFile(ExchangeFile &&other) noexcept : m_path(std::exchange(other.m_path, {})) {}
    ~ExchangeFile();

    const QString &path() const { return m_path; }
    bool exists() const;
    /// Read in the background; empty when the file is not there.
    QCoro::Task<QString> textIfAny() const;

private:
    QString m_path;
};

/// The text of one of the engine's files. Throws when it cannot be read.
QString readEngineFile(const QString &path);

} // namespace kavolin
