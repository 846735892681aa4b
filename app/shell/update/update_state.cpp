/*
 * Learns from the server which version it offers and carries out the update the user agrees to.
 * checkForUpdate() stores an offer, openUpdate() chooses between the built-in update and the web
 * page, and runUpdate() confirms, downloads and then ends the program. The coroutines wait on the
 * server and the user, so they look again afterwards at whether the window is still in use.
 */
#include "app/shell/update/update_state.h"

#include "app/engine/engine_result.h"
#include "app/foundation/api_client.h"
#include "app/foundation/build_settings.h"
#include "app/foundation/json.h"

#include <QTimer>

namespace kavolin {

namespace {

/// Long enough to read that the program is about to restart.
constexpr std::chrono::milliseconds pauseBeforeEnding{900};

// A package counts as available only when the server sends a real true; a missing member means no.
UpdateOffer readOffer(const Json &info)
{
    const auto text = [&](const char *key) { return textForm(memberOf(info, key)); };
    return {
        .latestVersion = text("latest_version").trimmed(),
        .releaseNotes = text("release_notes"),
        .downloadUrl = text("download_url").trimmed(),
        .packageAvailable = memberOf(info, "package_available") == Json(true),
        .packageUrl = text("package_url").trimmed(),
        .packageSha256 = text("package_sha256").trimmed(),
    };
}

/// The system would open anything else too, and might run it.
bool isWebAddress(const QString &address)
{
    return address.startsWith("http://") || address.startsWith("https://");
}

} // namespace

QCoro::Task<> UpdateState::checkForUpdate()
{
    // Keeps this object alive while the coroutine is suspended.
    const auto self = keepAlive();
    const std::optional<Json> info = co_await m_context.api().fetchVersionInfo();
    if (!info || !m_context.isShown())
        co_return;

    // A lower number counts too, so that a release can be taken back.
    const UpdateOffer offer = readOffer(*info);
    if (!offer.latestVersion.isEmpty() && offer.latestVersion != appVersion())
        update(m_offer, offer);
}

QCoro::Task<> UpdateState::openUpdate(Confirm confirm)
{
    if (packageAvailable())
        co_await runUpdate(confirm);
    else if (m_offer && isWebAddress(m_offer->downloadUrl))
        m_context.environment().openWebPage(m_offer->downloadUrl);
}

QCoro::Task<> UpdateState::runUpdate(Confirm confirm)
{
    const auto self = keepAlive();
    const QString token = m_context.api().token();
    if (!packageAvailable() || m_offer->packageUrl.isEmpty() || token.isEmpty()) {
        m_context.showError("ยังไม่พบไฟล์อัปเดตบนเซิร์ฟเวอร์ กรุณาดาวน์โหลดผ่านหน้าเว็บแทน");
        co_return;
    }
    // A copy, because a version check may replace the offer while the user is still being asked.
    const UpdateOffer offer = *m_offer;
    // m_updating is tested after the answer, since another confirmation may have been accepted
    // meanwhile.
    if (!co_await confirm(offer) || !m_context.isShown() || m_updating)
        co_return;

    // Reset before the flag is set, so that a second attempt does not begin with the first one's
    // progress.
    m_progress = {};
    update(m_updating, true);
    const Environment &environment = m_context.environment();
    const UpdateRun run{environment.tempDir, environment.now().toMSecsSinceEpoch(), environment.executable,
                        environment.processId};
    try {
        co_await downloadAndApplyUpdate({offer.packageUrl, token, offer.packageSha256, m_context.api().baseUrl()}, run,
                                        [this](const UpdateProgress &progress) { update(m_progress, progress); });
    } catch (const std::exception &error) {
        // Cleared even when the window is no longer shown, so that a failed update does not block
        // the next one.
        update(m_updating, false);
        if (m_context.isShown())
            m_context.showError("อัปเดตอัตโนมัติไม่สำเร็จ: " + friendlyEngineError(error));
        co_return;
    }

    // m_updating stays true, which keeps a second update from starting during the pause. The
    // script waits up to 15 s for the program to end, so these 0.9 s fit in.
    QTimer::singleShot(pauseBeforeEnding, environment.endProgram);
}

} // namespace kavolin
