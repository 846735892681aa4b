/*
 * Creates or updates one record of a register from named values. The targets table says for each
 * register which fields may be set and which function completes the record. upsertMaster finds or
 * starts the record, lets setValues copy the values in, calls that function for checks and
 * defaults, and stores the result. The functions get the earlier record as well, since several
 * rules depend on what has changed or on whether the record is new.
 */
#include "engine/books/masters.h"

#include "engine/books/lists.h"
#include "engine/books/parties.h"
#include "engine/books/refusal.h"
#include "engine/books/stock.h"

#include <algorithm>

namespace books {

namespace {

std::string_view valueOf(const MasterValues &values, std::string_view field)
{
    const auto found = values.find(field);
    return found == values.end() ? std::string_view() : found->second;
}

void setDefault(Record &record, const char *field, std::string_view text)
{
    // A field that holds only blanks counts as empty and gets the default.
    if (record.trimmed(field).empty())
        record.setText(field, text);
}

// The side is a template parameter so that both versions fit the plain function pointer in Target.
// Only a new party gets a balance row; an update leaves the existing one alone.
template <const Side &side>
void completeParty(Company &company, Record &party, const Row *before, const MasterValues &)
{
    if (!before)
        save(company.table(side.balanceTable), balancesOf(company, side, party.text(side.codeField)));
}

void addLocation(Company &company, const Row &product, std::string_view warehouse)
{
    // The first search takes the warehouse as written and saves a visit to ISTAB. The second is
    // needed because a name may turn out to be the code of a location the product already has, and
    // a duplicate would be appended.
    if (findLocation(company, product, warehouse))
        return;
    const std::string code = listedCode(company, lists::warehouses, warehouse);
    Table &locations = company.table("STLOC");
    if (!findLocation(company, product, code))
        locations.append(locations.blank().setText("STKCOD", product.text("STKCOD")).setText("LOCCOD", code));
}

void completeProduct(Company &company, Record &product, const Row *before, const MasterValues &values)
{
    // Only an existing product can have movements in STCRD, so a new one may take either kind of
    // type.
    const bool hasMoved = before && company.table("STCRD").contains({{"STKCOD", product.text("STKCOD")}});
    setDefault(product, "STKTYP", "0");
    if (!isOneOf(product.text("STKTYP"), "0 1 2 3 4 5"))
        throw Refusal("BAD_VALUE", "ไม่รู้จักประเภทสินค้า \"{}\"", {product.text("STKTYP")});
    // A change between types is allowed after movements as long as both keep stock or neither
    // does.
    if (hasMoved && hasStock(*before) != hasStock(product))
        throw Refusal("MASTER_IN_USE", "สินค้า \"{}\" มีรายการเคลื่อนไหวแล้ว เปลี่ยนระหว่างมีสต๊อกกับไม่มีสต๊อกไม่ได้",
                      {product.text("STKCOD")});

    // STKGRP, QUCOD and LOCCOD are not among the fields that setValues copies for STMAS. They are
    // taken from the values here because each must first be resolved to a listed code. A value
    // equal to the stored one is not looked up again.
    if (const auto group = valueOf(values, "STKGRP"); !group.empty() && group != product.text("STKGRP"))
        product.setText("STKGRP", listedCode(company, lists::productGroups, group));
    if (const auto unit = valueOf(values, "QUCOD"); !unit.empty() && unit != product.text("QUCOD"))
        product.setText("QUCOD", listedCode(company, lists::units, unit));
    // Has to follow the step for QUCOD, whose result is copied to the three other units. With the
    // same unit throughout, the factors are 1.
    if (!before) {
        for (const char *field : {"CQUCOD", "PQUCOD", "SQUCOD"})
            product.setText(field, product.text("QUCOD"));
        for (const char *field : {"CFACTOR", "PFACTOR", "SFACTOR"})
            product.setNumber(field, 1);
    }

    if (!hasStock(product))
        return;
    // A warehouse that was named adds a location. Without one, a product that already has a
    // location is left alone, and another gets the main warehouse of the company, or 01 if none is
    // set.
    if (const auto warehouse = valueOf(values, "LOCCOD"); !warehouse.empty()) {
        addLocation(company, product, warehouse);
    } else if (!company.table("STLOC").contains({{"STKCOD", product.text("STKCOD")}})) {
        const Record info = company.info();
        addLocation(company, product, info.text("MAINLOC").empty() ? "01" : info.text("MAINLOC"));
    }
}

// Completes the price list, which only updates: an unknown code is refused instead of becoming a
// product with prices and nothing else.
void requireExisting(Company &, Record &product, const Row *before, const MasterValues &)
{
    if (!before)
        throw Refusal("PRODUCT_NOT_FOUND", "ไม่พบรหัสสินค้า \"{}\" ใน STMAS", {product.text("STKCOD")});
}

void completeAccount(Company &company, Record &account, const Row *before, const MasterValues &)
{
    const std::string code(account.text("ACCNUM"));
    // For a new account each field counts as changed, so the checks below run in full for it.
    const auto changed = [&](const char *field) { return !before || before->text(field) != account.text(field); };
    if (changed("PARENT") && !account.text("PARENT").empty()) {
        const auto parent = findByCode(company.table("GLACC"), "ACCNUM", account.text("PARENT"));
        // An account may not be its own parent. The parent is looked up only when it has changed,
        // so an old account can be edited without the check.
        if (!parent || parent->text("ACCNUM") == code)
            throw Refusal("ACCOUNT_NOT_FOUND", "ไม่พบบัญชีคุม \"{}\" ของบัญชี \"{}\"", {account.text("PARENT"), code});
        // The parent may have been found in upper case, so its stored spelling replaces the given
        // one.
        account.setText("PARENT", parent->text("ACCNUM"));
        setDefault(account, "GROUP", parent->text("GROUP"));
        // Under a parent of level 2 an account without a level gets 3. A level that was given or
        // stored stays.
        if (account.number("LEVEL") == 0)
            account.setNumber("LEVEL", parent->number("LEVEL") + 1);
    }
    // Comes after the parent, so that the group and level inherited from it win over these general
    // defaults.
    if (!before) {
        if (account.number("LEVEL") == 0)
            account.setNumber("LEVEL", 1);
        // Without a group or parent, the first character of the code decides: 5100 gets group 5
        // and so NATURE "0", while 4100 gets group 4 and NATURE "1".
        setDefault(account, "GROUP", code.substr(0, 1));
        setDefault(account, "NATURE", isOneOf(account.text("GROUP"), "1 5") ? "0" : "1");
        setDefault(account, "ACCTYP", "0");
        setDefault(account, "USEDEP", "N");
        setDefault(account, "USEJOB", "N");
        setDefault(account, "STATUS", "A");
    }
    if (!changed("GROUP") && !changed("ACCTYP"))
        return;
    if (!isOneOf(account.text("GROUP"), "1 2 3 4 5") || !isOneOf(account.text("ACCTYP"), "0 1"))
        throw Refusal("BAD_VALUE", "บัญชี \"{}\" ต้องมีหมวด (GROUP) 1-5 และประเภท (ACCTYP) 0 หรือ 1", {code});
    // Once journal lines refer to the account, its group and type are fixed. Other fields remain
    // open because the return above is taken when neither has changed.
    if (before && company.table("GLJNLIT").contains({{"ACCNUM", code}}))
        throw Refusal("MASTER_IN_USE", "บัญชี \"{}\" มีรายการแล้ว เปลี่ยนหมวดหรือประเภทบัญชีไม่ได้", {code});
}

struct Target {
    std::string_view name;
    const char *table;
    const char *codeField;
    const char *nameField;
    /// The fields that may be set: texts that are cut to fit, codes that never are, and numbers.
    std::string_view texts;
    std::string_view codes;
    std::string_view numbers;
    /// Checks the record and fills in the rest. `before` is null for a new one.
    void (*complete)(Company &, Record &, const Row *before, const MasterValues &);
};

constexpr std::string_view prices = "SELLPR1 SELLPR2 SELLPR3 SELLPR4 SELLPR5";

// STMAS_PRICE shares the table of STMAS but lists no texts or codes, so only the five prices can
// be altered through it.
constexpr Target targets[] = {
    {"ARMAS", "ARMAS", "CUSCOD", "CUSNAM", "PRENAM CUSNAM CUSNAM2 ADDR01 ADDR02 ADDR03 TELNUM CONTACT REMARK",
     "ZIPCOD TAXID SLMCOD", "PAYTRM CRLINE ORGNUM", completeParty<customers>},
    {"APMAS", "APMAS", "SUPCOD", "SUPNAM", "PRENAM SUPNAM SUPNAM2 ADDR01 ADDR02 ADDR03 TELNUM CONTACT REMARK",
     "ZIPCOD TAXID", "PAYTRM CRLINE ORGNUM", completeParty<suppliers>},
    {"STMAS", "STMAS", "STKCOD", "STKDES", "STKDES STKDES2 REMARK", "STKTYP ACCCOD BARCOD", prices, completeProduct},
    {"STMAS_PRICE", "STMAS", "STKCOD", "STKDES", "", "", prices, requireExisting},
    {"GLACC", "GLACC", "ACCNUM", "ACCNAM", "ACCNAM ACCNAM2", "PARENT GROUP ACCTYP USEDEP USEJOB NATURE STATUS", "LEVEL",
     completeAccount},
};

// An empty value means "not given", so a field cannot be cleared this way. A field that is in none
// of the target's lists is passed over without a refusal. Names are compared exactly and must be
// in upper case, as in the lists.
void setValues(Record &record, const Target &target, const MasterValues &values)
{
    for (const auto &[field, value] : values) {
        if (value.empty())
            continue;
        if (isOneOf(field, target.texts)) {
            record.setTextCut(field, value);
        } else if (isOneOf(field, target.codes)) {
            record.setText(field, value);
        } else if (isOneOf(field, target.numbers)) {
            const auto number = common::parseNumber(value);
            if (!number || *number < 0)
                throw Refusal("BAD_NUMBER", "{} \"{}\" ต้องเป็นตัวเลขที่ไม่ติดลบ", {field, value});
            record.setNumber(field, *number);
        }
    }
}

} // namespace

std::string upsertMaster(Company &company, std::string_view targetName, std::string_view code,
                         const MasterValues &values)
{
    const Target *target = std::ranges::find(targets, targetName, &Target::name);
    if (target == std::end(targets))
        throw Refusal("UNKNOWN_TARGET", "ไม่รู้จักทะเบียน \"{}\"", {targetName});
    // The code may come separately or among the values under the name of the code field; the
    // separate one wins.
    if (code.empty())
        code = valueOf(values, target->codeField);
    if (code.empty())
        throw Refusal("MISSING_VALUE", "ไม่ได้ระบุ {}", {target->codeField});

    Table &table = company.table(target->table);
    const auto before = findByCode(table, target->codeField, code);
    // New codes are stored in upper case, while an existing record keeps its own spelling. For
    // "ab01" a new record becomes AB01, but a stored "ab01" is found first and updated.
    Record record = before ? *before : table.blank().setText(target->codeField, upperCased(code));
    setValues(record, *target, values);
    target->complete(company, record, before ? &*before : nullptr, values);
    // Tested on the finished record, and only for a new one, since an update may leave the name
    // out.
    if (!before && record.text(target->nameField).empty())
        throw Refusal("MISSING_VALUE", "รหัสใหม่ \"{}\" ต้องมีชื่อ ({})", {code, target->nameField});
    company.sign(record);
    save(table, record);
    // Returns the code as stored, which can differ from the given one in case.
    return std::string(record.text(target->codeField));
}

} // namespace books
