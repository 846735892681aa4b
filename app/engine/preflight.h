// The check of an import against the company folder: which codes and dates the bills use, and what the engine's
// findings about them mean to the user.
#pragma once

#include "app/engine/prepared_job.h"
#include "app/foundation/validation_issue.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace kavolin {

class PreflightKeys {
public:
    /// In the order in which they are sent.
    enum Register {
        Date,
        Customer,
        Supplier,
        Stock,
        SalesBill,
        PurchaseBill,
        Account,
        Voucher,
        Book,
        Document,
        RegisterCount
    };

    PreflightKeys(const QString &moduleKey, const QList<PreparedBill> &bills);

    /// The tables to try the locks of, then every distinct key.
    QStringList jobLines() const;

    /// One issue for each finding that is understood, naming up to three bills.
    QList<ValidationIssue> issuesOf(const QString &output) const;

private:
    struct Uses {
        QStringList keys; ///< In the order of their first use.
        QHash<QString, QStringList> bills;
    };

    /// The number of a document, or of several that carry the same, as the engine is asked about it.
    struct NumberUse {
        /// The number (empty for the book's next), the commit's mode and POSTGL or the kind of a tax record.
        QString key;
        QString prefix;
        QStringList bills;
    };

    void note(Register target, const QString &key, const QString &billRef);
    /// Each document that its book is to number is asked about on its own, in the order of the file: each takes the
    /// book's next number in turn.
    void noteNumber(const QString &moduleKey, const Json &header, const QString &billRef);
    void noteBill(const QString &moduleKey, const QList<Register> &registers, const PreparedBill &bill);
    QString billsUsing(Register source, const QString &key) const;
    QHash<QString, QStringList> billsByProduct() const;
    std::optional<ValidationIssue> issueOf(const QStringList &fields,
                                           const QHash<QString, QStringList> &productBills) const;

    QString m_lockedTables;
    std::array<Uses, RegisterCount> m_uses;
    QList<NumberUse> m_numbers;
};

} // namespace kavolin
