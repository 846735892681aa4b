// How a certificate spells amounts, dates and tax ids.
#pragma once

#include "app/foundation/text_formats.h"

namespace kavolin {

/// 1500.5 as "หนึ่งพันห้าร้อยบาทห้าสิบสตางค์".
QString bahtText(double amount);

/// The number in Thai words; empty for 0.
QString bahtDigitsText(quint64 number);

/// "20261218" as "18 ธันวาคม 2569"; any other text comes back trimmed.
QString thaiLongDate(const QString &ymd);

/// Thirteen digits as "0-1055-00000-00-2"; any other text comes back as it is, and none as "-".
QString formatTaxId(const QString &taxId);

inline QString formatAmountGrouped(double amount)
{
    return formatMoney(amount);
}

} // namespace kavolin
