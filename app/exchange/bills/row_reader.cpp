/*
 * Settles which cell or constant of a row stands for a field. The constructor joins the headings
 * and the optional profile into one source per field, and the sources do not change afterwards.
 * For each row taken() then picks the first source with a text. The text, the amount and the
 * unread check all rest on that one choice, so they speak of the same cell.
 */
#include "app/exchange/bills/row_reader.h"

#include "app/sheets/excel_rows.h"
#include "common/typed_amount.h"

#include <QRegularExpression>

namespace kavolin::ExcelRows {

QString normaliseDate(const QString &text)
{
    // Both patterns are tied to the start only, so a time written after the day is dropped.
    static const QRegularExpression yearFirst(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2}))");
    static const QRegularExpression dayFirst(R"(^(\d{1,2})[-/](\d{1,2})[-/](\d{4}))");
    const auto written = [](QString year, const QString &month, const QString &day) -> QString {
        // A year above 2400 counts as Buddhist era: 2569 becomes 2026, while 2026 stays as it is.
        if (year.toInt() > 2400)
            year.setNum(year.toInt() - 543);
        return year + '-' + month.rightJustified(2, '0') + '-' + day.rightJustified(2, '0');
    };

    QString trimmed = text.trimmed();
    if (const auto date = yearFirst.match(trimmed); date.hasMatch())
        return written(date.captured(1), date.captured(2), date.captured(3));
    if (const auto date = dayFirst.match(trimmed); date.hasMatch())
        return written(date.captured(3), date.captured(2), date.captured(1));
    return trimmed;
}

RowReader::RowReader(const QStringList &headers, const std::optional<MappingProfile> &profile, const SheetCells &sheet)
    : m_uncalculated(sheet.uncalculated), m_errors(sheet.errors)
{
    QHash<QString, qsizetype> headerIndex;
    for (qsizetype column = 0; column < headers.size(); ++column) {
        if (const QString name = normaliseHeader(headers[column]); !name.isEmpty()) {
            // Of two headings that normalise to the same name, the later column wins, here and in
            // the sources.
            headerIndex.insert(name, column);
            m_sources[name.toUtf8()].ownColumn = column;
        }
    }
    if (profile) {
        // Needs the finished heading index. A mapped heading that the file lacks gives -1, so
        // taken() goes on to the constant.
        for (const auto &[field, header] : profile->columnMap.asKeyValueRange())
            m_sources[field.toUtf8()].mappedColumn = headerIndex.value(normaliseHeader(header), -1);
        // Trimmed, so that a constant of blanks counts as empty and does not hide the field's own
        // column.
        for (const auto &[field, constant] : profile->fixedValues.asKeyValueRange())
            m_sources[field.toUtf8()].constant = constant.trimmed();
    }
    for (const char *field :
         {"docdat", "voudat", "taxdat", "refdat", "taxprd", "vatdat", "vatprd", "chqdat", "rcvdat", "dlvdat"})
        m_sources[field].isDate = true;
}

RowReader::Taken RowReader::taken(const QStringList &row, QByteArrayView field) const
{
    // Borrows the field's bytes for the lookup instead of copying them; the key must not outlive
    // this call.
    const Source source = m_sources.value(QByteArray::fromRawData(field.data(), field.size()));
    // value() gives an empty text for column -1 and for a row shorter than the headings, so
    // neither needs a check.
    const std::pair<QString, qsizetype> sources[] = {{row.value(source.mappedColumn), source.mappedColumn},
                                                     {source.constant, -1},
                                                     {row.value(source.ownColumn), source.ownColumn}};
    for (const auto &[text, column] : sources) {
        if (!text.isEmpty())
            return {source.isDate ? normaliseDate(text) : text, column};
    }
    return {};
}

RowReader::Unread RowReader::unread(qsizetype position, const QStringList &row, QByteArrayView field) const
{
    const CellPlace place{position, taken(row, field).column};
    // A constant, or a field with no text at all, has no cell that could be marked.
    if (place.second < 0)
        return Unread::none;
    if (m_uncalculated.contains(place))
        return Unread::uncalculated;
    return m_errors.contains(place) ? Unread::error : Unread::none;
}

std::optional<double> RowReader::parseAmount(const QStringList &row, QByteArrayView field) const
{
    const QString text = mappedCell(row, field);
    if (text.isEmpty())
        return 0;
    const common::TypedAmount amount = common::readTypedAmount(text.toStdString());
    return amount.isAmount() ? amount.value : std::nullopt;
}

} // namespace kavolin::ExcelRows
