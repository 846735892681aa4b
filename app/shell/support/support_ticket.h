// What a support ticket says.
#pragma once

#include <QStringList>

namespace kavolin {

const QStringList &supportCategories();

struct SupportTicket {
    QString pageLabel;
    QString lastError; ///< Empty unless the banner shows an error.
    QString category;
    QString message;
    QString screenshotPath; ///< Only its file name is ever sent.

    /// The category that a new ticket starts with.
    QString likelyCategory() const;
    bool saysSomething() const { return !message.trimmed().isEmpty() || !lastError.isEmpty(); }
    QString text() const;
};

} // namespace kavolin
