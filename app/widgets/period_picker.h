// A month and a year, shown in the Buddhist era.
#pragma once

#include <QWidget>

#include <functional>

namespace kavolin {

class Button;
class DropDown;
struct Choice;

/// The twelve Thai month names, standing for 1 to 12.
QList<Choice> monthChoices();
/// Buddhist years, standing for the Christian years `first` to `last`.
QList<Choice> yearChoices(int first, int last);
/// "1. มกราคม" to "12. ธันวาคม".
QList<Choice> numberedMonthChoices();
/// "พ.ศ. 2569", from three years before the Christian year to three after it.
QList<Choice> yearChoicesAround(int year);

class PeriodPicker : public QWidget {
public:
    struct Options {
        int currentYear = 0; ///< The years run from four before it to two after it.
        std::function<void(int)> onYearChanged;
        std::function<void(int)> onMonthChanged;
        bool showAllOption = false;
        std::function<void(bool)> onAllPeriodsChanged;
    };

    explicit PeriodPicker(const Options &options);

    void setPeriod(int year, int month, bool allPeriods = false);

private:
    int m_currentYear;
    Button *m_allPeriods;
    DropDown *m_month;
    DropDown *m_year;
};

} // namespace kavolin
