/*
 * Builds the bar above the pages, with either a hint or the current company and its period on the
 * left, and the help button on the right. Its widgets are made once, and their callbacks read the
 * ShellState again on each refresh. Choosing a company connects its folder through the state, and
 * the picker then follows the state's folder.
 */
#include "app/shell/window/top_bar.h"

#include "app/exchange/export/export_state.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"
#include "app/shell/help/manual_dialog.h"
#include "app/widgets/cards.h"
#include "app/widgets/inputs.h"

namespace kavolin {

TopBar::TopBar(std::shared_ptr<ShellState> shell) : View(std::move(shell))
{
    // True as soon as a company is saved or a folder is connected. It is used once as it is and
    // once negated, so exactly one of the hint and the company row shows.
    const auto knowsCompany = [this] {
        return !state().settings().savedCompanies.isEmpty() || !state().dataDir().isEmpty();
    };
    Box *company = row(
        {new Icon("business", theme::navy), label("บริษัท:", TextStyle::Muted), buildCompanyPicker(), buildPeriodChip()});
    // Passed as a function, so that the manual can follow the open module and export mode instead
    // of those at construction.
    auto *help = new HelpButton([this] {
        return pageManualFor(state().currentModule(), state().exports()->exportMode(), state().moduleKey());
    });

    Box *bar = row({shownWhen(label("กด \"วิธีใช้หน้านี้\" ด้านขวาเพื่อดูคู่มือ", TextStyle::Muted), std::not_fn(knowsCompany)),
                    shownWhen(company->spacing(theme::smallGap), knowsCompany), stretch(), help});
    bar->padding(theme::pageMargin, 0, theme::pageMargin, theme::tightGap)->surface(theme::surface, theme::clear, 0);
    bar->setFixedHeight(52);
    setContent(bar);
}

QWidget *TopBar::buildCompanyPicker()
{
    Label *name = label({}, TextStyle::Strong)->maxLines(1);
    // Choosing the folder that is already connected must not connect it again.
    auto *picker = new DropDown({}, [this](const QVariant &folder) {
        if (folder.toString() != state().dataDir())
            state().connectDataFolder(folder.toString());
    });
    picker->setAccessibleName("บริษัท:");
    picker->setMaximumWidth(280);

    onRefresh([=, this] {
        const QString dataDir = state().dataDir();
        QList<Choice> companies;
        int connected = -1;
        for (const SavedCompany &company : state().settings().savedCompanies) {
            // An exact path wins over one that sameDataDir merely treats as equal: if entry 0 is
            // equal and entry 1 exact, connected goes from 0 to 1. The size is taken before the
            // append, so it is the index of the entry about to be added.
            if (company.dataDir == dataDir || (connected < 0 && sameDataDir(company.dataDir, dataDir)))
                connected = companies.size();
            companies.append({company.name, company.dataDir});
        }
        name->setText(dataDir.isEmpty() ? "-" : baseName(dataDir));
        // With fewer than two saved companies there is nothing to choose, so the plain name stands
        // in for the picker; from two on it is the other way round.
        name->setVisible(companies.size() < 2);
        picker->setChoices(companies);
        // While work goes to a folder that is not in the list, the picker must not name another company.
        picker->setPlaceholderText(name->text());
        // Must follow setChoices, since the index refers to the new list. It stays -1, which
        // selects nothing, when a connected folder is not among the saved ones.
        picker->setCurrentIndex(dataDir.isEmpty() ? 0 : connected);
        picker->setVisible(companies.size() >= 2);
        picker->setEnabled(!state().busy());
    });
    return row({name, picker});
}

QWidget *TopBar::buildPeriodChip()
{
    auto *chip = new Badge;
    onRefresh([=, this] {
        // Without a scan an empty result stands in; its dates are empty, and the length test below
        // hides the chip.
        const ScanResult scan = state().companyScan().value_or(ScanResult());
        const QString year = formatYmdThai(scan.currentYearStart) + " – " + formatYmdThai(scan.currentYearEnd);
        if (state().isTodayInOpenPeriod())
            chip->set("งวดเปิด: " + year, Tone::Success);
        else
            chip->set("⚠ งวดเดือนปัจจุบันยังไม่เปิด (" + year + ")", Tone::Warning);
        // Both dates need their full eight digits, as in 20241231, for the text to make sense.
        chip->setVisible(scan.currentYearStart.size() == 8 && scan.currentYearEnd.size() == 8);
    });
    return chip;
}

} // namespace kavolin
