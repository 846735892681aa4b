// Asks for a day in a calendar that speaks Thai and counts in the Buddhist era.
#pragma once

#include <QCoroTask>
#include <QDate>

#include <optional>

class QWidget;

namespace kavolin {

struct DateRequest {
    QString title;
    QDate initial;
    QDate first;
    QDate last;
};

/// None when the user cancels.
QCoro::Task<std::optional<QDate>> pickDate(QWidget *owner, DateRequest request);

} // namespace kavolin
