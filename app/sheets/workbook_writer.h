// The one writer of .xlsx workbooks. Rows go to disk as they are added, and columns get the width of their contents.
// It blocks, so the window writes in the background.
//
//     WorkbookWriter workbook("Cannot save Excel export");
//     SheetWriter &sheet = workbook.addSheet("Totals");
//     sheet.addRow({"name", "count", "amount"}, {.bold = true});
//     sheet.addRow({name, 3, 1070.5});
//     workbook.save(path);
#pragma once

#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct lxw_worksheet; // NOLINT(readability-identifier-naming): the library's.

namespace kavolin {

struct CellStyle {
    bool bold = false;
    std::optional<quint32> color; ///< Of the letters, as 0xRRGGBB.
    std::optional<quint32> background;

    auto operator<=>(const CellStyle &) const = default;
};

/// A text, which never becomes a number or a formula, or a number.
struct Cell {
    Cell() = default;
    Cell(QString text, CellStyle cellStyle = {}) : value(std::move(text)), style(cellStyle) {}
    Cell(const char *text, CellStyle cellStyle = {}) : Cell(QString(text), cellStyle) {}
    Cell(double number, CellStyle cellStyle = {}) : value(number), style(cellStyle) {}
    Cell(std::integral auto number, CellStyle cellStyle = {}) : Cell(static_cast<double>(number), cellStyle) {}

    std::variant<QString, double> value;
    CellStyle style;
};

using CellRow = QList<Cell>;

inline Cell textCell(QString text, CellStyle style = {})
{
    return {std::move(text), style};
}

class WorkbookWriter;

class SheetWriter {
public:
    /// The style is that of every cell without one of its own. Fails beyond a sheet's last row or column.
    void addRow(const CellRow &cells, const CellStyle &style = {});
    void addTextRow(const QStringList &texts, const CellStyle &style = {});
    void addEmptyRow() { addRow({}); }

private:
    friend class WorkbookWriter;
    SheetWriter(WorkbookWriter &workbook, lxw_worksheet *sheet) : m_workbook(workbook), m_sheet(sheet) {}

    void write(int column, const Cell &cell, const CellStyle &style);
    void fitColumns();

    WorkbookWriter &m_workbook;
    lxw_worksheet *m_sheet;
    int m_row = 0;
    std::vector<double> m_widths;
};

class WorkbookWriter {
public:
    /// `failureText` is the message of the Error that says that the workbook could not be encoded.
    explicit WorkbookWriter(QString failureText);
    ~WorkbookWriter();

    /// The sheet lives as long as the workbook. Sheets may be filled in any order.
    SheetWriter &addSheet(const QString &name);

    /// Ends the workbook and replaces the file with it; a failure leaves the old file whole.
    void save(const QString &path);

private:
    friend class SheetWriter;
    struct Draft;
    std::unique_ptr<Draft> m_draft;
};

} // namespace kavolin
