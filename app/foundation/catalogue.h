// The fixed list of the Express modules that can be imported into and exported from.
#pragma once

#include "app/foundation/document_book.h"

#include <QStringList>

#include <optional>

namespace kavolin {

/// Decides how sheet rows become records, and how a module is exported.
enum class ExpressModuleKind {
    documentLines, ///< Documents with item lines.
    settlement,    ///< Receipts and payments that settle earlier bills.
    master,        ///< One record a row, exported whole.
    glJournal,     ///< Vouchers with debit and credit lines.
    p1Doc,         ///< Single-amount payments and receipts.
    whtTax,
    vatBook,
    stockAdjust,
};

struct ExpressModule {
    QString key; ///< The module's identity in the settings, the sidebar and the server's paths.
    QString group;
    QString title;
    QString subtitle;
    QString icon; ///< A ligature of the Material Icons font.
    ExpressModuleKind kind = ExpressModuleKind::documentLines;
    QString exportMode;
    std::optional<QString> masterTable;
    bool cancellable = false;
    bool hasCutStockOption = false;
    bool hasPostGlOption = false;
    QStringList bookDocTypes; ///< Upper-case document types of the books that the module may write to.
    QStringList templateColumns;
    QStringList sampleRow; ///< One example for each template column.

    bool acceptsBook(const DocumentBook &book) const { return bookDocTypes.contains(book.docType.toUpper()); }
};

const QList<ExpressModule> &expressModules();

/// Null for a key that is not a module's, such as that of another page.
const ExpressModule *moduleByKey(const QString &key);

} // namespace kavolin
