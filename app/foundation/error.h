// The app's error, and the text form of any error.
#pragma once

#include <QString>

#include <stdexcept>

namespace kavolin {

/// A failure with a Thai message for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }

    /// "Exception: " and the message.
    virtual QString text() const;
};

/// A file whose content is damaged, or not of the kind that its name says: saving it again from its program may mend
/// it.
class DamagedFileError : public Error {
public:
    using Error::Error;
};

/// A file that cannot be opened or read, as when another program holds it.
class FileAccessError : public Error {
public:
    using Error::Error;
};

/// What a message to the user appends after its own context and ": ".
QString errorText(const std::exception &error);

} // namespace kavolin
