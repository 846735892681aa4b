// What the set-up page asks for: the company's particulars, and the accounts that its documents post to.
#pragma once

#include "app/engine/setup.h"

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

} // namespace kavolin
