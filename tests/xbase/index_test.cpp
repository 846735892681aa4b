/*
 * Drives tables and their index files through appends, updates, deletes, rollbacks and deliberate
 * damage, then judges the files that result. The random test keeps a model in memory beside the
 * table and compares the two after a commit, partly through Perl as a second reader. The checker
 * tests build one sound folder, copy it for each damage and patch bytes at computed offsets, since
 * a damage must not add to the one before. The sample tests work on a copy of tables written by
 * FoxPro. Whatever reads the files from outside sees only committed changes, so a commit has to
 * come first.
 */
#include "engine/xbase/bytes.h"
#include "tests/xbase/fixture.h"

#include <random>
#include <set>

namespace xbase::test {
namespace {

/// Of the first tag that was created.
int levelsOf(const fs::path &index, std::size_t keyLength)
{
    const std::string bytes = support::readBytes(index);
    int levels = 1;
    // The word at 1536 is the offset of the tag's root page. Until a page has the leaf bit, the
    // walk takes the child of its first entry, which follows the 12 bytes of page head, the key
    // and a 4-byte record number: page + 56 for a 40-byte key. Child links are big-endian, the
    // root's offset little-endian.
    for (auto page = loadLittle<std::uint32_t>(&bytes[1536]); !(bytes[page] & 2); ++levels)
        page = loadBig32(&bytes[page + 12 + keyLength + 4]);
    return levels;
}

class RandomChanges : public testing::Test {
protected:
    struct Value {
        std::string code;
        double amount;
    };

    RandomChanges()
    {
        // The keys differ widely in shape: WIDE has 158 bytes, so few fit on a page, while TINY
        // has one byte and repeats heavily. The filter of WIDE lets an update move a row into the
        // tag or out of it.
        createTable(m_folder.path(), {"T",
                                      {{"CODE", 'C', 40}, {"WIDE", 'C', 118}, {"AMOUNT", 'B', 8}},
                                      {{"CODE", "CODE", ".NOT.DELETED()"},
                                       {"AMOUNT", "AMOUNT", ".NOT.DELETED()"},
                                       {"WIDE", "WIDE+CODE", ".NOT.DELETED().AND.CODE<'B'"},
                                       {"TINY", "SUBSTR(CODE,1,1)", ".NOT.DELETED()"},
                                       {"FIRST", "SUBSTR(CODE,1,3)", ".NOT.DELETED()", true}}});
    }

    // Few letters give repeats and long shared beginnings; one sorts below the padding and one is Thai.
    std::string randomCode()
    {
        std::string code(m_random() % 2 ? m_random() % 5 : m_random() % 41, ' ');
        for (char &letter : code)
            letter = "AB \x01\xA1"[m_random() % 5];
        // Trailing blanks are dropped because the table cannot tell them from padding; the model
        // must hold the code as the table gives it back.
        return std::string(withoutPadding(code));
    }

    void change(Table &table, unsigned appendPercent)
    {
        // Amounts are quarters from -250 to 250, which a double holds exactly, so the order in the
        // model cannot differ by rounding.
        const Value value{randomCode(), (static_cast<int>(m_random() % 2001) - 1000) / 4.0};
        const auto filled = [&](Record record) {
            return record.setText("CODE", value.code).setText("WIDE", value.code).setNumber("AMOUNT", value.amount);
        };
        // Picks the first live row at or after a random number. Past the last live row there is no
        // victim, and a step that does not append then changes nothing.
        const auto victim = m_model.lower_bound(m_random() % (table.recordCount() + 1));
        if (m_random() % 100 < appendPercent) {
            m_model[table.append(filled(table.blank()))] = value;
        } else if (victim != m_model.end() && m_random() % 2) {
            table.update(filled(table.read(victim->first)));
            victim->second = value;
        } else if (victim != m_model.end()) {
            table.remove(table.read(victim->first));
            m_model.erase(victim);
        }
    }

    template <typename Key>
    std::vector<RecordNumber> modelOrder(Key keyOf) const
    {
        // Pairs sort by key and then by record number, which is how equal keys lie in a tag.
        // Strings compare as unsigned bytes, so \xA1 comes after the letters.
        std::set<std::pair<std::invoke_result_t<Key, Value>, RecordNumber>> ordered;
        for (const auto &[number, value] : m_model)
            ordered.emplace(keyOf(value), number);
        std::vector<RecordNumber> numbers;
        for (const auto &entry : ordered)
            numbers.push_back(entry.second);
        return numbers;
    }

