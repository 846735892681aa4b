#include "engine/xbase/errors.h"

#include "engine/xbase/file.h"

namespace xbase {

IoError ioError(const std::filesystem::path &path, const std::string &reason)
{
    return IoError("อ่านหรือเขียนไฟล์ " + pathText(path.filename()) + " ไม่สำเร็จ (" + reason + ")");
}

// The English words are FoxPro's own, by which the app knows a lock.
LockError lockError(const std::filesystem::path &path)
{
    return LockError("File is in use by another user: " + pathText(path.filename()));
}

FormatError formatError(const std::string &table, const std::string &reason)
{
    return FormatError("ตาราง " + table + " เสียหาย: " + reason);
}

} // namespace xbase
