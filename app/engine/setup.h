// A company's set-up as the engine reports it, and the rows that are added to it.
#pragma once

#include "app/foundation/error.h"

#include <QList>
#include <QMap>
#include <QString>

namespace kavolin {

struct GlAccountRow {
    QString code;
    QString name;
};

struct SetupGlAccount {
    QString accnum, accnam, accnam2, level, parent, group, acctyp;
    QString usedep = "N";
    QString usejob = "N";

    bool operator==(const SetupGlAccount &) const = default;
};

struct SetupBankAccount {
    QString bnkacc, bnknam, branch, shortnam, bnknum, accnum, balfwd, baldat;

    bool operator==(const SetupBankAccount &) const = default;
};

struct SetupReadResult {
    QString thaiName;
    QString englishName;
    QString address1;
    QString address2;
    QString phone;
    QString tradeRegistration;
    QString taxId;
    QString branchNumber;
    QString branchName;
    QString vatRate;
    QMap<QString, QString> accountLinks; ///< Field of ISINFO to account code.
    QList<GlAccountRow> glAccounts;
    QList<SetupGlAccount> chart; ///< Whole, as the set-up's workbook writes them.
    QList<SetupBankAccount> banks;
    QString periodStart; ///< yyyymmdd of the first period; empty without periods.
    qint64 glCount = 0;
    qint64 bankCount = 0;
    qint64 customerCount = 0;
    qint64 supplierCount = 0;
    qint64 productCount = 0;
    bool holdsDocuments = false; ///< Documents, vouchers or tax records.
};

/// A row of the chart or of the bank accounts that the engine refused when the set-up was tried.
class SetupRowRefusal : public Error {
public:
    enum class List { Chart, Banks };

    SetupRowRefusal(List list, qsizetype index, const QString &context, const QString &reason)
        : Error(context + reason), list(list), index(index), context(context), reason(reason)
    {
    }

    List list;
    qsizetype index; ///< In its list.
    QString context; ///< "Adding this account failed: ".
    QString reason;  ///< The engine's, without its code. It names the fields of the table.
};

SetupReadResult parseSetupReadOutput(const QString &text);

} // namespace kavolin