    void commitAndCompare(Database &database)
    {
        database.commit();
        // A fatal assertion leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_THAT(checkFolder(m_folder.path()), IsEmpty());
        std::map<std::string, std::size_t> counts;
        for (const auto &[number, value] : m_model)
            ++counts[value.code];
        for (const auto &[code, count] : counts)
            ASSERT_EQ(database.table("T").findAll({{"CODE", code}}).size(), count);
#ifndef _WIN32
        // The padding decides the order: "A\x01" sorts before "A" once both are filled to 40,
        // because \x01 is below the blank, but after it when they are not.
        EXPECT_EQ(recordsByIndexDump(m_folder / "T.CDX", "CODE"),
                  modelOrder([](const Value &value) { return value.code + std::string(40 - value.code.size(), ' '); }));
        EXPECT_EQ(recordsByIndexDump(m_folder / "T.CDX", "AMOUNT"),
                  modelOrder([](const Value &value) { return value.amount; }));
#endif
    }

    support::TempDir m_folder;
    // The fixed seed makes a failing run repeatable, as long as the number and order of draws stay
    // the same.
    std::mt19937 m_random{2026};
    // Holds live rows only, by record number; a deleted row is erased.
    std::map<RecordNumber, Value> m_model;
};

TEST_F(RandomChanges, KeepEveryTagEqualToAModelWhileItGrowsEmptiesAndGrowsAgain)
{
    Database database(m_folder.path(), Access::Write);
    Table &table = database.table("T");
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 2500; ++step)
            change(table, 70);
        {
            // The savepoint undoes its 300 steps when the block ends, so the model has to go back
            // to its copy too. The commit that follows must show no trace of them.
            const auto model = m_model;
            const Savepoint takenBack(database);
            for (int step = 0; step < 300; ++step)
                change(table, 40);
            m_model = model;
        }
        ASSERT_NO_FATAL_FAILURE(commitAndCompare(database));
    }
    // Three levels mean that branch pages have been split too, not just leaves. The 40 is the key
    // length of CODE, the first tag.
    EXPECT_GE(levelsOf(m_folder / "T.CDX", 40), 3);

    // With an append share of 0, steps only update or delete, so the model shrinks to 500 rows and
    // then to none, and the tags are compared at both points.
    for (const std::size_t left : {500, 0}) {
        while (m_model.size() > left)
            change(table, 0);
        ASSERT_NO_FATAL_FAILURE(commitAndCompare(database));
    }

    // Emptying the tags leaves the file at its size. The 1000 new rows need fewer pages than the
    // thousands before them, so any growth would mean that freed pages were not taken up.
    const auto sizeWhenEmpty = fs::file_size(m_folder / "T.CDX");
    for (int step = 0; step < 1000; ++step)
        change(table, 100);
    commitAndCompare(database);
    EXPECT_EQ(fs::file_size(m_folder / "T.CDX"), sizeWhenEmpty) << "freed pages are used again";
}

TEST(Checker, FindsFaultsThatASampleMisses)
{
    const support::TempDir original;
    createBills(original.path(), 300);
    constexpr std::size_t firstLeaf = 2560;
    // The table's header takes 456 bytes and a row 99: the deletion mark and 98 bytes of fields.
    // The tenth row thus starts at 1347 and holds IV9, since numbers start at 0.
    constexpr std::size_t tenthRow = 456 + 9 * 99;
    // In turn: a changed DOCNUM, a row marked as deleted, a left link on the leaf that has no left
    // neighbour, and the high byte of a leaf's free count.
    const std::tuple<const char *, std::size_t, const char *, const char *> damages[] = {
        {"BILLS.DBF", tenthRow + 1, "X", "มีระเบียนที่ไม่มีในดัชนี"},
        {"BILLS.DBF", tenthRow, "*", "มีรายการในดัชนีที่ไม่มีระเบียน"},
        {"BILLS.CDX", firstLeaf + 4, "\x01", "หน้าข้างเคียงเชื่อมโยงกันผิด"},
        {"BILLS.CDX", firstLeaf + 13, "\x01", "หน้าใบนับที่ว่างผิด"},
    };
    for (const auto &[file, offset, bytes, fault] : damages) {
        const support::TempDir folder;
        copyFiles(original.path(), folder.path());
        overwrite(folder / file, offset, bytes);
        EXPECT_THAT(checkFolder(folder.path()), testing::Contains(HasSubstr(fault)));
    }
}

