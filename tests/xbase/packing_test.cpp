// The whole check judges what a leaf holds, whichever way another program packed it.
#include "common/tis620.h"
#include "tests/xbase/another_writer.h"
#include "tests/xbase/fixture.h"

namespace xbase::test {
namespace {

using testing::AllOf;
using testing::Not;

// Both the width of NAME and the key length of BYNAME; reading and packing leaves depend on the
// two being equal.
constexpr std::size_t nameLength = 40;

/// Names that begin alike and go on after a blank, so that a key may share a blank of the key before.
std::string firmName(int number)
{
    // Four firms share each branch number: 9 gives branch 2 with the second tail. In TIS-620 a
    // Thai letter is one byte, so the longest name used here has 30 bytes and fits the field; in
    // UTF-8 it would not.
    static const char *const tails[] = {"", " จำกัด", " จำกัด (มหาชน)", " ๆ"};
    const std::string branch = number < 4 ? "" : " " + std::to_string(number / 4);
    return common::utf8ToTis620("บริษัท ทดสอบ" + branch + tails[number % 4]);
}

void addFirms(Table &table, int first, int count)
{
    for (int number = first; number < first + count; ++number)
        table.append(table.blank().setText("CODE", std::to_string(number)).setText("NAME", firmName(number)));
}

void createFirms(const fs::path &folder)
{
    createTable(folder,
                {"FIRMS", {{"CODE", 'C', 6}, {"NAME", 'C', nameLength}}, {{"BYNAME", "NAME", ".NOT.DELETED()"}}});
    Database database(folder, Access::Write);
    addFirms(database.table("FIRMS"), 0, 400);
    database.commit();
}

/// A leaf in the middle of BYNAME, which has neighbours on both sides.
std::size_t middleLeaf(const std::string &index)
{
    // The middle one has two neighbours only if the tag has at least three leaves, which the 400
    // firms are there to provide.
    const std::vector<std::size_t> leaves = leafPages(index, tagHeaders(index).at("BYNAME"));
    return leaves.at(leaves.size() / 2);
}

/// What a reader that goes by the masks makes of a leaf: its place, count, links and free bytes, and its entries.
std::string meaningOf(const std::string &index, std::size_t page)
{
    // The masks and bit widths in bytes 14 to 23 are left out on purpose. They count only through
    // the entries they yield, so two packings of the same entries can differ there.
    std::string meaning = std::to_string(index[page] & 3) + ' ' + index.substr(page + 2, 12);
    try {
        for (const LeafEntry &entry : leafEntries(index, page, nameLength, ' '))
            meaning += entry.key + std::to_string(entry.record) + '|';
    } catch (const std::exception &) {
        // A leaf that cannot be read has a meaning of its own, different from that of the sound
        // leaf.
        meaning += "unreadable";
    }
    return meaning;
}

// Keeps two folders with the same rows: m_original as the engine packed its index, and m_folder
// with the leaves packed again by the rule under test.
class Packings : public testing::TestWithParam<LeafRule> {
protected:
    Packings()
    {
        createFirms(m_original.path());
        copyFiles(m_original.path(), m_folder.path());
        m_sharingMore = packLeaves(m_folder / "FIRMS.CDX", GetParam());
    }

    fs::path index() const { return m_folder / "FIRMS.CDX"; }

