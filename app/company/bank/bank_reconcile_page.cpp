/*
 * Shows how a bank statement compares with the entries in Express, and offers the files that can
 * be made from the differences. The controls hand the bank format, account code and file choice to
 * the page state, which does the reconciling and holds the result. Three tiles serve both as
 * totals and as tabs, and the table below them is built from the result and the selected tab. The
 * free functions at the top turn a result into cells and widgets without touching the page, and
 * the page's methods connect them to the state through refresh callbacks.
 */
#include "app/company/bank/bank_reconcile_page.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/data_table.h"
#include "app/widgets/inputs.h"
#include "app/widgets/reading_choice.h"

#include <QScrollArea>

#include <algorithm>

namespace kavolin {

namespace {

using Tab = BankReconcilePageState::Tab;

// Shared by the tables below, so that dates, references and amounts keep their widths when the
// user changes tabs.
constexpr int dateWidth = 112;
constexpr int referenceWidth = 150;
const TableColumn amountColumn{"จำนวนเงิน", 130, Qt::AlignRight};

TableCell amountCell(double amount)
{
    return {.text = formatMoney(amount), .bold = true};
}

// The order of the cells must follow the columns that tabContent lists for this tab, since cells
// are looked up by position. The same holds for the two functions below.
QList<TableCell> bankOnlyCells(const StatementLine &line)
{
    // The direction is told by words and tone, next to the amount in its own column.
    const TableCell direction =
        line.isDeposit() ? TableCell{"เงินเข้า (+)", Tone::Success} : TableCell{"เงินออก (-)", Tone::Danger};
    return {{formatYmd(line.date)}, direction, {line.description}, amountCell(line.amount()), {line.reference}};
}

QList<TableCell> expressOnlyCells(const ExpressBankEntry &entry)
{
    return {{formatYmd(entry.date)}, {entry.docType},         {entry.account},
            {entry.reference},       {entry.nameAndRemark()}, amountCell(entry.amount)};
}

// One row joins both sides of a match. The amount is shown once, from the bank's line.
QList<TableCell> matchedCells(const MatchedPair &pair)
{
    const auto &[line, entry] = pair;
    return {{formatYmd(line.date)},
            {line.description},
            amountCell(line.amount()),
            {formatYmd(entry.date)},
            {entry.reference}};
}

// Builds a table from any list of items and the function that turns one item into a row of cells.
// cellsOf must give at least as many cells as there are columns.
template <typename Item>
QWidget *tableOf(const QList<TableColumn> &columns, const QList<Item> &items, QList<TableCell> (*cellsOf)(const Item &))
{
    auto *table = new DataTable(columns);
    // The list is captured by value, so the table does not depend on the lifetime of the result it
    // came from. QList shares its data, which keeps the copy cheap. A row's cells are made again
    // for each cell asked for, so cellsOf should stay light.
    table->setRows(items.size(), [items, cellsOf](int row, int column) { return cellsOf(items[row])[column]; });
    return table;
}

// An empty list on the first two tabs is good news and gets a message instead of a table. The
// matched tab has no such message and shows its table even without rows.
QWidget *tabContent(const ReconcileResult &result, Tab tab)
{
    if (tab == Tab::BankOnly) {
        if (result.bankOnly.isEmpty())
            return emptyState("task_alt", "ไม่มีรายการตกหล่นใน Statement ธนาคาร 🎉", Tone::Success);
        return tableOf(
            {{"วันที่", dateWidth}, {"ประเภท", 110}, {"รายละเอียดจาก Statement"}, amountColumn, {"อ้างอิง", referenceWidth}},
            result.bankOnly, bankOnlyCells);
    }
    if (tab == Tab::ExpressOnly) {
        if (result.expressOnly.isEmpty())
            return emptyState("task_alt", "ไม่มีรายการค้างเฉพาะฝั่ง Express", Tone::Success);
        return tableOf({{"วันที่", dateWidth},
                        {"ประเภท", 80},
                        {"บัญชี", 80},
                        {"เลขที่อ้างอิง", referenceWidth},
                        {"ชื่อ / หมายเหตุ"},
                        amountColumn},
                       result.expressOnly, expressOnlyCells);
    }
    return tableOf({{"วันที่ธนาคาร", dateWidth},
                    {"รายการธนาคาร"},
                    amountColumn,
                    {"วันที่ Express", dateWidth},
                    {"เอกสาร Express", referenceWidth}},
                   result.matched, matchedCells);
}

/// A tile's count and the line below it.
std::pair<qsizetype, QString> summaryOf(const ReconcileResult &result, Tab tab)
{
    if (tab == Tab::BankOnly) {
        // The bank's missing lines are split into money in and money out, as the two go to
        // different export files.
        return {result.bankOnly.size(), "เข้า " + formatMoney(result.bankOnlyDepositTotal()) + " · ออก " +
                                            formatMoney(result.bankOnlyWithdrawalTotal())};
    }
    if (tab == Tab::ExpressOnly)
        return {result.expressOnly.size(), "รอตรวจสอบ/เช็คยังไม่ขึ้นเงิน"};
    return {result.matched.size(), "ธนาคาร: " + result.bankName};
}

} // namespace

BankReconcilePage::BankReconcilePage(std::shared_ptr<BankReconcilePageState> pageState) : View(std::move(pageState))
{
    // The guide's button opens the choice of the company folder, and the guide itself is shown
    // while there is none.
    auto *guide =
        new NoFolderGuide("เทียบรายการเดินบัญชีธนาคารกับข้อมูลใน Express อัตโนมัติ เพื่อหาว่ามีเงินเข้า/ออกรายการไหนตกหล่นยังไม่ได้บันทึก",
                          "เชื่อมต่อโฟลเดอร์บริษัท Express ก่อน แล้วกดปุ่มเลือกไฟล์ Bank Statement",
                          [this] { state().context().chooseDataFolder(); });
    // The order follows the user's steps. The choice of reading appears while the state has
    // readings it is unsure of, and the result once there is one.
    setContent(scrollingPage({
        pageHeader(
            "account_balance", "กระทบยอด Statement ธนาคาร (Auto-Match)",
            "รองรับไฟล์ Excel/CSV จาก K-Biz · SCB · KTB · BBL จับคู่รายการธนาคารอัตโนมัติ และแปลงรายการตกหล่นเป็นไฟล์นำเข้าได้ทันที"),
        new StepBar(
            {"เลือกธนาคาร (หรือให้ตรวจจับเอง)", "เลือกไฟล์ Statement (.xlsx / .csv)", "ตรวจรายการตกหล่นและสร้างไฟล์นำเข้า"}),
        shownWhen(guide, [this] { return !state().hasFolder(); }),
        buildControls(),
        builtWhen([this] { return !state().unsureReadings().isEmpty(); }, [this] { return buildReadingChoice(); }),
        shownWhen(buildResult(), [this] { return state().result() != nullptr; }),
    }));
}

QWidget *BankReconcilePage::buildControls()
{
    // Automatic detection comes first, with its own value. For the banks, the label is also the
    // value that selectBankFormat receives.
    QList<Choice> formats{{"ตรวจจับอัตโนมัติ (แนะนำ)", QString(BankStatementReader::autoFormat)}};
    for (const QString &bank : BankStatementReader::bankLabels())
        formats.append({bank, bank});
    auto *format = new DropDown(formats, [this](const QVariant &value) { state().selectBankFormat(value.toString()); });
    format->setMinimumWidth(240);
    QLineEdit *account = textField("เช่น 01", {}, [this](const QString &code) { state().setAccountCode(code); });
    account->setFixedWidth(200);
    // This one button both picks the file and starts the work, so the format and account code are
    // best set before it is pressed.
    Button *pick = filledButton({}, "upload_file", [this] { state().reconcile(); });
    Label *file = label({}, TextStyle::Muted);

    // Format and button are locked during the work. The account field is not written here, so a
    // refresh cannot disturb what the user is typing.
    onRefresh([=, this] {
        const bool busy = state().busy();
        // Set from the state, so the box shows the format that the state holds, whoever changed
        // it.
        format->setValue(state().bankFormat());
        format->setEnabled(!busy);
        pick->setLabel(busy ? "กำลังกระทบยอด..." : "เลือกไฟล์ Statement (.xlsx / .csv)");
        pick->setSpinning(busy);
        pick->setEnabled(!busy);
        file->showText(state().pickedFileName().isEmpty() ? QString() : "ไฟล์: " + state().pickedFileName());
    });
    return card(
        {flow({labelled("รูปแบบธนาคาร", format), labelled("รหัสบัญชีใน Express (ถ้ามี)", row({account, pick}))}, theme::gap),
         file});
}

// Called by builtWhen when there are readings to choose from, not together with the rest of the
// page.
QWidget *BankReconcilePage::buildReadingChoice()
{
    auto *choice = new ReadingChoice([this](TextEncoding encoding) { state().chooseEncoding(encoding); });
    // The second argument turns the choice off during the work, so that a second encoding cannot
    // be picked before the first has been tried.
    onRefresh([this, choice] { choice->show(state().unsureReadings(), !state().busy()); });
    return card({choice});
}

// Makes one of the three summary cards. Pressing it selects its tab in the state, and the refresh
// then marks the card whose tab is selected.
QWidget *BankReconcilePage::buildTile(Tab tab, const QString &title, Tone tone)
{
    Label *count = label({}, TextStyle::Title)->tone(tone);
    Label *detail = label({}, TextStyle::Muted);
    Box *content = stack({label(title, TextStyle::SmallStrong), count, detail})->padding(theme::sectionGap, theme::gap);
    auto *tile = new PressableCard(title, content, [this, tab] { state().selectTab(tab); });
    onRefresh([=, this] {
        // The tiles are built with the page and refresh before any file has been read, when there
        // is no result to dereference.
        if (!state().result())
            return;
        const auto [items, text] = summaryOf(*state().result(), tab);
        count->setText(QString::number(items) + " รายการ");
        detail->setText(text);
        tile->setChecked(state().selectedTab() == tab);
    });
    return tile->accent(tone);
}

QWidget *BankReconcilePage::buildExportButtons()
{
    // Takes a test on a statement line and returns a condition for enabledWhen. With two deposits
    // and no withdrawals in bankOnly, the income button is enabled and the expense button is not.
    // Without a result the condition is false. The inner function copies kind, because it outlives
    // this call.
    const auto anyBankOnly = [this](bool (StatementLine::*kind)() const) {
        return [this, kind] { return state().result() && std::ranges::any_of(state().result()->bankOnly, kind); };
    };
    Button *expense =
        outlinedButton("แปลงเงินออกตกหล่น → Excel ค่าใช้จ่าย (OE)", "north_east", [this] { state().exportOtherExpense(); });
    Button *income =
        outlinedButton("แปลงเงินเข้าตกหล่น → Excel รายได้ (OI)", "south_west", [this] { state().exportOtherIncome(); });
    // The report needs no condition of its own: the whole result section is hidden until there is
    // a result, and even one without differences can be reported.
    return flow({enabledWhen(expense, anyBankOnly(&StatementLine::isWithdrawal)),
                 enabledWhen(income, anyBankOnly(&StatementLine::isDeposit)),
                 outlinedButton("ส่งออกรายงานกระทบยอด 3 ชีต", "file_download", [this] { state().exportReport(); })});
}

QWidget *BankReconcilePage::buildResult()
{
    const QList<QWidget *> summary{buildTile(Tab::BankOnly, "ตกหล่น (มีในธนาคารเท่านั้น)", Tone::Danger),
                                   buildTile(Tab::ExpressOnly, "มีเฉพาะใน Express", Tone::Warning),
                                   buildTile(Tab::Matched, "จับคู่ตรงกันแล้ว (Matched)", Tone::Success)};
    // The first function names what the table depends on, the result and the tab, and the second
    // builds its content. Before the first result there is nothing to build, hence the null.
    // Anything else that tabContent comes to depend on must be added to the pair.
    Slot *table =
        rebuilt([this] { return std::pair(state().result(), state().selectedTab()); },
                [this] { return state().result() ? tabContent(*state().result(), state().selectedTab()) : nullptr; });
    return column({tiles(220, summary), buildExportButtons(), card({table})})->spacing(theme::sectionGap);
}

} // namespace kavolin
