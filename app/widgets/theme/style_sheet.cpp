#include "app/widgets/theme/style_sheet.h"

#include "app/widgets/theme/theme.h"

#include <QEvent>
#include <QWidget>

namespace kavolin::theme {

namespace {

/// Where the user types.
constexpr const char *fields = R"(
QLineEdit, QPlainTextEdit, QComboBox, QAbstractSpinBox {
    background: @surface; border: 1px solid @outline; border-radius: 8px; padding: 0 8px; min-height: 38px;
}
QLineEdit { lineedit-password-character: 8226; }
QPlainTextEdit { padding: 4px 6px; }
QLineEdit:hover, QPlainTextEdit:hover, QComboBox:hover, QAbstractSpinBox:hover { border-color: @disabled; }
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QAbstractSpinBox:focus { border-color: @blue; }
QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled, QAbstractSpinBox:disabled {
    background: @page; border-color: @rule; color: @disabled;
}
)";

/// A drop-down and its list.
constexpr const char *dropDowns = R"(
QComboBox { combobox-popup: 0; padding-left: 12px; }
QComboBox::drop-down, QDateEdit::drop-down { border: none; width: 28px; }
QComboBox::down-arrow, QDateEdit::down-arrow { image: url(assets:images/chevron_down.png); width: 16px; height: 16px; }
QComboBox QAbstractItemView { background: @surface; border: 1px solid @outline; border-radius: 0; padding: 4px; outline: 0; }
QComboBox QAbstractItemView::item { min-height: 32px; padding: 0 8px; border-radius: 6px; }
QComboBox QAbstractItemView::item:selected { background: @tint; color: @navy; }
)";

/// Tick boxes and switches, and the tick boxes in a table.
constexpr const char *ticks = R"(
QCheckBox, QRadioButton { spacing: 8px; min-height: 28px; outline: 0; }
QCheckBox:focus, QRadioButton:focus { color: @blue; }
QCheckBox::indicator, QRadioButton::indicator, QTableView::indicator {
    width: 16px; height: 16px; background: @surface; border: 2px solid @disabled; border-radius: 5px;
}
QRadioButton::indicator { border-radius: 10px; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked, QTableView::indicator:checked {
    background: @navy; border-color: @navy; image: url(assets:images/check.png);
}
QCheckBox::indicator:hover, QCheckBox::indicator:focus, QRadioButton::indicator:hover, QRadioButton::indicator:focus {
    border-color: @blue;
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: @outline; }
QCheckBox::indicator:checked:disabled, QRadioButton::indicator:checked:disabled { background: @outline; }
QCheckBox#switch::indicator {
    width: 36px; height: 20px; border: none; border-radius: 10px; background: @disabled;
    image: url(assets:images/switch_off.png);
}
QCheckBox#switch::indicator:checked { background: @navy; image: url(assets:images/switch_on.png); }
QCheckBox#switch::indicator:hover, QCheckBox#switch::indicator:focus { background: @muted; }
QCheckBox#switch::indicator:checked:hover, QCheckBox#switch::indicator:checked:focus { background: @blue; }
QCheckBox#switch::indicator:disabled, QCheckBox#switch::indicator:checked:disabled { background: @outline; }
)";

/// Tables and lists, the calendar's among them.
constexpr const char *lists = R"(
QTableView, QListView { background: @surface; border: 1px solid @rule; border-radius: 8px; outline: 0; }
QTableView:focus, QListView:focus { border-color: @blue; }
QTableView::item { padding: 0 8px; border-bottom: 1px solid @page; }
QTableView::item:selected, QListView::item:selected { background: @tint; }
QCalendarWidget QTableView::item { border: none; }
QCalendarWidget QTableView::item:selected { background: @navy; color: @surface; border-radius: 8px; }
QHeaderView { background: transparent; }
QHeaderView::section {
    background: transparent; color: @muted; padding: 0 10px; border: none; border-bottom: 1px solid @rule;
}
)";

/// Thin, without arrows.
constexpr const char *scrollBars = R"(
QScrollBar { background: transparent; }
QScrollBar:vertical { width: 12px; }
QScrollBar:horizontal { height: 12px; }
QScrollBar::handle { background: @outline; border-radius: 3px; margin: 3px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover { background: @disabled; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

/// A thin bar.
constexpr const char *progress = R"(
QProgressBar { background: @rule; border: none; border-radius: 3px; min-height: 6px; max-height: 6px; }
QProgressBar::chunk { background: @blue; border-radius: 3px; }
)";

/// What a control may open: its context menu, and the tooltip of anything in it.
constexpr const char *popups = R"(
QMenu { background: @surface; border: 1px solid @outline; padding: 4px; }
QMenu::item { padding: 6px 16px; border-radius: 6px; }
QMenu::item:selected { background: @tint; color: @navy; }
QToolTip { background: @ink; color: @surface; border: none; padding: 6px 8px; }
)";

