/*
 * Keeps the choices behind an import: a book and a mapping profile for each module, and the
 * switches for stock and ledger. Signals of the page context drive it: a change of folder drops
 * the books and the check, and a finished scan fills in default books. importOptionsFor then joins
 * the choices with the scan. Profiles are stored in the settings, while the chosen one is held
 * here as a copy.
 */
#include "app/exchange/import/import_state.h"

#include "app/exchange/import/import_options.h"
#include "app/exchange/mapping/profiles.h"
#include "app/foundation/json.h"

#include <QWidget>

namespace kavolin {

ImportState::ImportState(PageContext &context) : PageState(context)
{
    connect(&context, &PageContext::moduleOpened, this, &ImportState::clearCheck);
    // Books belong to one company, so they go at once; until the scan arrives, selectedBook gives
    // none. Profiles and switches stay.
    connect(&context, &PageContext::dataDirChanged, this, [this] {
        m_selectedBooks.clear();
        clearCheck();
    });
    connect(&context, &PageContext::companyScanned, this, &ImportState::chooseDefaultBooks);
}

void ImportState::setDialogOwner(QWidget *owner)
{
    m_dialogOwner = owner;
}

QWidget *ImportState::dialogOwner() const
{
    // The QPointer turns null when the workspace is destroyed, and qobject_cast passes that null
    // on.
    return qobject_cast<QWidget *>(m_dialogOwner);
}

void ImportState::chooseDefaultBooks()
{
    // Overwrites every module's entry, so a new scan also replaces a book that the user picked.
    for (const ExpressModule &module : expressModules())
        m_selectedBooks[module.key] = defaultBookOf(module, scan());
    emit changed();
}

std::optional<DocumentBook> ImportState::selectedBook(const ExpressModule &module) const
{
    return m_selectedBooks.value(module.key);
}

Json ImportState::importOptionsFor(const ExpressModule &module) const
{
    // The namespace is needed because the member of the same name hides the free function.
    return kavolin::importOptionsFor(module, {selectedBook(module), m_cutStock, m_postGl}, scan());
}

std::optional<MappingProfile> ImportState::selectedProfile(const ExpressModule &module) const
{
    return m_selectedProfiles.value(module.key);
}

QCoro::Task<> ImportState::onProfileChosen(ExpressModule module, std::optional<MappingProfile> profile)
{
    // Must come before the return, which moves the module away and starts the check that depends
    // on the new profile.
    update(m_selectedProfiles[module.key], std::move(profile));
    return revalidateWithProfile(std::move(module));
}

void ImportState::saveMappingProfile(const MappingProfile &profile)
{
    m_context.applySettings([&](AppSettings &settings) { storeProfile(settings.mappingProfiles, profile); });
}

void ImportState::deleteMappingProfile(const MappingProfile &profile)
{
    const auto isDeleted = [&](const MappingProfile &other) { return other.id == profile.id; };
    // Compared by id, so a renamed copy still counts as the same profile. Without the reset, the
    // deleted one would stay chosen.
    if (auto &chosen = m_selectedProfiles[profile.moduleId]; chosen && isDeleted(*chosen))
        chosen.reset();
    m_context.applySettings([&](AppSettings &settings) { settings.mappingProfiles.removeIf(isDeleted); });
    m_context.showStatus(QString("ลบโปรไฟล์จับคู่คอลัมน์ \"%1\" เรียบร้อยแล้ว").arg(profile.name));
}

} // namespace kavolin
