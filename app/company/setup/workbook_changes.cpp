#include "app/company/setup/workbook_changes.h"

#include <QRegularExpression>

namespace kavolin {

namespace {

/// How the engine reads a cell, so that what it would store unchanged is not asked about.
enum class Kind {
    Text,
    Code,   ///< Letter case aside.
    Number, ///< As a value.
    Digits, ///< A number that people write in groups, with or without its dashes.
    Amount, ///< As a value; 0 leaves the field alone.
};

template <typename Row>
struct Column {
    const char *field;
    QString Row::*value;
    Kind kind;
};

const Column<SetupGlAccount> chartColumns[] = {
    {"ACCNAM", &SetupGlAccount::accnam, Kind::Text}, {"ACCNAM2", &SetupGlAccount::accnam2, Kind::Text},
    {"LEVEL", &SetupGlAccount::level, Kind::Number}, {"PARENT", &SetupGlAccount::parent, Kind::Code},
    {"GROUP", &SetupGlAccount::group, Kind::Text},   {"ACCTYP", &SetupGlAccount::acctyp, Kind::Text},
};

const Column<SetupBankAccount> bankColumns[] = {
    {"BNKNAM", &SetupBankAccount::bnknam, Kind::Text},     {"BRANCH", &SetupBankAccount::branch, Kind::Text},
    {"SHORTNAM", &SetupBankAccount::shortnam, Kind::Text}, {"BNKNUM", &SetupBankAccount::bnknum, Kind::Digits},
    {"ACCNUM", &SetupBankAccount::accnum, Kind::Code},     {"BALFWD", &SetupBankAccount::balfwd, Kind::Amount},
};

bool isWritten(Kind kind, const QString &after)
{
    return !after.isEmpty() && (kind != Kind::Amount || after.toDouble() != 0);
}

bool isSame(Kind kind, const QString &now, const QString &after)
{
    static const QRegularExpression groups("[-\\s]");
    switch (kind) {
    case Kind::Code:
        return now.compare(after, Qt::CaseInsensitive) == 0;
    case Kind::Number:
    case Kind::Amount: {
        bool nowIsNumber = false;
        bool afterIsNumber = false;
        const double nowValue = now.toDouble(&nowIsNumber);
        const double afterValue = after.toDouble(&afterIsNumber);
        return nowIsNumber && afterIsNumber ? qFuzzyCompare(1 + nowValue, 1 + afterValue) : now == after;
    }
    case Kind::Digits:
        return QString(now).remove(groups) == QString(after).remove(groups);
    case Kind::Text:
        break;
    }
    return now == after;
}

template <typename Row, std::size_t columnCount>
void compare(QList<SetupChange> &changes, SetupRowRefusal::List list, const char *table, QString Row::*code,
             const char *codeField, const QList<Row> &current, const QList<Row> &rows,
             const Column<Row> (&columns)[columnCount])
{
    const QString tableName = setupSheetName(list) + " (" + table + ")";
    QMap<QString, Row> byCode;
    for (const Row &row : current)
        byCode.insert((row.*code).trimmed().toUpper(), row);
    for (const Row &row : rows) {
        const QString key = (row.*code).trimmed().toUpper();
        const bool isNew = !byCode.contains(key);
        Row &now = byCode[key];
        if (isNew)
            changes.append({tableName, key, setupHeading(list, codeField), {}, key, true});
        for (const Column<Row> &column : columns) {
            const QString after = (row.*column.value).trimmed();
            if (!isWritten(column.kind, after) || (!isNew && isSame(column.kind, now.*column.value, after)))
                continue;
            changes.append({tableName, key, setupHeading(list, column.field), now.*column.value, after, isNew});
            now.*column.value = after;
        }
    }
}

} // namespace

QList<SetupChange> workbookChanges(const SetupReadResult &current, const SetupWorkbook &workbook)
{
    QList<SetupChange> changes;
    compare(changes, SetupRowRefusal::List::Chart, "GLACC", &SetupGlAccount::accnum, "ACCNUM", current.chart,
            workbook.glAccounts, chartColumns);
    compare(changes, SetupRowRefusal::List::Banks, "BKMAS", &SetupBankAccount::bnkacc, "BNKACC", current.banks,
            workbook.bankAccounts, bankColumns);
    return changes;
}

} // namespace kavolin
