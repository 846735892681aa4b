/*
 * Works the app through its own widgets: an action looks a control up among the reachable ones,
 * sends it a click or an edit, and then calls settle() so that the next line of a test sees the
 * result. The finders return null when nothing fits, and required() turns that into an exception
 * that names the control. start() has to come before anything that touches m_window; logIn() calls
 * it when there is no window, and connect() calls logIn() when no main shell is shown. Modules and
 * data folders are opened through ShellState directly, not through clicks.
 */
#include "tests/app_support/app_driver.h"

#include "app/shell/app_root.h"
#include "app/shell/window/main_shell.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace support {

namespace {

template <typename T>
T *required(T *control, const QString &name)
{
    // The null test comes first, so a missing control is never asked whether it is enabled.
    // isEnabled() is also false when a parent is disabled.
    if (!control || !control->isEnabled())
        throw std::runtime_error("\"" + name.toStdString() + (control ? "\" is disabled" : "\" is not on the screen"));
    return control;
}

QStringList rowTexts(const QAbstractItemModel &model)
{
    QStringList rows;
    // The cap keeps texts() quick on long tables, but it also means that shows() cannot find a
    // text from the 501st row on.
    for (int row = 0; row < std::min(model.rowCount(), 500); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        rows << cells.join(" | ");
    }
    return rows;
}

} // namespace

AppDriver::AppDriver()
{
    // The server is a member, so it is already running here and its address is known. start()
    // hands the environment to the window, so this has to be set before.
    environment.serverAddress = server.address();
}

AppDriver::~AppDriver()
{
    // The window goes first, and settle() then lets its jobs and deferred deletions end while the
    // server and the scratch folder still exist.
    m_window.reset();
    settle();
}

void AppDriver::start()
{
    // On a second start() the new window is built before the old one is destroyed, so for a moment
    // both exist.
    m_window = std::make_unique<kavolin::AppRoot>(environment);
    m_window->resize(1280, 720);
    m_window->show();
    // Qt gives the keyboard focus only inside the active window, and type() sets the focus.
    m_window->activateWindow();
    settle();
}

void AppDriver::logIn()
{
    if (!m_window)
        start();
    type("อีเมลผู้ใช้งาน", TestServer::email);
    type("รหัสผ่าน", TestServer::password);
    click("เข้าสู่ระบบ");
}

void AppDriver::connect(const QString &folder)
{
    // Call this with no dialog open: shown() would then look only inside the dialog and miss the
    // shell.
    if (!m_window || shown<kavolin::MainShell>().isEmpty())
        logIn();
    shell().connectDataFolder(folder);
    settle();
    // A connection that fails does not throw by itself; it shows only in the state after settling,
    // so the status message becomes the error.
    if (!shell().isConnected())
        throw std::runtime_error(status().toStdString());
}

QString AppDriver::connectSampleCompany(const QString &name, int documents)
{
    QString folder = makeCompany(name, documents);
    connect(folder);
    return folder;
}

void AppDriver::open(const QString &moduleKey)
{
    shell().openModule(moduleKey);
    settle();
}

void AppDriver::press(const QString &text)
{
    QAbstractButton *target = required(button(text), text);
    // Clicks near the left edge, because a tick box that is stretched wide takes clicks only on
    // its mark and label, which its centre can miss.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
}

void AppDriver::click(const QString &text)
{
    press(text);
    settle();
}

void AppDriver::click(const QString &text, const QString &answer)
{
    // Queued before the click, since the dialog asks while the click is being handled. An answer
    // that nobody asks for stays in the queue and goes to the next request.
    dialogs->answers << answer;
    click(text);
}

void AppDriver::type(const QString &name, const QString &text)
{
    QLineEdit *target = required(field(name), name);
    target->setFocus();
    target->selectAll();
    // Replaces the selection as one edit, so an empty text clears the field. setText() would not
    // emit textEdited.
    target->insert(text);
    settle();
}

