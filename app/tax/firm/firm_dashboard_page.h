// The page on which an accounting firm follows the monthly closing of all its clients.
#pragma once

#include "app/tax/firm/firm_dashboard_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class FirmDashboardPage : public View<FirmDashboardPageState> {
public:
    explicit FirmDashboardPage(std::shared_ptr<FirmDashboardPageState> pageState);
    ~FirmDashboardPage() override { state().close(); }

private:
    struct TileTexts {
        QString title;
        QString value;
        QString hint;
    };

    QWidget *buildToolBar();
    QWidget *buildTiles();
    QWidget *buildTile(const QString &filter, Tone tone, std::function<TileTexts()> texts);
    QWidget *buildFilters();
    QWidget *buildTable();
    void pressCell(const CompanyRow &row, CompanyColumn column);

    QList<CompanyRow> m_rows; ///< Of all companies, as of the last refresh.
};

} // namespace kavolin
