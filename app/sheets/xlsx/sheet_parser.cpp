/*
 * Reads the shared strings and the cells of a sheet into texts. Both parsers build on one base,
 * which gathers the characters of a value and charges the results against a memory limit. The
 * sheet parser resets its state at each opening cell, fills it from the tags inside, and stores
 * the text when the cell closes. Cells without a stored result show their formula and are marked,
 * and so are cells with errors. Shared strings must be read first, because cells refer to them by
 * index.
 */
#include "app/sheets/xlsx/sheet_parser.h"

#include "app/sheets/xlsx/package.h"
#include "app/sheets/xlsx/text_escapes.h"

#include <utility>

namespace kavolin::xlsx {
namespace {

/// Collects the value of a cell or of a shared string, and keeps count of the memory that the results take.
class ValueParser : public XmlHandler {
public:
    void open(const Element &element) override
    {
        // The value is not cleared here, so the several <t> of a rich text join into one.
        if (element.name == "v" || element.name == "t")
            m_collecting = !m_inPhoneticRun;
        else if (element.name == "rPh")
            m_inPhoneticRun = true;
    }

    void close(std::string_view name) override
    {
        // Any closing tag ends the collecting, which keeps the white space between tags out of the
        // value.
        m_collecting = false;
        if (name == "rPh")
            m_inPhoneticRun = false;
    }

    void characters(std::string_view text) override
    {
        if (!m_collecting)
            return;
        m_value += text;
        refuseAbove(std::ssize(m_value), maxValueSize);
    }

protected:
    // Unescaped before trimming, so white space that was written as an escape is trimmed too.
    QString valueAsText() const { return unescapeText(QString::fromUtf8(m_value)).trimmed(); }

    void spendOnPlaces(qsizetype count) { spend(count * qint64(sizeof(QString))); }
    // Two bytes for each UTF-16 unit and the overhead: ten letters cost 52. An empty text costs
    // only its place.
    void spendOnText(const QString &text) { spend(text.isEmpty() ? 0 : allocationOverhead + 2 * text.size()); }

    std::string m_value;
    // Counted in bytes of UTF-8 before unescaping.
    static constexpr qint64 maxValueSize = 16 * maxCellLength;

private:
    static constexpr qint64 maxMemory = 400 << 20; // About six million short cells.
    static constexpr qint64 allocationOverhead = 32;

    // The sum never falls, so a cell that is written twice is also charged twice.
    void spend(qint64 bytes) { refuseAbove(m_memory += bytes, maxMemory); }

    bool m_collecting = false;
    bool m_inPhoneticRun = false; // A reading aid beside the text, not a part of it.
    qint64 m_memory = 0;
};

class SharedStringsParser final : public ValueParser {
public:
    void close(std::string_view name) override
    {
        ValueParser::close(name);
        if (name != "si")
            return;
        // An empty string is added as well, or the indexes of those after it would shift.
        strings.append(valueAsText());
        spendOnPlaces(1);
        spendOnText(strings.constLast());
        // Without this the next string would begin with the text of this one.
        m_value.clear();
    }

    QStringList strings;
};

/// 0 for "A7"; -1 without letters.
int columnOf(std::string_view reference)
{
    int column = 0;
    for (const char character : reference) {
        const int letter = (character | 0x20) - 'a';
        // Stopping above the limit prevents an overflow with a long run of letters, and the result
        // is still too large, so openCell refuses it.
        if (letter < 0 || letter >= 26 || column > maxColumns)
            break;
        // Letters are digits from 1 to 26: "AB12" gives 1, then 1 × 26 + 2 = 28, so column 27.
        column = column * 26 + letter + 1;
    }
    return column - 1;
}

class SheetParser final : public ValueParser {
public:
    SheetParser(const CellContext &context, qsizetype rowLimit) : m_context(context), m_rowLimit(rowLimit) {}

    void open(const Element &element) override
    {
        if (element.name == "c") {
            openCell(element);
        } else if (element.name == "row") {
            openRow(element);
        } else if (element.name == "f") {
            m_hasFormula = m_inFormula = true;
        } else if (element.name != "v" || m_type != "inlineStr") { // Such a cell's text stands in its <is> alone.
            // An empty <v> counts too, which isUncalculated needs to tell an empty result from a
            // missing one.
            m_hasValue |= element.name == "v" || element.name == "is";
            ValueParser::open(element);
        }
    }

    void close(std::string_view name) override
    {
        ValueParser::close(name);
        m_inFormula = false;
        // The rest of a chunk is still parsed after the limit is reached, so cells of later rows
        // must be dropped here.
        if (name != "c" || satisfied())
            return;
        // When the workbook calculates on opening, stored results of formulas are passed over and
        // the formula is shown, such as "=A1+B1".
        if (!m_value.empty() && !(m_hasFormula && m_context.calculatesOnOpening)) {
            if (m_type == "e")
                cells.errors.insert({m_row, m_column});
            place(cellText());
        } else if (isUncalculated()) {
            QString formula = '=' + QString::fromUtf8(m_formula).trimmed();
            spendOnText(formula);
            place(std::move(formula));
            cells.uncalculated.insert({m_row, m_column});
        }
    }

