/*
 * Opens a company's folder of tables and offers what the bookkeeping code shares: the one row of a
 * settings table, the company's name and the stamp of user and date on a record. The constructor
 * checks the key fields first, so the lookups that rely on them can take them for granted. It also
 * stores the date that sign later writes.
 */
#include "engine/books/company.h"

#include "engine/books/refusal.h"

namespace books {

namespace {

/// The fields by which Express finds and links the rows of its tables, which every release of it has.
constexpr std::pair<std::string_view, std::string_view> keyFields[] = {
    {"ISRUN", "DOCTYP"},    {"ISRUN", "PREFIX"},   {"ISRUN", "DOCNUM"},   {"ISTAB", "TABTYP"},   {"ISTAB", "TYPCOD"},
    {"ISACC", "ACCTYP"},    {"ISACC", "ACCCOD"},   {"ISVAT", "VATREC"},   {"ISVAT", "DOCNUM"},   {"ISVAT", "RECTYP"},
    {"ISTAX", "TAXTYP"},    {"ISTAX", "TAXNUM"},   {"ISTAX", "REFNUM"},   {"ARMAS", "CUSCOD"},   {"APMAS", "SUPCOD"},
    {"ARBAL", "CUSCOD"},    {"APBAL", "SUPCOD"},   {"STMAS", "STKCOD"},   {"STLOC", "STKCOD"},   {"STLOC", "LOCCOD"},
    {"STCRD", "STKCOD"},    {"STCRD", "LOCCOD"},   {"STCRD", "DOCNUM"},   {"STCRD", "SEQNUM"},   {"STCRD", "POSOPR"},
    {"STTRN", "DOCNUM"},    {"ARTRN", "DOCNUM"},   {"ARTRN", "RECTYP"},   {"ARTRN", "CUSCOD"},   {"APTRN", "DOCNUM"},
    {"APTRN", "RECTYP"},    {"APTRN", "SUPCOD"},   {"ARTRNRM", "DOCNUM"}, {"ARTRNRM", "SEQNUM"}, {"ARRCPIT", "RCPNUM"},
    {"ARRCPIT", "DOCNUM"},  {"APRCPIT", "RCPNUM"}, {"APRCPIT", "DOCNUM"}, {"ARRCPCQ", "RCPNUM"}, {"ARRCPCQ", "CHQNUM"},
    {"APRCPCQ", "RCPNUM"},  {"APRCPCQ", "CHQNUM"}, {"BKMAS", "BNKACC"},   {"BKTRN", "BNKACC"},   {"BKTRN", "CHQNUM"},
    {"BKTRN", "VOUCHER"},   {"GLACC", "ACCNUM"},   {"GLBAL", "ACCNUM"},   {"GLBAL", "DEPCOD"},   {"GLJNL", "VOUCHER"},
    {"GLJNLIT", "VOUCHER"}, {"GLJNLIT", "ACCNUM"}, {"POPR", "PONUM"},     {"POPR", "SUPCOD"},    {"POPRIT", "PONUM"},
    {"POPRIT", "STKCOD"},   {"OESO", "SONUM"},     {"OESO", "CUSCOD"},    {"OESOIT", "SONUM"},   {"OESOIT", "STKCOD"},
};

} // namespace

// The local date is taken once, here; sign stamps this stored date and does not ask the clock
// again.
Company::Company(const std::filesystem::path &folder, xbase::Access access, xbase::FileSystem &fileSystem)
    : m_database(folder, access, fileSystem), m_today(xbase::localToday())
{
    // Checked at opening, so that a missing field shows before any document is begun rather than
    // halfway through one.
    m_database.requireFields(keyFields);
}

// Gives the first row that is not deleted and ignores later ones. A table whose rows are all
// deleted is refused like an empty one.
Record Company::onlyRow(std::string_view tableName)
{
    const Table &rows = table(tableName);
    // Record numbers run from 1 up to and including the count.
    for (xbase::RecordNumber number = 1; number <= rows.recordCount(); ++number) {
        if (Record row = rows.read(number); !row.isDeleted())
            return row;
    }
    throw Refusal("EMPTY_TABLE", "ตาราง {} ไม่มีข้อมูล", {tableName});
}

// The Thai name, or the English one when the Thai is blank.
std::string Company::name()
{
    const Record row = info();
    return std::string(row.trimmed(row.text("THINAM").empty() ? "ENGNAM" : "THINAM"));
}

// Each call renews the user and date of the last change. A record number of 0 marks a row not yet
// in its table, and only such a row gets CREBY and CREDAT, so later changes keep the name of its
// creator.
void Company::sign(Record &record) const
{
    record.setText("USERID", m_user).setDate("CHGDAT", m_today);
    if (record.recordNumber() == 0)
        record.setText("CREBY", m_user).setDate("CREDAT", m_today);
}

} // namespace books
