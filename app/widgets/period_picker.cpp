/*
 * Builds month and year choices, and a picker made of a chip for all periods and two drop-downs.
 * Each choice pairs a Thai caption with a plain number, so callbacks and setPeriod deal in
 * Christian years while the user reads Buddhist ones.
 */
#include "app/widgets/period_picker.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/button.h"
#include "app/widgets/inputs.h"
#include "app/widgets/layout.h"
#include "common/calendar.h"

namespace kavolin {

QList<Choice> monthChoices()
{
    QList<Choice> months;
    for (int month = 1; month <= 12; ++month)
        months.append({thaiMonthName(month), month});
    return months;
}

QList<Choice> yearChoices(int first, int last)
{
    QList<Choice> years;
    // Both ends are included, and a `first` above `last` gives an empty list.
    for (int year = first; year <= last; ++year)
        years.append({QString::number(year + common::buddhistEraOffset), year});
    return years;
}

QList<Choice> numberedMonthChoices()
{
    QList<Choice> months = monthChoices();
    for (Choice &month : months)
        month.text.prepend(month.value.toString() + ". ");
    return months;
}

QList<Choice> yearChoicesAround(int year)
{
    QList<Choice> years = yearChoices(year - 3, year + 3);
    for (Choice &choice : years)
        choice.text.prepend("พ.ศ. ");
    return years;
}

// m_currentYear has to stay declared before m_year, whose list is built from it.
PeriodPicker::PeriodPicker(const Options &options)
    : m_currentYear(options.currentYear),
      m_allPeriods(toggleChip("ทุกงวด", options.onAllPeriodsChanged)),
      m_month(
          new DropDown(monthChoices(), [options](const QVariant &month) { options.onMonthChanged(month.toInt()); })),
      m_year(new DropDown(yearChoices(m_currentYear - 4, m_currentYear + 2),
                          [options](const QVariant &year) { options.onYearChanged(year.toInt()); }))
{
    // The empty caption keeps the chip level with the drop-downs.
    QWidget *chip = labelled({}, row({m_allPeriods})->padding(0, theme::tightGap));
    fill(this, flow({chip, labelled("เดือน", m_month), labelled("ปี (พ.ศ.)", m_year)}, theme::gap));
    chip->setVisible(options.showAllOption);
}

void PeriodPicker::setPeriod(int year, int month, bool allPeriods)
{
    m_allPeriods->setChecked(allPeriods);
    m_month->setValue(std::clamp(month, 1, 12));
    // A year outside the list falls back to the current one: with 2026 the list holds 2022 to
    // 2028, so 2030 shows 2026.
    m_year->setValue(m_year->findData(year) < 0 ? m_currentYear : year);
    // Hiding the parent takes the caption away together with the drop-down.
    m_month->parentWidget()->setHidden(allPeriods);
    m_year->parentWidget()->setHidden(allPeriods);
}

} // namespace kavolin
