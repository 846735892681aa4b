// The workbook reader's own XML scanner against expat, which is the measure of it: on any part that the scanner is
// given, the two must read the same or both refuse. The scanner is fed in small pieces, to reach its seams.
#include "tests/sheets/xml_readings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    const std::string_view part(data, size);
    if (!xml_readings::scannerReads(part))
        return 0;
    const auto expected = xml_readings::expatReading(part);
    for (const std::size_t pieceSize : {size, std::size_t(1), std::size_t(5)}) {
        if (xml_readings::scannerReading(part, pieceSize) != expected)
            std::abort();
    }
    return 0;
}
