/*
 * Gathers lines in memory, writes them in blocks to a temporary file beside the target, and gives
 * that file its real name in finish(). Until then a reader finds the earlier file or none. A
 * failed write is noticed only in close(), which checks the stream after flushing it, not at the
 * line that caused it.
 */
#include "engine/jobs/output.h"

#include "engine/xbase/errors.h"
#include "engine/xbase/file.h"

#include <algorithm>

namespace jobs {

namespace {

constexpr std::size_t blockSize = 1 << 16;

} // namespace

void appendField(std::string &line, std::string_view field)
{
    const auto start = static_cast<std::ptrdiff_t>(line.size());
    line.append(field);
    std::transform(line.begin() + start, line.end(), line.begin() + start, [](char byte) {
        // Without the cast, Thai letters would be lost: their TIS-620 bytes lie above 127, are
        // negative where char is signed, and would compare as less than a blank.
        return byte == '|' ? '/' : static_cast<unsigned char>(byte) < ' ' ? ' ' : byte;
    });
}

std::string keyed(std::string_view key, std::string_view value)
{
    return std::string(key).append("=").append(value);
}

std::string keyed(std::string_view key, std::size_t count)
{
    return keyed(key, std::to_string(count));
}

Output::Output(std::filesystem::path file)
    : m_file(std::move(file)), m_unfinished(std::filesystem::path(m_file) += ".part")
{
    // What lies there already, a link to a table too, goes rather than be written through.
    std::error_code absent;
    std::filesystem::remove(m_unfinished, absent);
    m_stream.open(m_unfinished, std::ios::binary);
    if (!m_stream)
        fail();
}

Output::~Output()
{
    // Closed first, since Windows does not delete an open file. After finish() the temporary name
    // is gone and nothing is removed.
    m_stream.close();
    std::error_code ignored;
    std::filesystem::remove(m_unfinished, ignored);
}

void Output::line(std::initializer_list<std::string_view> fields)
{
    for (const std::string_view text : fields)
        field(text);
    endLine();
}

Output &Output::field(std::string_view text)
{
    if (m_lineBegun)
        m_pending += '|';
    m_lineBegun = true;
    appendField(m_pending, text);
    return *this;
}

void Output::endLine()
{
    m_pending += "\r\n";
    m_lineBegun = false;
    ++m_lineCount;
    if (m_pending.size() >= blockSize) {
        m_stream << m_pending;
        m_pending.clear();
    }
}

void Output::close()
{
    // Lets finish() follow an earlier close() without writing the pending text twice.
    if (!m_stream.is_open())
        return;
    m_stream << m_pending;
    m_stream.close();
    if (!m_stream)
        fail();
}

void Output::finish()
{
    close();
    std::error_code error;
    std::filesystem::rename(m_unfinished, m_file, error);
    if (error)
        fail();
}

void Output::fail() const
{
    throw xbase::IoError("เขียนไฟล์ " + xbase::pathText(m_file) + " ไม่ได้");
}

} // namespace jobs
