/*
 * Opens an .xlsx package and reads its sheets on demand. The constructor follows the relationships
 * from the package's root to the workbook part, lists the sheets with their parts, and gathers in
 * one CellContext what cells need to be understood: the date base, the calculation flag, formats
 * and shared strings. cells() hands that context to readSheet, and parses the sheet again at each
 * call, as no rows are kept.
 */
#include "app/sheets/workbook_reader.h"

#include "app/sheets/xlsx/cell_formats.h"
#include "app/sheets/xlsx/package.h"
#include "app/sheets/xlsx/sheet_parser.h"

#include <QDir>
#include <QHash>

namespace kavolin {
namespace {

using namespace xlsx;

/// Far more sheets or related parts than any workbook has.
constexpr qsizetype maxEntries = 20'000;

/// The parts that one part refers to. A workbook may keep its parts under any names.
class Relationships {
public:
    Relationships(const Package &package, const QString &source)
    {
        // For "xl/workbook.xml" this reads "xl/_rels/workbook.xml.rels"; an empty source gives
        // "_rels/.rels", the package's own list.
        const QString folder = source.left(source.lastIndexOf('/') + 1);
        package.forEachElement(folder + "_rels/" + source.mid(folder.size()) + ".rels", [&](const Element &element) {
            if (element.name != "Relationship")
                return;
            const QString target = element.text("Target").replace('\\', '/');
            // A target with a leading slash counts from the package's root, any other from the
            // source's folder: under "xl/", both "/xl/styles.xml" and "styles.xml" become
            // "xl/styles.xml".
            const QString part = QDir::cleanPath(target.startsWith('/') ? target.mid(1) : folder + target);
            m_byId.insert(element.text("Id"), part);
            // A later part of the same type replaces the earlier one, so sheets, which share a
            // type, are looked up by id instead.
            m_byType.insert(element.text("Type").section('/', -1), part);
            // Checked at each element, so an oversized list is refused while it is still being
            // read.
            refuseAbove(std::max(m_byId.size(), m_byType.size()), maxEntries);
        });
    }

    QString withId(const QString &id) const { return m_byId.value(id); }

    /// By the last word of the type, which is the same in the strict and the transitional format.
    QString ofType(const QString &type) const { return m_byType.value(type); }

private:
    QHash<QString, QString> m_byId;
    QHash<QString, QString> m_byType;
};

} // namespace

struct WorkbookReader::Parts {
    explicit Parts(const QByteArray &bytes) : package(bytes) {}

    Package package;
    QStringList sheetNames;
    // Parallel to sheetNames: the same index means the same sheet, so the two must grow together.
    QStringList sheetParts;
    CellContext cells;
};

WorkbookReader::WorkbookReader(const QByteArray &bytes) : m_parts(std::make_unique<Parts>(bytes))
{
    const Package &package = m_parts->package;
    const QString workbook = Relationships(package, {}).ofType("officeDocument");
    const Relationships related(package, workbook);

    package.forEachElement(workbook, [&](const Element &element) {
        if (element.name == "workbookPr") {
            // XML writes a truth value as "1" or as "true".
            const auto flag = element.attribute("date1904");
            m_parts->cells.countsFrom1904 |= flag == "1" || flag == "true";
        } else if (element.name == "calcPr") {
            const auto flag = element.attribute("fullCalcOnLoad");
            m_parts->cells.calculatesOnOpening |= flag == "1" || flag == "true";
        } else if (element.name == "sheet") {
            m_parts->sheetNames.append(element.text("name"));
            // An unknown id appends an empty name, which keeps the two lists in step.
            m_parts->sheetParts.append(related.withId(element.text("id")));
            refuseAbove(m_parts->sheetNames.size(), maxEntries);
        }
    });
    // This upholds the promise that sheetNames() is never empty, on which the choice of a sheet to
    // import relies.
    if (m_parts->sheetNames.isEmpty())
        failAsDamaged("ไม่มีแผ่นงาน");

    // Some programs name these two parts without writing them.
    if (const QString styles = related.ofType("styles"); package.contains(styles))
        m_parts->cells.formats = readCellFormats(package, styles);
    if (const QString strings = related.ofType("sharedStrings"); package.contains(strings))
        m_parts->cells.sharedStrings = readSharedStrings(package, strings);
}

// Defaulted here, where Parts is complete, as unique_ptr needs for deleting it. A reader that was
// moved from has no Parts and must not be asked for anything.
WorkbookReader::WorkbookReader(WorkbookReader &&) noexcept = default;
WorkbookReader::~WorkbookReader() = default;

const QStringList &WorkbookReader::sheetNames() const
{
    return m_parts->sheetNames;
}

SheetCells WorkbookReader::cells(const QString &sheetName, qsizetype rowLimit) const
{
    // The match is exact, case included, and the first of several equal names wins.
    const qsizetype index = m_parts->sheetNames.indexOf(sheetName);
    if (index < 0)
        return {};
    return readSheet(m_parts->package, m_parts->sheetParts[index], m_parts->cells, rowLimit);
}

} // namespace kavolin
