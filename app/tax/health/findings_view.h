// Shows a FindingsReport: the score, a card for each category, and the table of the chosen one.
#pragma once

#include "app/tax/health/findings_report.h"
#include "app/widgets/layout.h"

namespace kavolin {

class PressableCard;

/// The cards of the categories, of which one is chosen.
class CategoryCards : public QWidget {
public:
    CategoryCards(const QList<FindingCategory> &categories, const std::function<void(int)> &onSelected);
    void select(int category);

private:
    QList<PressableCard *> m_cards;
};

class FindingsView : public Box {
public:
    FindingsView(FindingsReport report, const std::function<void(int)> &onSelected);
    void select(int category);

private:
    FindingsReport m_report;
    CategoryCards *m_cards;
    Slot *m_table = new Slot;
    int m_selected = -1;
};

} // namespace kavolin
