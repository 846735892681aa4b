// Documents whose lines are plain amounts: receipts and payments, other income and expenses, and deposits.
#include "server/validation/rules.h"

namespace server {

namespace {

// Changes how a line's code and description are read; the totals, payment and withholding take the
// same path for both.
enum class Purpose { IncomeOrExpense, Deposit };

// Needs `docdat` in the header already, because a transfer or cheque without a `chqdat` takes the
// document's date. For cash the date stays empty unless the bill gives one.
void addPayment(Json &header, Fields &bill)
{
    const std::string method = orElse(bill.choice("pay_type", "CASH, TRANSFER, CHEQUE"), "CASH");
    const std::string paidOn = method == "CASH" ? "" : header["docdat"].get<std::string>();
    header["paytype"] = method;
    header["bnkacc"] = bill.code("bnkacc");
    header["chqnum"] = bill.code("chqnum");
    header["chqdat"] = orElse(bill.date("chqdat"), paidOn);
    if (method == "TRANSFER" && !bill.has("bnkacc"))
        bill.fault("bnkacc", "ต้องกรอกเมื่อชำระด้วยการโอน กรุณาใส่รหัสบัญชีธนาคารใน Express เช่น S1");
    // A cheque needs its number but not a bank account, a transfer the reverse.
    if (method == "CHEQUE" && !bill.has("chqnum"))
        bill.fault("chqnum", "ต้องกรอกเมื่อชำระด้วยเช็ค กรุณาใส่เลขที่เช็ค");
}

void addWithholding(Json &header, const Module &module, Fields &bill, Satang base)
{
    // `base` is the value without VAT: 107.00 with 7 % included and 3 % withheld gives 3.00, not
    // 3.21.
    const Withholding withholding = withholdingOf(bill, "wht_rate", "wht_amt", base);
    header["tax"] = baht(withholding.tax);
    header["taxrat"] = percent(withholding.rate);
    // What others withhold from us must never land in our own filing.
    header["taxtyp"] = orElse(bill.choice("wht_type", withholdingForms), module.isPurchase() ? "S53" : "Z53");
    header["taxcond"] = "1";
    header["taxdes"] = bill.text("wht_desc");
}

/// A bank's reference is no tax invoice number, and is often longer than one. It then moves into the remark.
void addSupplierReference(Json &header, Fields &bill, bool fromBank)
{
    // A bank's reference is read as plain text first, and isCode then decides whether it fits
    // `refnum`. Any other reference is read as a code straight away.
    const std::string reference = fromBank ? bill.text("refnum") : bill.code("refnum");
    if (!fromBank || bill.isCode("refnum", reference)) {
        header["refnum"] = reference;
        return;
    }
    // The remark must be in the header before this runs: converting a missing one, which is JSON
    // null, to a string would throw. Reference `R1` with remark `rent` becomes `R1 rent`, and
    // `refnum` is then not set.
    const std::string remark = header["remark"];
    header["remark"] = remark.empty() ? reference : reference + " " + remark;
}

// Reads the lines first, then lets addVat settle the totals, on which the checks and the
// withholding depend. The header starts from documentHeader, which supplies the date that
// addPayment falls back on.
Prepared prepareAmounts(const Module &module, Fields &bill, const Options &options, Purpose purpose)
{
    Prepared prepared{.header = documentHeader(module, bill, options)};
    std::vector<Satang> lineValues;
    Satang amount = 0;
    for (Fields &line : bill.lines()) {
        Json &job = prepared.lines.emplace_back();
        if (purpose == Purpose::Deposit) {
            line.nameColumn("stkdes", "descrp");
            job["stkcod"] = "";
        } else {
            // Other programs' reports describe an expense but have no code for it.
            job["stkcod"] = line.code("stkcod", line.has("stkdes") ? Need::Optional : Need::Required);
        }
        job["stkdes"] = line.text("stkdes");
        // lineValues grows in step with prepared.lines, and addVat pairs the two by index.
        // Skipping an entry in one of them would give a line another line's share.
        job["trnval"] = baht(lineValues.emplace_back(line.money("amount", Sign::Positive)));
        amount += lineValues.back();
    }

    Json &header = prepared.header;
    header["amount"] = baht(amount);
    const VatSplit split =
        addVat(prepared, bill, amount, lineValues, vatModeOf(bill, options, options.bookVat), options.vatRate);
    // The total with VAT is checked, not the sum of the lines: VAT on top can push a sum that is
    // just within the limit beyond it.
    checkTotal(bill, "amount", split.netamt);
    addPayment(header, bill);
    addWithholding(header, module, bill, split.netval);
    header["remark"] = bill.text("remark");
    header["postgl"] = yesNo(options.postLedger);
    // The reference counts as a bank's when the bill states a `vat_mode`, bears no VAT and is paid
    // by transfer. This has to follow addPayment, which sets `paytype`, and the remark above.
    if (module.isPurchase())
        addSupplierReference(header, bill,
                             bill.has("vat_mode") && split.vatamt == 0 && header["paytype"] == "TRANSFER");
    return prepared;
}

} // namespace

Prepared prepareOtherMoney(const Module &module, Fields &bill, const Options &options)
{
    return prepareAmounts(module, bill, options, Purpose::IncomeOrExpense);
}

Prepared prepareDeposit(const Module &module, Fields &bill, const Options &options)
{
    return prepareAmounts(module, bill, options, Purpose::Deposit);
}

// Lists the bills being settled and what is paid on each. There is no VAT or withholding here, so
// `netamt` is the plain sum: 500.00 and 250.00 give 750.00.
Prepared prepareSettlement(const Module &module, Fields &bill, const Options &options)
{
    Prepared prepared{.header = documentHeader(module, bill, options)};
    Satang total = 0;
    for (Fields &line : bill.lines()) {
        Json &job = prepared.lines.emplace_back();
        job["bill_docnum"] = line.codeAs("bill_docnum", "docnum", Need::Required);
        const Satang paid = line.money("payamt", Sign::Positive);
        job["payamt"] = baht(paid);
        total += paid;
    }
    checkTotal(bill, "payamt", total);
    prepared.header["netamt"] = baht(total);
    return prepared;
}

} // namespace server
