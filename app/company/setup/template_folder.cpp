/*
 * Makes a new company's folder by copying a template, and undoes the copy when something fails.
 * newCompanyFolder checks the name and gives the path, and copyTemplateFolder checks both folders
 * before it writes anything. folderBefore has to be asked before the copy, since afterwards the
 * folder holds files and counts as used. Its answer tells discardCopy how much may be deleted.
 */
#include "app/company/setup/template_folder.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"

#include <QDir>
#include <QRegularExpression>

namespace fs = std::filesystem;

namespace kavolin {

namespace {

/// By what the folders are, however their paths are spelled.
bool liesInside(const fs::path &folder, const fs::path &ancestor)
{
    // Walks from the folder itself up to the root, so a folder lies inside itself too.
    // weakly_canonical accepts a path whose last parts do not exist yet, and equivalent() gives
    // false for those parts until the walk reaches a folder that is there.
    for (fs::path path = fs::weakly_canonical(fs::absolute(folder));; path = path.parent_path()) {
        if (std::error_code missing; fs::equivalent(path, ancestor, missing))
            return true;
        if (!path.has_relative_path())
            return false;
    }
}

int copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        throw Error("สร้างโฟลเดอร์ " + to + " ไม่ได้");
    int count = 0;
    // Unlike QDir's listing, this one fails for a folder that it cannot read.
    for (const fs::directory_entry &entry : fs::directory_iterator(toFsPath(from))) {
        const QFileInfo source(fromFsPath(entry.path()));
        const QString copy = joinPath(to, source.fileName());
        // Tested before is_directory(), which follows links: a link to a parent folder would
        // otherwise be copied without end.
        if (source.isSymbolicLink() || source.isJunction())
            continue;
        if (entry.is_directory()) {
            count += copyTree(source.filePath(), copy);
        } else if (entry.is_regular_file()) {
            // Files alone are counted, those in subfolders included; a folder adds nothing itself.
            copyFile(source.filePath(), copy);
            ++count;
        }
    }
    return count;
}

} // namespace

QString newCompanyFolder(const QString &parent, const QString &name)
{
    if (name.contains(QRegularExpression(R"([\\/:*?"<>|])")))
        throw Error("ชื่อโฟลเดอร์ห้ามมีอักขระพิเศษ \\ / : * ? \" < > |");
    // Windows drops dots and blanks at the end of a name, so "..." is no better than "..".
    if (!name.contains(QRegularExpression("[^. ]")))
        throw Error("ชื่อโฟลเดอร์ห้ามเป็นจุดอย่างเดียว (. หรือ ..) กรุณาตั้งชื่อโฟลเดอร์ใหม่");
    return joinPath(parent, name);
}

int copyTemplateFolder(const QString &target, const QString &templateDir)
{
    if (!QFileInfo(templateDir).isDir())
        throw Error("ไม่พบโฟลเดอร์แม่แบบ Express: " + templateDir);
    // The filter ignores letter case, so isinfo.dbf is found too, and Hidden includes a file with
    // that attribute.
    if (QDir(templateDir).entryList({"ISINFO.DBF"}, QDir::Files | QDir::Hidden).isEmpty())
        throw Error("โฟลเดอร์แม่แบบที่เลือกไม่มีไฟล์ ISINFO.DBF กรุณาเลือกโฟลเดอร์บริษัท Express ที่ถูกต้อง");
    if (QFileInfo(target).isDir() && !fs::is_empty(toFsPath(target)))
        throw Error("โฟลเดอร์ปลายทางมีไฟล์อยู่แล้ว เพื่อความปลอดภัยกรุณาตั้งชื่อโฟลเดอร์ใหม่");
    // A target within the template would turn up in the listing while it is being filled, and the
    // copy would descend into itself.
    if (liesInside(toFsPath(target), toFsPath(templateDir)))
        throw Error("โฟลเดอร์บริษัทใหม่อยู่ภายในโฟลเดอร์แม่แบบไม่ได้ กรุณาเลือกโฟลเดอร์ปลายทางอื่น");
    return copyTree(templateDir, target);
}

FolderBefore folderBefore(const QString &target)
{
    std::error_code error;
    const fs::path path = toFsPath(target);
    // symlink_status does not follow a link, so a link to an empty folder counts as used. So does
    // a folder that cannot be examined: in doubt, discardCopy leaves it alone.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return FolderBefore::Missing;
    const bool empty = fs::is_directory(status) && fs::is_empty(path, error);
    return empty && !error ? FolderBefore::Empty : FolderBefore::Used;
}

void discardCopy(const QString &target, FolderBefore before)
{
    // Errors are ignored: the user is told of the failure that came first.
    std::error_code ignored;
    const fs::path path = toFsPath(target);
    if (before == FolderBefore::Missing) {
        fs::remove_all(path, ignored);
    } else if (before == FolderBefore::Empty) {
        // The entries are gathered first because the standard leaves open what an iterator sees
        // when its folder changes. The folder itself stays, as it was there before.
        std::vector<fs::path> entries;
        for (fs::directory_iterator entry(path, ignored), end; !ignored && entry != end; entry.increment(ignored))
            entries.push_back(entry->path());
        for (const fs::path &entry : entries)
            fs::remove_all(entry, ignored);
    }
}

} // namespace kavolin
