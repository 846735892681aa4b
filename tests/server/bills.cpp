/*
 * Supplies the validation tests with good bills, variations of them and a short way to have them
 * judged. A test names a module and its changes; the template is copied, the changes are laid over
 * the copy, and the result goes with default options into a JSON request whose answer comes back
 * parsed. The templates are shared by all callers and stay constant, and many expected figures in
 * the tests follow from their amounts, so changing one here changes results there.
 */
#include "tests/server/bills.h"

#include "server/validation/validate.h"

namespace bills {

const std::map<std::string, json> &templates()
{
    // Built once, on the first call, and then handed out by reference.
    static const auto all = [] {
        // Adds the fields that the bills have in common. The party's column varies: for
        // stock_adjust it is loccod, so that bill has P01 in its header and 01 in its line.
        const auto document = [](const char *party, const char *rest) {
            json bill = json::parse(rest);
            bill.update(
                {{"bill_ref", "B-1"}, {"docnum", ""}, {"docdat", "2026-12-17"}, {"depcod", ""}, {party, "P01"}});
            return bill;
        };
        // One line of 2 × 107 = 214, chosen to split evenly at 7 % VAT included: 200 and 14.
        const char *items = R"({"paytrm": 30, "bill_disc": 0.0, "refnum": "INV-SUP-01", "youref": "IV6900001", "lines":
            [{"stkcod": "P-0001", "stkdes": "", "loccod": "01", "qty": 2.0, "unitpr": 107.0, "line_disc": 0.0}]})";
        const char *settled = R"({"lines": [{"bill_docnum": "IV6900001", "payamt": 1070.0}]})";
        const char *other = R"({"pay_type": "CASH", "bnkacc": "", "chqnum": "", "chqdat": "", "wht_rate": 0.0,
            "wht_amt": 0.0, "wht_type": "", "lines": [{"stkcod": "5200-05", "stkdes": "ค่าขนส่ง", "amount": 1000.0}]})";
        const char *deposit = R"({"pay_type": "TRANSFER", "bnkacc": "S1",
            "lines": [{"stkcod": "", "stkdes": "มัดจำ", "amount": 5000.0}]})";
        // The journal has a single debit of 100 and does not balance by itself; a test that wants
        // balance adds the credit. The modules after it are flat records without "lines".
        return std::map<std::string, json>{
            {"sales_invoice", document("cuscod", items)},
            {"purchase_bill", document("supcod", items)},
            {"credit_note", document("cuscod", items)},
            {"purchase_order", document("supcod", items)},
            {"sales_order", document("cuscod", items)},
            {"quotation", document("cuscod", items)},
            {"stock_adjust", document("loccod", items)},
            {"receipt", document("cuscod", settled)},
            {"payment", document("supcod", settled)},
            {"other_expense", document("supcod", other)},
            {"other_income", document("cuscod", other)},
            {"deposit_pay", document("supcod", deposit)},
            {"deposit_receive", document("cuscod", deposit)},
            {"gl_journal", R"({"bill_ref": "B-1", "voucher": "", "voudat": "2026-12-17",
                "lines": [{"accnum": "5200-02", "debit": 100.0, "credit": 0.0}]})"_json},
            {"wht_tax", R"({"taxnum": "WHT-1", "taxdat": "2026-12-18", "refnum": "OE6900001", "taxprd": "",
                "people": "S0001", "taxid": "0105500000002", "orgnum": 0, "taxtyp": "S53", "taxcond": "1", "amount": 1000.0,
                "taxrat": 3.0, "taxamt": 30.0})"_json},
            {"vat_book", R"({"vatrec": "P", "vatdat": "2026-12-18", "docnum": "", "refnum": "TAX-1", "orgnum": 0,
                "amt01": 1000.0, "vat01": 70.0, "amtrat0": 0.0, "late": ""})"_json},
            {"master_customer", R"({"cuscod": "C9999", "prenam": "บจก.", "cusnam": "ลูกค้า", "zipcod": "10110",
                "taxid": "0105500000001", "paytrm": "30", "slmcod": "", "crline": "100000"})"_json},
            {"master_supplier", R"({"supcod": "S9999", "supnam": "ผู้จำหน่าย", "paytrm": "30"})"_json},
            {"master_product", R"({"stkcod": "TEST-001", "stkdes": "สินค้า", "stkgrp": "01", "stktyp": "0",
                "qucod": "ชน", "sellpr1": "100.00", "sellpr2": "90.00", "loccod": "01"})"_json},
            {"price_list", R"({"stkcod": "TEST-001", "sellpr1": "120.00", "sellpr2": "0", "sellpr3": ""})"_json},
            {"gl_account", R"({"accnum": "5200-99", "accnam": "ค่าใช้จ่าย", "level": "5", "parent": "5200-00",
                "group": "5", "acctyp": "0", "usedep": "N", "usejob": "N", "nature": "0", "status": "A"})"_json},
        };
    }();
    return all;
}

json changed(const std::string &module, const std::string &changes)
{
    // A copy, so the shared template stays as it is. An unknown module makes at() throw.
    json bill = templates().at(module);
    json values = json::parse(changes);
    // Must come before "lines", whose entries start from this changed line: qty 1 and unitpr 9e9
    // here, with two empty entries there, give two lines of 9e9.
    if (values.contains("line"))
        bill["lines"][0].update(values["line"]);
    if (values.contains("lines")) {
        for (json &line : values["lines"]) {
            json whole = bill["lines"][0];
            whole.update(line);
            line = whole;
        }
    }
    // The update is shallow: the completed "lines" replace the template's list whole, and an empty
    // list leaves a bill without lines.
    bill.update(values);
    return bill;
}

json validate(const std::string &module, const std::vector<json> &bills, const std::string &options)
{
    json request = R"({"options": {"prefix": "IV", "doctyp": "IV", "rectyp": "3", "vat": true, "flgvat": "1",
        "vat_rate": 7.0, "userid": "MORVANE", "cut_bal": true, "post_gl": false, "jnltyp": "00", "field_limits":
        {"docnum": 12, "cuscod": 10, "stkcod": 20, "stkdes": 50, "refnum": 15, "qucod": 2, "chqnum": 12}}})"_json;
    // Shallow as well: options with their own field_limits replace the full set of widths and do
    // not merge with it.
    request["options"].update(json::parse(options));
    request["bills"] = bills;
    // Only the body is returned, not the status. dump() throws on text that is not UTF-8, so such
    // requests cannot be sent through here.
    return json::parse(server::validateBills(module, request.dump()).body);
}

} // namespace bills
