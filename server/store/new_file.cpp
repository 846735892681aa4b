/*
 * Creates a file under a random temporary name, lets the caller fill it, and renames it once its
 * contents are synced. The destructor removes what still has the temporary name; after a rename
 * that is nothing.
 */
#include "server/store/new_file.h"

#include "server/store/crypto.h"

#include <fcntl.h>
#include <unistd.h>

namespace server {

namespace {

bool synced(const std::filesystem::path &path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool done = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return done;
}

} // namespace

NewFile::NewFile(const std::filesystem::path &folder)
    : m_path(folder / (randomHex() + ".partial")),
      m_stream(m_path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary)
{
}

NewFile::~NewFile()
{
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

void NewFile::keepAs(const std::string &name)
{
    const auto folder = m_path.parent_path();
    // Closing flushes the last buffered bytes, so the check below sees a failure of that flush as
    // well as of earlier writes.
    m_stream.close();
    if (!m_stream || !synced(m_path))
        throw std::runtime_error("cannot write a file in " + folder.string());
    std::filesystem::rename(m_path, folder / name);
    // The new name itself survives a power cut only when the folder is synced too.
    if (!synced(folder))
        throw std::runtime_error("cannot flush " + folder.string());
}

} // namespace server
