/*
 * Turns rows of texts and numbers into an .xlsx file through libxlsxwriter. The library builds the
 * workbook as a draft in a temporary folder, and the target path is touched once the draft has
 * been closed, read back and measured. The sheets share the draft's book and its cache of formats,
 * and each one counts its own rows and remembers the widest content of its columns. Saving comes
 * last and once, because closing the book frees what the sheets point to.
 */
#include "app/sheets/workbook_writer.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/sheets/xlsx/package.h"
#include "app/sheets/xlsx/sheet_parser.h"
#include "app/sheets/xlsx/text_escapes.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>
#include <deque>
#include <map>

namespace kavolin {
namespace {

// Widths are counted in digits of the default font.
constexpr double minColumnWidth = 9;
constexpr double maxColumnWidth = 70;
constexpr double columnPadding = 2;
constexpr double letterWidth = 1.2;

/// Thai vowels and tone marks above and below the line take no room.
double widthOf(const Cell &cell)
{
    // Six plain letters count 6 × 1.2 = 7.2 digits.
    if (const auto *text = std::get_if<QString>(&cell.value))
        return letterWidth *
               static_cast<double>(std::ranges::count_if(*text, [](QChar each) { return !each.isMark(); }));
    constexpr int signAndDecimals = 4;
    const double size = std::abs(std::get<double>(cell.value));
    // The logarithm gives the digits before the point: 1070.5 has log10 of about 3.03, so its
    // width is about 8.03. Zero, fractions below 1 and non-finite numbers count as one digit,
    // which gives 5.
    return (size >= 1 && std::isfinite(size) ? std::log10(size) : 0) + 1 + signAndDecimals;
}

} // namespace

struct WorkbookWriter::Draft {
    void require(bool succeeded) const
    {
        if (!succeeded)
            throw Error(failureText);
    }

    lxw_format *formatOf(const CellStyle &style)
    {
        // A null format is the library's default, so plain cells add nothing to the cache.
        if (style == CellStyle{})
            return nullptr;
        // The lookup inserts a null slot for a new style, and the reference lets the new format
        // fill that slot. Cells of equal style thus share one format, which belongs to the book.
        lxw_format *&format = formats[style];
        if (format)
            return format;

        format = workbook_add_format(book.get());
        require(format != nullptr);
        // To the library a colour of 0 means none.
        const auto libraryColor = [](quint32 rgb) { return rgb == 0 ? quint32(LXW_COLOR_BLACK) : rgb; };
        if (style.bold)
            format_set_bold(format);
        if (style.color)
            format_set_font_color(format, libraryColor(*style.color));
        if (style.background)
            format_set_bg_color(format, libraryColor(*style.background));
        return format;
    }

    QString file() const { return folder.filePath("draft.xlsx"); }

    QString failureText;
    QTemporaryDir folder;
    // Stands after the folder so that it is destroyed first: closing an abandoned book still
    // writes files into that folder.
    std::unique_ptr<lxw_workbook, lxw_error (*)(lxw_workbook *)> book{nullptr, workbook_close};
    // A deque, because addSheet hands out references that must survive the adding of further
    // sheets.
    std::deque<SheetWriter> sheets;
    std::map<CellStyle, lxw_format *> formats;
};

WorkbookWriter::WorkbookWriter(QString failureText) : m_draft(std::make_unique<Draft>())
{
    m_draft->failureText = std::move(failureText);
    m_draft->require(m_draft->folder.isValid());

    // The option takes a plain `char *`, so the path needs a named, modifiable array that outlives
    // the call.
    QByteArray folder = m_draft->folder.path().toUtf8();
    // With constant memory the library keeps just the current row and writes earlier ones to a
    // temporary file, so rows must come in ascending order. SheetWriter keeps to that, as its row
    // number only grows.
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = folder.data()};
    m_draft->book.reset(workbook_new_opt(m_draft->file().toUtf8().constData(), &options));
    m_draft->require(m_draft->book != nullptr);
}

WorkbookWriter::~WorkbookWriter() = default;

