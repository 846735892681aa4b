// The export side of the module workspace. The main window owns it, so the chosen dates survive a page switch.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/page_state.h"

namespace kavolin {

class ExportState : public PageState {
    Q_OBJECT

public:
    /// Follows the window by itself: opening a page goes back to the import and to all books.
    explicit ExportState(PageContext &context);

    /// The workspace shows the export panel rather than the import panel.
    bool exportMode() const { return m_exportMode; }
    /// Until the user picks them, the first of this month and today: an export of today's work leaves none of it out.
    QDate exportFrom() const;
    QDate exportTo() const;
    /// A book's prefix; empty for all books.
    QString exportBook() const { return m_exportBook; }
    /// The connected company's books that the module accepts.
    QList<DocumentBook> booksOf(const ExpressModule &module) const;

    void switchToExport() { update(m_exportMode, true); }
    void switchToImport() { update(m_exportMode, false); }
    void setExportBook(const QString &prefix) { update(m_exportBook, prefix); }
    void setExportFrom(QDate date) { update(m_exportFrom, date); }
    void setExportTo(QDate date) { update(m_exportTo, date); }

    QCoro::Task<> exportModuleToExcel(ExpressModule module);

private:
    void forgetMissingBook();

    /// Gives the message of the success.
    QCoro::Task<QString> exportInto(QString path, ExpressModule module);

    bool m_exportMode = false;
    QDate m_exportFrom; ///< Null until picked.
    QDate m_exportTo;
    QString m_exportBook;
    const ExpressModule *m_openModule = nullptr;
};

} // namespace kavolin
