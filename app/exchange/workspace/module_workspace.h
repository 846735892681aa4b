// The page of a module: its import or its export, and the switch between the two.
#pragma once

#include "app/exchange/export/export_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class ImportState;

class ModuleWorkspace : public View<ExportState> {
public:
    ModuleWorkspace(const ExpressModule &module, const std::shared_ptr<ImportState> &imports,
                    const std::shared_ptr<ExportState> &exports);

private:
    QWidget *noFolderCard();
    QWidget *modeSwitch(const QString &title);
};

} // namespace kavolin
