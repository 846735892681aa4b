// The VAT register as the engine exports it, sorted into purchases and sales and added up.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace kavolin {

struct VatBookRecord {
    QString vatrec; ///< P for input VAT, S for output VAT.
    QString vatprd; ///< The key of the filing period: "2026-05".
    QString newnum; ///< Given to input VAT when it is pulled into a filing.
    QString vatdat;
    QString docnum;
    QString refnum;
    QString depcod;
    QString prenam;
    QString descrp;
    QString taxid;
    QString orgnum;
    double amt01 = 0;
    double vat01 = 0;
    double amtrat0 = 0;
    QString late;
    QString selfAdded;
    QString docstat;
    QString remark;
};

/// A cancelled record adds to `cancelled` and to nothing else.
struct VatTotals {
    int count = 0;
    int cancelled = 0;
    int pulled = 0;
    double base = 0;
    double vat = 0;
    double zeroRatedBase = 0;
    double lateVat = 0;

    void add(const VatBookRecord &record);
    int notPulled() const { return count - pulled; }
};

struct VatRegister {
    QList<VatBookRecord> records;
    VatTotals totals;
};

struct VatPeriodTotals {
    VatTotals purchases;
    VatTotals sales;
};

struct VatBook {
    VatRegister purchases; ///< Those pulled into a filing first, by their number; then by date.
    VatRegister sales;     ///< By date.
    QMap<QString, VatPeriodTotals> periods;

    /// Rounded to the satang; negative when there is VAT to claim back.
    double netVat() const;
};

VatBook parseVatBook(const QString &text);

/// To two decimals, halves away from zero.
double round2(double amount);

/// "20260507" as "2026-05-07"; any other text comes back trimmed.
QString compactDateToIso(const QString &text);

} // namespace kavolin
