// Whatever the settings file holds, it is refused, or read as something that survives being saved.
#include "app/foundation/settings.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    static const QTemporaryDir keys;
    kavolin::AppSettings settings;
    try {
        settings = kavolin::AppSettings::fromJson({data, static_cast<qsizetype>(size)}, keys.path());
    } catch (const std::exception &) {
        return 0;
    }
    const auto again = kavolin::AppSettings::fromJson(settings.toJson(keys.path()), keys.path());
    if (again.savedCompanies.size() != settings.savedCompanies.size())
        std::abort();
    return 0;
}
