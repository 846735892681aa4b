/*
 * Builds the start page from ShellState and one flag of its own, the demo mode. The widgets of the
 * welcome card are made once, and a refresh handler rewrites their texts and visibility from the
 * current state. The overview goes through `rebuilt` instead and takes its figures from the
 * company scan or from a sample. Presses go back to ShellState, which opens the module or asks for
 * the folder; the demo button alone changes the page's flag.
 */
#include "app/shell/home/home_page.h"

#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"
#include "app/shell/home/restore_section.h"
#include "app/shell/home/start_checklist.h"
#include "app/widgets/cards.h"

#include <QLinearGradient>
#include <QScrollArea>

namespace kavolin {

namespace {

// One shortcut. `key` is handed to openModule, so it has to be the key of a module; the other
// texts are for display.
struct HomeTile {
    const char *key;
    const char *title;
    const char *subtitle;
    const char *icon;
    Tone accent;
};

constexpr HomeTile homeTiles[] = {
    {"sales_invoice", "นำเข้าบิลขาย", "ดึง Excel / Shopee / Lazada เข้า Express", "point_of_sale", Tone::Brand},
    {"bank_reconcile", "กระทบยอดธนาคาร", "เทียบ Statement K-Biz / SCB / KTB / BBL", "account_balance", Tone::Teal},
    {"wht_cert", "พิมพ์ 50 ทวิ PDF", "ออกหนังสือรับรองยกชุด พร้อมคำอ่านไทย", "picture_as_pdf", Tone::Brand},
    {"rd_prep", "ส่งออก RD Prep", "สร้างไฟล์ยื่น ภ.ง.ด.3 / 53 / ภ.พ.30", "description", Tone::Teal},
    {"health_check", "ตรวจสุขภาพข้อมูล", "เช็กสต๊อกติดลบ ภาษี และจุดเสี่ยงก่อนยื่น", "health_and_safety", Tone::Brand},
    {"firm_dashboard", "ปิดงบหลายบริษัท", "ติดตามสถานะลูกค้าทุกแห่งในหน้าเดียว", "domain", Tone::Teal},
};

// Stands in for a scan in demo mode. The dates are year, month and day without separators:
// 20260101 is 1 January 2026.
const ScanResult sampleScan{"20260101", "20261231", "20270101", "20271231", {}, 428, 96, 1540, 3210, 875};

QBrush welcomeGradient()
{
    QLinearGradient gradient(0, 0, 1, 1);
    // ObjectMode measures in fractions of the painted shape, so (0, 0) to (1, 1) runs from the top
    // left to the bottom right corner at any size of the card.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setStops({{0, theme::navy}, {1, theme::violet}});
    return gradient;
}

} // namespace

HomePage::HomePage(const std::shared_ptr<ShellState> &shell) : View(shell)
{
    // The overview's pair includes m_demoMode because the page's own flag decides, along with the
    // scan, what buildOverview returns.
    setContent(scrollingPage({
        buildWelcomeCard(),
        new StartChecklist(shell),
        buildShortcuts(),
        rebuilt([this] { return std::pair(state().companyScan(), m_demoMode); }, [this] { return buildOverview(); }),
        shownWhen(new RestoreSection(shell), [this] { return state().isConnected(); }),
    }));
}

QWidget *HomePage::buildWelcomeCard()
{
    auto *badge = new Badge;
    auto *path = new Badge;
    Label *heading = label({}, TextStyle::Title)->color(theme::surface);
    Label *text = label()->color(theme::colorsOf(Tone::Brand).edge);
    Button *chooseFolder = outlinedButton({}, {}, [this] { state().chooseDataFolder(); });
    Button *startImport =
        outlinedButton("เริ่มนำเข้าบิลขาย", "arrow_forward", [this] { state().openModule("sales_invoice"); });
    // The flag is not part of ShellState, so no signal from there announces its change and the
    // page has to refresh itself.
    Button *demo = outlinedButton({}, {}, [this] {
        m_demoMode = !m_demoMode;
        refresh();
    });

    // Copies the widget pointers, since the local variables are gone when a later refresh runs
    // this.
    onRefresh([=, this] {
        const bool connected = state().isConnected();
        if (connected) {
            // The name can come out empty, in which case the heading falls back to a general one.
            const QString companyName = baseName(state().dataDir());
            badge->set("เชื่อมต่อบริษัทแล้ว", Tone::Success, "verified");
            heading->setText("พร้อมทำงาน: " + (companyName.isEmpty() ? "บริษัท Express" : companyName));
            text->setText("เชื่อมต่อข้อมูลเรียบร้อยแล้ว เลือกงานที่ต้องการจากทางลัดด้านล่าง หรือเมนูซ้ายมือได้ทันที");
        } else {
            badge->set(m_demoMode ? "กำลังดูโหมดตัวอย่าง (ยังไม่เชื่อมข้อมูลจริง)" : "เริ่มต้นใช้งานใน 3 ขั้นตอนง่าย ๆ", Tone::Warning,
                       "rocket_launch");
            heading->setText("ยินดีต้อนรับสู่ Kavolin");
            text->setText("ผู้ช่วยเชื่อมต่อ Excel เข้าโปรแกรม Express แบบปลอดภัย สำรองข้อมูลอัตโนมัติก่อนบันทึกทุกครั้ง");
        }
        // Follows the folder, not the connection: connectFolder sets the folder before its scan
        // has finished, so the path is known earlier than the figures.
        path->set(state().dataDir(), Tone::Brand, "folder");
        path->setVisible(!state().dataDir().isEmpty());
        chooseFolder->setLabel(connected ? "เปลี่ยนโฟลเดอร์บริษัท" : "เลือกโฟลเดอร์ Express");
        chooseFolder->setGlyph(connected ? "swap_horiz" : "folder_open");
        chooseFolder->setEnabled(!state().busy());
        startImport->setVisible(connected);
        demo->setLabel(m_demoMode ? "ซ่อนโหมดตัวอย่าง" : "ลองดูตัวอย่างหน้าจอ");
        demo->setGlyph(m_demoMode ? "visibility_off" : "visibility");
        // The demo button and the import button exclude each other: one needs a connection, the
        // other the lack of one.
        demo->setVisible(!connected);
    });

    return card({flow({badge, path}), stack({heading, text}),
                 flow({chooseFolder, startImport->look(Button::Look::OnDark), demo->look(Button::Look::OnDark)},
                      theme::gap)})
        ->padding(theme::pageMargin)
        ->surface(welcomeGradient(), theme::clear, theme::cardRadius);
}

QWidget *HomePage::buildShortcuts()
{
    QList<QWidget *> cards;
    // `tile` refers into the static array, so the press handlers can hold it by reference after
    // the loop has ended.
    for (const HomeTile &tile : homeTiles) {
        Box *content =
            row({Icon::plate(tile.icon, tile.accent),
                 grow(stack({label(tile.title, TextStyle::Strong), label(tile.subtitle, TextStyle::Caption)})),
                 new Icon("chevron_right", theme::disabledText)});
        cards << new PressableCard(tile.title, content->padding(theme::gap),
                                   [this, &tile] { state().openModule(tile.key); });
    }
    return column({cardHeading("bolt", "ทางลัดงานยอดนิยม (กดแล้วเข้าทำงานทันที)", Tone::Warning), tiles({560, 900}, cards)});
}

QWidget *HomePage::buildOverview()
{
    // Without a company there is nothing to show unless the demo mode is on; null stands for no
    // overview.
    if (!state().isConnected() && !m_demoMode)
        return nullptr;
    // value_or returns a copy, so the figures used below do not depend on the scan staying in
    // ShellState.
    const ScanResult scan = state().companyScan().value_or(sampleScan);
    const auto period = [](const QString &start, const QString &end) {
        return formatYmdThai(start) + " – " + formatYmdThai(end);
    };
    // The units passed in begin with a space of their own, so none is added between number and
    // unit.
    const auto count = [](qint64 number, const char *unit) { return "~" + formatCount(number) + unit; };

    return column({
        flow({cardHeading("insights", "ภาพรวมข้อมูลบริษัท"),
              state().isConnected() ? nullptr
                                    : new Badge("ข้อมูลตัวอย่าง (กด \"เลือกโฟลเดอร์ Express\" เพื่อดูข้อมูลจริง)", Tone::Warning)}),
        tiles(235, {new StatCard("event_available", "งวดบัญชีปัจจุบัน", period(scan.currentYearStart, scan.currentYearEnd),
                                 Tone::Teal),
                    new StatCard("event", "งวดบัญชีปีถัดไป", period(scan.nextYearStart, scan.nextYearEnd))}),
        tiles(160, {new StatCard("groups", "ลูกค้า", count(scan.customerCount, " ราย")),
                    new StatCard("local_shipping", "ผู้จำหน่าย", count(scan.supplierCount, " ราย")),
                    new StatCard("inventory_2", "สินค้า", count(scan.productCount, " รายการ")),
                    new StatCard("point_of_sale", "บิลขาย", count(scan.salesDocCount, " ใบ"), Tone::Teal),
                    new StatCard("shopping_cart", "บิลซื้อ", count(scan.purchaseDocCount, " ใบ"))}),
    });
}

} // namespace kavolin
