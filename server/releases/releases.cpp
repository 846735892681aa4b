/*
 * Records published versions in a table and keeps their packages as files named by digest.
 * publish() stores the package before it inserts the row, so no row is written for a package that
 * could not be kept. latest() and package() go by the table alone, where the highest id is the
 * newest release.
 */
#include "server/releases/releases.h"

#include "server/store/crypto.h"
#include "server/store/new_file.h"

namespace server {

namespace {

/// Gives the digest of the copy.
std::string copyPackage(const std::filesystem::path &package, const std::filesystem::path &folder)
{
    std::ifstream source(package, std::ios::binary);
    NewFile copy(folder);
    std::iostream &bytes = copy.stream();
    // Inserting a stream buffer that yields nothing sets failbit, so an empty package ends here
    // just like a failed write. The sizes are compared because a read that stops early does not
    // fail by itself.
    if (!(bytes << source.rdbuf()).flush() || std::uintmax_t(bytes.tellp()) != std::filesystem::file_size(package))
        throw std::runtime_error("cannot copy " + package.string() + ", or it is empty");

    bytes.seekg(0);
    const std::string sha256 = sha256Hex(bytes);
    // Hashing reads to the end and leaves eofbit and failbit set. keepAs() would take that for a
    // failed write, so only badbit is carried over.
    bytes.clear(bytes.rdstate() & std::ios::badbit);
    copy.keepAs(sha256 + ".zip");
    return sha256;
}

} // namespace

Release Releases::publish(Release release, const std::filesystem::path &package)
{
    if (release.version.empty())
        throw std::runtime_error("the version is empty");
    if (package.empty() && release.downloadUrl.empty())
        throw std::runtime_error("a release needs a package or a download page");

    release.sha256 = package.empty() ? "" : copyPackage(package, m_store.folder("releases"));
    m_store.write([&](SQLite::Database &database) {
        query(database, "INSERT INTO releases VALUES (NULL, ?, ?, ?, ?)", release.version, release.notes,
              release.downloadUrl, release.sha256)
            .exec();
    });
    return release;
}

Release Releases::latest()
{
    return m_store.read([](SQLite::Database &database) {
        SQLite::Statement row(database,
                              "SELECT version, notes, download_url, sha256 FROM releases ORDER BY id DESC LIMIT 1");
        return row.executeStep() ? row.getColumns<Release, 4>() : Release{};
    });
}

std::optional<std::filesystem::path> Releases::package(const std::string &sha256)
{
    const bool published = !sha256.empty() && m_store.read([&](SQLite::Database &database) {
        return query(database, "SELECT 1 FROM releases WHERE sha256 = ?", sha256).executeStep();
    });
    return published ? std::optional(m_store.folder("releases") / (sha256 + ".zip")) : std::nullopt;
}

} // namespace server