TEST(Checker, ADamagedFreeListStopsTheFirstWrite)
{
    const support::TempDir original;
    createBills(original.path(), 300);
    const std::string index = support::readBytes(original / "BILLS.CDX");
    // The root page of the first tag, in use for certain, as the four bytes that a link to it
    // would have.
    const std::string usedPage = index.substr(1536, 4);
    const auto offsetText = [](std::uint32_t offset) {
        std::string bytes(4, '\0');
        storeLittle(bytes.data(), offset);
        return bytes;
    };
    const auto end = static_cast<std::uint32_t>(index.size());
    // Bytes 4 to 7 of the index head the list of free pages. The list leads straight to a used
    // page, then beyond the file, then through one good free page to a used one. The last case
    // needs a walk along the links, not just a look at the head.
    const std::pair<std::vector<std::pair<std::size_t, std::string>>, const char *> damages[] = {
        {{{4, usedPage}}, "รายการหน้าว่างมีหน้าที่ยังใช้อยู่"},
        {{{4, offsetText(end + 512)}}, "มีลิงก์ที่ชี้ออกนอกไฟล์"},
        {{{4, offsetText(end)}, {end, usedPage}}, "รายการหน้าว่างมีหน้าที่ยังใช้อยู่"},
    };
    for (const auto &[writes, fault] : damages) {
        SCOPED_TRACE(fault);
        const support::TempDir folder;
        copyFiles(original.path(), folder.path());
        // Only the third damage needs a real page at the old end of the file, to carry the second
        // link.
        if (writes.size() > 1)
            support::writeBytes(folder / "BILLS.CDX", index + std::string(512, '\0'));
        for (const auto &[offset, bytes] : writes)
            overwrite(folder / "BILLS.CDX", offset, bytes);
        EXPECT_THAT(checkFolder(folder.path()), ElementsAre(HasSubstr(fault)));
        Database database(folder.path(), Access::Write);
        EXPECT_THAT([&] { addBills(database.table("BILLS"), 300, 1); },
                    ThrowsMessage<IndexError>(AllOf(HasSubstr("BILLS"), HasSubstr(fault))));
    }
}

TEST(Checker, ARowChangedBehindItsIndexStopsTheFirstWriteWhereverItLies)
{
    const support::TempDir original;
    constexpr int rows = 9000;
    createBills(original.path(), rows);
    // Rows near the start, the middle and the end, so a check that looks only near the place of
    // the write would miss some. The damage turns IV1 of row 2 into XX1.
    for (const int changed : {2, rows / 2 + 17, rows - 1}) {
        SCOPED_TRACE(changed);
        const support::TempDir folder;
        copyFiles(original.path(), folder.path());
        overwrite(folder / "BILLS.DBF", 456 + (changed - 1) * 99 + 1, "XX");
        // DOCNUM is part of two keys; BYAMOUNT does not use it and stays sound.
        EXPECT_THAT(checkFolder(folder.path()), ElementsAre(HasSubstr("BYNUMBER"), HasSubstr("BYPARTY")));

        Database database(folder.path(), Access::Write);
        Table &table = database.table("BILLS");
        // Reading an untouched row still works; it is the write that is refused, and it leaves no
        // table changed.
        EXPECT_TRUE(table.contains({{"DOCNUM", "IV" + std::to_string(rows - 1)}}));
        EXPECT_THAT([&] { addBills(table, rows, 1); },
                    ThrowsMessage<IndexError>(AllOf(HasSubstr("BILLS"), HasSubstr("Reindex"))));
        EXPECT_THAT(database.changedTables(), IsEmpty());
    }
}

class FoxProSamples : public testing::Test {
protected:
    void SetUp() override
    {
        if (!support::samplesDir())
            GTEST_SKIP() << "needs the tables written by FoxPro";
        copyFiles(*support::samplesDir() / "foxpro", m_folder.path());
        // FoxPro wrote these for a Western code page, which a company refuses; marked as Express marks its tables, they
        // still show how another writer's indexes are read and kept.
        markCodePage(western, express);
    }

