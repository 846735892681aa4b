// Vouchers of the general journal.
#include "server/validation/rules.h"

namespace server {

namespace {

/// Debit is positive and credit negative; 0 after a fault.
Satang signedAmountOf(Fields &line)
{
    // A reader reports its own fault and still returns a value, so only the count shows that a
    // side could not be read. Leaving here keeps one bad amount from drawing a second fault
    // further down.
    const std::size_t faultsBefore = line.faultCount();
    const Satang debit = line.money("debit", Sign::NotNegative);
    const Satang credit = line.money("credit", Sign::NotNegative);
    if (line.faultCount() > faultsBefore)
        return 0;
    if (debit > 0 && credit > 0) {
        line.fault("debit", "และยอดเครดิต (credit) อยู่ในรายการเดียวกัน กรุณาใส่ด้านเดียว หรือแยกเป็น 2 รายการ");
        return 0;
    }
    // One side is 0 by now, so the difference carries the sign: debit 0 and credit 500 give -500.
    if (debit > 0 || credit > 0)
        return debit - credit;

    // Express's own way to say it: a side and an amount.
    if (line.has("trntyp")) {
        const std::string side = line.choice("trntyp", "0, 1, D, C, DR, CR");
        const Satang amount = line.money("amount", Sign::Positive);
        // The side is empty when the choice had a fault. "0", "D" and "DR" keep the amount
        // positive; "1", "C" and "CR" turn it negative.
        return side.empty() ? 0 : side == "0" || side.starts_with('D') ? amount : -amount;
    }
    line.fault("debit", "หรือยอดเครดิต (credit) ต้องมากกว่า 0 กรุณาใส่ยอดเงินด้านใดด้านหนึ่ง");
    return 0;
}

} // namespace

Prepared prepareJournal(const Module &, Fields &bill, const Options &options)
{
    Prepared prepared;
    Json &header = prepared.header;
    header["voucher"] = bill.codeAs("voucher", "docnum");
    header["jnltyp"] = options.jnltyp;
    header["prefix"] = options.prefix;
    header["docdat"] = bill.date("voudat", Need::Required);
    header["refnum"] = bill.codeAs("refnum", "docnum");
    header["descrp"] = bill.text("descrp");
    header["userid"] = options.userid;

    Satang debits = 0;
    Satang credits = 0;
    // Turns false once a line yields 0, which signedAmountOf gives after a fault. The sums then
    // lack that line, and comparing them would report a difference that is not real.
    bool amountsAreKnown = true;
    for (Fields &line : bill.lines()) {
        // Must come before the descrp of the line is read, so that a fault names the column the
        // user typed in. The bill's own descrp is another Fields object and keeps its name.
        line.nameColumn("descrp", "line_descrp");
        Json &job = prepared.lines.emplace_back();
        job["accnum"] = line.code("accnum", Need::Required);
        job["depcod"] = line.code("depcod");
        job["descrp"] = line.text("descrp");
        const Satang amount = signedAmountOf(line);
        // An amount of 0 falls to the credit side here, but adds nothing to either sum.
        job["trntyp"] = amount > 0 ? "0" : "1";
        job["amount"] = baht(std::abs(amount));
        (amount > 0 ? debits : credits) += std::abs(amount);
        amountsAreKnown = amountsAreKnown && amount != 0;
    }

    if (amountsAreKnown && debits != credits) {
        bill.fault("debit", "รวม " + common::formatSatang(debits) + " บาท ไม่เท่ากับยอดเครดิตรวม " +
                                common::formatSatang(credits) + " บาท (ต่างกัน " +
                                common::formatSatang(std::abs(debits - credits)) + " บาท) กรุณาแก้ให้สองด้านเท่ากัน");
    }
    // Debits alone are enough for the total, since unequal sides have already been reported.
    checkTotal(bill, "debit", debits);
    header["netamt"] = baht(debits);
    return prepared;
}

} // namespace server