    void characters(std::string_view text) override
    {
        if (!m_inFormula)
            return ValueParser::characters(text);
        // A formula may come in several pieces, and it has the same limit as a value.
        m_formula += text;
        refuseAbove(std::ssize(m_formula), maxValueSize);
    }

    bool satisfied() const override { return m_row >= m_rowLimit; }

    SheetCells cells;

private:
    // A row or a cell without a reference follows the one before it.
    void openRow(const Element &element)
    {
        const int number = element.number("r");
        // References count from 1, so "5" is row 4. The first row without one follows -1 and
        // becomes row 0.
        m_row = number > 0 ? number - 1 : m_row + 1;
        // Lets a first cell without a reference land in column 0.
        m_column = -1;
        if (m_row >= maxRows)
            failAsDamaged("มีแถวเกินขอบเขตของแผ่นงาน");
    }

    void openCell(const Element &element)
    {
        const int column = columnOf(element.attribute("r"));
        m_column = column >= 0 ? column : m_column + 1;
        // A row of -1 means that the cell stands before any <row>.
        if (m_row < 0 || m_column >= maxColumns)
            failAsDamaged("มีเซลล์เกินขอบเขตของแผ่นงาน");
        // Copied, because the element's text is gone once this call returns.
        m_type = element.attribute("t");
        m_style = element.number("s");
        m_value.clear();
        m_formula.clear();
        m_hasFormula = m_hasValue = false;
    }

    /// A formula's text result may be empty, but it is then saved as such.
    bool isUncalculated() const
    {
        // With a stored but empty result, a formula of type "str" is calculated and leaves its
        // cell empty, while one of a numeric type still lacks its number.
        return m_hasFormula &&
               (!m_hasValue || (m_type != "str" && m_type != "inlineStr") || m_context.calculatesOnOpening);
    }

    QString cellText()
    {
        if (m_type == "s") {
            // Text that is not a whole number gives -1 and is refused like an index beyond the
            // list.
            const int index = wholeNumber(m_value);
            if (index < 0 || index >= m_context.sharedStrings.size())
                failAsDamaged("อ้างถึงข้อความที่ไม่มีอยู่ในรายการข้อความของสมุดงาน");
            // A QString shares its data when copied, so the text is not charged again; place
            // charges for its slot.
            return m_context.sharedStrings[index];
        }
        QString text = ownText();
        spendOnText(text);
        return text;
    }

    QString ownText() const
    {
        // A missing style is -1 and, like an index beyond the list, reads as a plain number.
        if (m_type.empty() || m_type == "n")
            return numberText(m_value, m_context.formats.value(m_style, CellFormat::number), m_context.countsFrom1904);
        if (m_type == "b")
            return m_value == "1" || m_value == "true" ? "true" : "false";
        // A day without a clock time gets midnight, the form that numberText gives to dates:
        // "2024-05-01" becomes "2024-05-01T00:00:00".
        const bool isDayAlone = m_type == "d" && m_value.find(':') == std::string::npos;
        return isDayAlone ? valueAsText() + "T00:00:00" : valueAsText();
    }

    void place(QString text)
    {
        SheetRows &rows = cells.rows;
        if (m_row >= rows.size()) {
            // Rows tend to be alike, so the one before says how much room this one needs.
            const qsizetype width = rows.isEmpty() ? 0 : std::min<qsizetype>(rows.constLast().size(), 100);
            // Charged before the list grows, so a far reference is refused before its memory is
            // taken. Skipped rows become empty lists.
            spendOnPlaces(m_row + 1 - rows.size());
            rows.resize(m_row + 1);
            rows.last().reserve(width);
        }
        QStringList &row = rows[m_row];
        // Skipped columns become empty texts. A second cell at the same place replaces the first.
        if (m_column >= row.size()) {
            spendOnPlaces(m_column + 1 - row.size());
            row.resize(m_column + 1);
        }
        row[m_column] = std::move(text);
    }

    // A reference, so the context must outlive the parser.
    const CellContext &m_context;
    const qsizetype m_rowLimit;
    int m_row = -1;
    int m_column = -1;
    int m_style = -1;
    std::string m_type;
    std::string m_formula;
    bool m_hasFormula = false;
    bool m_inFormula = false;
    bool m_hasValue = false;
};

} // namespace

QStringList readSharedStrings(const Package &package, const QString &part)
{
    SharedStringsParser parser;
    package.parse(part, parser);
    return std::move(parser.strings);
}

SheetCells readSheet(const Package &package, const QString &part, const CellContext &context, qsizetype rowLimit)
{
    SheetParser parser(context, rowLimit);
    package.parse(part, parser);
    // A member is not moved from implicitly on return, so without the move the cells would be
    // copied.
    return std::move(parser.cells);
}

} // namespace kavolin::xlsx