    support::TempDir m_original;
    support::TempDir m_folder;
    std::size_t m_sharingMore = 0;
};

TEST_P(Packings, AreBothSoundAndTakeWrites)
{
    EXPECT_GT(m_sharingMore, 50u) << "many keys may share a blank of the key before";
    const std::string packed = support::readBytes(index());
    const std::string ours = support::readBytes(m_original / "FIRMS.CDX");
    if (GetParam().sharing == Sharing::WithoutPadding)
        EXPECT_EQ(packed, ours) << "packed as we pack";
    else
        EXPECT_NE(packed, ours);
    // Byte 23 of a leaf is the size of one packed entry. The middle leaf is looked up in each file
    // separately, as its place may differ.
    EXPECT_EQ(packed[middleLeaf(packed) + 23] - ours[middleLeaf(ours) + 23], static_cast<int>(GetParam().widerBy));
    EXPECT_THAT(checkFolder(m_folder.path()), IsEmpty());

    Database database(m_folder.path(), Access::Write);
    Table &table = database.table("FIRMS");
    addFirms(table, 400, 300);
    // Renames rows 3, 6 and so on to 300 with numbers from 1007 to 1700, which no other row uses.
    // Row 2, deleted next, is not among them.
    for (RecordNumber number = 1; number <= 100; ++number)
        table.update(table.read(number * 3).setText("NAME", firmName(static_cast<int>(number) * 7 + 1000)));
    table.remove(table.read(2));
    database.commit();
    EXPECT_THAT(checkFolder(m_folder.path()), IsEmpty());

    SKIP_WITHOUT_LINUX_TOOLS();
    const std::vector<RecordNumber> byName = recordsByIndexDump(index(), "BYNAME");
    // 400 firms and 300 more, less the deleted one, which the tag's filter leaves out.
    EXPECT_EQ(byName.size(), 699u);
    EXPECT_TRUE(std::ranges::is_sorted(byName, {}, [&](RecordNumber number) {
        return std::pair(std::string(table.read(number).text("NAME")), number);
    }));
}

TEST_P(Packings, RefuseALeafThatIsDamaged)
{
    const std::string sound = support::readBytes(index());
    const std::size_t page = middleLeaf(sound);
    const std::vector<LeafEntry> entries = leafEntries(sound, page, nameLength, ' ');
    // The damages below touch entries 1 and 2 and the last one, which must be different entries.
    ASSERT_GE(entries.size(), 4u);
    // Packs by the same rule as the sound leaf, so the changed entry is the only fault.
    const auto repacked = [&](auto damage) {
        std::vector<LeafEntry> damaged = entries;
        damage(damaged);
        std::string bytes = sound;
        packLeaf(bytes, page, nameLength, ' ', damaged, GetParam());
        return bytes;
    };
    const auto freeCountPlus = [&](int by) {
        std::string bytes = sound;
        bytes[page + 12] = static_cast<char>(bytes[page + 12] + by);
        return bytes;
    };
    // The X replaces the last padding blank, where it leaves the order of keys intact, so only the
    // comparison with the rows can find it. Without its last entry the leaf no longer agrees with
    // its branch page, which repeats the last key of each child.
    const std::pair<std::string, const char *> damages[] = {
        {freeCountPlus(1), "หน้าใบนับที่ว่างผิด"},
        {freeCountPlus(-1), "หน้าใบนับที่ว่างผิด"},
        {repacked([](auto &damaged) { std::swap(damaged[1], damaged[2]); }), "รายการในดัชนีเรียงลำดับผิด"},
        {repacked([](auto &damaged) { damaged[1].key[nameLength - 1] = 'X'; }), "มีระเบียนที่ไม่มีในดัชนี"},
        {repacked([](auto &damaged) { damaged[1].record = damaged[2].record; }), "มีรายการในดัชนีที่ไม่มีระเบียน"},
        {repacked([](auto &damaged) { damaged.pop_back(); }), "หน้ากิ่งไม่ตรงกับรายการสุดท้ายของหน้าลูก"},
    };
    for (const auto &[bytes, fault] : damages) {
        SCOPED_TRACE(fault);
        // Writes the whole index anew, which also removes the damage of the round before. The
        // refused append is never committed, so the table stays as it was.
        support::writeBytes(index(), bytes);
        EXPECT_THAT(checkFolder(m_folder.path()), ElementsAre(AllOf(HasSubstr("BYNAME"), HasSubstr(fault))));
        Database database(m_folder.path(), Access::Write);
        Table &table = database.table("FIRMS");
        EXPECT_THROW(addFirms(table, 400, 1), IndexError);
    }
}

TEST_P(Packings, CatchEveryChangedByteOfALeafThatChangesWhatItHolds)
{
    const std::string sound = support::readBytes(index());
    const std::size_t page = middleLeaf(sound);
    const std::string meaning = meaningOf(sound, page);
    std::size_t changedMeaning = 0;
    for (std::size_t at = page; at < page + pageSize; ++at) {
        // Flips the lowest and the highest bit of each byte, one at a time.
        for (const int flip : {0x01, 0x80}) {
            std::string bytes = sound;
            bytes[at] = static_cast<char>(bytes[at] ^ flip);
            // Flips in unused space, for example, change nothing that a reader sees, and the check
            // is free to accept them.
            if (meaningOf(bytes, page) == meaning)
                continue;
            ++changedMeaning;
            support::writeBytes(index(), bytes);
            EXPECT_THAT(checkFolder(m_folder.path()), Not(IsEmpty())) << "byte " << at - page << " ^ " << flip;
        }
    }
    // Guards against a test that passes because nearly every flip was skipped.
    EXPECT_GT(changedMeaning, 400u);
}

INSTANTIATE_TEST_SUITE_P(Checker, Packings,
                         testing::Values(LeafRule{Sharing::WithoutPadding}, LeafRule{Sharing::Everything},
                                         LeafRule{Sharing::Everything, 1}),
                         [](const auto &info) {
                             // Two rules share everything, so the width of their entries has to
                             // tell their names apart; test names must be unique.
                             return info.param.sharing == Sharing::WithoutPadding ? "AsFoxPro"
                                    : info.param.widerBy == 0                     ? "SharingPadding"
                                                                                  : "SharingPaddingInWiderEntries";
                         });

} // namespace
} // namespace xbase::test
