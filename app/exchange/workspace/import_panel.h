// The module workspace's panel that brings a file into Express: the book, the file, then the outcome and the commit.
#pragma once

#include "app/exchange/import/import_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class ImportPanel : public View<ImportState> {
public:
    ImportPanel(std::shared_ptr<ImportState> state, const ExpressModule &module);

protected:
    void showEvent(QShowEvent *) override;

private:
    QString titled(const char *text) const { return QString(text).arg(m_module.title); }
    bool isIdle() const { return !state().context().busy(); }
    QList<DocumentBook> books() const;

    /// A step that follows the choice of the book, and so moves up where the company has none.
    QWidget *laterStep(int number, const QString &title, QWidget *content);

    // The choices and the file: import_panel.cpp.
    QWidget *bookStep();
    QWidget *optionSwitch(const QString &text, bool (ImportState::*isOn)() const, void (ImportState::*set)(bool));
    QWidget *fileStep();
    QWidget *dropZone();
    QWidget *fileTools();
    QWidget *buildProfilePicker();
    void onFileDropped(const QStringList &paths);

    // What came of them: import_panel_outcome.cpp.
    QWidget *outcomeStep();
    /// Of a file that both encodings read sensibly: its lines in each, and a button for each.
    QWidget *readingChoice();
    QWidget *issueList();
    QWidget *readyToCommit();
    QWidget *committedList();

    const ExpressModule m_module;
    bool m_inPlace = false;
};

} // namespace kavolin
