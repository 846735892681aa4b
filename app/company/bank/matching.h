// The bank movements that Express holds, and their pairing with those of a statement.
#pragma once

#include "app/company/bank/bank_statement_reader.h"

namespace kavolin {

struct ExportRequest;

struct ExpressBankEntry {
    QString docType;
    QDate date;
    QString account;
    QString name;
    double amount = 0; ///< Never negative.
    QString reference;
    QString remark;

    bool isIncoming() const { return docType.endsWith('R', Qt::CaseInsensitive); }
    QString nameAndRemark() const { return (name + ' ' + remark).trimmed(); }

    bool operator==(const ExpressBankEntry &) const = default;
};

struct MatchedPair {
    StatementLine line;
    ExpressBankEntry entry;

    bool operator==(const MatchedPair &) const = default;
};

/// Each list keeps the order of its source.
struct ReconcileResult {
    QString bankName;
    QList<MatchedPair> matched;
    QList<StatementLine> bankOnly;       ///< Not recorded in Express yet.
    QList<ExpressBankEntry> expressOnly; ///< Such as cheques that have not cleared.

    double bankOnlyDepositTotal() const;
    double bankOnlyWithdrawalTotal() const;

    bool operator==(const ReconcileResult &) const = default;
};

/// The export of the movements from five days before the lines to five days after them. There must be a line.
ExportRequest bankEntriesRequest(const QList<StatementLine> &lines, const QString &accountCode);

/// Never fails: lines that are short or undated are skipped.
QList<ExpressBankEntry> parseExpressBankEntries(const QString &text);

/// Each line in turn takes the free entry of its direction and amount, give or take 0.01, that is nearest in time and
/// at most three days away; of equally near ones the first.
ReconcileResult matchStatement(const QList<StatementLine> &lines, const QString &bankName,
                               const QList<ExpressBankEntry> &entries);

} // namespace kavolin
