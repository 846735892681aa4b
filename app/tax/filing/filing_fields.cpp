#include "app/tax/filing/filing_fields.h"

#include "app/foundation/text_formats.h"
#include "common/tax_id.h"
#include "common/withholding.h"

namespace kavolin {

bool isValidThaiTaxId(const QString &text)
{
    return common::isValidTaxId(digitsOnly(text).toStdString());
}

QString toThaiShortDate(const QString &ymd)
{
    const QString text = ymd.trimmed();
    return text.size() == 8 && digitsOnly(text) == text ? formatYmdThai(text) : QString();
}

std::pair<QString, QString> splitFirstLastName(const QString &name)
{
    const QString words = name.simplified();
    return {words.section(' ', 0, 0), words.section(' ', 1)};
}

bool matchesWhtForm(const QString &formCode, const QString &form)
{
    using enum common::WithholdingReturn;
    return common::withholdingReturnOf(formCode.trimmed().toStdString()) == (form == u"PND3" ? pnd3 : pnd53);
}

QString digitsOnly(QString text)
{
    text.removeIf([](QChar character) { return character < u'0' || character > u'9'; });
    return text;
}

QString cleanFieldText(QString text)
{
    return text.replace('|', ' ').replace('\r', ' ').replace('\n', ' ').trimmed();
}

QString branchText(const QString &branch)
{
    return QString::number(std::max(branch.toLongLong(), 0LL)).rightJustified(5, '0');
}

QString fixedAmountText(double amount)
{
    return formatFixed(amount, 2);
}

} // namespace kavolin
