// The rules by which a value becomes a field of a filing row. None of them fails.
#pragma once

#include <QString>

#include <utility>

namespace kavolin {

/// Thirteen digits, whatever stands between them, of which the last is the check digit.
bool isValidThaiTaxId(const QString &text);

/// "20240105" as "05/01/2567"; empty for anything but eight figures.
QString toThaiShortDate(const QString &ymd);

/// The first word, and the rest.
std::pair<QString, QString> splitFirstLastName(const QString &name);

/// Whether Express's form code, such as "S03", belongs to the form "PND3" or "PND53"; tax withheld from us, such as
/// "Z53", belongs to neither.
bool matchesWhtForm(const QString &formCode, const QString &form);

QString digitsOnly(QString text);

/// Without a field separator or a line break, and trimmed.
QString cleanFieldText(QString text);

/// At least five digits. What is no branch number, such as Express's -1, is the head office.
QString branchText(const QString &branch);

/// "-1234.50".
QString fixedAmountText(double amount);

} // namespace kavolin
