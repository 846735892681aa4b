// The sidebar's two views of the update, and the dialogs that they open.
#pragma once

#include "app/shell/update/update_state.h"
#include "app/widgets/view.h"

#include <QPointer>

namespace kavolin {

class Dialog;

/// Hidden until another version is known. While an update runs, it covers the window with the progress dialog.
class UpdateBanner : public View<UpdateState> {
public:
    explicit UpdateBanner(std::shared_ptr<UpdateState> state);

private:
    void showProgressWhileUpdating();

    QPointer<Dialog> m_progressDialog;
};

/// The program's version, which is pressed to look for another or to install it.
class VersionLine : public View<UpdateState> {
public:
    explicit VersionLine(std::shared_ptr<UpdateState> state);
};

} // namespace kavolin
