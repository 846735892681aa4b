// One client company as the firm's dashboard knows it, and what each cell of its row says.
#pragma once

#include "app/engine/firm_summary.h"
#include "app/foundation/settings.h"
#include "app/widgets/theme/theme.h"

namespace kavolin {

struct CompanyRow {
    SavedCompany company;
    std::optional<FirmTaxSummary> summary; ///< Of the chosen period and scope.
    FirmChecklist checklist;
    QString monthLabel;
    bool connected = false;
    bool scanning = false;
    bool canScan = true;

    /// The name in Express, once a scan has told it.
    QString displayName() const
    {
        return summary && !summary->companyName.isEmpty() ? summary->companyName : company.name;
    }
    bool hasUnclaimedVat() const { return summary && summary->unclaimedVatCount > 0; }
    bool hasIssues() const { return summary && summary->closingCheckCount() > 0; }
};

/// Each shortcut is a column of its own, so that the arrow keys reach it.
enum class CompanyColumn {
    Company,
    UnclaimedVat,
    NetVat,
    Withholding,
    Health,
    VatPulled,
    Pp30Filed,
    PndFiled,
    Closed,
    Scan,
    Open,
    OpenHealthCheck,
    OpenRdPrep,
    Note,
    Remove,
};

inline constexpr int companyColumnCount = static_cast<int>(CompanyColumn::Remove) + 1;

using Tick = bool FirmChecklist::*;

/// Null for a column without a tick box.
Tick tickOf(CompanyColumn column);

struct CompanyCell {
    enum class Look { Lines, Faint, Badge, TickBox, Shortcut, Spinner };

    Look look = Look::Lines;
    QString text;
    QString detail; ///< A small second line.
    std::optional<Tone> tone;
    QString toolTip;
    QString glyph;
    bool ticked = false;
    bool pressable = false;
};

CompanyCell cellOf(const CompanyRow &row, CompanyColumn column);

} // namespace kavolin
