// The import panel's lower half: the issues of the check or its summary, and the documents that were committed.
#include "app/exchange/workspace/import_panel.h"
#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/data_table.h"
#include "app/widgets/reading_choice.h"

namespace kavolin {

namespace {

enum DocumentColumn { Number, Detail, Cancel };

QString summaryOf(const ExpressModule &module, const PreparedTotals &totals)
{
    const QString count = QString::number(totals.count);
    if (module.kind == ExpressModuleKind::master)
        return QString("พร้อมบันทึกทะเบียน \"%1\" ทั้งหมด %2 รายการ (เพิ่มใหม่/อัปเดตอัตโนมัติ)").arg(module.title, count);
    return QString("พร้อมบันทึก \"%1\" ทั้งหมด %2 รายการ  |  ยอดรวมสุทธิ: %3 บาท")
        .arg(module.title, count, formatFixed(totals.netAmount, 2));
}

QString reimportWarning(const ImportHistoryEntry &entry)
{
    return QString("คำเตือน: ไฟล์ Excel ชุดนี้เคยถูกนำเข้าแล้วเมื่อ %1 (เลขที่ล่าสุด %2) กรุณาตรวจสอบก่อนกดบันทึกซ้ำ!")
        .arg(entry.importedAt, entry.summaryDoc);
}

TableCell documentCell(const CommittedDocument &document, int column, bool idle)
{
    if (column == Number) {
        return {.text = QString("เลขที่/รหัส: %1  (%2)").arg(document.docnum, document.billRef),
                .tone = document.cancelled ? Tone::Neutral : Tone::Success,
                .bold = true,
                .glyph = document.cancelled ? "cancel" : "verified",
                .struck = document.cancelled};
    }
    if (column == Detail) {
        if (document.netAmount <= 0)
            return {.text = "บันทึกทะเบียนเรียบร้อย"};
        return {
            .text =
                QString("รหัสคู่ค้า: %1  •  ยอดรวม %2 บาท").arg(document.partyCode, formatFixed(document.netAmount, 2)) +
                (document.cancelled ? "  [ยกเลิกแล้ว]" : "")};
    }
    if (!document.canCancel || document.cancelled)
        return {};
    return {.text = "ยกเลิกบิลนี้", .tone = idle ? Tone::Danger : Tone::Neutral, .bold = true, .glyph = "undo"};
}

} // namespace

QWidget *ImportPanel::outcomeStep()
{
    const auto hasIssues = [this] { return !state().importErrors().isEmpty(); };
    const auto isUnsure = [this] { return !state().unsureReadings().isEmpty(); };
    Label *hint = label("กรุณาเลือกหรือลากไฟล์ Excel มาวางในขั้นตอนด้านบนก่อน เพื่อดูสรุปและกดบันทึกที่นี่", TextStyle::Muted);
    return stack({builtWhen(isUnsure, [this] { return readingChoice(); }),
                  builtWhen(hasIssues, [this] { return issueList(); }),
                  shownWhen(hint, [=, this] { return !hasIssues() && !isUnsure() && !state().canCommit(); }),
                  builtWhen([this] { return state().canCommit(); }, [this] { return readyToCommit(); })});
}

QWidget *ImportPanel::readingChoice()
{
    auto *choice = new ReadingChoice([this](TextEncoding encoding) { state().chooseEncoding(m_module, encoding); });
    onRefresh([this, choice] { choice->show(state().unsureReadings(), isIdle()); });
    return choice;
}

QWidget *ImportPanel::issueList()
{
    auto *table = new DataTable({{}}, 6);
    table->showAsList();
    onRefresh([this, table] {
        table->setRows(int(state().importErrors().size()), [this](int row, int) -> TableCell {
            const ValidationIssue issue = state().importErrors().value(row);
            return {.text = QString("• %1 (%2): %3").arg(issue.billRef, issue.field, issue.message),
                    .tone = Tone::Danger};
        });
    });
    Button *save =
        outlinedButton("ดาวน์โหลดไฟล์แจ้งจุดผิด (.xlsx)", "download", [this] { state().saveErrorWorkbook(m_module); });
    return column({table, save->tone(Tone::Danger)});
}

QWidget *ImportPanel::readyToCommit()
{
    auto *warning = new Notice;
    auto *summary = new Notice;
    Button *commit = filledButton({}, "check_circle", [this] { state().commitImport(m_module); });
    onRefresh([=, this] {
        const auto &previous = state().previousImport();
        warning->set(Tone::Warning, previous ? reimportWarning(*previous) : QString());
        summary->set(Tone::Success, summaryOf(m_module, state().preparedBills()), "fact_check");
        commit->setLabel(titled("บันทึก \"%1\" เข้า Express (%2 รายการ)").arg(state().preparedBills().count));
        commit->setEnabled(isIdle());
    });
    return column({warning, summary, commit->tone(Tone::Success)});
}

QWidget *ImportPanel::committedList()
{
    const auto documentAt = [this](int row) { return state().committedDocs(m_module).value(row); };
    auto *table = new DataTable({{}, {}, {.width = 140}}, 8);
    table->showAsList();
    table->onActivated = [this, documentAt](int row, int column) {
        if (column == Cancel && isIdle())
            state().cancelCommittedDocument(documentAt(row));
    };
    Button *report = outlinedButton({}, "download", [this] { state().saveImportReport(); })->compact();
    Box *list =
        card({flow({label(titled("รายการ \"%1\" ที่เพิ่งบันทึกในรอบนี้"), TextStyle::Heading), report}, theme::gap), table});

    onRefresh([=, this] {
        const int count = int(state().committedDocs(m_module).size());
        const qsizetype reported = state().reportRows().size();
        table->setRows(count,
                       [=, this](int row, int column) { return documentCell(documentAt(row), column, isIdle()); });
        table->setVisible(count > 0);
        report->setLabel(QString("ส่งออกรายงานผลการนำเข้า Excel (%1 รายการ)").arg(reported));
        report->setEnabled(isIdle());
        list->setVisible(reported > 0);
    });
    return list;
}

} // namespace kavolin
