// The real host program, where it has no application to load.

#include "tests/support/files.h"

#include <gmock/gmock.h>

#ifndef _WIN32

namespace {

TEST(LinuxHost, EndsWithCode1WithoutAUsableLibrary)
{
    const support::TempDir folder;
    std::filesystem::copy(support::bundledProgram("morvane_desktop"), folder.path());
    // The shell takes the program's path as $0, folds its error output into the rest and prints
    // the exit code as a last line, so one string shows both.
    const auto start = [&] {
        return support::outputOf({"sh", "-c", R"("$0" 2>&1; echo "code $?")", folder / "morvane_desktop"});
    };
    const auto failure = testing::EndsWith("Failed to create view controller.\ncode 1\n");

    EXPECT_THAT(start(), failure);
    support::writeBytes(folder / "data/app.so", "not a library");
    EXPECT_THAT(start(), failure);
}

} // namespace

#endif
