#include "app/engine/engine_result.h"

#include "app/engine/engine_lines.h"
#include "app/foundation/error.h"

#include <QRegularExpression>

namespace kavolin {

EngineResult EngineResult::fromReply(const QString &reply)
{
    const QStringList fields = reply.split('|');
    return {fields.first().toUpper() == "OK", reply, keyValues(fields.mid(1))};
}

QString friendlyEngineError(const QString &errorText)
{
    static const QRegularExpression prefixes("^(Exception:\\s*)?(Error:\\s*)?");
    static const QRegularExpression lock("CANNOT RLOCK|VFP_ERR (108|109|1705)|(FILE|RECORD) IS IN USE BY ANOTHER",
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = errorText.mid(prefixes.match(errorText).capturedLength()).trimmed();
    if (!text.contains(lock))
        return text;
    return "มีเครื่องอื่นกำลังเปิดใช้งานหน้าจอ Express นี้อยู่ (ไฟล์หรือแถวข้อมูลติดล็อกชั่วคราว) "
           "กรุณารอสักครู่หรือให้ปิดหน้าจอนั้นชั่วคราว แล้วกดลองใหม่ครับ (" +
           text + ")";
}

QString friendlyEngineError(const std::exception &error)
{
    return friendlyEngineError(errorText(error));
}

} // namespace kavolin
