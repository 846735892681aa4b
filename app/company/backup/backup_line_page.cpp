/*
 * Lays out two cards, one for zipping company folders and one for LINE messages, and wires their
 * widgets to the shared page state. Data goes down through onRefresh callbacks, which copy the
 * state into the widgets, and comes back through click and edit callbacks, which call the state.
 * Check boxes and drop-downs store their setting as soon as the user changes it, while the three
 * text fields only fill members of the state, to be stored by a later action. The widgets keep no
 * settings of their own, so a change made elsewhere shows at the next refresh.
 */
#include "app/company/backup/backup_line_page.h"

#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

#include <QScrollArea>

namespace kavolin {

BackupLinePage::BackupLinePage(std::shared_ptr<BackupLinePageState> pageState) : View(std::move(pageState))
{
    setContent(scrollingPage({
        pageHeader("backup", "Auto-Backup Express & แจ้งเตือน LINE OA",
                   "สำรองโฟลเดอร์ฐานข้อมูล Express เป็นไฟล์ .zip ขึ้น Google Drive / OneDrive / NAS อัตโนมัติ "
                   "พร้อมแจ้งเตือนสรุปเข้า LINE OA"),
        buildBackupCard(),
        buildLineCard(),
    }));
}

// Ties a box to one bool setting, named by a pointer to member, so that one helper serves all the
// switches here. Returns the same box, so the call can stand inside a layout list.
QCheckBox *BackupLinePage::boundTo(bool BackupLineConfig::*field, QCheckBox *box)
{
    // clicked comes from the user alone, whereas toggled would also fire on the setChecked below
    // and store the setting again at a refresh.
    connect(box, &QCheckBox::clicked, this, [=, this](bool on) { state().saveConfig(field, on); });
    onRefresh([=, this] { box->setChecked(state().config().*field); });
    return box;
}

// The integer counterpart of boundTo. otherValue is a pattern with %1 for a stored number that
// matches none of the choices.
QWidget *BackupLinePage::choiceOf(int BackupLineConfig::*field, const QList<Choice> &choices, const QString &otherValue)
{
    auto *box = new DropDown(choices, [=, this](const QVariant &value) { state().saveConfig(field, value.toInt()); });
    onRefresh([=, this] {
        // With 10 stored as retentionDays and choices of 7, 14 and 30, the pattern "%1 วัน" gives
        // "10 วัน", so the real value stays visible instead of an empty box.
        box->setPlaceholderText(otherValue.arg(state().config().*field)); // From a settings file edited by hand.
        box->setValue(state().config().*field);
    });
    return box;
}

QWidget *BackupLinePage::buildBackupCard()
{
    const QString caption = "โฟลเดอร์ปลายทาง (เช่น Google Drive / OneDrive / D:\\ExpressBackup)";
    QLineEdit *destination = textField({}, "folder", [this](const QString &text) { state().destDir = text; });
    destination->setAccessibleName(caption);
    QCheckBox *allCompanies = boundTo(&BackupLineConfig::backupAllCompanies, checkBox({}, {}));
    auto *result = new Notice;

    // The destination is refreshed here because chooseDestination also writes destDir, not just
    // typing. The label of allCompanies carries the current number of saved companies, so it too
    // is set anew.
    onRefresh([=, this] {
        showText(destination, state().destDir);
        allCompanies->setText(
            QString("สำรองทุกบริษัทในสำนักงานบัญชี (%1 บริษัท)").arg(state().context().settings().savedCompanies.size()));
        // Empty until a backup by hand has ended in this page state; runs by the timer do not fill
        // it. One failed company is enough for the warning tone, and each error follows the
        // summary on its own line.
        if (const auto &last = state().lastResult()) {
            const QString summary = QString("ผลลัพธ์ล่าสุด: สำเร็จ %1 บริษัท (%2) · ล้างไฟล์เก่า %3 ไฟล์")
                                        .arg(last->okCount)
                                        .arg(last->sizeText())
                                        .arg(last->prunedCount);
            result->set(last->errors.isEmpty() ? Tone::Success : Tone::Warning,
                        (QStringList{summary} + last->errors).join('\n'));
        }
    });

    return card({
        cardHeading("folder_zip", "1. ตั้งค่าสำรองข้อมูล Express อัตโนมัติ (.zip)"),
        labelled(caption, row({grow(destination),
                               outlinedButton("เลือกโฟลเดอร์", "folder_open", [this] { state().chooseDestination(); })})),
        boundTo(&BackupLineConfig::autoBackupEnabled, toggleSwitch("เปิดสำรองข้อมูลอัตโนมัติตามรอบเวลา", {})),
        tiles(200,
              {labelled("ความถี่สำรอง",
                        choiceOf(&BackupLineConfig::intervalHours,
                                 {{"ทุก 4 ชั่วโมง", 4}, {"ทุก 8 ชั่วโมง", 8}, {"วันละ 1 ครั้ง (24 ชม.)", 24}}, "ทุก %1 ชั่วโมง")),
               labelled("เก็บย้อนหลัง", choiceOf(&BackupLineConfig::retentionDays,
                                              {{"7 วัน", 7}, {"14 วัน", 14}, {"30 วัน", 30}}, "%1 วัน"))},
              3),
        allCompanies,
        buildBackupButton(),
        result,
    });
}

QWidget *BackupLinePage::buildBackupButton()
{
    Button *button = filledButton({}, "cloud_upload", [this] { state().backupNow(); });
    Label *last = label({}, TextStyle::Muted);
    // The runner is shared with the timer, so the button also spins and is disabled during an
    // automatic run that the user did not start.
    onRefresh([=, this] {
        const bool running = state().backingUp();
        const char *progress = state().runner().runsAutomatically() ? "กำลังสำรองข้อมูลอัตโนมัติ..." : "กำลังบีบอัดและสำรอง...";
        button->setLabel(running ? progress : "สำรองข้อมูลทันที (1 คลิก)");
        button->setSpinning(running);
        button->setEnabled(!running);
        const QString &time = state().config().lastBackupAt;
        // An empty time is passed on as it is, so that the label does not show the prefix with
        // nothing after it.
        last->showText(time.isEmpty() ? time : "สำรองล่าสุด: " + time);
    });
    return flow({button, last}, theme::sectionGap);
}

QWidget *BackupLinePage::buildLineCard()
{
    QLineEdit *token = textField({}, "vpn_key", [this](const QString &text) { state().token = text; });
    token->setEchoMode(QLineEdit::Password);
    // Set once and not in a refresh: in the state, nothing but typing changes token and target.
    token->setText(state().token);
    QLineEdit *target = textField({}, "group", [this](const QString &text) { state().target = text; });
    target->setText(state().target);

    // Asks about the page's own sending, not the runner's work, so messages can be sent during a
    // backup. The save button needs no such condition, since saving does not wait for anything.
    const auto idle = [this] { return !state().lineBusy(); };
    return card({
        cardHeading("chat", "2. แจ้งเตือนผ่าน LINE OA (Messaging API)", Tone::Success),
        label(
            "ใส่ Channel Access Token และ User ID / Group ID จาก LINE Developers เพื่อรับแจ้งเตือนผลสำรองข้อมูลและส่งสรุปยอดภาษี",
            TextStyle::Muted),
        labelled("LINE Channel Access Token", token),
        labelled("LINE Target User ID หรือ Group ID (เช่น Uxxxxxxxx / Cxxxxxxxx)", target),
        boundTo(&BackupLineConfig::notifyLineOnBackup, checkBox("แจ้งเตือน LINE อัตโนมัติทุกครั้งหลัง Auto-Backup เสร็จ", {})),
        flow({filledButton("บันทึกค่า LINE OA", "save", [this] { state().saveLineSettings(); }),
              enabledWhen(outlinedButton("ส่งข้อความทดสอบ LINE", "send", [this] { state().sendTestMessage(); }), idle),
              enabledWhen(
                  outlinedButton("ส่งการ์ดสรุปยอดภาษีงวดนี้เข้า LINE", "receipt_long", [this] { state().sendTaxCard(); }),
                  idle)}),
    });
}

} // namespace kavolin
