/*
 * Turns the null of tryOpen into a LockError for callers that do not wait, and converts paths to
 * and from UTF-8 bytes.
 */
#include "engine/xbase/file.h"

#include "engine/xbase/errors.h"

namespace xbase {

std::unique_ptr<File> FileSystem::open(const std::filesystem::path &path, OpenMode mode)
{
    auto file = tryOpen(path, mode);
    if (!file)
        throw lockError(path);
    return file;
}

std::string pathText(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path pathFromText(std::string_view utf8)
{
    // The char8_t string makes the path take the bytes as UTF-8, not in the system's own narrow
    // encoding.
    return std::u8string(utf8.begin(), utf8.end());
}

} // namespace xbase
