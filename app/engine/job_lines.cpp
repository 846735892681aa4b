/*
 * Turns a prepared job's JSON into the text lines the engine reads, and tells which modes and
 * tables a module's jobs involve. A job opens with its mode, data folder and backup lines; a
 * master upsert then writes out its header as it stands, while other modes follow the field list
 * from jobLayoutFor. Both the building of a job and the lookup of a single header value format
 * through the same helpers, so a check made beforehand sees the text that the job will carry.
 */
#include "app/engine/job_lines.h"

#include "app/engine/engine_lines.h"
#include "app/engine/job_layouts.h"
#include "app/foundation/error.h"
#include "app/foundation/json.h"
#include "app/foundation/text_formats.h"
#include "common/commit_writes.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <set>

namespace kavolin {

namespace {

using Form = JobField::Form;

// Returns the error instead of throwing it, so that the throw stays visible at the caller. The key
// in brackets is the field, or the part of the job, that could not be used.
Error unusable(const PreparedJob &job, const QString &key)
{
    return Error("ข้อมูลที่เซิร์ฟเวอร์เตรียมไว้สำหรับรายการ " + job.billRef + " ไม่ครบหรือไม่ถูกต้อง (" + key + ")");
}

/// A real number keeps its point and never gets an exponent.
QString valueText(const Json &value)
{
    // Whole numbers take the other path and get no point: 1500 stays "1500", while the real number
    // 1500.0 becomes "1500.0".
    if (!value.is_number_float())
        return textForm(value);
    // The shortest precision gives the fewest digits that read back as the same double, so 0.1 is
    // "0.1" without a tail of rounding digits.
    const QString digits = QString::number(value.get<double>(), 'f', QLocale::FloatingPointShortest);
    return digits.contains('.') ? digits : digits + ".0";
}

/// None when the field's line is left out.
std::optional<QString> fieldText(const PreparedJob &job, const Json &values, const JobField &field)
{
    const Json &value = memberOf(values, field.key);
    // Tested before the default, so a whenMissing on a TextIfPresent field would have no effect.
    if (value.is_null() && field.form == Form::TextIfPresent)
        return std::nullopt;
    // The default is sent as written in the layout, without passing through the field's form. A
    // Money field's default must therefore already have its two decimals.
    if (value.is_null() && field.whenMissing)
        return field.whenMissing;

    const bool isText = field.form == Form::Text || field.form == Form::TextIfPresent;
    // A text field takes any value but null. The other forms need a JSON number, so an amount
    // given as the string "12.50" is refused rather than converted.
    if (isText ? value.is_null() : !value.is_number())
        throw unusable(job, field.key);
    if (isText || field.form == Form::Number)
        return valueText(value);
    return formatFixed(value.get<double>(), field.form == Form::Price ? 4 : 2);
}

// Needs no layout: each header member with a value becomes a line under its upper-case key, in the
// order in which the JSON object yields them. A member added to the header thus reaches the engine
// without a change here.
QStringList masterLines(const Json &header)
{
    QStringList lines{"USERID|MORVANE"};
    for (const auto &[key, value] : header.items()) {
        if (!value.is_null())
            lines << jobLine(QString::fromStdString(key).toUpper(), valueText(value));
    }
    return lines;
}

// Line order comes from the layout, not from the JSON. Header members that the layout does not
// name are left out without an error.
QStringList documentLines(const PreparedJob &job, const JobLayout &layout, const Json &header, const Json &rows)
{
    QStringList lines;
    for (const JobField &field : layout.header) {
        if (const auto text = fieldText(job, header, field))
            lines << jobLine(QString(field.key).toUpper(), *text);
    }
    // For a layout without row fields the job's rows are ignored, even if there are some.
    if (layout.row.empty())
        return lines;
    for (const Json &row : rows) {
        if (!row.is_object())
            throw unusable(job, "lines");
        QString line = "LINE";
        // Columns are told apart by position alone, so a field without a value still adds an empty
        // one; dropping it would shift the later values of the row.
        for (const JobField &field : layout.row)
            line = jobLine(line, fieldText(job, row, field).value_or(QString()));
        lines << line;
    }
    return lines;
}

// An entry that names only its commit mode keeps the default revert mode, as sales_invoice,
// receipt and payment do.
struct ModuleJobs {
    QString commitMode;
    QString revertMode = "SALES_REVERT";
};

ModuleJobs jobsOf(const QString &moduleKey)
{
    static const QHash<QString, ModuleJobs> modules{
        {"sales_invoice", {"SALES_COMMIT"}},
        {"credit_note", {"CN_COMMIT", "CN_REVERT"}},
        {"purchase_bill", {"PURCHASE_COMMIT", "PURCHASE_REVERT"}},
        {"gl_journal", {"GL_COMMIT", "GL_REVERT"}},
        {"other_expense", {"OE_COMMIT", "OE_REVERT"}},
        {"deposit_pay", {"AE_COMMIT", "AE_REVERT"}},
        {"other_income", {"OI_COMMIT", "OI_REVERT"}},
        {"deposit_receive", {"AI_COMMIT", "AI_REVERT"}},
        {"wht_tax", {"WHT_COMMIT", "WHT_REVERT"}},
        {"vat_book", {"VAT_COMMIT", "VAT_REVERT"}},
        {"purchase_order", {"PO_COMMIT", "PO_REVERT"}},
        {"sales_order", {"SO_COMMIT", "SO_REVERT"}},
        {"quotation", {"QT_COMMIT", "QT_REVERT"}},
        {"stock_adjust", {"STOCK_ADJ_COMMIT", "STOCK_ADJ_REVERT"}},
        {"receipt", {"RECEIPT_COMMIT"}},
        {"payment", {"PAYMENT_COMMIT"}},
        {"master_customer", {"MASTER_UPSERT"}},
        {"master_supplier", {"MASTER_UPSERT"}},
        {"master_product", {"MASTER_UPSERT"}},
        {"price_list", {"MASTER_UPSERT"}},
        {"gl_account", {"MASTER_UPSERT"}},
    };
    // An unknown key yields a default ModuleJobs: an empty commit mode, but SALES_REVERT as its
    // revert mode.
    return modules.value(moduleKey);
}

} // namespace

QStringList buildJobLines(const QString &dataDir, const PreparedJob &job)
{
    const Json content = parseJson(job.json);
    // The upper-casing matters because the mode is compared with MASTER_UPSERT below, case
    // included.
    const QString mode = textForm(memberOf(content, "mode"), "SALES_COMMIT").toUpper();
    const Json &header = memberOf(content, "header");
    const Json &rows = memberOf(content, "lines");
    // Both parts are required in every mode, so a master upsert or a document without rows must
    // still bring a "lines" array, if only an empty one. When both are wrong, the header is the
    // one reported.
    if (!header.is_object() || !rows.is_array())
        throw unusable(job, header.is_object() ? "lines" : "header");

    return QStringList{jobLine("MODE", mode), "DATADIR|" + dataDir, "BACKUP|NONE"} +
           (mode == "MASTER_UPSERT" ? masterLines(header) : documentLines(job, jobLayoutFor(mode), header, rows));
}

QString commitModeOf(const QString &moduleKey)
{
    return jobsOf(moduleKey).commitMode;
}

std::optional<QString> headerLineValue(const QString &mode, const Json &header, const char *key)
{
    // The comparison is exact, so the mode must come in upper case.
    if (mode == u"MASTER_UPSERT") {
        const Json &value = memberOf(header, key);
        return value.is_null() ? std::nullopt : std::optional(valueText(value));
    }
    const auto &fields = jobLayoutFor(mode).header;
    // The keys are C strings, so they are compared by content; == would compare their addresses.
    const auto field = std::ranges::find_if(fields, [&](const JobField &each) { return qstrcmp(each.key, key) == 0; });
    if (field == fields.end())
        return std::nullopt;
    try {
        // The empty job serves only to fill in an error message, which is dropped below.
        return fieldText({}, header, *field);
    } catch (const Error &) {
        // A missing required value or a non-numeric amount counts as no line here; buildJobLines
        // is where it stops the job.
        return std::nullopt;
    }
}

QString tablesWrittenBy(const QString &moduleKey, const QList<PreparedJob> &jobs)
{
    QStringList tables;
    std::set<QString> kinds;
    for (const PreparedJob &job : jobs) {
        const Json content = parseJson(job.json);
        const QString mode = textForm(memberOf(content, "mode"), commitModeOf(moduleKey)).toUpper();
        const Json &header = memberOf(content, "header");
        // The engine trims what it reads.
        const auto valueOf = [&](const char *key, const char *whenAbsent) {
            // The default stands in only when there is no line at all; a line with an empty value
            // stays empty.
            return headerLineValue(mode, header, key).value_or(whenAbsent).trimmed();
        };
        const auto isYes = [&](const char *key, const char *whenAbsent) {
            const QString value = valueOf(key, whenAbsent);
            return value == u"Y" || value == u"y";
        };
        const QString target = valueOf("target", "");
        // The two flags default in opposite directions: without a line, no voucher is posted but
        // stock is moved.
        const bool postsVoucher = isYes("postgl", "N");
        const bool movesStock = isYes("cutbal", "Y");
        // A file's jobs are mostly alike.
        if (!kinds.insert(QString("%1|%2|%3|%4").arg(mode, target).arg(postsVoucher).arg(movesStock)).second)
            continue;
        for (const std::string &table : common::tablesWrittenBy({.mode = mode.toStdString(),
                                                                 .target = target.toStdString(),
                                                                 .postsVoucher = postsVoucher,
                                                                 .movesStock = movesStock})) {
            // Jobs of different kinds can share tables; each name is kept once, in the order of
            // its first appearance.
            if (!tables.contains(QString::fromStdString(table)))
                tables << QString::fromStdString(table);
        }
    }
    return tables.join(',');
}

QString revertModeFor(const QString &moduleKey)
{
    return jobsOf(moduleKey).revertMode;
}

} // namespace kavolin
