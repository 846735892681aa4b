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

/// What a message to the user appends after its own context and ": ".
QString errorText(const std::exception &error);

} // namespace kavolin
