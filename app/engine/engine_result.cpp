/*
 * Turns an engine's reply into a result, and an error text into words for the user.
 */
#include "app/engine/engine_result.h"

#include "app/engine/engine_lines.h"
#include "app/foundation/error.h"

#include <QRegularExpression>

namespace kavolin {

EngineResult EngineResult::fromReply(const QString &reply)
{
    // split gives at least one field even for an empty reply, so first() is valid and the result
    // is then not ok.
    const QStringList fields = reply.split('|');
    return {fields.first().toUpper() == "OK", reply, keyValues(fields.mid(1))};
}

QString friendlyEngineError(const QString &errorText)
{
    static const QRegularExpression prefixes("^(Exception:\\s*)?(Error:\\s*)?");
    static const QRegularExpression lock("CANNOT RLOCK|VFP_ERR (108|109|1705)|(FILE|RECORD) IS IN USE BY ANOTHER",
                                         QRegularExpression::CaseInsensitiveOption);
    // An engine's reply, alone or after the context of the caller, is "ERR", its code and the reason in Thai.
    static const QRegularExpression replyCode("(^|: )ERR\\|([A-Z0-9_ ]+\\|)?");
    QString text = errorText.mid(prefixes.match(errorText).capturedLength()).trimmed();
    // Tested before the code is cut off, because the lock words may stand where the code does, as
    // in "ERR|CANNOT RLOCK|...".
    const bool isLock = text.contains(lock);
    // Keeps the caller's context: "Failed: ERR|IO_ERROR|disk full" becomes "Failed: disk full".
    text.replace(replyCode, "\\1");
    if (!isLock)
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
