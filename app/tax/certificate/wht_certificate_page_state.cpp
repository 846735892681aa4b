#include "app/tax/certificate/wht_certificate_page_state.h"

#include "app/engine/engine_runner.h"
#include "app/foundation/background.h"
#include "app/foundation/text_formats.h"

namespace kavolin {

WhtCertificatePageState::WhtCertificatePageState(PageContext &context)
    : PageState(context), m_year(context.environment().today().year()), m_month(context.environment().today().month())
{
    connect(&context, &PageContext::dataDirChanged, this, [this] { list(std::nullopt, {}); });
}

QString WhtCertificatePageState::periodYm() const
{
    return m_allPeriods ? QString() : formatPeriod(m_year, m_month);
}

QList<WhtCertificateData> WhtCertificatePageState::selectedRows() const
{
    QList<WhtCertificateData> rows;
    rows.reserve(std::ssize(m_selected));
    for (const int index : m_selected)
        rows << m_rows[index];
    return rows;
}

void WhtCertificatePageState::toggle(int row)
{
    if (m_selected.erase(row) == 0)
        m_selected.insert(row);
    emit changed();
}

void WhtCertificatePageState::selectAll()
{
    m_selected.clear();
    for (int row = 0; row < m_rows.size(); ++row)
        m_selected.insert(m_selected.end(), row);
    emit changed();
}

void WhtCertificatePageState::list(std::optional<CompanyInfo> payer, QList<WhtCertificateData> rows)
{
    m_companyInfo = std::move(payer);
    m_rows = std::move(rows);
    m_lastPdfResult.reset();
    selectAll();
}

QCoro::Task<> WhtCertificatePageState::fetchCertificates()
{
    const auto self = keepAlive();
    const QString folder = dataDir();
    if (folder.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนดึงรายการ 50 ทวิ");

    m_lastPdfResult.reset();
    const BusyScope busy(*this);
    try {
        const CompanyInfo payer = co_await m_context.engine().readCompanyInfo(folder);
        const QString book = co_await m_context.engine().exportData(
            folder, {.mode = "EXPORT_WHT", .dateFrom = "20000101", .dateTo = "20991231"});
        const auto rows = co_await inBackground(parseWhtCertificateList, book, m_formFilter, periodYm());
        if (folder == dataDir())
            list(payer, rows);
        m_context.showStatus(rows.isEmpty() ? "ไม่พบรายการหัก ณ ที่จ่ายในงวดที่เลือก (ลองติ๊ก \"ทุกงวด\" เพื่อดูทั้งหมด)"
                                            : "ดึงรายการ 50 ทวิ สำเร็จ " + formatThousands(rows.size()) + " ฉบับ");
    } catch (const std::exception &error) {
        m_context.showError("ดึงข้อมูล 50 ทวิ ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

FileDialogs::Answer WhtCertificatePageState::askForDestination(bool onePerFile) const
{
    if (onePerFile)
        return m_context.dialogs().chooseFolder("เลือกโฟลเดอร์เก็บไฟล์ PDF 50 ทวิ (แยกใบละไฟล์)");
    const QString fileName = "50Tawi_" + (m_allPeriods ? "ALL" : periodYm()) + '_' + m_formFilter + ".pdf";
    return m_context.dialogs().saveFile({"บันทึกหนังสือรับรอง 50 ทวิ ยกชุด (.pdf)", {"pdf"}, fileName});
}

QCoro::Task<> WhtCertificatePageState::generatePdfs(bool onePerFile)
{
    const auto self = keepAlive();
    const QString folder = dataDir();
    const QList<WhtCertificateData> rows = selectedRows();
    const std::optional<CompanyInfo> payer = m_companyInfo;
    if (rows.isEmpty() || !payer)
        co_return m_context.showError("กรุณาติ๊กเลือกอย่างน้อย 1 รายการก่อนสร้างไฟล์ PDF");
    const auto path = co_await askForDestination(onePerFile);
    if (!path || path->isEmpty())
        co_return;

    const BusyScope busy(*this);
    try {
        const WhtPdfResult result =
            co_await writeWhtCertificatePdfs(m_context.environment(), *path, *payer, rows, onePerFile);
        if (folder == dataDir())
            m_lastPdfResult = result;
        m_context.showStatus(onePerFile
                                 ? "สร้างไฟล์ PDF แยกรายใบสำเร็จ " + formatThousands(result.fileCount) + " ไฟล์"
                                 : "สร้างไฟล์ PDF รวมยกชุดสำเร็จ " + formatThousands(result.certificateCount) + " ฉบับ");
    } catch (const std::exception &error) {
        m_context.showError("สร้าง PDF ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
