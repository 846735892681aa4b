// The published versions of the desktop program, and their update packages.
#pragma once

#include "server/store/store.h"

#include <optional>

namespace server {

struct Release {
    std::string version;
    std::string notes;
    std::string downloadUrl; ///< A web page for installing by hand.
    std::string sha256;      ///< Of the package; empty without one.
};

class Releases {
public:
    explicit Releases(Store &store) : m_store(store) {}

    /// Makes this the latest release, with a copy of the package unless that path is empty.
    Release publish(Release release, const std::filesystem::path &package);

    /// The one published last, whatever its number; all empty before the first.
    Release latest();

    /// Packages are found by their digest, so a download stays right when another release follows it.
    std::optional<std::filesystem::path> package(const std::string &sha256);

private:
    Store &m_store;
};

} // namespace server
