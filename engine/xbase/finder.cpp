/*
 * Answers searches for rows whose fields equal given values. find turns the matches into
 * conditions, collects record numbers from an index tag or, failing that, from an in-memory map,
 * then reads the rows in record order and keeps those that hold. The maps are built on first use
 * for a list of fields, and noteStored adds to them as rows are stored. Outdated map entries are
 * left in place, because the comparison in find rejects them.
 */
#include "engine/xbase/finder.h"

#include "engine/xbase/index.h"

#include <algorithm>

namespace xbase {
namespace {

/// A key prefix this short, such as a record type, leaves most of a table to be read.
constexpr std::size_t unselectiveLength = 2;

// The order of the values counts, so rows and conditions must be hashed in the same field order.
// Collisions only cost a needless read.
std::size_t hashWith(std::size_t hash, std::string_view value)
{
    return hash * 31 + std::hash<std::string_view>()(value);
}

std::size_t hashOf(const Row &row, const std::vector<Field> &fields)
{
    std::size_t hash = 0;
    for (const Field field : fields)
        hash = hashWith(hash, row.text(field));
    return hash;
}

} // namespace

Finder::Finder(const Table &table, Index &index, const UndoLog *undoLog)
    : m_table(table), m_index(index), m_undoLog(undoLog)
{
}

std::vector<Record> Finder::find(std::span<const Match> where, std::size_t limit)
{
    Conditions conditions;
    for (const Match &match : where) {
        // Padding is dropped so that "AB" and "AB  " search alike. What is still wider than the
        // field can be in no row.
        const Condition condition{match.field.in(m_table.layout()), withoutPadding(match.value)};
        if (condition.value.size() > condition.field.width)
            return {};
        if (condition.field)
            conditions.push_back(condition);
    }

    std::vector<RecordNumber> proposed;
    const cdx::Tag *tag = proposeFromTag(conditions, proposed);
    if (!tag)
        proposeFromMap(conditions, proposed);
    // Sorting gives results in record order, whichever way they were proposed. A map may name a
    // record twice, and each row must be returned only once.
    std::ranges::sort(proposed);
    proposed.erase(std::unique(proposed.begin(), proposed.end()), proposed.end());

    std::vector<Record> found;
    for (const RecordNumber number : proposed) {
        if (found.size() == limit)
            break;
        // No such record exists. From a tag this proves the index wrong, and requireEntryOf throws
        // when given no row. From a map the search just ends, as the numbers are sorted.
        if (number == 0 || number > m_table.recordCount()) {
            if (tag)
                m_index.requireEntryOf(*tag, m_soughtPrefix, nullptr);
            break;
        }
        Record record = m_table.read(number);
        // Checked even for rows that are deleted or fail another condition, since the entry itself
        // is what is being tested.
        if (tag)
            m_index.requireEntryOf(*tag, m_soughtPrefix, &record);
        const auto holds = [&](const Condition &condition) { return record.text(condition.field) == condition.value; };
        if (!record.isDeleted() && std::ranges::all_of(conditions, holds))
            found.push_back(std::move(record));
    }
    return found;
}

const cdx::Tag *Finder::proposeFromTag(const Conditions &conditions, std::vector<RecordNumber> &proposed)
{
    if (!m_indexUsable)
        return nullptr;
    try {
        const cdx::Tag *best = nullptr;
        std::string bestPrefix;
        std::string prefix;
        for (const cdx::Tag &tag : m_index.tags()) {
            prefix.clear();
            std::size_t used = 0;
            // Only leading fields of the key can be sought, so the first one without a condition
            // ends the prefix. Values are padded to full width: "AB" in a field of 4 gives "AB  ",
            // so that the next field starts at its place.
            for (const Field field : tag.seekFields()) {
                const auto condition = std::ranges::find(conditions, field.offset,
                                                         [](const Condition &each) { return each.field.offset; });
                if (condition == conditions.end())
                    break;
                prefix.append(condition->value).append(field.width - condition->value.size(), ' ');
                ++used;
            }
            // The longest prefix wins, and the first tag among equals. With conditions on a
            // 2-character type and a name, a tag that covers only the type is passed over: it uses
            // 1 of 2 conditions, and 2 is not above unselectiveLength. Searching by type alone, it
            // is taken.
            if (prefix.size() > bestPrefix.size() && (used == conditions.size() || prefix.size() > unselectiveLength)) {
                best = &tag;
                bestPrefix = prefix;
            }
        }
        if (best)
            m_index.seek(*best, bestPrefix, [&](RecordNumber number) { proposed.push_back(number); });
        m_soughtPrefix = std::move(bestPrefix);
        return best;
    } catch (const IndexError &) {
        // The rows can still be read. Writing is refused separately.
        m_indexUsable = false;
        // Records proposed before the failure may remain in the list. They do no harm, as find
        // compares the rows.
        return nullptr;
    }
}

void Finder::proposeFromMap(const Conditions &conditions, std::vector<RecordNumber> &proposed)
{
    // Rows read again, once a read lock has been taken since, drop the maps: before one is looked for.
    m_table.recordCount();
    // A map knows nothing of the values that rows had before it was built, which a roll-back may have brought back.
    if (m_undoLog)
        std::erase_if(m_maps, [&](const Map &each) { return m_undoLog->wasRolledBack(each.stretch); });
    // The same fields in another order get a map of their own. With no conditions at all, the map
    // has no fields, every row hashes to 0 and all of them are proposed.
    auto map = std::ranges::find_if(m_maps, [&](const Map &each) {
        return std::ranges::equal(each.fields, conditions,
                                  [](Field field, const Condition &at) { return field.offset == at.field.offset; });
    });
    if (map == m_maps.end()) {
        Map built{.stretch = m_undoLog ? m_undoLog->stretch() : 0};
        for (const Condition &condition : conditions)
            built.fields.push_back(condition.field);
        for (const Row &row : m_table.rows())
            built.records.emplace(hashOf(row, built.fields), row.recordNumber());
        map = m_maps.insert(map, std::move(built));
    }

    std::size_t hash = 0;
    for (const Condition &condition : conditions)
        hash = hashWith(hash, condition.value);
    for (auto [at, end] = map->records.equal_range(hash); at != end; ++at)
        proposed.push_back(at->second);
}

void Finder::noteStored(const Row *before, const Row &after)
{
    for (Map &map : m_maps) {
        const std::size_t hash = hashOf(after, map.fields);
        // An entry is added only where the row may lack one under this hash. If a name goes from
        // "A" to "B", the record is added under "B" and stays under "A", where a later search
        // reads and rejects it.
        if (!before || before->isDeleted() || hashOf(*before, map.fields) != hash)
            map.records.emplace(hash, after.recordNumber());
    }
}

} // namespace xbase
