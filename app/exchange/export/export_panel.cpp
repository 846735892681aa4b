/*
 * Lays out the export card: the choices that suit the module, and the button that starts the
 * export. The widgets are no store of the choices: their callbacks write to ExportState, and the
 * refresh functions read it back into the list and the labels. A further control needs both
 * halves, or it will show a stale value.
 */
#include "app/exchange/export/export_panel.h"

#include "app/exchange/export/date_dialog.h"
#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

#include <QPointer>

namespace kavolin {

ExportPanel::ExportPanel(std::shared_ptr<ExportState> exportState, const ExpressModule &module)
    : View(std::move(exportState)), m_module(module)
{
    const auto titled = [&](const char *text) { return QString(text).arg(module.title); };
    // A master export sends neither a book nor dates, so its panel offers none.
    QWidget *choices =
        module.kind == ExpressModuleKind::master
            ? label(titled("กดปุ่มด้านล่างเพื่อดึงข้อมูล \"%1\" ทั้งหมดจาก Express ออกมาเป็นไฟล์ Excel"), TextStyle::Muted)
            : flow({bookList(), labelled("ช่วงวันที่", dateRange())}, theme::gap);
    Button *exportButton = filledButton(titled("ส่งออก \"%1\" เป็นไฟล์ Excel"), "download",
                                        [this] { state().exportModuleToExcel(m_module); });
    enabledWhen(exportButton, [this] { return !state().context().busy(); });

    setContent(new StepCard("1", titled("ส่งออก \"%1\" จาก Express เป็นไฟล์ Excel"),
                            column({choices, row({exportButton, stretch()})})->spacing(theme::sectionGap)));
}

QWidget *ExportPanel::bookList()
{
    // Starts without choices, because the books depend on the connected company and are filled in
    // at each refresh.
    auto *list = new DropDown({}, [this](const QVariant &prefix) { state().setExportBook(prefix.toString()); });
    QWidget *field = labelled("เล่มเอกสาร", list);
    onRefresh([this, list, field] {
        QList<Choice> choices{{"ทุกเล่ม", QString("")}};
        for (const DocumentBook &book : state().booksOf(m_module))
            choices.append({book.prefix + " - " + book.name, book.prefix});
        list->setChoices(choices);
        list->setValue(state().exportBook());
        // The entry for all books is always there, so a single choice means that the company has
        // no book for this module.
        field->setVisible(choices.size() > 1);
    });
    return field;
}

QWidget *ExportPanel::dateRange()
{
    return flow({dateButton("จากวันที่", &ExportState::exportFrom, &ExportState::setExportFrom),
                 dateButton("ถึงวันที่", &ExportState::exportTo, &ExportState::setExportTo)});
}

QWidget *ExportPanel::dateButton(const QString &caption, QDate (ExportState::*date)() const,
                                 void (ExportState::*setDate)(QDate))
{
    // The caption comes as a reference and is copied into both functions, which run after this
    // method has returned.
    Button *button = outlinedButton({}, "calendar_today", [=, this] {
        pickDate(this, {caption, (state().*date)(), QDate(2015, 1, 1), QDate(2035, 1, 1)})
            .then([setDate, state = QPointer(&state())](std::optional<QDate> chosen) {
                // The state may be gone by the time a day is chosen, and the QPointer is then
                // null. A cancelled dialog leaves the date as it was.
                if (chosen && state)
                    (state->*setDate)(*chosen);
            });
    });
    onRefresh([=, this] { button->setLabel(caption + ": " + formatDateThai((state().*date)())); });
    return button;
}

} // namespace kavolin
