// The company's own particulars, as a COMPANY_INFO job gives them.
#pragma once

#include <QString>

namespace kavolin {

struct CompanyInfo {
    QString name;
    QString taxId;
    QString address1;
    QString address2;

    QString address() const { return (address1 + ' ' + address2).trimmed(); }
};

/// Reads the first COMPANY line. Never fails: what the output lacks stays empty.
CompanyInfo parseCompanyInfoOutput(const QString &text);

} // namespace kavolin
