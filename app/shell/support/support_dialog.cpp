/*
 * Collects a problem report in a dialog and sends it to the team. openSupportDialog() reads the
 * page, the connected company and an error on the banner from the shell, and hands them to the
 * dialog as a draft ticket. The dialog's inputs write straight into its own copy of that ticket,
 * so nothing has to be gathered when the user presses send. After acceptance the function reads
 * the copy back through ticket(), posts its text and puts the outcome on the banner.
 */
#include "app/shell/support/support_dialog.h"

#include "app/foundation/build_settings.h"
#include "app/platform/paths.h"
#include "app/shell/shell_state.h"
#include "app/shell/support/support_ticket.h"
#include "app/widgets/cards.h"
#include "app/widgets/dialog.h"
#include "app/widgets/inputs.h"

#include <QPlainTextEdit>

namespace kavolin {

namespace {

class SupportDialog : public Dialog {
public:
    SupportDialog(QWidget *owner, SupportTicket draft, const QString &companyLabel,
                  std::shared_ptr<FileDialogs> dialogs)
        : Dialog(owner, {.title = "ศูนย์ช่วยเหลือ & แจ้งปัญหา",
                         .subtitle = "ระบบแนบหน้าและเวอร์ชันให้อัตโนมัติ ไม่ต้องแคปข้อมูลเอง",
                         .glyph = "support_agent"}),
          m_ticket(std::move(draft)),
          m_dialogs(std::move(dialogs))
    {
        body()->add(labelled("1. เลือกหัวข้อที่ต้องการความช่วยเหลือ", buildCategories()));
        body()->add(
            column({labelled("2. เล่าอาการหรือคำถามสั้น ๆ", buildMessageField()), m_validation})->spacing(theme::tightGap));
        body()->add(labelled("3. แนบภาพหน้าจอ (ไม่บังคับ)", m_screenshot));
        body()->add(buildAttachedFacts(companyLabel));
        addCancelButton();
        addButton(filledButton("ส่งถึงทีมงาน", "send", [this] { send(); }));
        // Fills the slot for the first time: until this call it has been added to the body without
        // any content.
        setScreenshot({});
        m_validation->hide();
    }

    const SupportTicket &ticket() const { return m_ticket; }

private:
    QWidget *buildCategories()
    {
        QList<Choice> choices;
        // The category's text is both the value and the caption, so what the chip stores in the
        // ticket is what the team reads.
        for (const QString &category : supportCategories())
            choices.append({category, category});
        auto *chips =
            new ChoiceChips(choices, [this](const QVariant &category) { m_ticket.category = category.toString(); });
        // Shows the category the draft came with. Setting the value has to match one of the
        // choices above exactly.
        chips->setValue(m_ticket.category);
        return chips;
    }

    QWidget *buildMessageField()
    {
        QPlainTextEdit *field = textArea("เช่น กดนำเข้าแล้วขึ้นแจ้งเตือนแถวที่ 5 หรืออยากทราบวิธีกด...");
        field->setFixedHeight(3 * field->fontMetrics().lineSpacing() + theme::cardPadding);
        // Keeps the ticket in step with each edit, so send() needs no access to the field. Typing
        // also takes away the complaint that an earlier send() may have shown.
        connect(field, &QPlainTextEdit::textChanged, this, [this, field] {
            m_ticket.message = field->toPlainText();
            m_validation->hide();
        });
        return field;
    }

    QWidget *buildAttachedFacts(const QString &companyLabel) const
    {
        // Built once from the draft, so the panel keeps naming the page and the error from the
        // moment the dialog was opened.
        const QString facts =
            "หน้า: " + m_ticket.pageLabel + "  ·  เวอร์ชัน: v" + appVersion() + "  ·  บริษัท: " + companyLabel;
        return panel(Tone::Success,
                     {label("ข้อมูลที่จะส่งแนบให้ (ไม่ส่งยอดเงิน/ข้อมูลบัญชี)", TextStyle::SmallStrong)->tone(Tone::Success),
                      label(facts, TextStyle::Muted),
                      m_ticket.lastError.isEmpty()
                          ? nullptr
                          : label("ข้อความแจ้งเตือนล่าสุด: " + m_ticket.lastError, TextStyle::Muted)->maxLines(2)});
    }