void AppDriver::choose(const QString &text)
{
    for (QComboBox *box : shown<QComboBox>()) {
        if (const int index = box->findText(text, Qt::MatchContains | Qt::MatchCaseSensitive); index >= 0) {
            required(box, text)->setCurrentIndex(index);
            // setCurrentIndex() does not emit activated, which Qt keeps for a choice by the user,
            // so code that listens for it needs this.
            emit box->activated(index);
            return settle();
        }
    }
    // No box held the text. With null, required() always throws.
    required<QComboBox>(nullptr, text);
}

void AppDriver::clickCell(int row, int column, int table)
{
    // value() gives null for a table number out of range, which required() reports.
    QTableView *view = required(shown<QTableView>().value(table), "table");
    const QModelIndex cell = view->model()->index(row, column);
    // visualRect() is in viewport coordinates, so a cell that is scrolled away would put the click
    // outside the viewport.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    settle();
}

QString AppDriver::texts() const
{
    QStringList lines;
    for (const QWidget *widget : reachableWidgets()) {
        if (const auto *table = qobject_cast<const QTableView *>(widget))
            lines << rowTexts(*table->model());
        // Asks by property name, so labels, buttons, fields and drop-downs need no cases of their
        // own. A widget without the property gives an empty text, removed below.
        for (const char *property : {"text", "currentText"})
            lines << widget->property(property).toString();
    }
    lines.removeAll({});
    return lines.join('\n');
}

QAbstractButton *AppDriver::button(const QString &text) const
{
    QAbstractButton *partial = nullptr;
    for (QAbstractButton *candidate : shown<QAbstractButton>()) {
        // A button with only an icon goes by its accessible name. An exact match wins at once,
        // even after a partial one was found.
        const QString name = candidate->text().isEmpty() ? candidate->accessibleName() : candidate->text();
        if (name == text)
            return candidate;
        if (name.contains(text)) // The last one, since the page comes after the menu.
            partial = candidate;
    }
    return partial;
}

QLineEdit *AppDriver::field(const QString &name) const
{
    for (QLineEdit *candidate : shown<QLineEdit>()) {
        if (candidate->accessibleName().contains(name) || candidate->placeholderText().contains(name))
            return candidate;
    }
    return nullptr;
}

namespace {

QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("KAVOLIN_SCREENSHOTS");
    // An empty result means that no screenshots are wanted, or that the folder could not be made.
    return !folder.isEmpty() && QDir().mkpath(folder) ? folder : QString();
}

} // namespace

void saveScreenshot(QWidget &widget, const QString &name)
{
    if (const QString folder = screenshotFolder(); !folder.isEmpty())
        widget.grab().save(folder + "/" + name + ".png");
}

void AppDriver::screenshot(const QString &name, int height, int width)
{
    // Ordinary runs leave here and are spared two resizes and two waits.
    if (screenshotFolder().isEmpty())
        return;
    m_window->resize(width, height);
    settle();
    saveScreenshot(*m_window, name);
    // Back to the size that start() gave, so that a screenshot does not change the layout for
    // later steps.
    m_window->resize(1280, 720);
    settle();
}

kavolin::ShellState &AppDriver::shell() const
{
    // Searches the whole window and not reachableWidgets(), so the state can be read while a
    // dialog is open.
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (auto *main = dynamic_cast<kavolin::MainShell *>(widget); main && main->isVisible())
            return main->state();
    }
    throw std::runtime_error("nobody is logged in");
}

QList<QWidget *> AppDriver::reachableWidgets() const
{
    QWidget *root = m_window.get();
    for (QDialog *dialog : m_window->findChildren<QDialog *>()) {
        // With several dialogs visible, the last one found is the one that counts.
        if (dialog->isVisible())
            root = dialog;
    }
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // isVisible() is false when any parent is hidden, so pages that are not in front drop out,
    // while widgets that are merely scrolled away stay.
    widgets.removeIf([](const QWidget *widget) { return !widget->isVisible(); });
    return widgets;
}

} // namespace support
