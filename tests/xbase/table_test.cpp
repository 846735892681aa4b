/*
 * Checks how tables behave from creation to commit, each test in temporary folders of its own. The
 * usual path is to create a table, open a Database on its folder, fill a Record with its setters,
 * hand it to append() or update(), and commit(). Setters work on the record in memory, so many
 * refusals show before a file is involved. Results are judged by bytes on disk, exceptions,
 * searches, outside readers or checkFolder().
 */
#include "common/tis620.h"
#include "engine/xbase/cdx/expression.h"
#include "engine/xbase/number_text.h"
#include "tests/xbase/fixture.h"

namespace xbase::test {
namespace {

std::vector<RecordNumber> numbersOf(const std::vector<Record> &records)
{
    std::vector<RecordNumber> numbers;
    for (const Record &record : records)
        numbers.push_back(record.recordNumber());
    return numbers;
}

TEST(Table, IndependentReadersAgreeOnBothDialects)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    for (const Dialect dialect : {Dialect::VisualFoxPro, Dialect::FoxPro2}) {
        const support::TempDir folder;
        // The names go in as lower case, while the checks below ask for T.DBF and the tag NAME, so
        // creating a table must turn them into capitals.
        createTable(folder.path(), {"t",
                                    {{"name", 'C', 8}, {"qty", 'N', 7, 2}, {"day", 'D', 8}, {"paid", 'L', 1}},
                                    {{"name", "name", ".NOT.DELETED()"}},
                                    dialect});
        Database database(folder.path(), Access::Write);
        Table &table = database.table("t");
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value to two
        // decimals would give -1.00. The expected -1.01 needs rounding by the decimal digits.
        table.append(table.blank()
                         .setText("NAME", common::utf8ToTis620("ข้าว"))
                         .setNumber("QTY", -1.005)
                         .setDate("DAY", common::makeDate(2026, 2, 28))
                         .setFlag("PAID", true));
        table.remove(table.read(table.append(table.blank().setText("NAME", "gone"))));
        // Cut to the field's 8 bytes, the name keeps a blank at its end, which reads back as "far
        // too". Setting a field that the table lacks does nothing.
        table.append(table.blank().setTextCut("NAME", "far too long").setText("MISSING", "ignored"));
        database.commit();

        EXPECT_EQ(byDbfread(folder / "T.DBF", "[[str(v) for v in r.values()] for r in rows]"),
                  "[['ข้าว', '-1.01', '2026-02-28', 'True'], ['far too', 'None', 'None', 'None']]");
        EXPECT_EQ(support::outputOf({"index_dump", "--type=char", "--tag=NAME", (folder / "T.CDX").string()}),
                  "far too 3\n" + common::utf8ToTis620("ข้าว 1\n"));
    }
}

TEST(Table, OfFoxPro2MayLeaveOutTheDisplacementsOfItsFields)
{
    const support::TempDir folder;
    createTable(folder.path(), {"T", {{"NAME", 'C', 8}, {"QTY", 'N', 7, 2}}, {}, Dialect::FoxPro2});
    // The header takes 32 bytes and each field descriptor another 32, with the displacement at
    // byte 12: offsets 44 and 76 for the two fields.
    for (const std::size_t field : {0, 1})
        overwrite(folder / "T.DBF", 32 * (field + 1) + 12, std::string(4, '\0'));
    Database database(folder.path(), Access::Write);
    Table &table = database.table("T");
    table.append(table.blank().setText("NAME", "rice").setNumber("QTY", 2.5));
    database.commit();
    // A record is 16 bytes: the deletion mark, 8 for NAME and 7 for QTY. One closing byte follows
    // the last record, hence the 17.
    EXPECT_EQ(support::readBytes(folder / "T.DBF").substr(support::readBytes(folder / "T.DBF").size() - 17, 16),
              " rice       2.50");
}

TEST(Table, RefusesValuesThatDoNotFit)
{
    const support::TempDir folder;
    createTable(folder.path(), {"T",
                                {{"CODE", 'C', 3},
                                 {"QTY", 'N', 5, 2},
                                 {"DAY", 'D', 8},
                                 {"SUM", 'B', 8},
                                 {"AMOUNT", 'N', 13, 2},
                                 {"PRICE", 'N', 8, 2}}});
    Database database(folder.path(), Access::Read);
    Record record = database.table("T").blank();

    EXPECT_THAT([&] { record.setText("CODE", "ABCD"); }, ThrowsMessage<ValueError>(HasSubstr("T.CODE")));
    EXPECT_THROW(record.setNumber("QTY", 100000), ValueError);
    EXPECT_THROW(record.setNumber("SUM", NAN), ValueError);
    EXPECT_THROW(record.setText("DAY", "20260230"), ValueError);
    // Rounds to zero, and the minus sign goes with it.
    EXPECT_EQ(record.setNumber("QTY", -0.001).raw("QTY"), " 0.00");

    // A number keeps its field's decimals or is refused; it never loses them to fit. The refusal names it in plain
    // digits.
    const std::tuple<const char *, double, const char *, const char *> numbers[] = {
        {"AMOUNT", 12345678901.23, nullptr, " 12345678901.23 "},
        {"AMOUNT", 1e10, nullptr, " 10000000000 "},
        {"AMOUNT", 1.07e10, nullptr, " 10700000000 "},
        {"AMOUNT", 1234567890.12, "1234567890.12", nullptr},
        {"PRICE", 999999.99, nullptr, " 999999.99 "},
        {"PRICE", 7e5, nullptr, " 700000 "},
        {"PRICE", 99999.99, "99999.99", nullptr},
        {"QTY", 1234.5678, nullptr, " 1234.5678 "},
        {"QTY", 1234.56, nullptr, " 1234.56 "},
        {"QTY", 99.995, nullptr, " 99.995 "},
        {"QTY", 9.995, "10.00", nullptr},
        {"QTY", -9.99, "-9.99", nullptr},
        {"QTY", -10.5, nullptr, " -10.5 "},
    };
    // A null `stored` marks a value that must be refused. QTY holds 5 characters with 2 decimals:
    // 9.995 becomes 10.00 and fits, while 99.995 would become 100.00 and is refused under its
    // unrounded digits. The blanks around a refused number make sure that no exponent or further
    // digit touches it.
    for (const auto &[field, value, stored, named] : numbers) {
        if (stored)
            EXPECT_EQ(record.setNumber(field, value).raw(field), stored) << value;
        else
            EXPECT_THAT([&] { record.setNumber(field, value); },
                        ThrowsMessage<ValueError>(AllOf(HasSubstr("T." + std::string(field)), HasSubstr(named))));
    }
    EXPECT_EQ(record.setTextRightAligned("CODE", "7").raw("CODE"), "  7");
    EXPECT_EQ(record.text("MISSING"), "");
    EXPECT_EQ(record.number("MISSING"), 0);
    EXPECT_THROW(database.table("../T"), MissingTableError);
}

#ifndef _WIN32 // The zone is set as POSIX sets it.
TEST(Table, IsStampedWithTheLocalDate)
{
    // A zone whose day is not UTC's at this hour, as in Thailand before seven in the morning.
    const std::time_t now = std::time(nullptr);
    // Copied into a string, because the pointer from getenv() may not survive setenv(). An unset
    // and an empty TZ are both restored as unset.
    const std::string earlier = std::getenv("TZ") ? std::getenv("TZ") : "";
    // POSIX counts the offset westward: WST+12 is 12 hours behind UTC and EST-13 is 13 ahead. At
    // 05:00 UTC the first gives 17:00 of the day before; at 12:00 UTC the second gives 01:00 of
    // the next day.
    setenv("TZ", std::gmtime(&now)->tm_hour < 12 ? "WST+12" : "EST-13", 1);
    tzset();

    const support::TempDir folder;
    createBills(folder.path(), 1);
    const std::time_t written = std::time(nullptr);
    const std::tm local = *std::localtime(&written);
    if (earlier.empty())
        unsetenv("TZ");
    else
        setenv("TZ", earlier.c_str(), 1);
    tzset();

    // Bytes 1 to 3 hold year, month and day as plain numbers. tm_year counts from 1900, so 2026 is
    // 126 and is stored as 26.
    const std::string header = support::readBytes(folder / "BILLS.DBF").substr(1, 3);
    EXPECT_EQ(header, std::string({static_cast<char>(local.tm_year % 100), static_cast<char>(local.tm_mon + 1),
                                   static_cast<char>(local.tm_mday)}));
}
#endif

TEST(Table, RefusesARowWhoseKeyWouldLoseDecimals)
{
    const support::TempDir folder;
    // AMOUNT has room for 13 characters, but the key gives it 8. 99999.99 just fits; 999999.99,
    // -10000.00 and 700000.00 need 9, so the row is refused although the field could hold the
    // number.
    createTable(
        folder.path(),
        {"T", {{"CODE", 'C', 3}, {"AMOUNT", 'N', 13, 2}}, {{"BYAMOUNT", "CODE+STR(AMOUNT,8,2)", ".NOT.DELETED()"}}});
    Database database(folder.path(), Access::Write);
    Table &table = database.table("T");
    table.append(table.blank().setText("CODE", "A").setNumber("AMOUNT", 99999.99));
    EXPECT_THAT([&] { table.append(table.blank().setText("CODE", "B").setNumber("AMOUNT", 999999.99)); },
                ThrowsMessage<ValueError>(AllOf(HasSubstr("T.AMOUNT"), HasSubstr("999999.99"), HasSubstr("BYAMOUNT"))));
    EXPECT_THAT([&] { table.update(table.read(1).setNumber("AMOUNT", -10000)); },
                ThrowsMessage<ValueError>(HasSubstr(" -10000 ")));
    EXPECT_THAT([&] { table.append(table.blank().setText("CODE", "C").setNumber("AMOUNT", 7e5)); },
                ThrowsMessage<ValueError>(HasSubstr(" 700000 ")));
    // Committing after the three refusals shows that they left nothing behind, neither a row nor a
    // key.
    database.commit();

    EXPECT_EQ(table.recordCount(), 1u);
    EXPECT_EQ(table.read(1).raw("AMOUNT"), "     99999.99");
    EXPECT_THAT(checkFolder(folder.path()), IsEmpty());
}

TEST(Table, EvaluatesExpressionsAsFoxProDoes)
{
    const support::TempDir folder;
    createBills(folder.path(), 11);
    Database database(folder.path(), Access::Read);
    const Record row = database.table("BILLS").read(11);

    // In the second key, 12.5 rounds to 13 in the default width of 10, gives up decimals to fit a
    // width of 4, and becomes an asterisk in a width of 1. In the third, 10 + 11 - 1 makes 20. In
    // the last, SUBSTR() from 0 or past the end adds nothing.
    const std::pair<const char *, const char *> keys[] = {
        {"cuscod+DTOS(docdat)+SUBSTR(DOCNUM,1,2)", "C3        20260111IV"},
        {"STR(AMOUNT,10,4)+STR(AMOUNT)+STR(AMOUNT,4,3)+STR(AMOUNT,1)", "   12.5000        1312.5*"},
        {"STR(VAL(SUBS(DOCNUM,3))+RECNO()-1,3)", " 20"},
        {"UPPER('a'+[b])+LEFT(DOCNUM,1)+RIGHT(ALLTRIM(DOCNUM),2)+SUBSTR(DOCNUM,0,2)+SUBSTR(DOCNUM,99)", "ABI10"},
    };
    for (const auto &[source, expected] : keys) {
        std::string key;
        Expression::parse(source, row.layout()).value().appendText(row, key);
        EXPECT_EQ(key, expected) << source;
    }

    // With = the text is compared up to the length of the right side, so DOCNUM='IV' holds for
    // IV10 while 'IV'=DOCNUM does not, and > follows the same rule. Bytes compare unsigned, which
    // puts C below 0xA1. AND binds tighter than OR, as the two filters made of constants show.
    const std::pair<const char *, bool> filters[] = {
        {".NOT.DELETED().AND.DOCNUM='IV'", true},
        {"DOCNUM=='IV'", false},
        {"'IV'=DOCNUM", false},
        {"DOCNUM > 'IV'", false},
        {"NOTE <> ' '", false},
        {"CUSCOD # '\xF9\xF9' .AND. CUSCOD < '\xA1'", true},
        {"AMOUNT>=12.5.AND.AMOUNT<13.AND.EMPTY(NOTE)", true},
        {".T..OR..F..AND..F.", true},
        {"(.T..OR..F.).AND..F.", false},
        {".NOT.CUSCOD='C3'", false},
    };
    for (const auto &[source, expected] : filters)
        EXPECT_EQ(Expression::parse(source, row.layout()).value().holds(row), expected) << source;

    for (const char *source : {"", "NOSUCH", "MYFUNC(DOCNUM)", "DOCNUM+AMOUNT", "DOCNUM-CUSCOD", "(DOCNUM", "NOTE='x"})
        EXPECT_FALSE(Expression::parse(source, row.layout())) << source;
}

TEST(Table, FindsTheSameRowsWithATagWithoutOneAndPastADamagedOne)
{
    const support::TempDir folder;
    createBills(folder.path(), 300);
    createBills(folder.path(), 300, "DAMAGED");
    support::writeBytes(folder / "DAMAGED.CDX", support::readBytes(folder / "DAMAGED.CDX").substr(0, 7000));
    TableSpec bare = billsSpec("BARE");
    bare.tags.clear();
    createTable(folder.path(), bare);
    Database database(folder.path(), Access::Write);
    addBills(database.table("BARE"), 0, 300);

    for (const char *name : {"BILLS", "BARE", "DAMAGED"}) {
        SCOPED_TRACE(name);
        const Table &table = database.table(name);
        // A common beginning is not enough: IV20 to IV29 must stay out.
        EXPECT_THAT(numbersOf(table.findAll({{"DOCNUM", "IV2"}})), ElementsAre(3));
        EXPECT_EQ(table.findAll({{"DOCDAT", "20260103"}, {"CUSCOD", "C2"}}).size(), 11u);
        EXPECT_TRUE(table.contains({{"DOCNUM", "IV299"}, {"MISSING", ""}}));
        EXPECT_FALSE(table.contains({{"DOCNUM", "IV299"}, {"CUSCOD", "C0"}}));
        // DOCNUM is 12 bytes wide and the X is the 13th character; cutting the value to the field
        // would wrongly find IV2.
        EXPECT_FALSE(table.contains({{"DOCNUM", "IV2         X"}}));
    }
}

TEST(Table, ASavepointTakesBackItsOwnChangesOnly)
{
    const support::TempDir folder;
    const support::TempDir expected;
    createBills(folder.path(), 50);
    createBills(folder.path(), 5, "OTHER");
    copyFiles(folder.path(), expected.path());
    {
        Database database(expected.path(), Access::Write);
        addBills(database.table("BILLS"), 50, 2);
        database.commit();
    }

    Database database(folder.path(), Access::Write);
    Table &table = database.table("BILLS");
    addBills(table, 50, 1);
    {
        // Never released, so its end takes back everything since it was made, including what
        // `inner` released: a release only hands the changes to the savepoint around it.
        const Savepoint failed(database);
        table.update(table.read(1).setText("NOTE", "changed"));
        Savepoint inner(database);
        addBills(table, 1000, 400);
        addBills(database.table("OTHER"), 1000, 1);
        inner.release();
        EXPECT_TRUE(table.contains({{"NOTE", "changed"}}));
    }
    Savepoint kept(database);
    addBills(table, 51, 1);
    kept.release();

    // Row 1 has its empty note back, which makes 50 bills and the two kept ones.
    EXPECT_EQ(table.findAll({{"NOTE", ""}}).size(), 52u);
    EXPECT_THAT(database.changedTables(), ElementsAre("BILLS"));
    database.commit();
    EXPECT_TRUE(snapshotOf(folder.path()) == snapshotOf(expected.path()));
}

TEST(Table, AReaderNoticesThatTheIndexWasChanged)
{
    const support::TempDir folder;
    createBills(folder.path(), 300);
    Database reader(folder.path(), Access::Read);
    // Makes the reader use the index before it is changed, so that anything it remembers is out of
    // date when it searches again.
    ASSERT_TRUE(reader.table("BILLS").contains({{"DOCNUM", "IV0"}}));

    Database writer(folder.path(), Access::Write);
    Table &table = writer.table("BILLS");
    table.update(table.read(40).setText("DOCNUM", "AA1"));
    addBills(table, 300, 500);
    writer.commit();

    EXPECT_TRUE(reader.table("BILLS").contains({{"DOCNUM", "AA1"}}));
    EXPECT_TRUE(reader.table("BILLS").contains({{"DOCNUM", "IV299"}}));
}

TEST(Table, RefusesDamagedFiles)
{
    const support::TempDir original;
    createBills(original.path(), 300);
    // Returns a function that damages a fresh copy, so no case sees another's damage.
    // checkFolder() has to report the damage, and opening the folder or adding a bill has to
    // throw. `damage` is captured by value because this parameter is gone when the inner function
    // runs.
    const auto afterDamage = [&](auto damage) {
        return [&, damage] {
            const support::TempDir folder;
            copyFiles(original.path(), folder.path());
            damage(folder / "BILLS.DBF", folder / "BILLS.CDX");
            EXPECT_THAT(checkFolder(folder.path()), testing::Not(IsEmpty()));
            Database database(folder.path(), Access::Write);
            addBills(database.table("BILLS"), 300, 1);
        };
    };
    const auto namesTag = ThrowsMessage<IndexError>(AllOf(HasSubstr("BILLS"), HasSubstr("BYNUMBER")));
    constexpr std::size_t firstKeySource = 2048;

    EXPECT_THROW(afterDamage([](auto table, auto) { fs::resize_file(table, 9000); })(), FormatError);
    EXPECT_THROW(afterDamage([](auto table, auto) { fs::resize_file(table, 0); })(), FormatError);
    EXPECT_THROW(afterDamage([](auto table, auto) { overwrite(table, 10, "\x05"); })(), FormatError);
    // The displacement of CUSCOD, which follows DOCNUM's 12 bytes: one byte off, or left out.
    EXPECT_THROW(afterDamage([](auto table, auto) { overwrite(table, 76, "\x0E"); })(), FormatError);
    EXPECT_THROW(afterDamage([](auto table, auto) { overwrite(table, 76, std::string(1, '\0')); })(), FormatError);
    EXPECT_THROW(afterDamage([](auto, auto index) { fs::remove(index); })(), IndexError);
    // A search gets past an index cut like this one, but adding a row needs it whole.
    EXPECT_THROW(afterDamage([](auto, auto index) { fs::resize_file(index, 7000); })(), IndexError);
    // CUSCOD is a valid key, but not the one that the stored keys were made from; UDF(1) cannot be
    // evaluated at all.
    EXPECT_THAT(afterDamage([](auto, auto index) { overwrite(index, firstKeySource, "CUSCOD"); }), namesTag);
    EXPECT_THAT(afterDamage([](auto, auto index) { overwrite(index, firstKeySource, "UDF(1)"); }), namesTag);
    EXPECT_THAT(afterDamage([](auto, auto index) { overwrite(index, firstKeySource - 18, "THAI"); }), namesTag);
    // This index is intact in itself but comes from 299 bills, so the last row of the table has no
    // key in it.
    const auto leaveIndexBehind = [](const fs::path &, const fs::path &index) {
        const support::TempDir older;
        createBills(older.path(), 299);
        support::writeBytes(index, support::readBytes(older / "BILLS.CDX"));
    };
    EXPECT_THAT(afterDamage(leaveIndexBehind), ThrowsMessage<IndexError>(HasSubstr("BILLS")));
}

} // namespace
} // namespace xbase::test
