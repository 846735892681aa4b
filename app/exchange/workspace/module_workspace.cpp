#include "app/exchange/workspace/module_workspace.h"

#include "app/exchange/export/export_panel.h"
#include "app/exchange/workspace/import_panel.h"
#include "app/widgets/cards.h"

#include <QScrollArea>

namespace kavolin {

ModuleWorkspace::ModuleWorkspace(const ExpressModule &module, const std::shared_ptr<ImportState> &imports,
                                 const std::shared_ptr<ExportState> &exports)
    : View(exports)
{
    imports->setDialogOwner(this);
    const auto hasFolder = [this] { return state().hasFolder(); };
    const auto exporting = [this] { return state().exportMode(); };
    Box *work = column({pageHeader(module.icon, module.title, module.subtitle), modeSwitch(module.title),
                        shownWhen(new ImportPanel(imports, module), std::not_fn(exporting)),
                        builtWhen(exporting, [=] { return new ExportPanel(exports, module); })});
    setContent(scrollingPage({builtWhen(std::not_fn(hasFolder), [this] { return noFolderCard(); }),
                              shownWhen(work->spacing(theme::sectionGap), hasFolder)}));
}

QWidget *ModuleWorkspace::noFolderCard()
{
    Button *go =
        filledButton("ไปเลือกโฟลเดอร์ Express", "folder_open", [this] { state().context().openModule("company"); });
    return card({emptyState("folder_off", "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อน", Tone::Warning),
                 row({stretch(), go, stretch()}), space(theme::gap)})
        ->spacing(0);
}

QWidget *ModuleWorkspace::modeSwitch(const QString &title)
{
    Button *toImport = filledButton(QString("นำเข้า \"%1\" (Excel → Express)").arg(title), "upload",
                                    [this] { state().switchToImport(); });
    Button *toExport = filledButton(QString("ส่งออก \"%1\" (Express → Excel)").arg(title), "download",
                                    [this] { state().switchToExport(); });
    onRefresh([=, this] {
        using enum Button::Look;
        toImport->look(state().exportMode() ? Outlined : Filled);
        toExport->look(state().exportMode() ? Filled : Outlined);
    });
    return tiles(toExport->sizeHint().width(), {toImport->wide(), toExport->wide()}, 2);
}

} // namespace kavolin
