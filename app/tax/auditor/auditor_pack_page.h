// The page "cpa_pack": one button that writes the year's working papers for the auditor.
#pragma once

#include "app/tax/auditor/auditor_pack_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class AuditorPackPage : public View<AuditorPackPageState> {
public:
    explicit AuditorPackPage(std::shared_ptr<AuditorPackPageState> pageState);

private:
    QWidget *buildActionCard();
};

} // namespace kavolin
