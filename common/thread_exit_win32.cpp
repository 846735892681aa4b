// MinGW frees a thread's thread_local storage from one pthread key, and runs those objects' destructors from another,
// in the order in which the keys were made. Left alone the storage goes first: Qt's destructors then work on freed
// memory, and the program later hangs as it ends. So the destructors' key is made before anything else runs.
#ifdef _WIN32

#include <cxxabi.h>

/// The build names this to the linker, since nothing calls it.
extern "C" [[gnu::constructor(101)]] void orderThreadExit()
{
    abi::__cxa_thread_atexit([](void *) {}, nullptr, nullptr);
}

#endif
