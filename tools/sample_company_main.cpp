// sample_company DIR [--documents N]
#include "tools/sample_company/sample_company.h"

#include <cstdio>
#include <string>

namespace {

int usage()
{
    std::fputs("usage: sample_company DIR [--documents N]\n", stderr);
    return 2;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t **argv)
#else
int main(int argc, char **argv)
#endif
try {
    using std::filesystem::path;
    // Only a folder alone, or a folder with the option and its number, is accepted. A first
    // argument that starts with a dash gets the usage text and is not taken for a folder name.
    if ((argc != 2 && (argc != 4 || path(argv[2]) != "--documents")) || argv[1][0] == '-')
        return usage();

    const std::string count = argc == 4 ? path(argv[3]).string() : std::to_string(sample::defaultDocumentCount);
    // At most six digits means at most 999999, which std::stoi can always convert.
    if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos)
        return usage();
    sample::writeCompany(argv[1], std::stoi(count));
    return 0;
} catch (const std::exception &error) {
    std::fprintf(stderr, "sample_company: %s\n", error.what());
    return 1;
}
