#include "app/engine/job_lines.h"

#include "app/engine/engine_lines.h"
#include "app/engine/job_layouts.h"
#include "app/foundation/error.h"
#include "app/foundation/json.h"
#include "app/foundation/text_formats.h"

#include <QHash>
#include <QLocale>

namespace kavolin {

namespace {

using Form = JobField::Form;

Error unusable(const PreparedJob &job, const QString &key)
{
    return Error("ข้อมูลที่เซิร์ฟเวอร์เตรียมไว้สำหรับรายการ " + job.billRef + " ไม่ครบหรือไม่ถูกต้อง (" + key + ")");
}

/// A real number keeps its point and never gets an exponent.
QString valueText(const Json &value)
{
    if (!value.is_number_float())
        return textForm(value);
    const QString digits = QString::number(value.get<double>(), 'f', QLocale::FloatingPointShortest);
    return digits.contains('.') ? digits : digits + ".0";
}

/// None when the field's line is left out.
std::optional<QString> fieldText(const PreparedJob &job, const Json &values, const JobField &field)
{
    const Json &value = memberOf(values, field.key);
    if (value.is_null() && field.form == Form::TextIfPresent)
        return std::nullopt;
    if (value.is_null() && field.whenMissing)
        return field.whenMissing;

    const bool isText = field.form == Form::Text || field.form == Form::TextIfPresent;
    if (isText ? value.is_null() : !value.is_number())
        throw unusable(job, field.key);
    if (isText || field.form == Form::Number)
        return valueText(value);
    return formatFixed(value.get<double>(), field.form == Form::Price ? 4 : 2);
}

QStringList masterLines(const Json &header)
{
    QStringList lines{"USERID|MORVANE"};
    for (const auto &[key, value] : header.items()) {
        if (!value.is_null())
            lines << jobLine(QString::fromStdString(key).toUpper(), valueText(value));
    }
    return lines;
}

QStringList documentLines(const PreparedJob &job, const JobLayout &layout, const Json &header, const Json &rows)
{
    QStringList lines;
    for (const JobField &field : layout.header) {
        if (const auto text = fieldText(job, header, field))
            lines << jobLine(QString(field.key).toUpper(), *text);
    }
    if (layout.row.empty())
        return lines;
    for (const Json &row : rows) {
        if (!row.is_object())
            throw unusable(job, "lines");
        QString line = "LINE";
        for (const JobField &field : layout.row)
            line = jobLine(line, fieldText(job, row, field).value_or(QString()));
        lines << line;
    }
    return lines;
}

struct ModuleJobs {
    QString tables;
    QString revertMode = "SALES_REVERT";
};

ModuleJobs jobsOf(const QString &moduleKey)
{
    constexpr auto sales = "ARTRN,STCRD,ISVAT,ARTRNRM,ISRUN,STMAS,STLOC,GLJNL,GLJNLIT";
    constexpr auto paid = "APTRN,STCRD,ISVAT,ISTAX,BKTRN,APRCPCQ,ISRUN,GLJNL,GLJNLIT";
    constexpr auto received = "ARTRN,STCRD,ISVAT,BKTRN,ARRCPCQ,ISRUN,GLJNL,GLJNLIT";
    static const QHash<QString, ModuleJobs> modules{
        {"sales_invoice", {sales}},
        {"credit_note", {sales, "CN_REVERT"}},
        {"purchase_bill", {"APTRN,STCRD,ISVAT,ARTRNRM,ISRUN,STMAS,STLOC,GLJNL,GLJNLIT", "PURCHASE_REVERT"}},
        {"gl_journal", {"GLJNL,GLJNLIT,ISRUN", "GL_REVERT"}},
        {"gl_account", {"GLACC"}},
        {"other_expense", {paid, "OE_REVERT"}},
        {"deposit_pay", {paid, "AE_REVERT"}},
        {"other_income", {received, "OI_REVERT"}},
        {"deposit_receive", {received, "AI_REVERT"}},
        {"wht_tax", {"ISTAX", "WHT_REVERT"}},
        {"vat_book", {"ISVAT", "VAT_REVERT"}},
        {"purchase_order", {"POPR,POPRIT,ISRUN", "PO_REVERT"}},
        {"sales_order", {"OESO,OESOIT,ISRUN", "SO_REVERT"}},
        {"quotation", {"OESO,OESOIT,ISRUN", "QT_REVERT"}},
        {"stock_adjust", {"STCRD,STMAS,STLOC,ISRUN", "STOCK_ADJ_REVERT"}},
        {"receipt", {"ARTRN,ARRCPIT,ARMAS,ISRUN"}},
        {"payment", {"APTRN,APRCPIT,APMAS,ISRUN"}},
        {"master_customer", {"ARMAS,ARBAL"}},
        {"master_supplier", {"APMAS,APBAL"}},
        {"master_product", {"STMAS,STLOC"}},
    };
    return modules.value(moduleKey);
}

} // namespace

QStringList buildJobLines(const QString &dataDir, const PreparedJob &job)
{
    const Json content = parseJson(job.json);
    const QString mode = textForm(memberOf(content, "mode"), "SALES_COMMIT").toUpper();
    const Json &header = memberOf(content, "header");
    const Json &rows = memberOf(content, "lines");
    if (!header.is_object() || !rows.is_array())
        throw unusable(job, header.is_object() ? "lines" : "header");

    return QStringList{jobLine("MODE", mode), "DATADIR|" + dataDir, "BACKUP|NONE"} +
           (mode == "MASTER_UPSERT" ? masterLines(header) : documentLines(job, jobLayoutFor(mode), header, rows));
}

QString backupTablesFor(const QString &moduleKey)
{
    return jobsOf(moduleKey).tables;
}

QString revertModeFor(const QString &moduleKey)
{
    return jobsOf(moduleKey).revertMode;
}

} // namespace kavolin
