/*
 * Reads and changes the rows of one table and keeps its header, tags and finder in step with them.
 * Scans and reads by number go through recordCount, which first lets catchUp drop pages from an
 * earlier read lock. A change passes prepareToChange and then store, which writes the row, the
 * header's numbers and the tags as one unit under the undo log's halfDone. An error on the way
 * leaves that flag set, and further changes are refused until a roll-back clears it.
 */
#include "engine/xbase/table.h"

#include "engine/xbase/dbf_format.h"
#include "engine/xbase/finder.h"
#include "engine/xbase/index.h"

#include <ctime>
#include <utility>

namespace xbase {
namespace {

std::string headerOf(Pager &pager)
{
    const std::size_t claimed = loadLittle<std::uint16_t>(pager.page(0) + dbf::headerLengthAt);
    return pager.file().readText(0, std::max(claimed, Layout::fixedHeaderSize));
}

struct Counter {
    std::int32_t next;
    std::uint8_t step;
};

Counter counterOf(Pager &pager, std::size_t column)
{
    char description[dbf::descriptionSize];
    pager.read(dbf::descriptionAt(column), description);
    return {loadLittle<std::int32_t>(description + dbf::nextValueAt), byteAt(description, dbf::stepAt)};
}

void writeNumber(Pager &pager, std::uint64_t offset, std::uint32_t value)
{
    char bytes[sizeof value];
    storeLittle(bytes, value);
    pager.write(offset, {bytes, sizeof bytes});
}

} // namespace

common::Date localToday()
{
    const std::time_t now = std::time(nullptr);
    const std::tm local = common::localTime(now);
    return std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

Table::Table(std::string name, TableFiles files, UndoLog *undoLog)
    : m_files(std::make_unique<TableFiles>(std::move(files))),
      m_layout(std::move(name), headerOf(*m_files->rows)),
      m_undoLog(undoLog),
      m_index(std::make_unique<Index>(*this, *m_files)),
      m_finder(std::make_unique<Finder>(*this, *m_index, undoLog))
{
    for (const Pager *file : {m_files->rows.get(), m_files->index.get()}) {
        if (file && file->size() > dbf::largestFile)
            throw formatError(this->name(), "ไฟล์ " + pathText(file->path().filename()) + " ใหญ่เกิน 2 GB");
    }
    // Set before requireWhole, whose recordCount calls catchUp: with equal counts that returns
    // without reloading.
    m_readUnder = m_files->waiter->keptReadLocks().taken();
    requireWhole();
    // Read now, so that a damaged list of tags is named by every reader, not only by those that use a tag.
    m_index->tags();
}

void Table::requireWhole() const
{
    // Widened to 64 bits, as count times length can pass 32. A header of 328 bytes and 10 rows of
    // 100 need 1328 bytes; the end mark after them is not demanded.
    if (m_layout.headerLength() + std::uint64_t{recordCount()} * m_layout.recordLength() > m_files->rows->size())
        throw formatError(name(), "ไฟล์สั้นกว่าจำนวนระเบียนที่ส่วนหัวระบุ");
    requireFirstAndLastRowMarked();
}

// Pages cached under an earlier read lock may be out of date, so a new count of locks taken drops
// them along with the finder's maps. While m_files->lock is held the cache stays, since a reload
// would also drop changed pages.
void Table::catchUp() const
{
    const std::uint64_t taken = m_files->waiter->keptReadLocks().taken();
    if (m_files->lock || m_readUnder == taken)
        return;
    // Set first: requireWhole comes back here through recordCount, and equal counts end the
    // recursion.
    m_readUnder = taken;
    m_finder->forgetMaps();
    Pager &rows = *m_files->rows;
    rows.reload();
    // The layout is not rebuilt here, and its offsets hold only while both lengths are the same.
    if (loadLittle<std::uint16_t>(rows.page(0) + dbf::headerLengthAt) != m_layout.headerLength() ||
        loadLittle<std::uint16_t>(rows.page(0) + dbf::recordLengthAt) != m_layout.recordLength())
        throw formatError(name(), "ส่วนหัวของตารางถูกเปลี่ยนระหว่างอ่าน");
    requireWhole();
}

// The calls of read are there to throw: requireMark rejects the unmarked row and names its number.
void Table::requireFirstAndLastRowMarked() const
{
    const auto isMarked = [&](RecordNumber number) {
        char mark = 0;
        m_files->rows->read(m_layout.offsetOf(number), {&mark, 1});
        return mark == ' ' || mark == '*';
    };
    RecordNumber last = recordCount();
    // Any reader of every row, Express too, stops at the first; a reader of a few rows must name it alike.
    if (last != 0 && !isMarked(1))
        read(1);
    if (last == 0 || isMarked(last))
        return;
    // A crash may leave the table extended with zeros; every reader names the first row of them.
    for (RecordNumber first = 1; first < last;) {
        // `last` stays on an unmarked row. With 10 rows, of which 7 to 10 are zeros, the middles
        // 5, 8, 7 and 6 lead to row 7.
        const RecordNumber middle = first + (last - first) / 2;
        if (isMarked(middle))
            first = middle + 1;
        else
            last = middle;
    }
    read(last);
}

Table::~Table() = default;

RecordNumber Table::recordCount() const
{
    catchUp();
    return loadLittle<RecordNumber>(m_files->rows->page(0) + dbf::recordCountAt);
}

Scan Table::rows() const
{
    return {m_layout, *m_files->rows, recordCount(), false};
}

Scan Table::rowsWithDeleted() const
{
    return {m_layout, *m_files->rows, recordCount(), true};
}

Scan Table::rowsWithDeleted(RecordNumber skipped, RecordNumber last) const
{
    return {m_layout, *m_files->rows, std::min(last, recordCount()), true, skipped};
}

Record Table::read(RecordNumber number) const
{
    if (number == 0 || number > recordCount())
        throw Error("ตาราง " + name() + " ไม่มีระเบียนที่ " + std::to_string(number));
    Record record = blank();
    record.m_number = number;
    m_files->rows->trim();
    m_files->rows->read(m_layout.offsetOf(number), record.m_storage);
    record.requireMark();
    return record;
}

std::optional<Record> Table::find(Where where) const
{
    std::vector<Record> found = m_finder->find(where, 1);
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::vector<Record> Table::findAll(Where where) const
{
    return m_finder->find(where, SIZE_MAX);
}

std::vector<Record> Table::findMatching(std::span<const Match> where, std::size_t limit) const
{
    return m_finder->find(where, limit);
}

Record Table::blank() const
{
    return Record(Row(m_layout, m_layout.blankRecord().data(), 0));
}

RecordNumber Table::append(const Record &record)
{
    prepareToChange(record);
    // The copy takes the new number and the counters; the caller's record keeps its own values and
    // learns the number from the result.
    Record added = record;
    added.m_number = recordCount() + 1;
    // The locks of the records grow down from the top of the same two gigabytes.
    if (m_layout.offsetOf(added.m_number + 1) + added.m_number + 2 >= dbf::largestFile)
        throw ValueError("ตาราง " + name() + " เต็มแล้ว (2 GB)");
    takeAutoIncrements(added);
    store(nullptr, added);
    return added.m_number;
}

void Table::update(const Record &record)
{
    prepareToChange(record);
    const Record before = read(record.recordNumber());
    // A row with the same bytes is not written, so its pages and tags stay unchanged.
    if (before.bytes() != record.bytes())
        store(&before, record);
}

// The row is marked, not erased. One already deleted gives equal bytes, and update stores nothing.
void Table::remove(const Row &row)
{
    prepareToChange(row);
    Record record = read(row.recordNumber());
    record.m_storage[0] = '*';
    update(record);
}

void Table::prepareToChange(const Row &row)
{
    // Layouts are compared by address, so a row read through another Table object is refused even
    // if its columns are the same.
    if (!m_undoLog || m_undoLog->halfDone || &row.layout() != &m_layout)
        throw std::logic_error("Table " + name() + " cannot take this change");
    // Emptied before it is called, so that it runs once even if it throws.
    if (m_files->beforeFirstChange)
        std::exchange(m_files->beforeFirstChange, nullptr)();
    m_index->requireSound();
}

void Table::store(const Row *before, const Record &after)
{
    // Comes before the flag is set, so a refusal here leaves nothing half done.
    m_index->requireRoomFor(before, after);

    m_undoLog->halfDone = true;
    Pager &pager = *m_files->rows;
    const RecordNumber number = after.recordNumber();
    pager.write(m_layout.offsetOf(number), after.bytes());
    if (!before) {
        pager.write(m_layout.offsetOf(number + 1), {&dbf::endOfFile, 1});
        writeNumber(pager, dbf::recordCountAt, number);
        advanceAutoIncrements();
    }
    m_index->apply(before, after);
    m_finder->noteStored(before, after);
    m_undoLog->halfDone = false;
}

// Overwrites what the caller put in these fields. The header moves on later, in store, so an
// append refused for lack of room uses up no number.
void Table::takeAutoIncrements(Record &record) const
{
    const auto columns = m_layout.columns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].autoIncrement)
            record.setNumber(columns[column].field, counterOf(*m_files->rows, column).next);
    }
}

void Table::advanceAutoIncrements()
{
    const auto columns = m_layout.columns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (!columns[column].autoIncrement)
            continue;
        const auto [next, step] = counterOf(*m_files->rows, column);
        // With next 41 and step 5, the row got 41 and the header now holds 46.
        writeNumber(*m_files->rows, dbf::descriptionAt(column) + dbf::nextValueAt,
                    static_cast<std::uint32_t>(next) + step);
    }
}

void Table::stampHeaders()
{
    const common::Date today = localToday();
    const int year = static_cast<int>(today.year());
    // The year 2024 is stored as 24 in a visual table, else as 124.
    const char date[] = {static_cast<char>(m_layout.isVisual() ? year % 100 : year - 1900),
                         static_cast<char>(static_cast<unsigned>(today.month())),
                         static_cast<char>(static_cast<unsigned>(today.day()))};
    m_files->rows->write(dbf::dateAt, {date, sizeof date});
    m_index->stamp();
}

// Changes not yet handed to the journal are lost too, as Pager::reload drops changed pages. The
// layout is not read again.
void Table::reload()
{
    m_finder->forgetMaps();
    m_files->rows->reload();
    if (m_files->index)
        m_files->index->reload();
}

} // namespace xbase
