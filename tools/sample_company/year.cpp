// The year 2026, day by day: everyday trade, each month's routine, and the days on which findings are planted.
#include "tools/sample_company/contents.h"

#include <algorithm>
#include <deque>
#include <random>

namespace sample {

using namespace books;

namespace {

// Day offsets run from 0 to 347, and 347 days after the 2nd of January is the 15th of December.
constexpr Date firstDay = std::chrono::year(2026) / 1 / 2;
/// Up to the 15th of December.
constexpr int dayCount = 348;

const Payment byTransfer{Payment::Method::Transfer, "S1"};

// Plays the trade in date order and remembers what later documents depend on: stock on hand,
// unpaid bills and the invoice counter. All random choices come from one engine, so adding,
// removing or reordering a pick() changes the choices made after it.
class Year {
public:
    explicit Year(Company &company) : m_company(company), m_stock(regularGoods.size()) {}

    void write(int documents)
    {
        open();
        for (int day = 0, written = 0; day < dayCount; ++day) {
            m_day = common::addDays(firstDay, day);
            m_company.setToday(m_day);
            // Spreads the documents evenly by comparing a running total with the share due so far.
            // With 360 documents the first day gets 1, the first 29 days get 360 * 29 / 348 = 30,
            // and the last day reaches exactly 360. The 64-bit product cannot overflow for any
            // int.
            for (; written < std::int64_t{documents} * (day + 1) / dayCount; ++written)
                writeEveryday(written);
            // Runs after the day's everyday documents, in each month from January to December.
            if (m_day.day() == std::chrono::day(5))
                writeRoutine();
            // True on two days, the 10th of November and the 10th of December.
            if (m_day.day() == std::chrono::day(10) && m_day.month() >= std::chrono::November)
                plantFindings(m_company, m_day);
            // Changes wait in memory until they are committed.
            if (documents > 20'000 && day % 10 == 0)
                m_company.database().commit();
        }
        plantOldFindings(m_company);
    }

private:
    struct OpenBill {
        // Taken from a committed document, so it has already been through thai() and settle() uses
        // it as it is.
        std::string party;
        SettledBill due;
    };

    /// The standard's engine gives the same numbers everywhere; its distributions do not.
    int pick(std::size_t count) { return static_cast<int>(m_random() % count); }

    /// The first sale and the first purchase are never paid.
    void open()
    {
        // The last two digits are satang, so this is 1,000,000.00 baht. The debit account comes
        // first. After the three entries 1113-01 holds 830,000 baht.
        transfer(m_company, m_day, "รับชำระค่าหุ้น", "1113-01", "3100-00", 1'000'000'00);
        transfer(m_company, m_day, "ถอนเงินสดไว้ใช้ในกิจการ", "1111-00", "1113-01", 50'000'00);
        transfer(m_company, m_day, "ซื้ออุปกรณ์สำนักงาน", "1410-01", "1113-01", 120'000'00);

        std::vector lines{item("P-0001", 3000, 70)};
        for (std::size_t index = 0; index < regularGoods.size(); ++index) {
            // The same quantity goes into the purchase line, so m_stock starts in step with the
            // books. The 3,000 pieces of P-0001 above are not counted in it.
            m_stock[index] = 100;
            lines.push_back(item(regularGoods[index].code, m_stock[index], regularGoods[index].cost));
        }
        // Neither opening bill is added to the unpaid queues, which is why settle() never reaches
        // them.
        commitBill(m_company, BillKind::Purchase,
                   onCredit(priced("RR", m_day, "S0001", Vat::OnTop, lines), regularSuppliers[0]));
        commitBill(
            m_company, BillKind::Sale,
            onCredit(priced("IV", m_day, "C0001", Vat::Included, {item("P-0001", 2000, 107)}), regularCustomers[0]));
    }

    // Each call uses up a number, starting with INV2600001, so call it once for each document.
    // Supplier bills, expenses and deposits paid share the counter.
    Document withInvoiceNumber(Document document)
    {
        document.heading.reference = "INV" + std::to_string(2'600'000 + ++m_invoices);
        return document;
    }

    Document onCredit(Document document, const Party &party)
    {
        document.heading.creditDays = party.creditDays;
        return document.heading.prefix == "RR" ? withInvoiceNumber(std::move(document)) : document;
    }

    void writeEveryday(int index)
    {
        // Sale, Purchase, Cash sale, Receipt, paYment, Other.
        constexpr std::string_view round = "SPSCRSYSRORRO";
        // The pattern has 13 letters and starts again at index 13: four sales, four receipts, two
        // others, and one each of purchase, cash sale and payment.
        switch (round[index % round.size()]) {
        case 'S':
            return sell();
        case 'P':
            return buy();
        case 'C':
            commitBill(m_company, BillKind::Sale, priced("HS", m_day, "CASH", Vat::Included, takeGoods(5)));
            return;
        case 'R':
            // Settles only when more than six sales are open, so at least six stay open and
            // settle() never meets an empty queue. Otherwise the turn becomes a sale. Payments
            // work the same way with a limit of two.
            return m_unpaidSales.size() > 6 ? settle(SettlementKind::Receipt, "RE", m_unpaidSales) : sell();
        case 'Y':
            return m_unpaidPurchases.size() > 2 ? settle(SettlementKind::Payment, "PS", m_unpaidPurchases) : buy();
        default:
            return writeOther();
        }
    }

    std::vector<ItemLine> takeGoods(int most)
    {
        std::vector<ItemLine> lines;
        // Takes one to three neighbouring goods, wrapping round at the end of the list: with first
        // = 5 and count = 3 the offsets are 8, 7 and 6.
        for (int count = 1 + pick(3), first = pick(regularGoods.size()); count > 0; --count) {
            const auto index = (first + count) % regularGoods.size();
            // The stock caps the quantity, so 40 wanted with 12 left gives 12, and goods with none
            // left are skipped. m_stock therefore never goes below zero.
            if (const int quantity = std::min(1 + pick(most), m_stock[index]); quantity > 0) {
                m_stock[index] -= quantity;
                lines.push_back(item(regularGoods[index].code, quantity, regularGoods[index].price));
            }
        }
        // A service line keeps the document from being empty when the goods have run out. It also
        // joins about one document in eight.
        if (lines.empty() || pick(8) == 0)
            lines.push_back(item("SV-001", 1, 535));
        return lines;
    }

    void sell()
    {
        const Party &customer = regularCustomers[pick(regularCustomers.size())];
        const Document sale = onCredit(priced("IV", m_day, customer.code, Vat::Included, takeGoods(60)), customer);
        // The bill is committed here, and what commitBill() returns is queued with the full amount
        // due, for settle() to use later.
        m_unpaidSales.push_back(
            {sale.heading.party, {commitBill(m_company, BillKind::Sale, sale), sale.totals.netAmount}});
    }

    void buy()
    {
        std::vector<ItemLine> lines;
        for (int count = 0; count < 3; ++count) {
            const auto scarcest = std::ranges::min_element(m_stock);
            const Goods &goods = regularGoods[scarcest - m_stock.begin()];
            // Fills the scarcest goods up to 130, but buys at least 10: a stock of 40 gets 90, and
            // one of 125 gets 10. The stock is raised at once, so the next round looks for the
            // scarcest again.
            const int quantity = std::max(130 - *scarcest, 10);
            *scarcest += quantity;
            // The cost varies from the list cost to 2.00 baht above it, in steps of 0.50.
            lines.push_back(item(goods.code, quantity, goods.cost + pick(5) * 0.5));
        }
        const Party &supplier = regularSuppliers[pick(regularSuppliers.size())];
        const Document purchase = onCredit(priced("RR", m_day, supplier.code, Vat::OnTop, lines), supplier);
        m_unpaidPurchases.push_back(
            {purchase.heading.party, {commitBill(m_company, BillKind::Purchase, purchase), purchase.totals.netAmount}});
    }

    /// The oldest bill. Now and then a part of it stays open for good.
    void settle(SettlementKind kind, const char *prefix, std::deque<OpenBill> &unpaid)
    {
        // A copy, because pop_front() destroys the element.
        OpenBill bill = unpaid.front();
        unpaid.pop_front();
        // The bill has already left the queue, so the other half is not settled later.
        if (pick(12) == 0)
            bill.due.amount /= 2;
        commitSettlement(m_company, kind, {.prefix = prefix, .date = m_day, .party = bill.party, .postsVoucher = true},
                         {bill.due}, byTransfer);
    }

    void writeOther()
    {
        // The three draws are made whichever case follows, even if it does not use them all.
        const char *customer = regularCustomers[pick(regularCustomers.size())].code;
        const Goods &goods = regularGoods[pick(regularGoods.size())];
        const int quantity = 10 + pick(30);
        const Date nextWeek = common::addDays(m_day, 7);
        const auto forCustomer = [&](const char *prefix, int count) {
            return priced(prefix, m_day, customer, Vat::Included, {item(goods.code, count, goods.price)});
        };
        switch (m_others++ % 5) {
        case 0:
            commitOrder(m_company, OrderKind::Quotation, forCustomer("QT", quantity), std::nullopt);
            break;
        case 1:
            commitOrder(m_company, OrderKind::SalesOrder, forCustomer("SO", quantity), nextWeek);
            break;
        case 2:
            commitOrder(m_company, OrderKind::PurchaseOrder,
                        priced("PO", m_day, "S0002", Vat::OnTop, {item(goods.code, quantity, goods.cost)}), nextWeek);
            break;
        case 3:
            commitBill(m_company, BillKind::CreditNote, forCustomer("SR", 1));
            break;
        default:
            pay("OE", "S0008", item("5200-02", 1, 20 * quantity), {}, {});
        }
    }

    /// The book OE has VAT, and ON has none.
    void pay(const char *prefix, const char *supplier, ItemLine line, const Payment &payment, Withholding withholding)
    {
        // Compared as a string_view, since two const char pointers would compare addresses and not
        // text.
        const Vat vat = prefix == std::string_view("OE") ? Vat::OnTop : Vat::None;
        // The tax is taken on the line's value before any VAT is added: rent of 12,000 at 5
        // percent gives 600 baht. It has to be worked out before the line is moved away below.
        withholding.tax = common::toSatang(common::toBaht(line.value) * withholding.rate / 100);
        withholding.description = thai(withholding.description);
        commitCashDocument(m_company, CashKind::OtherExpense,
                           withInvoiceNumber(priced(prefix, m_day, supplier, vat, {std::move(line)})), payment,
                           withholding);
    }

    void writeRoutine()
    {
        const unsigned month{m_day.month()};
        // The month makes the cheque number different each time, from 1002301 in January to
        // 1002312 in December.
        const Payment byCheque{Payment::Method::Cheque, "S1", std::to_string(1'002'300 + month)};
        const Payment fromCurrentAccount{Payment::Method::Transfer, "01"};
        // The leading 0 is the tax, which pay() replaces using the rate after it.
        pay("ON", "S0005", item("5200-03", 1, 12'000), byTransfer, {0, 5, "S03", "1", "ค่าเช่า"});
        pay("ON", "S0007", item("5200-06", 1, 1'200 + 100 * pick(9)), {}, {0, 3, "S03", "1", "ค่าจ้างทำของ"});
        pay("OE", "S0006", item("5200-04", 1, 4'500), byCheque, {0, 3, "S53", "1", "ค่าบริการ"});
        pay("ON", "S0004", item("5200-05", 1, 2'000 + 50 * pick(40)), byTransfer, {0, 1, "S53", "1", "ค่าขนส่ง"});
        pay("ON", "BANK-EXP", item("5360-04", 1, 100), fromCurrentAccount, {});
        commitCashDocument(m_company, CashKind::OtherIncome,
                           priced("OT", m_day, "BANK-INC", Vat::None, {item("4200-02", 1, 180.25 + pick(90))}),
                           fromCurrentAccount, {});
        transfer(m_company, m_day, "จ่ายเงินเดือนพนักงาน", "5200-01", "1113-01", 28'000'00);
        transfer(m_company, m_day, "บันทึกค่าเสื่อมราคาประจำเดือน", "5200-07", "1420-01", 2'000'00);
        // The deposits and the stock adjustment below are made only in March, June, September and
        // December.
        if (month % 3 != 0)
            return;

        // The price includes VAT, so 10,700 splits into 10,000 net and 700 VAT. The line has no
        // product code, only a description.
        const auto deposit = [&](const char *prefix, const char *party) {
            return priced(prefix, m_day, party, Vat::Included, {item("", 1, 10'700, "เงินมัดจำค่าสินค้า")});
        };
        commitCashDocument(m_company, CashKind::DepositReceived, deposit("AI", "C0004"), byTransfer, {});
        commitCashDocument(m_company, CashKind::DepositPaid, withInvoiceNumber(deposit("AE", "S0002")), byTransfer, {});
        // A negative quantity takes goods out: two pieces at 70 give a value of -140 baht.
        commitAdjustment(m_company, {.prefix = "AJ", .date = m_day, .remark = thai("สินค้าชำรุดจากการตรวจนับ")},
                         {item("P-0001", -2, 70)});
    }

    Company &m_company;
    // Already set before the loop in write(), because open() dates its documents with it.
    Date m_day = firstDay;
    // The fixed seed makes every run draw the same sequence.
    std::minstd_rand m_random{2569};
    /// Of each of the regular goods.
    std::vector<int> m_stock;
    // New bills go to the back and settle() takes from the front, so the oldest is settled first.
    std::deque<OpenBill> m_unpaidSales;
    std::deque<OpenBill> m_unpaidPurchases;
    int m_invoices = 0;
    int m_others = 0;
};

} // namespace

void writeYear(Company &company, int documents)
{
    Year(company).write(documents);
}

} // namespace sample
