// A new company's folder is a copy of another one, so that it has every table that its release of Express needs.
#pragma once

#include <QString>

namespace kavolin {

/// The path of the new folder. Throws for a name that would not give a folder directly in `parent`.
QString newCompanyFolder(const QString &parent, const QString &name);

/// Copies everything but links into a folder that is empty or not there yet, and gives the number of files.
/// What was copied before a failure stays.
int copyTemplateFolder(const QString &target, const QString &templateDir);

enum class FolderBefore { Missing, Empty, Used };
FolderBefore folderBefore(const QString &target);

/// Gives a folder back as it was before a copy: removed when it was missing, emptied when it was empty. One that was
/// used is never touched.
void discardCopy(const QString &target, FolderBefore before);

} // namespace kavolin