    /// Marks every table of the folder with `code` in place of `was`.
    void markCodePage(char was, char code)
    {
        constexpr std::size_t codePageByte = 29;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder.path())) {
            if (entry.path().extension() != ".dbf")
                continue;
            std::string table = support::readBytes(entry.path());
            // Stops at a table with another mark than expected, rather than overwrite it
            // unnoticed.
            ASSERT_EQ(table.at(codePageByte), was) << entry.path();
            table[codePageByte] = code;
            support::writeBytes(entry.path(), table);
        }
    }

    static constexpr char western = '\x03';
    static constexpr char express = '\x7C';

    support::TempDir m_folder;
};

TEST_F(FoxProSamples, AllTagsButTwoAreUnderstoodAndThoseStopEveryWrite)
{
    EXPECT_THAT(checkFolder(m_folder.path()), ElementsAre(HasSubstr("CARACTER"), HasSubstr("LOGICO")));

    Database database(m_folder.path(), Access::Write);
    Table &table = database.table("fb2p_free");
    EXPECT_THAT([&] { table.append(table.blank()); },
                ThrowsMessage<IndexError>(AllOf(HasSubstr("FB2P_FREE"), HasSubstr("CARACTER"))));
    EXPECT_THAT(database.changedTables(), IsEmpty());
}

TEST_F(FoxProSamples, TakeNewChangedAndDeletedRows)
{
    const std::string memos = support::readBytes(m_folder / "calls.FPT");
    Database database(m_folder.path(), Access::Write);
    Table &details = database.table("orderdetails");
    Table &orders = database.table("orders");
    Table &calls = database.table("calls");
    // Row 7 is appended again unchanged, so its primary key is already taken.
    EXPECT_THROW(details.append(details.read(7)), ValueError) << "a primary key is never repeated";
    // Product numbers run from -1 down to -1500, each used once, while order numbers and customers
    // repeat and give long runs of equal keys.
    for (int step = 0; step < 1500; ++step) {
        details.append(details.blank()
                           .setNumber("ORDERID", 10248 + step * 7 % 900)
                           .setNumber("PRODUCTID", -1 - step)
                           .setNumber("UNITPRICE", 19.99));
        orders.append(orders.blank().setText("CUSTOMERID", "N" + std::to_string(step % 90)));
    }
    for (RecordNumber number = 1; number <= 830; ++number)
        orders.update(orders.read(number).setText("SHIPPEDDAT", "20260102"));
    details.remove(details.read(1));
    calls.update(calls.read(1).setNumber("CONTACT_ID", 99));
    calls.append(calls.blank().setNumber("CALL_ID", 500));
    database.commit();

    for (const Table *table : {&details, &orders, &calls})
        EXPECT_THAT(checkTable(*table), IsEmpty());
    // Neither the update of another field nor the row without a note may touch the memo file.
    EXPECT_EQ(support::readBytes(m_folder / "calls.FPT"), memos);

    SKIP_WITHOUT_LINUX_TOOLS();
    markCodePage(express, western); // For dbfread to read their Western texts.
    EXPECT_EQ(byDbfread(m_folder / "orderdetails.dbf", "len(rows),rows[-1]['PRODUCTID'],rows[-1]['UNITPRICE']"),
              "3654 -1500 19.99");
    // The appended orders were given no ORDERID, yet all 2330 rows have one of their own.
    EXPECT_EQ(byDbfread(m_folder / "orders.dbf", "len(rows),len({r['ORDERID'] for r in rows})"), "2330 2330");
    EXPECT_EQ(byDbfread(m_folder / "calls.dbf", "rows[0]['NOTES'][:5],rows[-1]['NOTES']"), "Nancy None");
    const auto byProduct = recordsByIndexDump(m_folder / "orderdetails.cdx", "PRODUCTID");
    // One more than the live rows: this tag has no filter on deletion, so the deleted row 1 keeps
    // its entry.
    EXPECT_EQ(byProduct.size(), 3655u);
    EXPECT_TRUE(std::ranges::is_sorted(byProduct, {}, [&](auto n) { return details.read(n).number("PRODUCTID"); }));
    EXPECT_EQ(recordsByIndexDump(m_folder / "orderdetails.cdx", "PRIMARYKEY").size(), 3655u);
}

} // namespace
} // namespace xbase::test