    // Stores the path and rebuilds the whole row from it, so the ticket and the display cannot
    // drift apart. An empty path means no picture: the row then shows the hint and has no remove
    // button.
    void setScreenshot(const QString &path)
    {
        m_ticket.screenshotPath = path;
        const bool chosen = !path.isEmpty();
        m_screenshot->setContent(
            row({new Icon("image"),
                 grow(label(chosen ? baseName(path) : "ยังไม่ได้เลือกภาพ (รองรับ .png, .jpg)", TextStyle::Muted)
                          ->maxLines(1)),
                 chosen ? iconButton("close", "เอาภาพออก", [this] { setScreenshot({}); }) : nullptr,
                 outlinedButton(chosen ? "เปลี่ยน" : "เลือกไฟล์", {}, [this] { pickSupportScreenshot(); })->compact()})
                ->spacing(theme::smallGap)
                ->padding(theme::gap, theme::smallGap)
                ->tone(Tone::Neutral));
    }

    QCoro::Task<> pickSupportScreenshot()
    {
        // The dialog may be destroyed while the file picker is open, and the coroutine would then
        // resume with a dangling this. If the user picks nothing, the earlier choice stays.
        const QPointer<SupportDialog> alive = this;
        const auto path = co_await m_dialogs->openFile({"เลือกภาพหน้าจอประกอบการแจ้งปัญหา", {"png", "jpg", "jpeg"}});
        if (alive && path)
            setScreenshot(*path);
    }

    void send()
    {
        // An error taken from the banner is enough by itself: with one, an empty message goes
        // through. Without one, a message of blanks only brings up the validation text and the
        // dialog stays open.
        if (m_ticket.saysSomething())
            accept();
        else
            m_validation->show();
    }

    SupportTicket m_ticket;
    std::shared_ptr<FileDialogs> m_dialogs;
    Label *m_validation = label("กรุณาพิมพ์อาการหรือคำถามสั้น ๆ ก่อนกดส่งครับ", TextStyle::Muted)->tone(Tone::Danger);
    Slot *m_screenshot = new Slot;
};

} // namespace

QCoro::Task<> openSupportDialog(QWidget *owner, ShellState *shell)
{
    // The coroutine waits for the user and then for the server, and uses the raw pointer after
    // both. This reference keeps the shell from being destroyed in between.
    const auto alive = shell->shared_from_this();
    // A folder that is still being connected, or whose connect failed, is no company yet.
    const QString company = shell->isConnected() ? baseName(shell->dataDir()) : QString();
    // A copy taken before the wait, so the ticket is filed under the page from which the dialog
    // was opened.
    const QString moduleKey = shell->moduleKey();
    // A key that belongs to no module stands in for the title itself. An ordinary message on the
    // banner is not passed on as an error.
    SupportTicket draft{.pageLabel = shell->currentModule() ? shell->currentModule()->title : moduleKey,
                        .lastError = shell->statusIsError() ? shell->statusMessage() : QString()};
    // Has to follow the initialisation above, because the choice depends on lastError.
    draft.category = draft.likelyCategory();

    // The dash is for display only. The server is sent the empty company name.
    auto *dialog = new SupportDialog(owner, draft, company.isEmpty() ? "-" : company, shell->environment().dialogs);
    if (!co_await showDialog(dialog))
        co_return;
    const QString errorCode = shell->statusIsError() ? "UI_ERR" : "";
    if (co_await shell->api().sendSupportTicket(company, errorCode, dialog->ticket().text(), moduleKey))
        shell->showStatus("ส่งถึงทีมงานเรียบร้อยแล้ว ทีมงานจะตรวจสอบและติดต่อกลับโดยเร็วครับ");
    else
        shell->showError("ส่งแจ้งปัญหาไม่สำเร็จ กรุณาตรวจสอบอินเทอร์เน็ต");
}

} // namespace kavolin
