// Keeping the program current: what the server offers, and the one-click update. The main window's state owns one.
#pragma once

#include "app/foundation/page_state.h"
#include "app/shell/update/update_download.h"

namespace kavolin {

/// A version other than this one, as the server describes it.
struct UpdateOffer {
    QString latestVersion;
    QString releaseNotes;
    QString downloadUrl;
    bool packageAvailable = false;
    QString packageUrl;
    QString packageSha256;
};

class UpdateState : public PageState {
public:
    /// Asks the user whether to update now.
    using Confirm = std::function<QCoro::Task<bool>(const UpdateOffer &)>;

    using PageState::PageState;

    /// Once there is one, it is only ever replaced.
    const std::optional<UpdateOffer> &offer() const { return m_offer; }
    bool packageAvailable() const { return m_offer && m_offer->packageAvailable; }
    /// From the user's confirmation until the update fails or the program ends.
    bool updating() const { return m_updating; }
    const UpdateProgress &progress() const { return m_progress; }

    /// Says nothing when it finds nothing, or fails.
    QCoro::Task<> checkForUpdate();
    /// Runs the update where there is a package, and else opens the download page.
    QCoro::Task<> openUpdate(Confirm confirm);
    /// On success it ends the program, which the apply script then replaces and starts again.
    QCoro::Task<> runUpdate(Confirm confirm);

private:
    std::optional<UpdateOffer> m_offer;
    bool m_updating = false;
    UpdateProgress m_progress;
};

} // namespace kavolin
