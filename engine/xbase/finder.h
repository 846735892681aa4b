// Finds rows by the values of some fields: through the tag that fits best, or else through a map kept in memory.
// Either only proposes records, which are then read and compared. A tag's proposal must hold the key that it was sought
// by: an entry that leads to a row of another key hides the row of its own, so the tag is not to be trusted.
#pragma once

#include "engine/xbase/table.h"

#include <unordered_map>

namespace xbase {

namespace cdx {
class Tag;
}

class Finder {
public:
    Finder(const Table &table, Index &index, const UndoLog *undoLog);

    std::vector<Record> find(std::span<const Match> where, std::size_t limit);
    /// To be told of every row that is stored; `before` is null for a new one.
    void noteStored(const Row *before, const Row &after);
    /// To be called when pending changes are dropped.
    void forgetMaps() { m_maps.clear(); }

private:
    struct Condition {
        Field field;
        std::string_view value;
    };
    using Conditions = std::vector<Condition>;

    struct Map {
        /// Of the undo log, when the map was built.
        std::uint64_t stretch = 0;
        std::vector<Field> fields;
        /// By a hash of the fields' values.
        std::unordered_multimap<std::size_t, RecordNumber> records;
    };

    /// The tag that proposed them, if one did.
    const cdx::Tag *proposeFromTag(const Conditions &conditions, std::vector<RecordNumber> &proposed);
    void proposeFromMap(const Conditions &conditions, std::vector<RecordNumber> &proposed);

    const Table &m_table;
    Index &m_index;
    const UndoLog *m_undoLog;
    bool m_indexUsable = true;
    /// What the tag of the last proposal was sought by.
    std::string m_soughtPrefix;
    std::vector<Map> m_maps;
};

} // namespace xbase
