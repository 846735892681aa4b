/*
 * Writes and cancels vouchers and keeps the balances of GLBAL in step with their lines. A document
 * collects amounts in a Voucher and posts them, while commitJournal takes finished lines; both end
 * in writeVoucher, which checks the balance, then stores the header and the lines and counts each
 * line. Cancelling goes back through cancelVoucher, which counts the same lines with the opposite
 * sign. Amounts are signed in memory, a debit being positive, but stored without a sign beside a
 * TRNTYP of "0" for debit or "1" for credit.
 */
#include "engine/books/ledger.h"

#include "engine/books/lists.h"
#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

constexpr Register vouchers = numbering::vouchers;
/// SRCJNL of a voucher that belongs to no document.
constexpr std::string_view keyedByHand = "GL";

// Adds one stored line to the balance row of its account, department and job, and creates that row
// on first use. The sign is 1 when posting and -1 when taking back.
void countLine(Company &company, const Row &line, Period period, int sign)
{
    Table &table = company.table("GLBAL");
    const std::string_view account = line.text("ACCNUM");
    const std::string_view department = line.text("DEPCOD");
    const std::string_view job = line.text("JOBCOD");
    auto balances = table.find({{"ACCNUM", account}, {"DEPCOD", department}, {"JOBCOD", job}});
    if (!balances)
        balances = table.blank().setText("ACCNUM", account).setText("DEPCOD", department).setText("JOBCOD", job);
    // Taking back reduces the column that the line once raised and does not add to the opposite
    // one. A cancelled debit of 100.00 lowers DEBIT by 100.00 and leaves CREDIT alone, so the
    // period's turnover is restored too.
    addAmount(*balances, period.column(line.text("TRNTYP") == "0" ? "DEBIT" : "CREDIT"),
              sign * amountOf(line, "AMOUNT"));
    save(table, *balances);
}

// Sums both sides without their signs: lines of 107.00, -100.00 and -7.00 give 107.00 on each side
// and pass. An empty list passes as well, with zero on both.
void requireBalance(const std::vector<VoucherLine> &lines)
{
    Satang debit = 0;
    Satang credit = 0;
    for (const VoucherLine &line : lines)
        (line.amount > 0 ? debit : credit) += std::abs(line.amount);
    if (debit != credit)
        throw Refusal("NOT_BALANCED", "ยอดเดบิต {} ไม่เท่ากับยอดเครดิต {}",
                      {common::formatSatang(debit), common::formatSatang(credit)});
}

void writeVoucher(const Draft &draft, Record header, std::string_view text, const std::vector<VoucherLine> &lines)
{
    // Must come before the first append, so that a refusal here leaves no header or line of the
    // voucher behind.
    requireBalance(lines);
    Company &company = draft.company;
    header.setTextCut("DESCRP", text)
        .setText("TRNSTAT", "P")
        .setText("POSTID", header.text("USERID"))
        .setDate("POSDAT", company.today());
    company.table("GLJNL").append(header);

    Table &items = company.table("GLJNLIT");
    int position = 0;
    for (const VoucherLine &line : lines) {
        // SEQIT only orders the lines, and has two digits.
        position = std::min(position + 1, 99);
        Record item = items.blank();
        item.setText("VOUCHER", draft.number)
            .setTextRightAligned("SEQIT", std::to_string(position))
            .setDate("VOUDAT", draft.heading.date)
            .setText("ACCNUM", line.account)
            .setText("DEPCOD", line.department)
            .setTextCut("DESCRP", line.description.empty() ? text : line.description)
            .setText("TRNTYP", line.amount > 0 ? "0" : "1")
            .setDate("CHGDAT", company.today());
        setAmount(item, "AMOUNT", std::abs(line.amount));
        items.append(item);
        // The stored item is counted, not the line in memory, so that a cancellation that reads
        // the item again arrives at the same row, column and amount.
        countLine(company, item, draft.period, 1);
    }
}

