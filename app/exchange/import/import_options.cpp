/*
 * Turns the user's choices and the scan of a company into the JSON options of an import. booksOf
 * narrows the scanned books to those a module accepts, and defaultBookOf picks one of them.
 * importOptionsFor puts the chosen book's options at the top level and adds the field widths and
 * the remaining books. bookOptions shapes the chosen book and the listed ones alike, so a new key
 * there reaches both places. Apart from constant tables nothing is kept between calls.
 */
#include "app/exchange/import/import_options.h"

#include "app/foundation/json.h"

namespace kavolin {

namespace {

/// Stands in where the company has no book for the module.
DocumentBook usualBookOf(const ExpressModule &module)
{
    static const QMap<QString, QString> codes{
        {"purchase_bill", "RR"}, {"credit_note", "SR"}, {"gl_journal", "JV"},      {"other_expense", "OE"},
        {"other_income", "OI"},  {"deposit_pay", "AE"}, {"deposit_receive", "AI"}, {"purchase_order", "PO"},
        {"sales_order", "SO"},   {"quotation", "QT"},   {"stock_adjust", "AJ"}};
    // A module key outside the table, such as sales_invoice, gets IV.
    const QString code = codes.value(module.key, "IV");
    // The flag "1" counts as VAT in bookHasVat, so this fallback book is sent with a rate of 7.0.
    return {.docType = code, .prefix = code, .vatFlag = "1"};
}

/// What the server takes from a book: its number, and how it counts payment and VAT.
Json bookOptions(const DocumentBook &book)
{
    const bool paidAtOnce = QStringList{"HS", "CS", "HP"}.contains(book.docType);
    // For example, docType and prefix HS with an empty flag give rectyp "1", vat false, flgvat
    // "0", vat_rate 0.0 and jnltyp "00". Payment goes by the docType, but jnltyp by the prefix.
    return {{"prefix", book.prefix},
            {"doctyp", book.docType},
            {"rectyp", paidAtOnce ? "1" : "3"},
            {"vat", bookHasVat(book)},
            {"flgvat", book.vatFlag.isEmpty() ? "0" : book.vatFlag},
            {"vat_rate", bookHasVat(book) ? 7.0 : 0.0},
            {"jnltyp", book.prefix == "RV" ? "02" : "00"}};
}

} // namespace

QList<DocumentBook> booksOf(const ExpressModule &module, const ScanResult &scan)
{
    QList<DocumentBook> books = scan.books;
    books.removeIf([&](const DocumentBook &book) { return !module.acceptsBook(book); });
    return books;
}

std::optional<DocumentBook> defaultBookOf(const ExpressModule &module, const ScanResult &scan)
{
    static const QMap<QString, QStringList> preferred{{"sales_invoice", {"IV"}}, {"purchase_bill", {"RR", "RN"}}};
    const QList<DocumentBook> books = booksOf(module, scan);
    // Scan order decides, not the order of the preferred prefixes: a purchase_bill with RN scanned
    // before RR gets RN.
    for (const DocumentBook &book : books) {
        if (preferred.value(module.key).contains(book.prefix))
            return book;
    }
    // The test for an empty list comes first because first() must not be called on one.
    return books.isEmpty() ? std::nullopt : std::optional(books.first());
}

bool bookHasVat(const DocumentBook &book)
{
    return book.vatFlag == "1" || book.vatFlag == "2";
}

Json importOptionsFor(const ExpressModule &module, const ImportChoices &choices, const ScanResult &scan)
{
    // Starts as an object, and the lists below as arrays, so that an empty scan still yields {}
    // and [] rather than null.
    Json limits = Json::object();
    for (const auto &[field, width] : scan.fieldLimits.asKeyValueRange())
        limits[field.toStdString()] = width;
    // A row numbered in another book is taken under that book, or refused when the module keeps no such book.
    Json books = Json::array();
    Json otherBooks = Json::array();
    for (const DocumentBook &book : scan.books) {
        if (module.acceptsBook(book))
            books.push_back(bookOptions(book));
        else if (!book.prefix.isEmpty())
            otherBooks.push_back(book.prefix);
    }

    Json options = bookOptions(choices.book.value_or(usualBookOf(module)));
    // The postGl choice is one switch for all modules, so it is masked here: left on, it still
    // gives false for a module without the option.
    options.update({{"userid", "MORVANE"},
                    {"cut_bal", choices.cutStock},
                    {"post_gl", module.hasPostGlOption && choices.postGl},
                    {"field_limits", limits},
                    {"books", books},
                    {"other_books", otherBooks}});
    return options;
}

} // namespace kavolin
