/*
 * Brings a company's set-up into its tables: ISINFO for particulars and system accounts, ISPRD for
 * the periods, GLACC and BKMAS for accounts. applySetup collects its changes in one record of
 * ISINFO, where setBinding or setParticular checks and sets each given value, and stores that
 * record before it turns to the periods. Changes that would upset existing bookings ask
 * holdsDocuments first and end in a Refusal. The two upserts stand apart and can be called without
 * applySetup.
 */
#include "engine/books/setup.h"

#include "engine/books/accounts.h"
#include "engine/books/periods.h"
#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

/// A number that people write in groups. It loses its dashes and blanks where it would not fit with them.
void setGroupedNumber(Record &record, const char *field, std::string_view text)
{
    // The size of the raw field is its width. A number of 13 digits typed with 4 dashes has 17
    // characters: a field of 20 keeps it as typed, a field of 13 gets the digits alone.
    std::string number(text);
    if (number.size() > record.raw(field).size())
        std::erase_if(number, [](char letter) { return letter == '-' || letter == ' '; });
    record.setText(field, number);
}

void setParticular(Record &info, const std::string &field, std::string_view value)
{
    if (isOneOf(field, "THINAM ENGNAM ORGSTR ADDR01 ADDR02 TELNUM")) {
        info.setTextCut(field.c_str(), value);
    } else if (isOneOf(field, "TAXID TRDREG")) {
        setGroupedNumber(info, field.c_str(), value);
    } else if (field == "ORGNUM") {
        info.setText("ORGNUM", value);
    } else if (field == "VATRAT") {
        // An empty value, which is what "-" becomes in applySetup, sets the rate to 0. Text that
        // is no number gives an empty optional and is refused, as is 100 itself, while 99.5
        // passes.
        const auto rate = value.empty() ? 0 : common::parseNumber(value);
        if (!rate || *rate < 0 || *rate >= 100)
            throw Refusal("BAD_NUMBER", "อัตรา VAT \"{}\" ต้องเป็นตัวเลขตั้งแต่ 0 และน้อยกว่า 100", {value});
        info.setNumber("VATRAT", *rate);
    }
}

/// An account that is still to come will be of the group that its first digit names.
std::string groupOf(Company &company, std::string_view code)
{
    // The chart's own GROUP wins. Only for a code that is not in GLACC does the first character
    // decide, so that "2150" gives "2".
    const auto account = findByCode(company.table("GLACC"), "ACCNUM", code);
    return std::string(account ? account->text("GROUP") : code.substr(0, 1));
}

void setBinding(Company &company, Record &info, const char *field, std::string_view code)
{
    // Filling an empty binding or emptying a filled one is allowed at any time. Only a change
    // between two groups is barred, and holdsDocuments comes last because it has to look into
    // tables.
    const std::string_view before = info.trimmed(field);
    if (!before.empty() && !code.empty() && groupOf(company, before) != groupOf(company, code) &&
        holdsDocuments(company)) {
        throw Refusal("SETUP_IN_USE",
                      "บริษัทนี้มีเอกสารแล้ว จึงย้าย {} จากบัญชี {} ไปเป็น {} ซึ่งอยู่คนละหมวดไม่ได้ "
                      "กรุณากด \"อ่านข้อมูลปัจจุบัน\" ก่อน แล้วแก้เฉพาะช่องที่ต้องการ",
                      {field, before, code});
    }
    // An account in the chart is bound by its code as stored there, and one still to come by its
    // code in upper case.
    const auto account = findByCode(company.table("GLACC"), "ACCNUM", code);
    info.setText(field, account ? std::string(account->text("ACCNUM")) : upperCased(code));
}

std::optional<Record> periodsOf(Company &company)
{
    // Only the first row of ISPRD counts: the loop returns in its first round, and falls through
    // when the table is empty.
    for (const Row row : company.table("ISPRD").rows())
        return Record(row);
    return std::nullopt;
}

