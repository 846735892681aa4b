/*
 * Lists what a workbook would alter in the chart and the banks, and writes nothing itself. Both
 * lists go through the template compare, driven by a table that pairs field names with members. It
 * plays the rows in order against a copy of the current data and updates that copy, so a row is
 * judged against what earlier ones left.
 */
#include "app/company/setup/workbook_changes.h"

namespace kavolin {

namespace {

template <typename Row>
struct Column {
    const char *field;
    QString Row::*value;
    StoredAs kind;
};

const Column<SetupGlAccount> chartColumns[] = {
    {"ACCNAM", &SetupGlAccount::accnam, StoredAs::Text}, {"ACCNAM2", &SetupGlAccount::accnam2, StoredAs::Text},
    {"LEVEL", &SetupGlAccount::level, StoredAs::Number}, {"PARENT", &SetupGlAccount::parent, StoredAs::Code},
    {"GROUP", &SetupGlAccount::group, StoredAs::Text},   {"ACCTYP", &SetupGlAccount::acctyp, StoredAs::Text},
};

const Column<SetupBankAccount> bankColumns[] = {
    {"BNKNAM", &SetupBankAccount::bnknam, StoredAs::Text},     {"BRANCH", &SetupBankAccount::branch, StoredAs::Text},
    {"SHORTNAM", &SetupBankAccount::shortnam, StoredAs::Text}, {"BNKNUM", &SetupBankAccount::bnknum, StoredAs::Digits},
    {"ACCNUM", &SetupBankAccount::accnum, StoredAs::Code},     {"BALFWD", &SetupBankAccount::balfwd, StoredAs::Amount},
};

bool isWritten(StoredAs kind, const QString &after)
{
    return !after.isEmpty() && (kind != StoredAs::Amount || after.toDouble() != 0);
}

template <typename Row, std::size_t columnCount>
void compare(QList<SetupChange> &changes, SetupRowRefusal::List list, const char *table, QString Row::*code,
             const char *codeField, const QList<Row> &current, const QList<Row> &rows,
             const Column<Row> (&columns)[columnCount])
{
    const QString tableName = setupSheetName(list) + " (" + table + ")";
    QMap<QString, Row> byCode;
    // Codes match trimmed and in capitals, so " ab1" is "AB1". Of two current rows with one key,
    // the later is kept.
    for (const Row &row : current)
        byCode.insert((row.*code).trimmed().toUpper(), row);
    for (const Row &row : rows) {
        const QString key = (row.*code).trimmed().toUpper();
        const bool isNew = !byCode.contains(key);
        // operator[] adds an empty row for a new code, so isNew has to be taken first. A second
        // row of that code then finds it: 1100 named Cash, later Petty, is listed as new and then
        // as a change from Cash to Petty.
        Row &now = byCode[key];
        if (isNew)
            changes.append({tableName, key, setupHeading(list, codeField), {}, key, true});
        for (const Column<Row> &column : columns) {
            const QString after = (row.*column.value).trimmed();
            if (!isWritten(column.kind, after) || (!isNew && isStoredAlike(column.kind, now.*column.value, after)))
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
