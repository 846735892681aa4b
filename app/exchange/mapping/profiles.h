// Mapping profiles: the built-in ones for marketplaces and other services, and the rules for the user's own.
#pragma once

#include "app/foundation/settings.h"

#include <optional>

namespace kavolin {

const QList<MappingProfile> &mappingPresets();
QList<MappingProfile> presetsForModule(const QString &moduleKey);
bool isPreset(const MappingProfile &profile);

/// Those of the module, in stored order.
QList<MappingProfile> profilesOfModule(const QList<MappingProfile> &stored, const QString &moduleKey);

/// Replaces the profile of the same id, else that of the same module and name; appends when there is neither.
void storeProfile(QList<MappingProfile> &stored, const MappingProfile &profile);

/// The module's first stored profile that names at least two of the headers exactly.
std::optional<MappingProfile> profileFitting(const QList<MappingProfile> &stored, const QString &moduleKey,
                                             const QStringList &headers);

} // namespace kavolin
