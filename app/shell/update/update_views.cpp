/*
 * Shows the program's update in two sidebar views and opens the dialogs that go with it. Both
 * views refresh from an UpdateState, and each can hand it confirmUpdate as the question to put to
 * the user. When a refresh finds an update running, the banner opens a progress dialog, and the
 * first refresh after the update ends closes it. In between the dialog follows the state's changed
 * signal by itself.
 */
#include "app/shell/update/update_views.h"

#include "app/foundation/build_settings.h"
#include "app/widgets/cards.h"
#include "app/widgets/dialog.h"
#include "app/widgets/inputs.h"

#include <QProgressBar>

namespace kavolin {

namespace {

constexpr char updateGlyph[] = "system_update_alt";
constexpr int dialogWidth = 440 + 2 * theme::pageMargin;

// Not a coroutine itself: it builds the dialog and passes on the task of showDialog. The offer is
// read in full before this returns; a co_await added here would make the reference live across a
// suspension.
QCoro::Task<bool> confirmUpdate(QWidget *owner, const UpdateOffer &offer)
{
    auto *dialog = new Dialog(
        owner, {.title = "อัปเดตเป็นเวอร์ชัน " + offer.latestVersion, .glyph = updateGlyph, .width = dialogWidth});
    // Notes of nothing but spaces count as none, and the panel is left out.
    if (const QString notes = offer.releaseNotes.trimmed(); !notes.isEmpty())
        dialog->body()->add(panel(Tone::Info, {stack({label("สิ่งใหม่ในเวอร์ชันนี้:", TextStyle::Strong), label(notes)})}));
    dialog->body()
        ->add(label(
            "ระบบจะดาวน์โหลดไฟล์อัปเดต ตรวจสอบความถูกต้อง (SHA-256) ปิดโปรแกรมชั่วคราว ติดตั้งทับ และเปิดโปรแกรมเวอร์ชันใหม่ให้อัตโนมัติ"))
        ->add(stack({label("• ข้อมูลการตั้งค่า รายชื่อบริษัท และเช็กลิสต์ปิดงบจะไม่สูญหาย", TextStyle::Muted),
                     label("• กรุณาตรวจสอบว่าไม่มีงานกำลังนำเข้าค้างอยู่ก่อนกดยืนยัน", TextStyle::Muted)}));
    dialog->addCancelButton("ไว้ทีหลัง");
    dialog->addButton(filledButton("อัปเดตทันที", updateGlyph, [dialog] { dialog->accept(); }));
    return showDialog(dialog);
}

// The state must hold an offer, since the title reads its version without a check.
Dialog *progressDialog(QWidget *owner, const UpdateState &state)
{
    auto *dialog = new Dialog(
        owner,
        {.title = "กำลังอัปเดต Kavolin v" + state.offer()->latestVersion, .width = dialogWidth, .dismissible = false});
    QProgressBar *bar = progressBar();
    Label *step = label();
    dialog->body()->add(bar)->add(step);

    const auto refresh = [&state, bar, step] {
        // QProgressBar counts in whole numbers, so the fraction is scaled: 0.425 becomes 425 of
        // 1000.
        constexpr int steps = 1000;
        const UpdateProgress &progress = state.progress();
        // A maximum of 0, equal to the minimum, turns the bar into Qt's busy animation. It runs
        // until the first measurable progress.
        bar->setMaximum(progress.fraction > 0 ? steps : 0);
        bar->setValue(qRound(progress.fraction * steps));
        step->setText(progress.step);
    };
    // The dialog is the connection's context, so Qt drops the connection with it and refresh
    // cannot touch a deleted bar or label.
    QObject::connect(&state, &UpdateState::changed, dialog, refresh);
    // The signal tells only of later changes, so the first values are filled in here.
    refresh();
    return dialog;
}

QString bannerHint(const UpdateState &state)
{
    if (state.updating())
        return "กำลังอัปเดต...";
    return state.packageAvailable() ? "กดเพื่ออัปเดต (1 คลิก)" : "กดเพื่อดาวน์โหลด";
}

} // namespace

UpdateBanner::UpdateBanner(std::shared_ptr<UpdateState> updateState) : View(std::move(updateState))
{
    Label *title = label({}, TextStyle::Strong)->tone(Tone::Warning);
    Label *hint = label({}, TextStyle::Muted);
    // bind_front fixes the banner as the dialog's owner and leaves the offer for the state to
    // supply.
    auto *banner = new PressableCard(
        {},
        row({new Icon(updateGlyph, Tone::Warning), grow(stack({title, hint}))})->padding(theme::gap, theme::smallGap),
        [this] { state().openUpdate(std::bind_front(confirmUpdate, this)); });

    // The offer may be empty here, so each use of it is guarded; the banner is then hidden and its
    // title cleared.
    onRefresh([=, this] {
        const auto &offer = state().offer();
        setShown(this, offer.has_value());
        title->setText(offer ? "มีอัปเดต v" + offer->latestVersion : QString());
        hint->setText(bannerHint(state()));
        banner->setText(title->text());
        banner->setEnabled(!state().updating());
        showProgressWhileUpdating();
    });
    setContent(banner->tone(Tone::Warning));
}

// Runs on every refresh, so it acts only when the state and the dialog disagree: updating without
// a dialog opens one, and a dialog without an update closes it.
void UpdateBanner::showProgressWhileUpdating()
{
    if (state().updating() && !m_progressDialog) {
        m_progressDialog = progressDialog(this, state());
        showDialog(m_progressDialog);
    } else if (!state().updating() && m_progressDialog) {
        // The member is cleared before reject(), so a refresh set off by the closing finds no
        // dialog to close again.
        std::exchange(m_progressDialog, nullptr)->reject();
    }
}

VersionLine::VersionLine(std::shared_ptr<UpdateState> updateState) : View(std::move(updateState))
{
    // One button with two uses: without an offer it looks for an update, and with an offer whose
    // package is available it starts the update after confirmUpdate.
    Button *button = quietButton("v" + appVersion(), "refresh", [this] {
        if (!state().offer())
            state().checkForUpdate();
        else if (state().packageAvailable())
            state().runUpdate(std::bind_front(confirmUpdate, this));
    });

    onRefresh([=, this] {
        const auto &offer = state().offer();
        button->setGlyph(offer ? "arrow_upward" : "refresh");
        button->tone(offer ? Tone::Warning : Tone::Neutral);
        button->tip(offer ? "มีเวอร์ชันใหม่ v" + offer->latestVersion : "กดเพื่อตรวจสอบอัปเดตเวอร์ชันใหม่");
    });
    setContent(button->compact());
}

} // namespace kavolin
