// What the sidebar's menu holds.
#pragma once

#include <QList>
#include <QString>

namespace kavolin {

struct MenuItem {
    QString key;
    QString icon;
    QString title;
    QString subtitle;
    QString searchText; ///< The only text that the search looks at.

    /// `search` is trimmed and in lower case; an empty one matches everything.
    bool matches(const QString &search) const { return searchText.toLower().contains(search); }
};

struct MenuGroup {
    QString header; ///< Stands above the group, where a new section begins.
    QString id;
    QString icon;
    QString title;
    QList<MenuItem> items;
};

const MenuItem &companyMenuItem();
const QList<MenuGroup> &menuGroups();

} // namespace kavolin