void cancelVoucher(Company &company, Cancellation voucher)
{
    Table &items = company.table("GLJNLIT");
    // findAll has gathered the records before the loop starts, so removing them one by one does
    // not disturb the search.
    for (const Record &item : items.findAll({{"VOUCHER", voucher.number}})) {
        // Lines of a voucher with status U are taken as not counted in GLBAL, and subtracting them
        // would falsify the balances. writeVoucher stores P, so its vouchers do get subtracted.
        if (voucher.header.text("TRNSTAT") != "U")
            countLine(company, item, voucher.period, -1);
        items.remove(item);
    }
    markCancelled(company, voucher.header);
}

std::string_view filledOr(std::string_view text, std::string_view fallback)
{
    return text.empty() ? fallback : text;
}

} // namespace

// Keeps one line for each account. Later amounts are added to it with their sign, so a debit of
// 100.00 and a credit of 30.00 on one account leave a debit of 70.00.
void Voucher::addTo(std::string account, Satang amount)
{
    const auto line = std::ranges::find(m_lines, account, &VoucherLine::account);
    if (line == m_lines.end())
        m_lines.push_back({std::move(account), amount, m_draft.department});
    else
        line->amount += amount;
}

void Voucher::post(std::string_view journalType, std::string_view text)
{
    if (!m_draft.heading.postsVoucher)
        return;
    std::vector<VoucherLine> debitsFirst;
    // Two passes put the debits ahead of the credits and keep the order within each group: -7,
    // 107, -100 becomes 107, -7, -100. Accounts whose amounts have cancelled out to zero match
    // neither pass and drop out.
    for (const int sign : {1, -1})
        std::ranges::copy_if(m_lines, std::back_inserter(debitsFirst),
                             [sign](const VoucherLine &line) { return sign * line.amount > 0; });

    Record header = newHeader(m_draft, vouchers, 1);
    // The book's own journal type wins over the caller's. SRCJNL takes the document type of the
    // book, which tells this voucher from one keyed by hand.
    header.setText("JNLTYP", filledOr(m_draft.book.text("JNLTYP"), journalType))
        .setText("SRCJNL", m_draft.book.text("DOCTYP"));
    writeVoucher(m_draft, std::move(header), text, debitsFirst);
}

void takeBackVoucher(Company &company, std::string_view number)
{
    const auto header = company.table("GLJNL").find({{"VOUCHER", number}});
    // Does nothing when the number has no voucher, when the voucher is already cancelled, or when
    // it was keyed by hand and only happens to bear the same number.
    if (header && !isCancelled(*header) && header->text("SRCJNL") != keyedByHand)
        cancelVoucher(company, beginCancellation(company, vouchers, number));
}

std::string commitJournal(Company &company, const Heading &heading, std::vector<VoucherLine> lines,
                          std::string_view journalType)
{
    const Draft draft = beginDocument(company, heading, numbering::journal);
    // The lines are a copy, so the accounts and departments as given can be replaced by their
    // listed codes. Unlike in a Voucher, several lines on one account stay separate and in the
    // given order.
    for (VoucherLine &line : lines) {
        if (line.amount == 0)
            throw Refusal("BAD_AMOUNT", "จำนวนเงินของบัญชี \"{}\" ต้องมากกว่า 0", {line.account});
        line.account = postableAccount(company, line.account);
        line.department = listedCode(company, lists::departments, line.department);
    }
    Record header = newHeader(draft, vouchers, lines.size());
    header.setText("JNLTYP", filledOr(draft.book.text("DOCCOD"), journalType))
        .setText("REFNUM", heading.reference)
        .setText("SRCJNL", keyedByHand);
    writeVoucher(draft, std::move(header), heading.remark, lines);
    return draft.number;
}

std::string cancelJournal(Company &company, std::string_view number)
{
    const Cancellation voucher = beginCancellation(company, vouchers, number);
    // cancelVoucher itself does not look at SRCJNL, so the check that the voucher was keyed by
    // hand has to come first.
    requireType(voucher, "SRCJNL", keyedByHand);
    cancelVoucher(company, voucher);
    return voucher.number;
}

} // namespace books
