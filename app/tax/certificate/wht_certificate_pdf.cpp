#include "app/tax/certificate/wht_certificate_pdf.h"

#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/tax/certificate/certificate_form.h"
#include "app/tax/certificate/glyph_font.h"

#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>

namespace kavolin {

namespace {

/// Of the 255 bytes that a name may have, the rest is for the number, the extension and the temporary name's ending.
constexpr qsizetype longestStem = 230;

struct Printer {
    CompanyInfo company;
    pdf::Face regular;
    pdf::Face bold;

    void printMerged(const QString &path, const QList<WhtCertificateData> &rows) const
    {
        saveFile(path, [&](QIODevice &file) {
            QPdfWriter writer(&file);
            writer.setResolution(72);
            writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
            QPainter painter(&writer);
            for (qsizetype index = 0; index < rows.size(); ++index) {
                if (index > 0)
                    writer.newPage();
                paintPage(painter, rows[index]);
            }
            if (!painter.end())
                throw Error("เขียนไฟล์ " + path + " ไม่ได้");
        });
    }

    void printApart(const QString &folder, const QList<WhtCertificateData> &rows) const
    {
        if (!QDir().mkpath(folder))
            throw Error("สร้างโฟลเดอร์ " + folder + " ไม่ได้");
        const QStringList names = certificateFileNames(rows);
        for (qsizetype index = 0; index < rows.size(); ++index)
            printMerged(joinPath(folder, names[index]), {rows[index]});
    }

    void paintPage(QPainter &painter, const WhtCertificateData &row) const
    {
        const pdf::Drawing page = buildWhtCertificatePage(row, company, regular, bold);
        const double scale = (certificatePaper.width() - 2 * certificateMargin) / page.size.width();
        painter.setTransform(QTransform::fromTranslate(certificateMargin, certificateMargin).scale(scale, scale));
        page.paint(painter);
    }
};

QString thaiFontFile(const Environment &environment, bool bold)
{
    const QStringList names = bold ? QStringList{"tahomabd.ttf", "LeelaUIb.ttf", "tahoma.ttf", "LeelawUI.ttf"}
                                   : QStringList{"tahoma.ttf", "LeelawUI.ttf", "angsana.ttc"};
    for (const QString &name : names) {
        if (QString path = joinPath(environment.windowsFontDir, name); QFileInfo::exists(path))
            return path;
    }
    return joinPath(environment.assetsDir, bold ? "fonts/Garuda-Bold.ttf" : "fonts/Garuda.ttf");
}

QString cleanedForFileName(QString text)
{
    static const QRegularExpression forbidden(R"([\\/:*?"<>|\x00-\x1F])");
    return text.replace(forbidden, "_").trimmed();
}

} // namespace

QCoro::Task<WhtPdfResult> writeWhtCertificatePdfs(Environment environment, QString path, CompanyInfo company,
                                                  QList<WhtCertificateData> rows, bool onePerFile)
{
    if (rows.isEmpty())
        throw Error("ไม่พบรายการหัก ณ ที่จ่ายตามเงื่อนไขที่เลือก");
    const Printer printer{company, loadThaiFont(environment, false), loadThaiFont(environment, true)};
    co_await inBackground(onePerFile ? &Printer::printApart : &Printer::printMerged, printer, path, rows);
    co_return WhtPdfResult{rows.size(), onePerFile ? rows.size() : 1, path,
                           totalOf(rows, &WhtCertificateData::taxAmount)};
}

pdf::Face loadThaiFont(const Environment &environment, bool bold)
{
    // Qt keeps every font that it is given until the program ends, so it is given each file once.
    static QHash<QString, pdf::Face> loaded;
    const QString path = thaiFontFile(environment, bold);
    if (!loaded.contains(path)) {
        const QByteArray bytes = readFile(path);
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes));
        if (families.isEmpty())
            throw Error("อ่านแบบอักษร " + path + " ไม่ได้");
        const QRawFont face(bytes, 10);
        const bool isBoldFace = face.weight() > QFont::Medium;
        const QString glyphFamily = families.first() + " glyphs";
        const QByteArray copy =
            pdf::withoutCharacterMap(bytes, glyphFamily, isBoldFace ? "Bold" : "Regular",
                                     static_cast<quint16>(face.glyphIndexesForString("|").value(0)));
        const bool hasCopy =
            !copy.isEmpty() && QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(copy))
                                   .contains(glyphFamily);
        loaded.insert(path,
                      {families.first(), isBoldFace ? QFont::Bold : QFont::Normal, hasCopy ? glyphFamily : QString()});
    }
    return loaded.value(path);
}

QStringList certificateFileNames(const QList<WhtCertificateData> &rows)
{
    QStringList names;
    QHash<QString, int> uses;
    for (const WhtCertificateData &row : rows) {
        QString stem =
            ("50Tawi_" + cleanedForFileName(row.taxNumber) + '_' + cleanedForFileName(row.name)).left(longestStem);
        while (stem.toUtf8().size() > longestStem)
            stem.chop(1);
        QString name = stem;
        while (uses.contains(name.toCaseFolded()))
            name = stem + '_' + QString::number(++uses[stem.toCaseFolded()]);
        uses.insert(name.toCaseFolded(), 1);
        names << name + ".pdf";
    }
    return names;
}

} // namespace kavolin
