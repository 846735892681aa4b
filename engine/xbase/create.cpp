/*
 * Builds an empty table and its compound index in memory, then writes them as new files.
 * tableHeader checks the fields and lays out the DBF header; createTable reads that header back as
 * a Layout, against which indexFile parses the tags' keys. appendTree gives each tag a header and
 * an empty root page, and a directory at the front of the index points to them.
 */
#include "engine/xbase/create.h"

#include "engine/xbase/cdx/expression.h"
#include "engine/xbase/cdx/node.h"
#include "engine/xbase/dbf_format.h"
#include "engine/xbase/errors.h"
#include "engine/xbase/pager.h"

#include <algorithm>

namespace xbase {
namespace {

std::string tableHeader(const TableSpec &spec)
{
    const bool visual = spec.dialect == Dialect::VisualFoxPro;
    // descriptionAt(n) is also where n descriptions end: two fields give 32 * 3 = 96 bytes, to
    // which the end mark adds 1 and a Visual FoxPro table 263 more, 360 in all.
    std::string header(dbf::descriptionAt(spec.fields.size()), '\0');
    // Byte 0 of a record is its deletion mark, so fields of width 8 and 10 lie at 1 and 9, and the
    // final offset, 19, is the record length.
    std::uint32_t offset = 1;
    for (std::size_t column = 0; column < spec.fields.size(); ++column) {
        const FieldSpec &field = spec.fields[column];
        if (field.name.size() > dbf::longestName || field.width < 1 || field.width > 254)
            throw ValueError("สร้างฟิลด์ " + spec.name + '.' + field.name + " ไม่ได้");
        char *description = &header[dbf::descriptionAt(column)];
        std::ranges::copy(upperAscii(field.name), description);
        description[dbf::typeAt] = field.type;
        storeLittle(description + dbf::offsetAt, offset);
        description[dbf::widthAt] = static_cast<char>(field.width);
        description[dbf::decimalsAt] = static_cast<char>(field.decimals);
        offset += field.width;
    }
    header += dbf::endOfFields;
    header.append(visual ? dbf::databasePathSize : 0, '\0');

    header[0] = static_cast<char>(visual ? dbf::visualType : dbf::plainType);
    header[dbf::dateAt + 1] = header[dbf::dateAt + 2] = 1;
    storeLittle(&header[dbf::headerLengthAt], static_cast<std::uint16_t>(header.size()));
    storeLittle(&header[dbf::recordLengthAt], static_cast<std::uint16_t>(offset));
    header[dbf::flagsAt] = static_cast<char>(spec.tags.empty() ? 0 : dbf::structuralIndexFlag);
    header[dbf::codePageAt] = dbf::thaiCodePage;
    return header;
}

/// A header and, right behind it, the empty root of its tree.
void appendTree(std::string &file, std::size_t keyLength, std::uint8_t options, const TagSpec &tag)
{
    const std::size_t start = file.size();
    file.resize(start + cdx::headerSize + pageSize);
    // Taken after the resize, which may move the buffer.
    char *header = &file[start];
    storeLittle(header + cdx::rootAt, static_cast<cdx::PageOffset>(start + cdx::headerSize));
    storeLittle(header + cdx::keyLengthAt, static_cast<std::uint16_t>(keyLength));
    header[cdx::optionsAt] = static_cast<char>(options);
    header[cdx::formAt] = cdx::ordinaryForm;
    // Each length counts a closing zero: a key of 6 characters without a filter gives filter start
    // 7, filter length 1 and key length 7. The last zero is left by the resize.
    storeLittle(header + cdx::filterStartAt, static_cast<std::uint16_t>(tag.key.size() + 1));
    storeLittle(header + cdx::filterLengthAt, static_cast<std::uint16_t>(tag.filter.size() + 1));
    storeLittle(header + cdx::keySourceLengthAt, static_cast<std::uint16_t>(tag.key.size() + 1));
    std::ranges::copy(tag.key + '\0' + tag.filter, header + cdx::sourcesAt);
    cdx::Node{.root = true}.encode(header + cdx::headerSize, {keyLength});
}

/// 0 for a key that is not understood.
std::size_t keyLengthOf(const TagSpec &tag, const Layout &layout)
{
    const auto key = Expression::parse(tag.key, layout);
    if (!key)
        return 0;
    if (key->type != ValueType::Text)
        return key->type == ValueType::Logical ? 1 : key->field.type == 'I' ? 4 : 8;
    // Keys of a tag have one fixed length, so a text key is measured by its value for a blank
    // record.
    std::string blankKey;
    key->appendText(Row(layout, layout.blankRecord().data(), 0), blankKey);
    return blankKey.size();
}

std::string indexFile(const TableSpec &spec, const Layout &layout)
{
    std::string file;
    appendTree(file, cdx::tagNameLength, cdx::directoryOptions, {});
    cdx::Node directory{.root = true};
    for (const TagSpec &tag : spec.tags) {
        std::string name = upperAscii(tag.name);
        name.resize(cdx::tagNameLength, ' ');
        // The entry carries the offset of the tag's header as its record number, so it is taken
        // before appendTree grows the file.
        directory.entries.push_back({name, static_cast<RecordNumber>(file.size())});
        const std::size_t keyLength = keyLengthOf(tag, layout);
        if (keyLength == 0 || keyLength > cdx::longestKey || tag.name.size() > cdx::tagNameLength ||
            tag.key.size() + tag.filter.size() + 2 > pageSize)
            throw ValueError("สร้างดัชนี " + tag.name + " ของตาราง " + spec.name + " ไม่ได้");
        appendTree(file, keyLength,
                   cdx::compoundOptions | (tag.unique ? cdx::uniqueOption : 0) |
                       (tag.filter.empty() ? 0 : cdx::filterOption),
                   tag);
    }
    // Tags may come in any order, but a tree's entries must be in key order. They all go into the
    // one root page, which is never split here.
    std::ranges::sort(directory.entries, {}, &cdx::Entry::key);
    if (!directory.fits({cdx::tagNameLength}))
        throw ValueError("ตาราง " + spec.name + " มีดัชนีมากเกินไป");
    directory.encode(&file[cdx::headerSize], {cdx::tagNameLength});
    return file;
}

} // namespace

void createTable(const std::filesystem::path &folder, const TableSpec &spec)
{
    const auto create = [&](const char *extension, std::string_view bytes) {
        const auto path = folder / pathFromText(upperAscii(spec.name) + extension);
        nativeFileSystem().open(path, OpenMode::CreateNew)->write(0, bytes);
    };
    // Both contents are ready before the first file is made, so a bad field or key leaves nothing
    // in the folder.
    const std::string header = tableHeader(spec);
    const std::string index = indexFile(spec, Layout(spec.name, header));
    create(".DBF", header + dbf::endOfFile);
    if (!spec.tags.empty())
        create(".CDX", index);
}

} // namespace xbase
