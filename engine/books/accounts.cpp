/*
 * Picks the account of GLACC that each part of a voucher is posted to. A table of rules ties a
 * role to the account groups it may use and to the fields of ISINFO that name its default.
 * accountFor tries the caller's overrides and then defaultAccount, and both pass what they find
 * through fitting. postableAccount instead checks a code given outright, with no role or group in
 * play.
 */
#include "engine/books/accounts.h"

#include "engine/books/refusal.h"

#include <algorithm>
#include <array>

namespace books {

namespace {

// `groups` is a blank-separated list, so "1 2" takes either group. `defaults` stands in order of
// preference, with unused places left empty at the end.
struct RoleRule {
    Role role;
    const char *name;
    /// 1 assets, 2 liabilities, 4 income, 5 expenses.
    std::string_view groups;
    /// Companies disagree on what some fields of ISINFO mean; the group tells them apart.
    std::array<std::string_view, 2> defaults;
};

// Every Role needs a row, as ruleOf dereferences what it finds without a check. ACCNUM12 shows the
// use of groups: an account of group 2 there serves deposits received, one of group 4 serves
// sales.
constexpr RoleRule rules[] = {
    {Role::Cash, "เงินสด", "1", {"ACCNUM00"}},
    {Role::Bank, "เงินฝากธนาคาร", "1 2", {}},
    {Role::Receivables, "ลูกหนี้การค้า", "1", {"ACCNUM02"}},
    {Role::ChequesReceived, "เช็ครับ", "1", {"ACCNUM03"}},
    {Role::Stock, "สินค้าคงเหลือ", "1", {"ACCNUM04"}},
    {Role::TaxWithheldFromUs, "ภาษีถูกหัก ณ ที่จ่าย", "1", {"ACCNUM05"}},
    {Role::InputVat, "ภาษีซื้อ", "1", {"ACCNUM06"}},
    {Role::DepositsPaid, "เงินมัดจำจ่าย", "1", {"ACCNUM30"}},
    {Role::Payables, "เจ้าหนี้การค้า", "2", {"ACCNUM07"}},
    {Role::ChequesIssued, "เช็คจ่าย", "2", {"ACCNUM08"}},
    {Role::TaxWithheldByUs, "ภาษีหัก ณ ที่จ่ายค้างจ่าย", "2", {"ACCNUM09"}},
    {Role::OutputVat, "ภาษีขาย", "2", {"ACCNUM10", "ACCNUM27"}},
    {Role::DepositsReceived, "เงินมัดจำรับ", "2", {"ACCNUM31", "ACCNUM12"}},
    {Role::CashSales, "ขายสด", "4", {"ACCNUM11", "ACCNUM12"}},
    {Role::CreditSales, "ขายเชื่อ", "4", {"ACCNUM12", "ACCNUM11"}},
    {Role::SalesReturns, "รับคืนสินค้า", "4", {"ACCNUM13"}},
    {Role::OtherIncome, "รายได้อื่น", "4", {"ACCNUM26"}},
    {Role::CostOfSales, "ต้นทุนขาย", "5", {"ACCNUM17"}},
    {Role::Purchases, "ซื้อสินค้า", "5", {"ACCNUM18"}},
    {Role::OtherExpense, "ค่าใช้จ่ายอื่น", "5", {"ACCNUM29", "ACCNUM10"}},
};

const RoleRule &ruleOf(Role role)
{
    return *std::ranges::find(rules, role, &RoleRule::role);
}

// None means missing, a heading, inactive or of another group. defaultAccount then goes on to its
// next field, while accountFor refuses.
std::optional<std::string> fitting(Company &company, const RoleRule &rule, std::string_view code)
{
    const auto account = findByCode(company.table("GLACC"), "ACCNUM", code);
    // The state is tested first because it rules out a missing row before `account` is
    // dereferenced.
    if (stateOf(account) != AccountState::Postable || !isOneOf(account->text("GROUP"), rule.groups))
        return std::nullopt;
    return std::string(account->text("ACCNUM"));
}

Refusal unfit(const RoleRule &rule, const Binding &binding)
{
    return {"BAD_ACCOUNT_BINDING",
            "ลงบัญชี{}ไม่ได้: {}.{} (\"{}\") ต้องเป็นบัญชีย่อยที่ใช้งานอยู่ในหมวด {}",
            {thai(rule.name), binding.row->layout().tableName(), binding.field, binding.row->text(binding.field),
             rule.groups}};
}

} // namespace

AccountState stateOf(const std::optional<Record> &account)
{
    if (!account)
        return AccountState::Missing;
    // Tested before STATUS, so an inactive heading is reported as a heading.
    if (account->text("ACCTYP") == "1")
        return AccountState::Heading;
    const std::string_view status = account->text("STATUS");
    // A blank STATUS counts as active.
    return status.empty() || status == "A" ? AccountState::Postable : AccountState::Inactive;
}

std::string postableAccount(Company &company, std::string_view code)
{
    const auto account = findByCode(company.table("GLACC"), "ACCNUM", code);
    switch (stateOf(account)) {
    case AccountState::Missing:
        throw Refusal("ACCOUNT_NOT_FOUND", "ไม่พบรหัสบัญชี \"{}\" ในผังบัญชี (GLACC)", {code});
    case AccountState::Heading:
        throw Refusal("HEADER_ACC", "รหัสบัญชี \"{}\" เป็นบัญชีคุม ห้ามลงรายการตรง", {code});
    case AccountState::Inactive:
        throw Refusal("INACTIVE_ACC", "รหัสบัญชี \"{}\" ถูกปิดใช้งาน", {code});
    case AccountState::Postable:
        break;
    }
    return std::string(account->text("ACCNUM"));
}

std::optional<std::string> defaultAccount(Company &company, Role role)
{
    const RoleRule &rule = ruleOf(role);
    const Record info = company.info();
    for (const std::string_view field : rule.defaults) {
        if (field.empty())
            break;
        // A field whose account does not fit is passed over: when ACCNUM10 names an expense
        // account, OutputVat goes on to ACCNUM27.
        if (auto account = fitting(company, rule, info.text(field)))
            return account;
    }
    return std::nullopt;
}

std::string accountFor(Company &company, Role role, std::initializer_list<Binding> overrides)
{
    const RoleRule &rule = ruleOf(role);
    for (const Binding &binding : overrides) {
        // A blank field leaves the choice to the next override or the default. A role without a
        // default, such as Bank, has nothing to fall back on, so its blank field is refused below
        // by name.
        if (!binding.row || (binding.row->text(binding.field).empty() && !rule.defaults[0].empty()))
            continue;
        if (auto account = fitting(company, rule, binding.row->text(binding.field)))
            return *account;
        // A filled-in override that does not fit stops the posting; falling back to the default
        // would hide the wrong setting.
        throw unfit(rule, binding);
    }
    if (auto account = defaultAccount(company, role))
        return *account;
    const Record info = company.info();
    throw unfit(rule, {&info, rule.defaults[0].data()});
}

} // namespace books
