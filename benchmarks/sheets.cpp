// Writes and reads a workbook of 100,000 rows of 15 columns, beside openpyxl and a bare unzip.
#include "app/sheets/excel_rows.h"
#include "app/sheets/workbook_writer.h"
#include "benchmarks/report.h"
#include "tests/support/files.h"

#include <cstdlib>

using namespace kavolin;

namespace {

// Also handed to the peer's scripts, and the row count that a read must return. The printed labels
// spell the number out and need changing with it.
constexpr int rowCount = 100'000;

// Both print the seconds of their work, without the interpreter's start.
constexpr auto peerWrite = R"(
import openpyxl, sys, time
start = time.perf_counter()
workbook = openpyxl.Workbook(write_only=True)
sheet = workbook.create_sheet("ImportData")
for n in range(int(sys.argv[2])):
    sheet.append([f"BILL-{n // 3}", f"IV{n // 3}", "2026-12-16", f"C{n % 2000}", "S1", "D1", "01", 30, 0,
                  f"ขายสินค้าตามใบสั่งซื้อ {n // 3}", f"P-{n % 5000}", f"สินค้า {n % 5000}", n % 9 + 1, n % 977 + 0.25, 0])
workbook.save(sys.argv[1])
print(time.perf_counter() - start))";

// The list draws every row out of openpyxl's lazy reader, so that the time covers the whole sheet.
constexpr auto peerRead = R"(
import openpyxl, sys, time
start = time.perf_counter()
rows = list(openpyxl.load_workbook(sys.argv[1], read_only=True).active.values)
print(time.perf_counter() - start))";

// Writes the same cells as peerWrite, so change the two together or the comparison is no longer
// fair. Row 7, for example, holds BILL-2, C7, P-7, a quantity of 8 and a price of 7.25.
void writeBills(const QString &path)
{
    const auto numbered = [](const char *prefix, int number) { return prefix + QString::number(number); };
    WorkbookWriter workbook("cannot write");
    SheetWriter &sheet = workbook.addSheet("ImportData");
    for (int n = 0; n < rowCount; ++n) {
        sheet.addRow({numbered("BILL-", n / 3), numbered("IV", n / 3), "2026-12-16", numbered("C", n % 2000), "S1",
                      "D1", "01", 30, 0, numbered("ขายสินค้าตามใบสั่งซื้อ ", n / 3), numbered("P-", n % 5000),
                      numbered("สินค้า ", n % 5000), n % 9 + 1, n % 977 + 0.25, 0});
    }
    workbook.save(path);
}

// The script times itself and prints the seconds, which are parsed from its output.
double secondsOfPeer(const char *script, const std::string &file)
{
    return std::stod(support::outputOf({"/usr/bin/python3", "-c", script, file, std::to_string(rowCount)}));
}

void compareReading(const std::string &kind, const std::string &file)
{
    SheetRows rows;
    const double ours = bench::secondsOf([&] { rows = ExcelRows::readSheetRows(QString::fromStdString(file)); });
    // An incomplete read ends the program, so that it cannot pass for a fast one. The count is
    // tested first, so last() has a row to return.
    if (rows.size() != rowCount || rows.last().size() != 15)
        std::abort();
    // The shell gets the path as $0, so it needs no escaping. The time includes starting the shell
    // and unzip.
    const double unzip = bench::secondsOf([&] { support::outputOf({"sh", "-c", "unzip -p \"$0\" >/dev/null", file}); });

    bench::note("read 100,000 x 15, " + kind, ours, "s");
    // The peer's seconds over ours: 8 against 2 gives 4 times.
    bench::atLeast("  as fast as openpyxl, read-only", secondsOfPeer(peerRead, file) / ours, "times", 4);
    bench::atMost("  as slow as unzip -p", ours / unzip, "times", 5);
}

} // namespace

int main()
{
    const support::TempDir folder;
    const std::string ourFile = folder / "ours.xlsx";
    const std::string peerFile = folder / "peer.xlsx";

    const double writing = bench::secondsOf([&] { writeBills(QString::fromStdString(ourFile)); });
    bench::note("write 100,000 x 15", writing, "s");
    // This call also creates the peer's file, so it must come before the second comparison below.
    bench::atLeast("  as fast as openpyxl, write-only", secondsOfPeer(peerWrite, peerFile) / writing, "times", 4);

    compareReading("written by us", ourFile);
    compareReading("written by openpyxl", peerFile);
}
