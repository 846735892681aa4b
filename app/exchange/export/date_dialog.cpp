/*
 * Shows a calendar in a dialog, with a row of month and year choices in place of the calendar's
 * own navigation bar. The calendar alone holds the chosen day: the arrows and drop-downs move its
 * selected date, and its signal brings the drop-downs back in line. Once the dialog is accepted,
 * pickDate reads the day from the calendar.
 */
#include "app/exchange/export/date_dialog.h"

#include "app/widgets/button.h"
#include "app/widgets/dialog.h"
#include "app/widgets/inputs.h"
#include "app/widgets/period_picker.h"
#include "app/widgets/theme/style_sheet.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

namespace kavolin {
namespace {

QCalendarWidget *monthGrid(const DateRequest &request)
{
    auto *calendar = new QCalendarWidget;
    theme::styleControl(calendar);
    calendar->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
    calendar->setNavigationBarVisible(false); // It would show the Christian year.
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // monthSwitch reads this range back for its list of years.
    calendar->setDateRange(request.first, request.last);
    calendar->setSelectedDate(request.initial);
    // One row for the names of the days and six for the weeks.
    calendar->setFixedHeight(7 * theme::controlHeight);

    // Takes the place of the red in which QCalendarWidget shows weekends by default.
    QTextCharFormat weekend;
    weekend.setForeground(theme::mutedText);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    QTextCharFormat heading;
    heading.setBackground(theme::surface);
    heading.setFont(theme::fontOf(TextStyle::SmallStrong));
    calendar->setHeaderTextFormat(heading);
    return calendar;
}

/// Moves the chosen day from month to month, so that what is chosen is always in sight.
QWidget *monthSwitch(QCalendarWidget *calendar)
{
    // addMonths shortens a day that the new month lacks: 31 January moves to 28 or 29 February,
    // and from there to the same day of March, not to the 31st.
    const auto moveBy = [calendar](int months) {
        calendar->setSelectedDate(calendar->selectedDate().addMonths(months));
    };
    // The choice is a month's number, turned into a distance: from March to November is 11 - 3 = 8
    // months, within the same year.
    auto *month = new DropDown(
        monthChoices(), [=](const QVariant &chosen) { moveBy(chosen.toInt() - calendar->selectedDate().month()); });
    auto *year =
        new DropDown(yearChoices(calendar->minimumDate().year(), calendar->maximumDate().year()),
                     [=](const QVariant &chosen) { moveBy(12 * (chosen.toInt() - calendar->selectedDate().year())); });
    const auto showChoice = [=] {
        month->setValue(calendar->selectedDate().month());
        year->setValue(calendar->selectedDate().year());
    };
    // Fills the drop-downs for the first time, as the signal below tells only of later changes.
    showChoice();
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, month, showChoice);
    QObject::connect(month, &QComboBox::activated, month, showChoice); // A month beyond the range changes nothing.

    return row({iconButton("chevron_left", "เดือนก่อนหน้า", [=] { moveBy(-1); }), grow(month), year,
                iconButton("chevron_right", "เดือนถัดไป", [=] { moveBy(1); })})
        ->spacing(theme::smallGap);
}

} // namespace

QCoro::Task<std::optional<QDate>> pickDate(QWidget *owner, DateRequest request)
{
    auto *dialog = new Dialog(owner, {.title = request.title, .glyph = "calendar_today", .width = 420});
    QCalendarWidget *calendar = monthGrid(request);
    dialog->body()->add(monthSwitch(calendar))->add(calendar);
    dialog->addCancelButton();
    dialog->addButton(filledButton("ตกลง", {}, [dialog] { dialog->accept(); }));
    // A double click or Enter on a day accepts the dialog, just as the button does.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

    // The day is read after the wait, so the calendar must still exist once the dialog has closed.
    if (co_await showDialog(dialog))
        co_return calendar->selectedDate();
    co_return std::nullopt;
}

} // namespace kavolin
