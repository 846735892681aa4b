// The page "health_check": the health check on one tab, the tax-audit radar on the other.
#pragma once

#include "app/tax/health/health_check_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class HealthCheckPage : public View<HealthCheckPageState> {
public:
    explicit HealthCheckPage(std::shared_ptr<HealthCheckPageState> pageState);

private:
    bool onRadarTab() const { return state().tab() == HealthCheckPageState::Radar; }
    bool hasResult() const { return onRadarTab() ? bool(state().radarResult()) : bool(state().healthResult()); }

    QWidget *buildHeader();
    QWidget *buildSteps();
    QWidget *buildTabRow();
    QWidget *buildBody();
    QWidget *buildHealthTab();
    QWidget *buildRadarTab();
    QWidget *buildProgressCard();
    std::function<void(int)> categorySelector();
};

} // namespace kavolin
