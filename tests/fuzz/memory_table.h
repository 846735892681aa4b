// A table whose files are strings, for the fuzz targets of DBF and CDX.
#pragma once

#include "engine/xbase/table.h"
#include "engine/xbase/table_files.h"

#include <optional>

namespace fuzz {

/// Changes stay in the pager, so it is only ever read.
class MemoryFile final : public xbase::File {
public:
    explicit MemoryFile(std::string_view bytes) : m_bytes(bytes) {}

    std::uint64_t size() override { return m_bytes.size(); }
    std::size_t read(std::uint64_t offset, std::span<char> into) override
    {
        return offset < size() ? m_bytes.copy(into.data(), into.size(), offset) : 0;
    }
    void write(std::uint64_t, std::string_view) override { std::abort(); }
    void truncate(std::uint64_t) override { std::abort(); }
    void flush() override {}
    bool tryLock(xbase::ByteRange, xbase::LockKind) override { return true; }
    void unlock(xbase::ByteRange) noexcept override {}

private:
    std::string_view m_bytes;
};

/// Opens the table for writing and calls use(table). Errors of the engine's own are the expected outcome.
template <typename Use>
void withTable(std::string_view rows, std::optional<std::string_view> index, Use use)
{
    xbase::UndoLog log;
    xbase::LockWaiter waiter;
    const auto pagerOf = [&](std::string_view bytes) {
        return std::make_unique<xbase::Pager>(std::make_unique<MemoryFile>(bytes), "T", &log);
    };
    xbase::TableFiles files{pagerOf(rows), index ? pagerOf(*index) : nullptr, &waiter};
    files.lock = std::make_unique<xbase::RangeLock>(files.rows->file(), "T", xbase::tableLock,
                                                    xbase::LockKind::Exclusive, waiter);
    try {
        xbase::Table table("T", std::move(files), &log);
        use(table);
    } catch (const xbase::Error &) {
    }
}

} // namespace fuzz
