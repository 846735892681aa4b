// The module workspace's panel that takes a module out of Express: a book, a range of days, and one button.
#pragma once

#include "app/exchange/export/export_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class ExportPanel : public View<ExportState> {
public:
    ExportPanel(std::shared_ptr<ExportState> state, const ExpressModule &module);

private:
    QWidget *bookList();
    QWidget *dateRange();
    QWidget *dateButton(const QString &caption, QDate (ExportState::*date)() const,
                        void (ExportState::*setDate)(QDate));

    const ExpressModule m_module;
};

} // namespace kavolin