void startPeriods(Company &company, Date start)
{
    Table &table = company.table("ISPRD");
    Record periods = periodsOf(company).value_or(table.blank());
    // `start` has to be the first of a month, since it is compared with one. If BEG1 lies in that
    // same month, nothing is written at all. Without documents, or without a BEG1, the periods are
    // laid out anew.
    if (const auto current = periods.date("BEG1"); current && holdsDocuments(company)) {
        if (firstOfMonth(*current) == start)
            return; // Closed periods stay closed.
        // The message gives the year in the Buddhist era, so 2024 reads 2567.
        throw Refusal("SETUP_IN_USE",
                      "บริษัทนี้มีเอกสารแล้ว จึงย้ายงวดบัญชีซึ่งเริ่มเดือน {} พ.ศ. {} ไม่ได้ "
                      "กรุณากด \"อ่านข้อมูลปัจจุบัน\" ก่อน แล้วเลือกเดือนเริ่มต้นเดิม หรือเอาเครื่องหมายหน้า \"ตั้งค่างวดบัญชี\" ออก",
                      {std::to_string(unsigned(current->month())),
                       std::to_string(int(current->year()) + common::buddhistEraOffset)});
    }
    setPeriods(periods, start);
    save(table, periods);
}

} // namespace

bool holdsDocuments(Company &company)
{
    constexpr const char *tables[] = {"ARTRN", "APTRN", "GLJNL", "STTRN", "STCRD",
                                      "BKTRN", "POPR",  "OESO",  "ISVAT", "ISTAX"};
    return std::ranges::any_of(tables, [&](const char *name) {
        // A table that this company's database lacks counts as empty. The search ends at the first
        // table with a row, and reads no further than that row.
        const Table *table = company.database().findTable(name);
        if (!table)
            return false;
        xbase::Scan rows = table->rows();
        return rows.begin() != rows.end();
    });
}

std::vector<std::string> bindingFields()
{
    std::vector<std::string> fields;
    // The zero in front of one digit keeps the list in text order, which the binary search in
    // applySetup needs: "ACCNUM2" would sort after "ACCNUM10".
    for (int number = 0; number <= 45; ++number)
        fields.push_back((number < 10 ? "ACCNUM0" : "ACCNUM") + std::to_string(number));
    return fields;
}

void applySetup(Company &company, const MasterValues &values, std::optional<Date> periodStart)
{
    const std::vector<std::string> bindings = bindingFields();
    Record info = company.info();
    for (const auto &[field, text] : values) {
        // Empty means not given and leaves the field alone, so emptying a field needs the explicit
        // "-".
        if (text.empty())
            continue;
        const std::string_view value = text == "-" ? std::string_view() : text;
        if (std::ranges::binary_search(bindings, field))
            setBinding(company, info, field.c_str(), value);
        else
            setParticular(info, field, value);
    }
    // Stored once, after the loop, so a value refused there leaves ISINFO as it was.
    company.table("ISINFO").update(info);
    if (periodStart)
        startPeriods(company, *periodStart);
}

// `values` is the function's own copy, so the caller's list keeps its entries. USEDEP with "Y"
// still goes through, and only "N" is dropped.
std::string upsertChartAccount(Company &company, std::string_view code, MasterValues values)
{
    // The set-up workbook has no column for these, so its N must not undo what was chosen in Express.
    std::erase_if(values,
                  [](const auto &value) { return isOneOf(value.first, "USEDEP USEJOB") && value.second == "N"; });
    return upsertMaster(company, "GLACC", code, values);
}

std::string upsertBankAccount(Company &company, const BankAccount &account)
{
    Table &table = company.table("BKMAS");
    const auto before = findByCode(table, "BNKACC", account.code);
    // An account that exists may be changed without repeating its name.
    if (!before && account.name.empty())
        throw Refusal("MISSING_VALUE", "รหัสใหม่ \"{}\" ต้องมีชื่อ (BNKNAM)", {account.code});

    // The upper-cased code is used for a new row only. An existing one keeps the code it has, and
    // that is the code returned.
    Record record = before ? *before : table.blank().setText("BNKACC", upperCased(account.code));
    for (const auto &[field, text] :
         {std::pair("BNKNAM", account.name), {"BRANCH", account.branch}, {"SHORTNAM", account.shortName}}) {
        if (!text.empty())
            record.setTextCut(field, text);
    }
    if (!account.number.empty())
        setGroupedNumber(record, "BNKNUM", account.number);
    if (!account.ledgerAccount.empty())
        record.setText("ACCNUM", postableAccount(company, account.ledgerAccount));
    if (account.openingBalance != 0)
        setAmount(record, "BALFWD", account.openingBalance);
    // A new account without a date opens with the first period. An existing one keeps its BALDAT
    // unless a date is given.
    if (account.openingDate)
        record.setDate("BALDAT", account.openingDate);
    else if (const auto periods = periodsOf(company); periods && !before)
        record.setDate("BALDAT", periods->date("BEG1"));
    company.sign(record);
    save(table, record);
    return std::string(record.text("BNKACC"));
}

} // namespace books
