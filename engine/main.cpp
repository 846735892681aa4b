// morvane_engine JOB-FILE RESULT-FILE
#include "engine/jobs/run.h"

#include <cstdio>

#ifdef _WIN32
// Wide arguments keep file names that the ANSI code page cannot hold.
int wmain(int argc, wchar_t **argv)
#else
int main(int argc, char **argv)
#endif
{
    // argc counts the program's own name too.
    if (argc != 3) {
        std::fputs("usage: morvane_engine JOB-FILE RESULT-FILE\n", stderr);
        return 2;
    }
    return jobs::runFiles(argv[1], argv[2]);
}