/// Of each rule, only the selectors that begin with one of the classes `held`: the others can match nothing that the
/// control holds, and every control parses its own sheet.
QString keptFor(const QString &rules, const QStringList &held)
{
    QString kept;
    for (const QString &rule : rules.split('}', Qt::SkipEmptyParts)) {
        const qsizetype brace = rule.indexOf('{');
        QStringList selectors;
        for (const QString &selector : rule.left(brace).split(',')) {
            const QString trimmed = selector.trimmed();
            const qsizetype end =
                std::ranges::find_if(trimmed, [](QChar c) { return !c.isLetter(); }) - trimmed.begin();
            if (held.contains(trimmed.left(end)))
                selectors << trimmed;
        }
        if (brace >= 0 && !selectors.isEmpty())
            kept += selectors.join(", ") + " {" + rule.mid(brace + 1) + "}\n";
    }
    return kept;
}

/// In the order of the rules above, so that where two rules weigh the same the later one wins as it would in one sheet.
QString sheetOf(std::initializer_list<const char *> parts, const QStringList &held = {})
{
    const std::pair<const char *, QColor> colors[] = {
        {"@navy", navy},
        {"@blue", blue},
        {"@surface", surface},
        {"@page", page},
        {"@ink", text},
        {"@rule", border},
        {"@outline", strongBorder},
        {"@muted", mutedText},
        {"@disabled", disabledText},
        {"@tint", colorsOf(Tone::Brand).fill},
    };
    QString sheet;
    for (const char *part : parts)
        sheet += part;
    if (!held.isEmpty())
        sheet = keptFor(sheet, held);
    for (const auto &[name, color] : colors)
        sheet.replace(name, color.name());
    return sheet;
}

struct Kind {
    const char *className;
    QString sheet; ///< The rules of the control and of all that it holds or opens.
    /// If not empty, the same without the rules of the control's context menu, which few ever open: it is the sheet
    /// until the menu is first asked for, since every rule costs each control that is made.
    QString beforeMenu;
};

const QList<Kind> &kinds()
{
    static const QList<Kind> kinds{
        {"QComboBox",
         sheetOf({fields, dropDowns, lists, scrollBars, popups}, {"QComboBox", "QListView", "QScrollBar", "QToolTip"})},
        {"QPlainTextEdit",
         sheetOf({fields, scrollBars, popups}, {"QPlainTextEdit", "QScrollBar", "QMenu", "QToolTip"})},
        {"QLineEdit", sheetOf({fields, popups}, {"QLineEdit", "QMenu", "QToolTip"}),
         sheetOf({fields, popups}, {"QLineEdit", "QToolTip"})},
        {"QAbstractSpinBox",
         sheetOf({fields, dropDowns, popups}, {"QAbstractSpinBox", "QDateEdit", "QLineEdit", "QMenu", "QToolTip"})},
        {"QCheckBox", sheetOf({ticks, popups}, {"QCheckBox", "QToolTip"})},
        {"QRadioButton", sheetOf({ticks, popups}, {"QRadioButton", "QToolTip"})},
        {"QCalendarWidget", sheetOf({fields, dropDowns, ticks, lists, scrollBars, popups})},
        {"QTableView",
         sheetOf({ticks, lists, scrollBars, popups}, {"QTableView", "QHeaderView", "QScrollBar", "QToolTip"})},
        {"QScrollBar", sheetOf({scrollBars})},
        {"QProgressBar", sheetOf({progress})},
    };
    return kinds;
}

const Kind &kindOf(const QWidget *control)
{
    for (const Kind &kind : kinds()) {
        if (control->inherits(kind.className))
            return kind;
    }
    static const Kind anything{"QWidget", sheetOf({fields, dropDowns, ticks, lists, scrollBars, progress, popups})};
    return anything;
}

/// Gives the control its whole sheet just before it opens its context menu, which is made then, and takes its look.
class OnContextMenu : public QObject {
public:
    OnContextMenu(QWidget *control, const QString &sheet) : QObject(control), m_sheet(sheet)
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ContextMenu) {
            watched->removeEventFilter(this);
            static_cast<QWidget *>(watched)->setStyleSheet(m_sheet);
            deleteLater();
        }
        return false;
    }

private:
    const QString &m_sheet;
};

/// Qt parses a control's sheet when the control is first styled by it, and again when the control is polished, unless
/// it was polished before: so it is polished first, which the base style does at little cost.
void giveSheet(QWidget *control)
{
    const Kind &kind = kindOf(control);
    control->ensurePolished();
    if (kind.beforeMenu.isEmpty()) {
        control->setStyleSheet(kind.sheet);
    } else {
        control->setStyleSheet(kind.beforeMenu);
        new OnContextMenu(control, kind.sheet);
    }
}

/// Qt parses a widget's sheet again, and styles all that the widget holds again, each time the widget is put in
/// another parent. A control made without one is put in one soon after, so it takes its sheet there, once.
class OnFirstParent : public QObject {
public:
    explicit OnFirstParent(QWidget *control) : QObject(control) { control->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::ParentChange && control->parentWidget()) {
            control->removeEventFilter(this);
            giveSheet(control);
        }
        return false;
    }
};

} // namespace

void styleControl(QWidget *control)
{
    if (control->parentWidget())
        giveSheet(control);
    else
        new OnFirstParent(control);
}

} // namespace kavolin::theme
