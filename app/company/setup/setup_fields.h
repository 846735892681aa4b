// What the set-up page asks for: the company's particulars, and the accounts that its documents post to.
#pragma once

#include "app/engine/engine_runner.h"
#include "app/engine/setup.h"

#include <QDate>

namespace kavolin {

struct CompanyInfoField {
    QString key; ///< The field of ISINFO.
    QString caption;
    QString SetupReadResult::*value;
    QString initialText;
};

struct AccountBinding {
    QString field;
    QString name;
    QString group;
    QString defaultCode;
};

// Each in the order in which it is shown and sent.
extern const QList<CompanyInfoField> companyInfoFields;
extern const QList<AccountBinding> defaultAccountBindings;
extern const QStringList accountBindingGroups;

/// One field of a company's tables that a set-up adds or replaces.
struct SetupChange {
    QString table; ///< As the page names it, with the table's own name.
    QString code;  ///< Of the row; empty for the company's one row.
    QString field; ///< As the page or the workbook names it.
    QString now;
    QString after;
    bool isNewRow = false;

    bool operator==(const SetupChange &) const = default;
};

/// How the engine stores a value, so that what it would store unchanged is not asked about.
enum class StoredAs {
    Text,
    Code,   ///< Letter case aside.
    Number, ///< As a value.
    Digits, ///< A number that people write in groups, with or without its dashes.
    Amount, ///< As a value; 0 leaves the field alone.
};

/// Whether the engine, storing `after` as `kind`, would leave a field that holds `now` as it is.
bool isStoredAlike(StoredAs kind, const QString &now, const QString &after);

/// What writing these values, as the set-up sends them, would change in a company that reads as `current`. An empty
/// particular changes nothing; an empty binding empties the field.
QList<SetupChange> setupChanges(const SetupReadResult &current, const SetupValues &companyInfo,
                                const SetupValues &accountLinks, std::optional<QDate> periodStart);

} // namespace kavolin
