/*
 * Turns the outcome of a job into the fields of its reply line. success() puts the row count last,
 * after the document number if there is one. failure() looks for exhausted memory first, and only
 * then lets codeOf() choose a code by the exception's dynamic type.
 */
#include "engine/jobs/reply.h"

#include "engine/books/fields.h"
#include "engine/books/refusal.h"
#include "engine/jobs/output.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace jobs {

namespace {

template <typename Error>
bool is(const std::exception &error)
{
    return dynamic_cast<const Error *>(&error) != nullptr;
}

// Tried from the top, and the first match wins: a type derived from another one listed here must
// stand above it.
constexpr std::pair<bool (*)(const std::exception &), const char *> codes[] = {
    // The app knows a lock by FoxPro's number and words for it.
    {is<xbase::LockError>, "VFP_ERR 108 FILE IS IN USE BY ANOTHER USER"},
    {is<xbase::ValueError>, "BAD_VALUE"},
    {is<xbase::MissingTableError>, "TABLE_NOT_FOUND"},
    {is<xbase::FormatError>, "TABLE_DAMAGED"},
    {is<xbase::IndexError>, "INDEX_ERROR"},
    {is<xbase::RecoveryError>, "RESTORE_NEEDED"},
    {is<xbase::IoError>, "IO_ERROR"},
    {is<std::filesystem::filesystem_error>, "IO_ERROR"},
};

const char *codeOf(const std::exception &error)
{
    // A refusal brings its own code, such as UNKNOWN_MODE from modeOf, so it needs no entry in the
    // table.
    if (const auto *refusal = dynamic_cast<const books::Refusal *>(&error))
        return refusal->code();
    for (const auto &[matches, code] : codes) {
        if (matches(error))
            return code;
    }
    return "ENGINE_ERR";
}

} // namespace

Reply success(std::size_t rows, std::string_view number)
{
    Reply reply{"OK"};
    if (!number.empty())
        reply.push_back(keyed("DOCNUM", number));
    reply.push_back(keyed("ROWS", rows));
    return reply;
}

bool isOutOfMemory(const std::exception &error)
{
    const auto *refused = dynamic_cast<const std::system_error *>(&error);
    // A filesystem_error is a system_error too. It is left out here so that a file operation
    // failing with one of these two codes is still answered with IO_ERROR.
    return is<std::bad_alloc>(error) || (refused && !is<std::filesystem::filesystem_error>(error) &&
                                         (refused->code() == std::errc::resource_unavailable_try_again ||
                                          refused->code() == std::errc::not_enough_memory));
}

Reply failure(const std::exception &error)
{
    if (isOutOfMemory(error))
        return {"ERR", "OUT_OF_MEMORY", books::thai("หน่วยความจำของเครื่องไม่พอสำหรับงานนี้ กรุณาปิดโปรแกรมอื่นแล้วลองใหม่")};
    return {"ERR", codeOf(error), books::thai(error.what())};
}

} // namespace jobs