SheetWriter &WorkbookWriter::addSheet(const QString &name)
{
    lxw_worksheet *sheet = workbook_add_worksheet(m_draft->book.get(), name.toUtf8().constData());
    m_draft->require(sheet != nullptr);
    return m_draft->sheets.emplace_back(SheetWriter(*this, sheet));
}

void WorkbookWriter::save(const QString &path)
{
    // The library does not notice when a full disk cuts one of its temporary files short, so each sheet is measured.
    std::vector<quint64> rowBytes;
    for (SheetWriter &sheet : m_draft->sheets) {
        sheet.fitColumns();
        FILE *rows = sheet.m_sheet->optimize_tmpfile;
        m_draft->require(rows && std::fflush(rows) == 0 && !std::ferror(rows));
        // Should ftell fail, its -1 becomes the largest quint64, which no part exceeds, so the
        // check below fails as well.
        rowBytes.push_back(std::ftell(rows));
    }
    // The library frees the book even when closing fails, so ownership is given up first;
    // otherwise the destructor would close it again.
    m_draft->require(workbook_close(m_draft->book.release()) == LXW_NO_ERROR);

    const QByteArray bytes = readFile(m_draft->file());
    const xlsx::Package written(bytes);
    // Parts are numbered from 1 in the order in which the sheets were added. A whole part holds
    // the measured rows and the tags around them, so it must be strictly larger.
    for (int number = 0; const quint64 size : rowBytes)
        m_draft->require(written.sizeOf(QString("xl/worksheets/sheet%1.xml").arg(++number)) > size);
    saveFile(path, bytes);
}

void SheetWriter::addRow(const CellRow &cells, const CellStyle &style)
{
    // Checked before the first cell is written, so a refused row leaves nothing behind.
    if (m_row >= xlsx::maxRows || cells.size() > xlsx::maxColumns)
        throw Error("ข้อมูลมากเกินกว่าที่ชีตของ Excel จะรับได้ (สูงสุด 1,048,576 แถว 16,384 คอลัมน์)");

    // Only grows, so a short row keeps the widths of columns beyond its end.
    m_widths.resize(std::max<std::size_t>(m_widths.size(), cells.size()));
    for (int column = 0; column < cells.size(); ++column) {
        const Cell &cell = cells[column];
        // A cell's own style replaces the row's and is not merged with it: a coloured cell in a
        // bold row is not bold unless it says so.
        write(column, cell, cell.style == CellStyle{} ? style : cell.style);
        // A cell that has its row to itself is a title, which may run over the next columns.
        if (cells.size() > 1)
            m_widths[column] = std::max(m_widths[column], widthOf(cell));
    }
    ++m_row;
}

void SheetWriter::addTextRow(const QStringList &texts, const CellStyle &style)
{
    addRow(CellRow(texts.begin(), texts.end()), style);
}

void SheetWriter::write(int column, const Cell &cell, const CellStyle &style)
{
    auto &draft = *m_workbook.m_draft;
    lxw_format *format = draft.formatOf(style);
    lxw_error result = LXW_NO_ERROR;
    if (const auto *text = std::get_if<QString>(&cell.value)) {
        const QByteArray stored = xlsx::escapeText(*text, xlsx::maxCellLength).toUtf8();
        result = worksheet_write_string(m_sheet, m_row, column, stored.constData(), format);
    } else {
        const double number = std::get<double>(cell.value);
        // Excel refuses a file with a NaN in it, and adding 0 takes the sign from a negative zero.
        result = worksheet_write_number(m_sheet, m_row, column, std::isfinite(number) ? number + 0.0 : 0, format);
    }
    draft.require(result == LXW_NO_ERROR);
}

void SheetWriter::fitColumns()
{
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        // A widest content of 8.03 becomes 9 + 2 = 11. A column that holds titles alone still has
        // width 0 and gets the minimum of 9.
        const double width = std::clamp(std::ceil(m_widths[column]) + columnPadding, minColumnWidth, maxColumnWidth);
        worksheet_set_column(m_sheet, column, column, width, nullptr);
    }
}

} // namespace kavolin
