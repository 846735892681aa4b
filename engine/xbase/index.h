// The structural index of a table: all its tags, kept in step with the rows.
#pragma once

#include "engine/xbase/cdx/tag.h"
#include "engine/xbase/table.h"
#include "engine/xbase/table_files.h"

#include <set>

namespace xbase {

/// Its functions throw IndexError, naming the table and the tag.
class Index {
public:
    /// Reads nothing yet: most readers never need the index.
    Index(const Table &table, TableFiles &files);

    std::vector<cdx::Tag> &tags();
    /// Requires that every tag is understood, sound, and holds exactly the table's rows. It reads them all, once.
    void requireSound();

    /// Throws ValueError if the row would repeat a candidate key, or have a key that loses decimals.
    void requireRoomFor(const Row *before, const Row &after);
    /// `before` is null for a new row.
    void apply(const Row *before, const Row &after);

    /// Visits the records under the keys that begin with `prefix`.
    void seek(const cdx::Tag &tag, std::string_view prefix, const std::function<void(RecordNumber)> &visit);

    /// Throws IndexError unless the row that an entry found by `prefix` leads to is held by the tag under a key that
    /// begins with it. `row` is null for an entry that leads past the end of the table.
    void requireEntryOf(const cdx::Tag &tag, std::string_view prefix, const Row *row);

    /// Counts a change, by which other programs know to drop the pages that they hold.
    void stamp();

private:
    /// For a reader: keeps writers away, and drops pages that they have changed. Null where the lock is kept.
    std::unique_ptr<RangeLock> lockForReading();
    void verify(const cdx::Tag &tag);
    IndexError error(const std::string &tag, const std::string &reason) const;
    template <typename Work>
    void naming(const std::string &tag, Work work) const;

    const Table &m_table;
    TableFiles &m_files;
    std::optional<std::vector<cdx::Tag>> m_tags;
    /// Tags that agree with a sample of the rows, which is enough for reading.
    std::set<const cdx::Tag *> m_verified;
    bool m_wholeChecked = false;
    std::string m_oldKey;
    std::string m_newKey;
    /// Between lookups, while a ReadSession lives.
    std::unique_ptr<RangeLock> m_keptReadLock;
};

} // namespace xbase
