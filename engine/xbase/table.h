// One DBF table with its structural index. Changes stay in memory, visible to every read, until the database commits.
#pragma once

#include "engine/xbase/errors.h"
#include "engine/xbase/row.h"
#include "engine/xbase/scan.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

namespace xbase {

/// The date of this computer's clock in its own time zone, as FoxPro stamps a table that it changed.
common::Date localToday();

class Finder;
class Index;
class UndoLog;
struct TableFiles;

/// A text or date field and the value that it must hold, apart from padding on the right. Dates are yyyymmdd.
struct Match {
    FieldRef field;
    std::string_view value;
};

/// Matches that must all hold, in any order: {{"STKCOD", code}, {"LOCCOD", warehouse}}.
using Where = std::initializer_list<Match>;

class Table {
public:
    /// Tables come from Database::table.
    Table(std::string name, TableFiles files, UndoLog *undoLog);
    ~Table();

    /// In upper case, without an extension.
    const std::string &name() const { return m_layout.tableName(); }
    const Layout &layout() const { return m_layout; }
    Field field(std::string_view name) const { return m_layout.field(name); }
    /// Deleted rows included.
    RecordNumber recordCount() const;

    Scan rows() const;
    Scan rowsWithDeleted() const;
    /// Those after the first `skipped`, up to the record `last`. Scans of one table may run on several threads at once.
    Scan rowsWithDeleted(RecordNumber skipped, RecordNumber last) const;
    /// The record of that number, deleted or not.
    Record read(RecordNumber number) const;

    // These give live rows in record order. They go through the tag whose leading fields fit the matches best; where
    // none does, the first call scans the table once and keeps a map for the later ones.
    std::optional<Record> find(Where where) const;
    std::vector<Record> findAll(Where where) const;
    bool contains(Where where) const { return find(where).has_value(); }
    std::vector<Record> findMatching(std::span<const Match> where, std::size_t limit = SIZE_MAX) const;

    // The first change throws IndexError unless every tag is understood and agrees with a sample of the rows.
    Record blank() const;
    RecordNumber append(const Record &record);
    /// Stores a record that was read from this table.
    void update(const Record &record);
    /// Marks the row as deleted.
    void remove(const Row &row);

private:
    friend class Database;
    friend std::vector<std::string> checkTable(const Table &table);

    /// Throws FormatError for rows that the file cannot hold, an unmarked first row or a last row unmarked.
    void requireWhole() const;
    /// Throws FormatError, naming an unmarked first row or the first of the rows of zeros that a crash may leave at
    /// the end.
    void requireFirstAndLastRowMarked() const;
    void prepareToChange(const Row &row);
    void store(const Row *before, const Record &after);
    void takeAutoIncrements(Record &record) const;
    void advanceAutoIncrements();
    /// Stamps the headers as FoxPro does, so that other programs notice the change.
    void stampHeaders();
    /// Drops what is pending and sees the files as they are.
    void reload();
    /// For a table read without a lock: once a read lock has been taken anew, its rows are read again as they now
    /// stand, header and count included.
    void catchUp() const;

    std::unique_ptr<TableFiles> m_files;
    Layout m_layout;
    UndoLog *m_undoLog;
    std::unique_ptr<Index> m_index;
    std::unique_ptr<Finder> m_finder;
    /// The count of read locks taken when the rows were last read.
    mutable std::uint64_t m_readUnder = 0;
};

} // namespace xbase
