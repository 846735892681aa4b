// What the help button says about each page.
#pragma once

#include <QStringList>

namespace kavolin {

struct ExpressModule;

struct PageManualButton {
    QString name;
    QString description;
};

struct PageManual {
    QString title;
    QString summary;
    QStringList steps;
    QList<PageManualButton> buttons;
    QStringList tips;
};

/// The page's own manual, else the module's, else the general one.
PageManual pageManualFor(const ExpressModule *module, bool exportMode, const QString &pageKey);

PageManual importManual(const ExpressModule &module);
PageManual exportManual(const ExpressModule &module);

} // namespace kavolin
