/*
 * Builds the window's left column once and afterwards only refreshes it. The search box and the
 * group headings change m_menuSearchText and m_expandedMenuGroups and call refresh(); the
 * callbacks registered by the groups and items read these members to decide what shows. Pressing
 * an item opens its module in the ShellState, whose module key in turn decides which item is
 * marked. The callbacks hold menu groups and items by reference, so these must live as long as the
 * sidebar.
 */
#include "app/shell/window/sidebar.h"

#include "app/shell/support/support_dialog.h"
#include "app/shell/update/update_views.h"
#include "app/shell/window/menu.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

#include <QScrollArea>

namespace kavolin {

namespace {

constexpr int sidebarWidth = 292;

QWidget *buildMenuHeader(const QString &text)
{
    return row({label(text, TextStyle::Caption), grow(divider())})
        ->spacing(theme::smallGap)
        ->padding(theme::smallGap, theme::smallGap, theme::smallGap, 2);
}

} // namespace

Sidebar::Sidebar(std::shared_ptr<ShellState> shell) : View(std::move(shell))
{
    setFixedWidth(sidebarWidth);
    // Kept out of the scrolling part, so that the greeting and the search stay in sight while the
    // menu scrolls.
    Box *top = column({buildGreeting(), buildSearchBox()})
                   ->spacing(theme::smallGap)
                   ->padding(theme::gap, theme::gap, theme::gap, theme::smallGap);
    setContent(stack({top, grow(scrolling(buildMenu())), divider(), buildFooter()})
                   ->surface(theme::surface, theme::border, 0));
}

QWidget *Sidebar::buildGreeting()
{
    const UserAccount &user = state().user();
    // A blank name is replaced by the part of the email before the "@", or by the whole text if
    // there is no "@". The name is read once, when the sidebar is built.
    const QString name = user.name.trimmed().isEmpty() ? user.email.section('@', 0, 0) : user.name.trimmed();
    Box *who = row({logo(36), grow(stack({label("สวัสดี คุณ " + name, TextStyle::Strong)->tone(Tone::Brand)->maxLines(2),
                                          label(user.email, TextStyle::Caption)->maxLines(1)}))});
    auto *noCompany = new Badge("ยังไม่เลือกบริษัท", Tone::Warning, "folder_off");
    return panel(Tone::Neutral, {who, shownWhen(noCompany, [this] { return !state().isConnected(); })})
        ->padding(theme::gap, theme::smallGap);
}

QWidget *Sidebar::buildSearchBox()
{
    // The text is trimmed and lowered here because MenuItem::matches relies on it. The search
    // lives in this view and not in the shared state, so refresh() has to be called by hand.
    QLineEdit *search = searchField("ค้นหาเมนู (เช่น 50 ทวิ, ซื้อ, ภาษี)...", [this](const QString &text) {
        m_menuSearchText = text.trimmed().toLower();
        refresh();
    });
    search->setFont(theme::fontOf(TextStyle::Muted));
    return search;
}

QWidget *Sidebar::buildMenu()
{
    Box *menu = column({buildMenuItem(companyMenuItem(), false)})
                    ->spacing(2)
                    ->padding(theme::gap, 0, theme::smallGap, theme::smallGap);
    // The groups are bound by reference to the static list; a copy would leave the callbacks in
    // buildMenuGroup with a dangling reference.
    for (const MenuGroup &group : menuGroups())
        menu->add(group.header.isEmpty() ? nullptr : buildMenuHeader(group.header))->add(buildMenuGroup(group));
    return menu;
}

// Makes a heading that opens and closes the group, with its items below. The group is captured by
// reference and must outlive the widget.
QWidget *Sidebar::buildMenuGroup(const MenuGroup &group)
{
    Label *count = label({}, TextStyle::Caption);
    auto *arrow = new Icon({});
    Box *content = row(
        {new Icon(group.icon, theme::navy), grow(label(group.title, TextStyle::Strong)->maxLines(1)), count, arrow});
    auto *heading =
        new PressableCard(group.title, content->spacing(theme::smallGap)->padding(theme::smallGap, 6), [this, &group] {
            // remove() tells whether the id was in the set, so one call both tests for an open
            // group and closes it; only a closed group is inserted.
            if (!m_expandedMenuGroups.remove(group.id))
                m_expandedMenuGroups.insert(group.id);
            refresh();
        });

    Box *items = column({})->spacing(2)->padding(theme::smallGap, 2, 0, 0);
    for (const MenuItem &item : group.items)
        items->add(shownWhen(buildMenuItem(item), [this, &item] { return item.matches(m_menuSearchText); }));

    Box *whole = stack({heading->flat(), items});
    onRefresh([=, this, &group] {
        // Uses the same test as the items above, so the number agrees with what is listed.
        // Searching for "radar" matches only "health_check": "firm_tax" shows 1, and the other
        // groups count 0 and disappear.
        const auto shown =
            std::ranges::count_if(group.items, [&](const MenuItem &item) { return item.matches(m_menuSearchText); });
        // Any search opens the groups without touching the set, so clearing the search brings back
        // what the user had open.
        const bool open = !m_menuSearchText.isEmpty() || m_expandedMenuGroups.contains(group.id);
        count->setText(QString::number(shown));
        arrow->setGlyph(open ? "expand_less" : "expand_more", Tone::Neutral);
        items->setVisible(open);
        whole->setVisible(shown > 0);
    });
    return whole;
}

// Nested items sit inside a group and get a smaller icon and less padding; the company item stands
// alone and passes false. The item is captured by reference and must outlive the widget.
QWidget *Sidebar::buildMenuItem(const MenuItem &item, bool nested)
{
    auto *icon = new Icon(item.icon, Tone::Neutral, nested ? 20 : 24);
    Label *title = label(item.title)->maxLines(1);
    Label *subtitle = item.subtitle.isEmpty() ? nullptr : label(item.subtitle, TextStyle::Caption)->maxLines(2);
    Box *content = row({icon, grow(stack({title, subtitle}))})->padding(theme::gap, nested ? 2 : 6);
    auto *entry = new PressableCard(item.title, content, [this, &item] { state().openModule(item.key); });
    onRefresh([=, this, &item] {
        const bool selected = state().moduleKey() == item.key;
        // Refreshes come with every search edit as well, so an entry whose selection has not
        // changed skips the restyling. An unselected entry returns here on its first refresh too,
        // which is why the icon is already built in the Neutral tone.
        if (selected == entry->isChecked())
            return;
        entry->setChecked(selected);
        icon->setGlyph(item.icon, selected ? Tone::Info : Tone::Neutral);
        title->textStyle(selected ? TextStyle::Strong : TextStyle::Body)->color(selected ? theme::navy : theme::text);
    });
    return entry->flat();
}

QWidget *Sidebar::buildFooter()
{
    const QString supportTitle = "ศูนย์ช่วยเหลือ / แจ้งปัญหา";
    Box *support = row({new Icon("support_agent", Tone::Info, 24),
                        grow(stack({label(supportTitle, TextStyle::SmallStrong)->tone(Tone::Brand),
                                    label("ส่งถึงทีมงาน · ตอบกลับไว", TextStyle::Caption)}))});
    auto *supportCard = new PressableCard(supportTitle, support->padding(theme::gap, theme::tightGap),
                                          [this] { openSupportDialog(this, &state()); });
    Button *logout = quietButton("ออกจากระบบ", "logout", [this] { state().logout(); })->compact()->tone(Tone::Neutral);
    // The banner and the version line take their state from the same updates(), so an offer found
    // by pressing the version also brings up the banner.
    return column({new UpdateBanner(state().updates()), supportCard->tone(Tone::Info),
                   row({new VersionLine(state().updates()), stretch(), logout})})
        ->spacing(theme::tightGap)
        ->padding(theme::gap, theme::smallGap, theme::gap, theme::tightGap);
}

} // namespace kavolin
