// Sending a text as the user's LINE Official Account.
#pragma once

#include <QCoroTask>
#include <QString>

namespace kavolin {

/// Ends when LINE has taken the message, and throws otherwise. No error ever holds the token.
QCoro::Task<> pushLineText(QString lineAddress, QString token, QString text, QString target);

} // namespace kavolin
