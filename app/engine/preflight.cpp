/*
 * Asks the engine, before an import, about the codes, dates, books and document numbers that the
 * bills use, and turns its findings into issues for the user. PreflightKeys gathers distinct keys
 * from the bills' JSON and remembers which bills used each; jobLines sends the keys, and issueOf
 * later rebuilds the same keys from the findings to get back to the bills. The key formats used
 * when noting and when looking up must therefore change together. EngineRunner::preflight runs
 * these steps in order, with the parsing moved to the background.
 */
#include "app/engine/preflight.h"

#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"
#include "app/engine/exchange_file.h"
#include "app/engine/job_lines.h"
#include "app/foundation/background.h"
#include "app/foundation/json.h"

namespace kavolin {

namespace {

using enum PreflightKeys::Register;

constexpr qsizetype namedBills = 3;

// The word names the register in the lines sent. The field is both the JSON member that a code is
// read from and the field that an issue is reported under.
struct Source {
    const char *word;
    const char *field;
    bool onLines = false;
};

// Indexed by Register, so the entries must stand in the order of that enum. A new register without
// an entry here would leave null pointers at the end of the array.
constexpr std::array<Source, RegisterCount> sources{{
    {"DATE", "docdat"},
    {"CUS", "cuscod"},
    {"SUP", "supcod"},
    {"STK", "stkcod", true},
    {"BILL_AR", "bill_docnum", true},
    {"BILL_AP", "bill_docnum", true},
    {"GLACC", "accnum", true},
    {"GL_VOUCHER", "voucher"},
    {"BOOK", "prefix"},
    {"DOC", "docnum"},
}};

// The order within a list has no effect on what is sent, since jobLines goes by the enum. A module
// that is not in the table is asked about dates only.
QList<PreflightKeys::Register> registersOf(const QString &moduleKey)
{
    static const QHash<QString, QList<PreflightKeys::Register>> registers{
        {"sales_invoice", {Customer, Stock, Document}},
        {"credit_note", {Customer, Stock, Document}},
        {"other_income", {Customer, Stock, Document}},
        {"sales_order", {Customer, Stock, Document}},
        {"quotation", {Customer, Stock, Document}},
        {"deposit_receive", {Customer, Document}},
        {"receipt", {Customer, SalesBill, Document}},
        {"purchase_bill", {Supplier, Stock, Document}},
        {"other_expense", {Supplier, Stock, Document}},
        {"purchase_order", {Supplier, Stock, Document}},
        {"deposit_pay", {Supplier, Document}},
        {"payment", {Supplier, PurchaseBill, Document}},
        {"stock_adjust", {Stock, Document}},
        {"gl_journal", {Account, Voucher}},
        {"wht_tax", {Document}},
        {"vat_book", {Document}},
    };
    QList<PreflightKeys::Register> used = registers.value(moduleKey);
    // Of a mode without a book, such as a tax record's, no book is asked about.
    if (!used.isEmpty())
        used << Book;
    return used << Date;
}

/// A finding about one code, which its third field names.
struct CodeFinding {
    // Compared with the finding's first field after that is upper-cased, so it must be written in
    // upper case.
    const char *code;
    const char *word; ///< What the second field must be; null for anything.
    // Tells where the bills that use the code are looked up, and through sources which field the
    // issue names.
    PreflightKeys::Register source;
    const char *message;
};

constexpr auto paidBill = "บิลเลขที่ \"%1\" ไม่มียอดค้างชำระแล้ว (REMAMT = 0)";
// The first match wins, so an entry with a word must precede one with the same code and none.
// PAID_BILL with BILL_AR is a sales bill; with another word it falls through to the purchase bill.
constexpr CodeFinding codeFindings[] = {
    {"MISSING", "CUS", Customer, "ไม่พบรหัสลูกค้า \"%1\" ในฐานข้อมูล Express (ARMAS) กรุณาเพิ่มทะเบียนลูกค้าก่อน"},
    {"MISSING", "SUP", Supplier, "ไม่พบรหัสผู้จำหน่าย \"%1\" ในฐานข้อมูล Express (APMAS) กรุณาเพิ่มทะเบียนผู้จำหน่ายก่อน"},
    {"MISSING", "STK", Stock, "ไม่พบรหัสสินค้า \"%1\" ในฐานข้อมูล Express (STMAS) กรุณาเพิ่มทะเบียนสินค้าก่อน"},
    {"MISSING", "BILL_AR", SalesBill, "ไม่พบเลขที่บิลขาย \"%1\" ใน Express (ARTRN)"},
    {"MISSING", "BILL_AP", PurchaseBill, "ไม่พบเลขที่บิลซื้อ \"%1\" ใน Express (APTRN)"},
    {"MISSING", "GLACC", Account, "ไม่พบรหัสบัญชี \"%1\" ในผังบัญชี Express (GLACC)"},
    {"HEADER_ACC", nullptr, Account, "รหัสบัญชี \"%1\" เป็นบัญชีคุม (ACCTYP=1) ห้ามลงรายการตรง"},
    {"INACTIVE", nullptr, Account, "รหัสบัญชี \"%1\" ถูกปิดใช้งานใน GLACC (STATUS != A)"},
    {"DUP_VOUCHER", nullptr, Voucher, "เลขที่ใบสำคัญ \"%1\" มีอยู่แล้วใน GLJNL"},
    {"PAID_BILL", "BILL_AR", SalesBill, paidBill},
    {"PAID_BILL", nullptr, PurchaseBill, paidBill},
};

/// The header fields whose dates the commit of a module requires in an open period. A withholding record's filing
/// month is looked at only where the company has it, so it is not asked about.
QList<const char *> datesCheckedBy(const QString &moduleKey)
{
    // The choice goes by commit mode rather than module key, as it does in noteNumber.
    const QString mode = commitModeOf(moduleKey);
    if (mode == u"WHT_COMMIT")
        return {"taxdat"};
    if (mode == u"VAT_COMMIT")
        return {"docdat", "vatprd"};
    return {sources[PreflightKeys::Date].field};
}

QString codeOf(const Json &values, const char *field, const QString &whenMissing = {})
{
    // A '|' inside a code would split the line into extra fields, so it becomes a space; trimming
    // after that also drops one at either end. "ab|1 " becomes "AB 1". Upper case lets the key
    // match the findings, which issueOf upper-cases as well.
    return textForm(memberOf(values, field), whenMissing).replace('|', ' ').trimmed().toUpper();
}

QString listed(const QStringList &bills)
{
    // When no bill can be named, the issue is put down to "Excel" instead of having an empty
    // reference.
    const QString text = bills.join(", ");
    return text.isEmpty() ? "Excel" : text;
}

/// The value of the job's header line for the key, as the engine reads it; empty without one.
QString lineValue(const QString &mode, const Json &header, const char *key)
{
    // Unlike codeOf this keeps the case, so keys built from it must be looked up with the
    // finding's fields as they came, not upper-cased.
    return headerLineValue(mode, header, key).value_or(QString()).replace('|', ' ').trimmed();
}

} // namespace

PreflightKeys::PreflightKeys(const QString &moduleKey, const QList<PreparedBill> &bills)
    : m_lockedTables(tablesWrittenBy(moduleKey, bills))
{
    const QList<Register> registers = registersOf(moduleKey);
    for (const PreparedBill &bill : bills)
        noteBill(moduleKey, registers, bill);
}

void PreflightKeys::noteBill(const QString &moduleKey, const QList<Register> &registers, const PreparedBill &bill)
{
    const Json content = parseJson(bill.json);
    for (const Register target : registers) {
        if (target == Document) {
            noteNumber(moduleKey, memberOf(content, "header"), bill.billRef);
            continue;
        }
        if (target == Book) {
            const QString mode = commitModeOf(moduleKey);
            const Json &header = memberOf(content, "header");
            // Without a prefix line in the job there is no book to ask about. The key pairs the
            // prefix with the commit mode, as in "QT|QT_COMMIT", and the MISSING BOOK finding is
            // matched on that pair.
            if (headerLineValue(mode, header, "prefix"))
                note(Book, lineValue(mode, header, "prefix") + '|' + mode, bill.billRef);
            continue;
        }
        if (target == Date) {
            for (const char *field : datesCheckedBy(moduleKey)) {
                // Only a text of eight characters, such as 20240131, is sent as a date; an empty
                // or differently written one is not asked about here.
                if (const QString day = codeOf(memberOf(content, "header"), field); day.size() == 8)
                    note(Date, day, bill.billRef);
            }
            continue;
        }
        const auto noteFrom = [&](const Json &values) {
            const QString code = codeOf(values, sources[target].field);
            // An empty code is not asked about. A product is noted together with its warehouse, 01
            // if none is given, so A100 without a loccod becomes "A100|01" and the same product in
            // two warehouses makes two keys.
            if (!code.isEmpty())
                note(target, target == Stock ? code + '|' + codeOf(values, "loccod", "01") : code, bill.billRef);
        };
        if (sources[target].onLines)
            std::ranges::for_each(memberOf(content, "lines"), noteFrom);
        else
            noteFrom(memberOf(content, "header"));
    }
}

void PreflightKeys::noteNumber(const QString &moduleKey, const Json &header, const QString &billRef)
{
    const QString mode = commitModeOf(moduleKey);
    // A withholding record carries its number in another field than the other documents; issueOf
    // names the same field when the number is a duplicate.
    const QString number = lineValue(mode, header, mode == u"WHT_COMMIT" ? "taxnum" : "docnum");
    const QString prefix = lineValue(mode, header, "prefix");
    // A tax record has no book to number it, and its commit refuses it without a number.
    if (number.isEmpty() && prefix.isEmpty())
        return;
    const char *qualifier = mode == u"WHT_COMMIT" ? "taxtyp" : mode == u"VAT_COMMIT" ? "vatrec" : "postgl";
    // For example "IV001|SALES_COMMIT|Y". The same number under another mode or qualifier is a
    // separate question.
    const QString key = number + '|' + mode + '|' + lineValue(mode, header, qualifier);
    const auto same = std::ranges::find(m_numbers, key, &NumberUse::key);
    // Entries without a number are not merged even though their keys are equal, since each will
    // use up a number of its book. Documents that share a number share one entry, which keeps the
    // prefix of the first.
    if (number.isEmpty() || same == m_numbers.end())
        m_numbers << NumberUse{key, prefix, {billRef}};
    else
        same->bills << billRef;
}

void PreflightKeys::note(Register target, const QString &key, const QString &billRef)
{
    QStringList &bills = m_uses[target].bills[key];
    // The lookup above creates an empty list for a new key, so an empty list means first use. The
    // bill must be added after this test, or the key would never be recorded and sent.
    if (bills.isEmpty())
        m_uses[target].keys << key;
    bills << billRef;
}

QStringList PreflightKeys::jobLines() const
{
    QStringList lines;
    // The locks come before the keys, and the line is left out when the jobs write no tables.
    if (!m_lockedTables.isEmpty())
        lines << "LINE|LOCK|" + m_lockedTables;
    // Document has no keys in m_uses, because its numbers are kept in m_numbers and follow below.
    for (std::size_t index = 0; index < m_uses.size(); ++index) {
        for (const QString &key : m_uses[index].keys)
            lines << QString("LINE|") + sources[index].word + '|' + key;
    }
    // These lines must keep the order of m_numbers: a NUMBERED_BEFORE finding refers to an earlier
    // document by its position. Each reads LINE|DOC|number|mode|qualifier|prefix.
    for (const NumberUse &use : m_numbers)
        lines << QString("LINE|") + sources[Document].word + '|' + use.key + '|' + use.prefix;
    return lines;
}

QString PreflightKeys::billsUsing(Register source, const QString &key) const
{
    if (source == Document) {
        // Documents without a number can have equal keys; the search then stops at the first of
        // them.
        const auto use = std::ranges::find(m_numbers, key, &NumberUse::key);
        return listed(use == m_numbers.end() ? QStringList() : use->bills.mid(0, namedBills));
    }
    return listed(m_uses[source].bills.value(key).mid(0, namedBills));
}

/// The first few different bills that use each product, in whichever warehouse.
QHash<QString, QStringList> PreflightKeys::billsByProduct() const
{
    QHash<QString, QStringList> products;
    for (const QString &key : m_uses[Stock].keys) {
        // The part before the '|' is the product, so "A100|01" and "A100|02" are gathered under
        // A100.
        QStringList &named = products[key.section('|', 0, 0)];
        for (const QString &bill : m_uses[Stock].bills.value(key)) {
            // A bill with the product on several rows was noted once for each, hence the test for
            // repeats.
            if (named.size() < namedBills && !named.contains(bill))
                named << bill;
        }
    }
    return products;
}

// Each kind of finding has its own field layout, so the special cases check their field count
// before reading further. The general table comes last.
std::optional<ValidationIssue> PreflightKeys::issueOf(const QStringList &fields,
                                                      const QHash<QString, QStringList> &productBills) const
{
    if (fields.size() < 3)
        return std::nullopt;
    const QString code = fields[0].toUpper();
    const QString word = fields[1].toUpper();
    const QString key = fields[2].toUpper();
    // Joins everything from the third field on, so that a message with a '|' in it is not cut
    // short.
    const QString detail = fields.mid(2).join(' ');

    if (code == "LOCK_ERR") {
        return {
            {"ระบบล็อกไฟล์", fields[1],
             QString("ตาราง %1.DBF กำลังถูกล็อกโดยโปรแกรม Express (%2) กรุณาปิดหน้าจอที่ค้างอยู่ก่อนบันทึก").arg(fields[1], detail)}};
    }
    if (code == "PERIOD_ERR") {
        const QString message = detail.contains("PERIOD_LOCKED") ? "งวดบัญชีของวันที่ %1 ถูกล็อกปิดงวดใน Express แล้ว"
                                                                 : "วันที่ %1 อยู่นอกงวดบัญชีที่เปิดใช้งานใน Express (ISPRD)";
        // The date is the key under which noteBill recorded the bills, so it is looked up
        // unchanged.
        return {{billsUsing(Date, fields[1]), "docdat", message.arg(fields[1])}};
    }
    if (code == "DUP_DOCNUM" && fields.size() >= 5) {
        const QString &number = fields[2];
        // Fields three to five are number, mode and qualifier. Joined again they give the key from
        // noteNumber: DUP_DOCNUM|ARTRN|IV001|SALES_COMMIT|Y leads to "IV001|SALES_COMMIT|Y".
        return {{billsUsing(Document, fields.mid(2, 3).join('|')), fields[3] == u"WHT_COMMIT" ? "taxnum" : "docnum",
                 QString("เลขที่เอกสาร \"%1\" มีอยู่แล้วใน Express (%2) ถ้านำเข้าไปแล้วให้ลบรายการนี้ออกจากไฟล์ "
                         "ถ้าเป็นเอกสารใหม่ให้ใช้เลขที่อื่น")
                     .arg(number, fields[1])}};
    }
    if (code == "MISSING" && word == "BOOK" && fields.size() >= 4) {
        return {{billsUsing(Book, fields[2] + '|' + fields[3]), "prefix",
                 QString("ไม่พบเล่มเอกสาร \"%1\" ประเภท %2 ใน Express (ISRUN) ที่จะใช้ออกเลขที่ของรายการนี้ "
                         "กรุณาเลือกเล่มเอกสารอื่น หรือเพิ่มเล่มเอกสารใน Express ก่อน")
                     .arg(fields[2], fields.value(4))}};
    }
    if (code == "NUMBERED_BEFORE" && fields.size() >= 5) {
        // The position counts from one, so "2" means m_numbers[1]. Text that is no number converts
        // to 0 and gives -1, which the range test below turns into an empty use, shown as "Excel".
        const qsizetype earlier = fields[4].toLongLong() - 1;
        const NumberUse taker = earlier >= 0 && earlier < m_numbers.size() ? m_numbers[earlier] : NumberUse{};
        // The key starts one field earlier than in DUP_DOCNUM, because no table name precedes the
        // number.
        return {{billsUsing(Document, fields.mid(1, 3).join('|')), "docnum",
                 QString("เลขที่เอกสาร \"%1\" เป็นเลขที่ที่ Express จะให้กับรายการ %2 ซึ่งอยู่ก่อนในไฟล์และไม่ได้ระบุเลขที่ "
                         "(เลขที่ถัดไปของเล่ม %3) กรุณาใช้เลขที่อื่น หรือเว้นว่างให้ Express ออกเลขให้")
                     .arg(fields[1], listed(taker.bills.mid(0, namedBills)), taker.prefix)}};
    }
    if (code == "MISSING" && word == "LOC" && fields.size() >= 4) {
        const QString warehouse = fields[3].toUpper();
        // Product and warehouse together form the Stock key, so only bills that use the product in
        // this warehouse are named.
        return {{billsUsing(Stock, key + '|' + warehouse), "loccod",
                 QString("สินค้า \"%1\" ยังไม่มีคลัง \"%2\" ใน STLOC ของ Express").arg(key, warehouse)}};
    }
    for (const CodeFinding &finding : codeFindings) {
        if (code == finding.code && (!finding.word || word == finding.word)) {
            // These findings give a product without its warehouse, which is no key in m_uses; the
            // bills come from the map by product instead.
            return {{finding.source == Stock ? listed(productBills.value(key)) : billsUsing(finding.source, key),
                     sources[finding.source].field, QString(finding.message).arg(key)}};
        }
    }
    // An unknown finding is dropped without a message, so a new engine code needs a case above
    // before the user sees it.
    return std::nullopt;
}

QList<ValidationIssue> PreflightKeys::issuesOf(const QString &output) const
{
    // Built once for the whole output rather than again for each finding about a product.
    const auto productBills = billsByProduct();
    QList<ValidationIssue> issues;
    forEachRecord(output, [&](const QStringList &fields) {
        if (auto issue = issueOf(fields, productBills))
            issues << std::move(*issue);
    });
    return issues;
}

// The parameters are taken by value because the coroutine still needs them after it has been
// suspended.
QCoro::Task<QList<ValidationIssue>> EngineRunner::preflight(QString dataDir, QString moduleKey,
                                                            QList<PreparedBill> bills)
{
    if (bills.isEmpty())
        co_return {};
    // Must live until the findings have been read, since the engine is given its path and the
    // reply is fetched from it further down.
    const ExchangeFile output(m_environment, "preflight");
    PreflightKeys keys = co_await inBackground([moduleKey, bills] { return PreflightKeys(moduleKey, bills); });
    // The keys are not moved here: the same object is needed again to interpret the findings.
    const EngineResult reply =
        co_await runJob(QStringList{"MODE|PREFLIGHT", "DATADIR|" + dataDir, "OUTFILE|" + output.path()} +
                        co_await inBackground(&PreflightKeys::jobLines, keys));
    // A failed check is returned as an issue of its own, because an empty list would look like a
    // check without findings.
    if (!reply.ok)
        co_return {
            {"ระบบ", "preflight", "ไม่สามารถตรวจสอบฐานข้อมูล Express ก่อนนำเข้าได้: " + friendlyEngineError(reply.text)}};

    const QString findings = co_await output.textIfAny();
    // Taken by value, so that the keys are also freed in the background.
    co_return co_await inBackground([findings](PreflightKeys used) { return used.issuesOf(findings); },
                                    std::move(keys));
}

} // namespace kavolin
