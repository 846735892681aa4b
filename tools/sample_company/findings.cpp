// The faults that are planted for the health check and the tax-audit radar.
#include "engine/books/masters.h"
#include "engine/books/taxes.h"
#include "tools/sample_company/contents.h"

#include <map>

namespace sample {

using namespace books;

namespace {

Satang cashInHand(Company &company)
{
    Satang cash = 0;
    for (const Record &line : company.table("GLJNLIT").findAll({{"ACCNUM", "1111-00"}}))
        cash += (line.text("TRNTYP") == "0" ? 1 : -1) * amountOf(line, "AMOUNT");
    return cash;
}

/// As the accountant does in Express before each return: the month's purchase invoices get their running numbers.
void claimInputVat(Company &company)
{
    Table &vatBook = company.table("ISVAT");
    std::map<std::string, int> counts;
    for (const Row row : vatBook.rows()) {
        if (row.text("VATREC") != "P")
            continue;
        const std::string month(row.text("VATPRD").substr(4, 2));
        vatBook.update(
            Record(row).setText("NEWNUM", month + '/' + std::to_string(100'000 + ++counts[month]).substr(1)));
    }
}

void plantUnclaimedInvoice(Company &company, const char *number, Date day, Satang base)
{
    const Party &supplier = regularSuppliers[2];
    commitVatRecord(company, {.number = number,
                              .invoiceNumber = number,
                              .date = day,
                              .invoiceDate = day,
                              .title = thai(supplier.title),
                              .name = thai(supplier.name),
                              .taxId = completedTaxId(supplier.taxId),
                              .base = base,
                              .vat = base * 7 / 100});
}

} // namespace

void plantFindings(Company &company, Date day)
{
    const bool isDecember = day.month() == std::chrono::December;
    const std::string month = std::to_string(unsigned{day.month()});

    // Bills without a voucher, which also set the VAT book and the ledger apart. The sale is of goods never bought.
    Document sale = priced("IV", day, "C0006", Vat::Included, {item(isDecember ? "P-0102" : "P-0101", 3, 1'605)});
    sale.heading.postsVoucher = false;
    commitBill(company, BillKind::Sale, sale);

    // One tax invoice keyed twice, the second time without a voucher.
    Document purchase = priced("RR", day, "S0002", Vat::OnTop, {item("P-0003", 100, 52)});
    purchase.heading.reference = "DR-69" + month + "-015";
    commitBill(company, BillKind::Purchase, purchase);
    purchase.heading.postsVoucher = false;
    commitBill(company, BillKind::Purchase, purchase);

    // A payee whose tax id is wrong.
    commitWithholdingRecord(company, {.number = "WT-69" + month + "-001",
                                      .date = day,
                                      .title = thai("นาย"),
                                      .name = thai("สมปอง ใจดี"),
                                      .taxId = "310050012345",
                                      .base = 2'000'00,
                                      .withholding = {60'00, 3, "S03", "1", thai("ค่าจ้างทำของ")}});

    // A service paid without withholding tax.
    Document repair = priced("OE", day, "S0003", Vat::OnTop, {item("5200-06", 1, 8'500, "ค่าซ่อมเครื่องถ่ายเอกสาร")});
    repair.heading.reference = "MM-69" + month + "-102";
    commitCashDocument(company, CashKind::OtherExpense, repair, {Payment::Method::Transfer, "S1"}, {});

    // More cash lent than there is, for two days.
    const Satang loan = (cashInHand(company) / 10'000'00 + 3) * 10'000'00;
    transfer(company, day, "ให้กรรมการยืมเงิน", "1131-00", "1111-00", loan);
    transfer(company, common::addDays(day, 2), "รับคืนเงินยืมจากกรรมการ", "1111-00", "1131-00", loan);
}

void plantOldFindings(Company &company)
{
    claimInputVat(company);

    // At the end of the year one is past the six months for claiming it, one is close to that, and one is fresh.
    const std::chrono::year year(2026);
    plantUnclaimedInvoice(company, "MM-6904-031", year / 4 / 20, 12'000'00);
    plantUnclaimedInvoice(company, "MM-6907-058", year / 7 / 20, 6'500'00);
    plantUnclaimedInvoice(company, "MM-6911-117", year / 11 / 25, 3'200'00);

    // Tax ids that are missing, too short, and wrong in their check digit.
    upsertMaster(company, "ARMAS", "C0090", {{"PRENAM", thai("ร้าน")}, {"CUSNAM", thai("ป้าแดงการค้า")}});
    upsertMaster(company, "ARMAS", "C0091",
                 {{"PRENAM", thai("บริษัท")}, {"CUSNAM", thai("ฟ้าใสดีไซน์ จำกัด")}, {"TAXID", "0105559012"}});
    std::string mistyped = completedTaxId("010556001090");
    mistyped.back() = mistyped.back() == '0' ? '1' : '0';
    upsertMaster(company, "APMAS", "S0090",
                 {{"PRENAM", thai("หจก.")}, {"SUPNAM", thai("ชัยมงคลวัสดุ")}, {"TAXID", mistyped}});
}

} // namespace sample
