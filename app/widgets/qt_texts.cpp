#include "app/widgets/qt_texts.h"

#include <QApplication>
#include <QHash>
#include <QTranslator>

namespace kavolin {

namespace {

/// The edit menu of every text field and text area. Qt appends each item's shortcut after a tab itself.
class ThaiQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QHash<QByteArray, QString> editMenu{
            {"&Undo", "เลิกทำ"},
            {"&Redo", "ทำซ้ำ"},
            {"Cu&t", "ตัด"},
            {"&Copy", "คัดลอก"},
            {"&Paste", "วาง"},
            {"Delete", "ลบ"},
            {"Select All", "เลือกทั้งหมด"},
            {"Copy &Link Location", "คัดลอกที่อยู่ลิงก์"},
        };
        const QByteArray owner(context);
        if (owner != "QLineEdit" && owner != "QWidgetTextControl")
            return {};
        return editMenu.value(sourceText);
    }
};

} // namespace

void installThaiQtTexts()
{
    QApplication::installTranslator(new ThaiQtTexts(qApp));
}

} // namespace kavolin
