/*
 * Lays out the dashboard and keeps it in step with its state. The widgets are created once; after
 * that, onRefresh callbacks copy the state into them, while input goes the other way as calls on
 * state(). The constructor's callback renews m_rows, the unfiltered list that the tiles, the
 * export button and the table work from. Presses on table cells end up in pressCell, which either
 * opens another page, shows a dialog or changes the state.
 */
#include "app/tax/firm/firm_dashboard_page.h"

#include "app/foundation/text_formats.h"
#include "app/tax/firm/company_table.h"
#include "app/tax/firm/firm_dialogs.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"
#include "app/widgets/period_picker.h"

#include <QScrollArea>

namespace kavolin {

namespace {

// Painted in the ink of the tone, with a radius of half the width: with equal height it is a dot,
// as in the legend, and with more height a bar with round ends, as in the tiles.
Box *swatch(Tone tone, int width)
{
    Box *box = stack({})->surface(theme::colorsOf(tone).ink, theme::clear, width / 2);
    box->setFixedWidth(width);
    return box;
}

QWidget *legend()
{
    // The tiles use the same tones for unclaimed VAT (Warning), closed months (Success) and issues
    // (Danger), so a change of colour there has to be made here too.
    const std::pair<Tone, const char *> meanings[] = {
        {Tone::Warning, "ส้ม = งานค้าง (ภาษีซื้อยังไม่ได้ดึง)"},
        {Tone::Info, "น้ำเงิน = ยอด ภ.พ.30 ต้องนำส่ง (ไม่ใช่ข้อผิดพลาด)"},
        {Tone::Success, "เขียว = ครบ / ปกติ / เครดิตภาษี"},
        {Tone::Danger, "แดง = จุดตรวจปิดงบ 3 หมวด (กดดูแยกได้ · ไม่รวม 0000000000000)"},
    };
    QList<QWidget *> items;
    for (const auto &[tone, meaning] : meanings) {
        Box *dot = swatch(tone, theme::smallGap);
        dot->setFixedHeight(theme::smallGap);
        items << row({dot, label(meaning, TextStyle::Caption)})->spacing(6)->padding(0, 0, theme::gap, 0);
    }
    return row({new Icon("info_outline", theme::mutedText, 18),
                label("คำอธิบายสี:", TextStyle::Caption)->color(theme::text), grow(flow(items, 2))})
        ->spacing(theme::smallGap)
        ->alignTop();
}

} // namespace

FirmDashboardPage::FirmDashboardPage(std::shared_ptr<FirmDashboardPageState> pageState) : View(std::move(pageState))
{
    // Registered ahead of the callbacks that the builders below add, since those read m_rows.
    onRefresh([this] { m_rows = state().companyRows(); });
    setContent(scrollingPage({
        pageHeader("apartment", "โหมดสำนักงานบัญชี (ติดตามปิดงบหลายบริษัท)",
                   "เช็กลิสต์ปิดงบรายเดือนของลูกค้า 20–100 บริษัทในจอเดียว · สแกนยอด ภ.พ.30 / ภ.ง.ด.3,53 / "
                   "ภาษีซื้อค้างดึง / Health Check อัตโนมัติ"),
        buildToolBar(),
        buildTiles(),
        column({legend(), buildFilters()})->spacing(theme::smallGap),
        grow(buildTable()),
    }));
}

QWidget *FirmDashboardPage::buildToolBar()
{
    // Each drop-down passes on just the field it stands for. changePeriod keeps the present value
    // of the fields left empty.
    auto *month = new DropDown(numberedMonthChoices(),
                               [this](const QVariant &value) { state().changePeriod({.month = value.toInt()}); });
    // The caption speaks of the Buddhist era, but the value stored is the Gregorian year, to which
    // scopeLabel adds the offset.
    auto *year = new DropDown(yearChoicesAround(state().context().environment().today().year()),
                              [this](const QVariant &value) { state().changePeriod({.year = value.toInt()}); });
    // The keys are compared as text in scopeLabel and isCurrent and are passed to the engine as
    // the scope, so they can't be renamed here alone.
    auto *scope = new DropDown({{"เฉพาะเดือนนี้", "MONTH"}, {"ทั้งปีที่เลือก", "YEAR"}, {"ทั้งฐานข้อมูล", "ALL"}},
                               [this](const QVariant &value) { state().changePeriod({.scope = value.toString()}); });
    const QString scanText = "สแกนสถานะทุกบริษัท";
    Button *scan = filledButton(scanText, "radar", [this] { state().scanAllCompanies(); });
    scan->setMinimumWidth(scan->sizeHint().width() + theme::gap); // The bar keeps still while the count runs.
    Button *addAll =
        outlinedButton("สแกนโฟลเดอร์แม่ (ดึงลูกค้าทั้งหมด)", "drive_folder_upload", [this] { state().scanParentFolder(); });
    Button *addOne = outlinedButton("เพิ่มทีละบริษัท", "add_business", [this] { state().addCompany(); });
    Button *save = outlinedButton("ส่งออก Excel", "download", [this] { state().exportTrackerWorkbook(); });

    onRefresh([=, this] {
        const bool scanningAll = state().scanningAll();
        month->setValue(state().taxToolsState().month);
        year->setValue(state().taxToolsState().year);
        scope->setValue(state().taxToolsState().periodMode);
        // A scan of all companies locks the period and the adding of companies. A scan of one
        // company leaves them free, and fetchSummary then drops a result that no longer fits the
        // period.
        for (QWidget *control : QList<QWidget *>{month, year, scope, addAll, addOne})
            control->setEnabled(!scanningAll);
        // Unlike the controls above, this button is also disabled while a single company is
        // scanned, because scanAllCompanies would return at once.
        scan->setEnabled(!state().scanning());
        scan->setSpinning(scanningAll);
        // While the third of 40 companies is being scanned, the label ends in 3/40.
        scan->setLabel(scanningAll ? QString("กำลังสแกน %1/%2...").arg(state().scanProgress()).arg(state().scanTotal())
                                   : scanText);
        save->setEnabled(!m_rows.isEmpty());
    });
    // The empty caption keeps the button level with the drop-downs.
    QWidget *period = flow({labelled("เดือนปิดงบ", month), labelled("ปี (พ.ศ.)", year), labelled("ขอบเขตตรวจสุขภาพ", scope),
                            labelled({}, scan)});
    QWidget *list = flow({addAll->compact(), addOne->compact(), save->compact()});
    return card({row({period, grow(list)})->spacing(theme::pageMargin)})->padding(theme::sectionGap, theme::gap);
}

// The texts are passed as functions and not as strings, so that each refresh counts again. The
// counts are taken over all companies, whatever the search or the filter hides in the table.
QWidget *FirmDashboardPage::buildTiles()
{
    // count_if calls its test through std::invoke, so a lambda and a member function such as
    // &CompanyRow::hasIssues both work.
    const auto count = [this](auto test) { return std::ranges::count_if(m_rows, test); };
    const auto companies = [](qint64 number) { return formatThousands(number) + " บริษัท"; };
    const auto all = [=, this] { return TileTexts{"ลูกค้าทั้งหมด", companies(m_rows.size()), "กดเพื่อแสดงทั้งหมด"}; };
    // Shows how many are closed, as in 12 / 40, but is tied to the filter "open": a press lists
    // the 28 that are left.
    const auto closed = [=, this] {
        const auto done = count([](const CompanyRow &row) { return row.checklist.doneClose; });
        return TileTexts{"ปิดงบ " + state().monthLabel() + " แล้ว", QString("%1 / %2").arg(done).arg(m_rows.size()),
                         "กดเพื่อดูที่ยังไม่ปิดงบ"};
    };
    const auto unclaimed = [=] {
        return TileTexts{"ค้างดึงภาษีซื้อ", companies(count(&CompanyRow::hasUnclaimedVat)), "สะสมทั้งฐาน · กดเพื่อกรอง"};
    };
    const auto issues = [=, this] {
        return TileTexts{"มีประเด็น Health Check", companies(count(&CompanyRow::hasIssues)),
                         state().scopeLabel() + " · กดเพื่อกรอง"};
    };
    return tiles(190, {buildTile("all", Tone::Brand, all), buildTile("open", Tone::Success, closed),
                       buildTile("unclaimed", Tone::Warning, unclaimed), buildTile("issues", Tone::Danger, issues)});
}

// `filter` must be one of the keys that matchesFilter and the filter chips know. It is copied into
// both closures, which live on after this call.
QWidget *FirmDashboardPage::buildTile(const QString &filter, Tone tone, std::function<TileTexts()> texts)
{
    Label *title = label({}, TextStyle::SmallStrong);
    Label *value = label({}, TextStyle::Figure)->tone(tone);
    Label *hint = label({}, TextStyle::Caption);
    Box *bar = swatch(tone, theme::tightGap);
    bar->setFixedHeight(56);
    auto *tile =
        new PressableCard({}, row({bar, grow(stack({title, value, hint}))})->padding(theme::gap, theme::smallGap),
                          [this, filter] { state().setStatusFilter(filter); });
    onRefresh([=, this, texts = std::move(texts)] {
        const TileTexts shown = texts();
        title->setText(shown.title);
        value->setText(shown.value);
        hint->setText(shown.hint);
        // The card gets its title and value as one name for screen readers, renewed here because
        // the number changes.
        tile->setAccessibleName(shown.title + ' ' + shown.value);
        // The tile lights up whenever its filter is the active one, also when that was chosen with
        // the chips.
        tile->setChecked(state().taxToolsState().statusFilter == filter);
    });
    return tile->accent(tone);
}

QWidget *FirmDashboardPage::buildFilters()
{
    QLineEdit *search =
        searchField("ค้นหาชื่อบริษัท / ผู้รับผิดชอบ...", [this](const QString &text) { state().setSearchText(text); });
    // Set once and not on refresh, so the field is never rewritten while the user types. The text
    // is still there from an earlier visit, since the tools state outlives the page.
    search->setText(state().taxToolsState().searchText);
    search->setFixedWidth(300);
    auto *chips = new ChoiceChips(
        {{"ทั้งหมด", "all"}, {"ยังไม่ปิดงบ", "open"}, {"ค้างดึงภาษีซื้อ", "unclaimed"}, {"มีประเด็นสุขภาพ", "issues"}},
        [this](const QVariant &filter) { state().setStatusFilter(filter.toString()); });
    // The tiles change the same filter, so the chosen chip has to follow the state and not just
    // its own clicks.
    onRefresh([this, chips] { chips->setValue(state().taxToolsState().statusFilter); });
    return row({search, grow(chips)});
}

QWidget *FirmDashboardPage::buildTable()
{
    auto *table = new CompanyTable([this](const CompanyRow &row, CompanyColumn column) { pressCell(row, column); });
    Box *nothing = card({emptyState(
        "domain_add", "ยังไม่มีบริษัทในรายการ กด \"สแกนโฟลเดอร์แม่\" เพื่อดึงโฟลเดอร์ลูกค้า Express ทั้งหมดเข้ามาพร้อมกันได้เลย")});
    onRefresh([=, this] {
        // A copy, because m_rows must stay complete for the tiles and the export button.
        QList<CompanyRow> rows = m_rows;
        rows.removeIf([this](const CompanyRow &row) { return !state().matchesFilter(row); });
        table->setCompanies(rows, state().scopeLabel());
        // Table and notice swap places: exactly one of them is visible after a refresh.
        table->setHidden(rows.isEmpty());
        nothing->setVisible(rows.isEmpty());
    });
    return stack({grow(table), nothing});
}

// Gets pressable cells only, as CompanyTable checks that first.
void FirmDashboardPage::pressCell(const CompanyRow &row, CompanyColumn column)
{
    // Holds the context and the folder by value. The health dialog calls it after the user has
    // answered, when `row` is no longer valid.
    const auto open = [context = state().context().shared_from_this(), folder = row.company.dataDir](const char *page) {
        context->openCompany(folder, page);
    };
    using enum CompanyColumn;
    switch (column) {
    case Company:
    case Open:
        return open("company");
    case OpenHealthCheck:
        return open("health_check");
    case OpenRdPrep:
        return open("rd_prep");
    case Health:
        // The dialog reads the row's summary without a check, so a health cell may be pressable
        // only for a company that has one.
        showHealthDetail(this, row, state().scopeLabel(), [open] { open("health_check"); });
        return;
    case Scan:
        state().scanCompany(row.company);
        return;
    case Note:
        // The dialog's task is handed over unfinished. editNote waits for it and saves the answer.
        state().editNote(row.company, askForNote(this, row));
        return;
    case Remove:
        return state().removeCompany(row.company);
    default:
        // For a checklist column tickOf gives a pointer to the matching bool in the checklist, and
        // the press turns it over: a tick that is set is sent as false. For other columns the
        // pointer is null and nothing happens.
        if (const Tick tick = tickOf(column))
            state().setTick(row.company, tick, !(row.checklist.*tick));
    }
}

} // namespace kavolin
