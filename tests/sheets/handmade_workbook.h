// Workbooks put together from raw XML, to show the reader what our own writer never writes.
#pragma once

#include <QByteArray>

#include <zip.h>

#include <map>
#include <set>
#include <string>

namespace handmade {

using Parts = std::map<std::string, std::string>;

/// The parts named in `locked` are packed with a password, as `zip -e` does it: by the old method that every build of
/// the zip library knows.
inline QByteArray zipOf(const Parts &parts, zip_int32_t method = ZIP_CM_DEFLATE,
                        const std::set<std::string> &locked = {})
{
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(buffer);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    for (const auto &[name, content] : parts) {
        zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        zip_set_file_compression(archive, index, method, 6);
        if (locked.contains(name))
            zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, "secret");
    }
    zip_close(archive);

    zip_stat_t status;
    zip_source_stat(buffer, &status);
    QByteArray bytes(static_cast<qsizetype>(status.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), status.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

/// A workbook of the one sheet "Data", whose parts have none of the usual names.
inline Parts parts(const std::string &rows, const std::string &styles = {}, const std::string &strings = {})
{
    return {
        {"_rels/.rels",
         R"(<Relationships><Relationship Id="a" Type="t/officeDocument" Target="b/main.xml"/></Relationships>)"},
        {"b/main.xml", R"(<workbook><sheets><sheet name="Data" r:id="data"/></sheets></workbook>)"},
        {"b/_rels/main.xml.rels", R"(<Relationships><Relationship Id="data" Type="t/worksheet" Target="../data.xml"/>
            <Relationship Id="looks" Type="t/styles" Target="looks.xml"/>
            <Relationship Id="texts" Type="t/sharedStrings" Target="/texts.xml"/></Relationships>)"},
        {"data.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
        {"b/looks.xml", "<styleSheet>" + styles + "</styleSheet>"},
        {"texts.xml", "<sst>" + strings + "</sst>"},
    };
}

} // namespace handmade
