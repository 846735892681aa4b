// The real window, server and engine, worked as a user would. Each action waits until the app has come to rest, and
// throws when its control is not there. While a dialog is open, only that dialog can be reached.
#pragma once

#include "app/shell/shell_state.h"
#include "tests/app_support/event_loop.h"
#include "tests/app_support/test_environment.h"
#include "tests/app_support/test_server.h"

#include <QAbstractButton>
#include <QWidget>

class QLineEdit;

namespace support {

/// Saves NAME.png where KAVOLIN_SCREENSHOTS names a folder.
void saveScreenshot(QWidget &widget, const QString &name);

class AppDriver : public TestEnvironment {
public:
    AppDriver();
    ~AppDriver();

    /// Opens the window at 1280×720, anew. Change `environment` and the settings file before this.
    void start();
    /// Starts if need be, and logs in.
    void logIn();
    /// Logs in if need be, and connects the folder.
    void connect(const QString &folder);
    /// The same with a new sample company, whose folder it gives.
    QString connectSampleCompany(const QString &name = "DATA01", int documents = -1);
    void open(const QString &moduleKey);

    /// Presses the button, chip, tick box or card whose text or name is `text`, or else holds it.
    void click(const QString &text);
    /// Without waiting for what it starts.
    void press(const QString &text);
    /// The same for a button that asks for a file or a folder, with the answer.
    void click(const QString &text, const QString &answer);
    /// Replaces the text of the field whose hint or caption holds `name`.
    void type(const QString &name, const QString &text);
    /// Picks the first entry of any drop-down that holds `text`.
    void choose(const QString &text);
    /// Clicks a cell of the n-th table on the screen.
    void clickCell(int row, int column, int table = 0);

    /// Every text of the shown labels, buttons, fields and table rows, one a line.
    QString texts() const;
    bool shows(const QString &text) const { return texts().contains(text); }
    QString status() const { return shell().statusMessage(); }
    /// Null when there is none.
    QAbstractButton *button(const QString &text) const;
    QLineEdit *field(const QString &name) const;

    template <typename Widget>
    QList<Widget *> shown() const
    {
        QList<Widget *> found;
        for (QWidget *widget : reachableWidgets()) {
            if (auto *wanted = dynamic_cast<Widget *>(widget))
                found << wanted;
        }
        return found;
    }

    /// Of the window. A larger `height` shows a long page whole.
    void screenshot(const QString &name, int height = 720, int width = 1280);

    QWidget &window() const { return *m_window; }
    kavolin::ShellState &shell() const;

    TestServer server;

private:
    QList<QWidget *> reachableWidgets() const;

    std::unique_ptr<QWidget> m_window;
};

} // namespace support
