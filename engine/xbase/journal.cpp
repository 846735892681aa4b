/*
 * Writes a commit's changes to a file as numbers and length-prefixed texts, reads them back, and
 * puts either side of them onto a table's file. Writer and Reader each run a Checksum over the
 * same values in the same order, so writeTo() and readFrom() must keep their fields in step. A
 * journal whose checksum does not match at the end is refused whole. applyChanges() writes the new
 * bytes of one file, undoChanges() the old ones and the old size.
 */
#include "engine/xbase/journal.h"

#include "engine/xbase/bytes.h"

#include <ranges>

namespace xbase {
namespace {

// The file is a row of numbers and of texts behind their lengths, and ends with a checksum of them all.
constexpr std::string_view signature = "Kavolin undo journal 1";
constexpr std::size_t bufferSize = 1 << 20;

class Checksum {
public:
    std::uint64_t value() const { return m_value; }

    // The added 1 keeps zeros from vanishing: from 0, adding 0 gives 1, and a second 0 moves the
    // value again.
    void add(std::uint64_t number) { m_value = std::rotl((m_value ^ number) * 0x9E3779B97F4A7C15, 29) + 1; }

    void add(std::string_view bytes)
    {
        // Eight bytes make one number and each byte left over makes its own, so 11 bytes are four
        // steps.
        for (; bytes.size() >= 8; bytes.remove_prefix(8))
            add(loadLittle<std::uint64_t>(bytes.data()));
        for (const char byte : bytes)
            add(static_cast<std::uint8_t>(byte));
    }

private:
    std::uint64_t m_value = 0;
};

class Writer {
public:
    explicit Writer(File &file) : m_file(file) {}

    void number(std::uint64_t value)
    {
        m_checksum.add(value);
        m_buffer.resize(m_buffer.size() + sizeof value);
        storeLittle(&m_buffer[m_buffer.size() - sizeof value], value);
    }

    void text(std::string_view bytes)
    {
        number(bytes.size());
        m_checksum.add(bytes);
        // A text that would overfill the buffer goes straight to the file, after what was buffered
        // before it, so that the order holds.
        if (m_buffer.size() + bytes.size() <= bufferSize) {
            m_buffer += bytes;
        } else {
            drain();
            put(bytes);
        }
    }

    void finish()
    {
        number(m_checksum.value());
        drain();
        m_file.flush();
    }

private:
    void put(std::string_view bytes)
    {
        m_file.write(m_written, bytes);
        m_written += bytes.size();
    }

    void drain()
    {
        put(m_buffer);
        m_buffer.clear();
    }

    File &m_file;
    std::string m_buffer;
    std::uint64_t m_written = 0;
    Checksum m_checksum;
};

/// Past the end of the file it gives zeros and empty texts, and is no longer sound.
class Reader {
public:
    explicit Reader(File &file) : m_file(file), m_size(file.size()) {}

    bool sound() const { return m_sound; }

    std::uint64_t number()
    {
        const std::string bytes = take(sizeof(std::uint64_t));
        const std::uint64_t value = m_sound ? loadLittle<std::uint64_t>(bytes.data()) : 0;
        m_checksum.add(value);
        return value;
    }

    std::string text()
    {
        std::string bytes = take(number());
        m_checksum.add(bytes);
        return bytes;
    }

    bool endsWithItsChecksum()
    {
        // Taken before number() reads the stored checksum, since that call adds what it reads to
        // the running one.
        const std::uint64_t expected = m_checksum.value();
        return number() == expected && m_sound;
    }

private:
    std::string take(std::uint64_t length)
    {
        // Compared by subtraction, so that a damaged, huge length cannot wrap around, and is
        // refused before anything is read for it. Once false, m_sound stays false.
        m_sound = m_sound && length <= m_size - m_position;
        std::string bytes = m_sound ? m_file.readText(m_position, length) : std::string();
        m_sound = m_sound && bytes.size() == length;
        m_position += bytes.size();
        return bytes;
    }

    File &m_file;
    std::uint64_t m_size;
    std::uint64_t m_position = 0;
    bool m_sound = true;
    Checksum m_checksum;
};

} // namespace

void Journal::writeTo(File &file) const
{
    Writer writer(file);
    writer.text(signature);
    writer.text(restorePoint);
    writer.number(files.size());
    for (const FileChanges &changed : files) {
        writer.text(changed.fileName);
        writer.number(changed.sizeBefore);
        writer.number(changed.sizeAfter);
        writer.number(changed.changes.size());
        for (const Change &change : changed.changes) {
            writer.number(change.offset);
            writer.text(change.before);
            writer.text(change.after);
        }
    }
    writer.finish();
}

std::optional<Journal> Journal::readFrom(File &file)
{
    Reader reader(file);
    if (reader.text() != signature)
        return std::nullopt;
    Journal journal{reader.text()};
    // A damaged count ends at the first read that fails, not after billions of rounds.
    for (std::uint64_t files = reader.number(); files > 0 && reader.sound(); --files) {
        // Braces evaluate their members from left to right, which keeps these reads in the order
        // written.
        FileChanges changed{reader.text(), reader.number(), reader.number()};
        for (std::uint64_t changes = reader.number(); changes > 0 && reader.sound(); --changes)
            changed.changes.push_back({reader.number(), reader.text(), reader.text()});
        journal.files.push_back(std::move(changed));
    }
    return reader.endsWithItsChecksum() ? std::optional(std::move(journal)) : std::nullopt;
}

// Backwards, so that another program never sees a header that counts rows which are not there yet.
void applyChanges(const FileChanges &changes, File &file)
{
    for (const Change &change : std::views::reverse(changes.changes))
        file.write(change.offset, change.after);
    file.flush();
}

void undoChanges(const FileChanges &changes, File &file)
{
    // Stretches that lay wholly past the old end have no bytes to restore; truncate() removes
    // them.
    for (const Change &change : changes.changes) {
        if (!change.before.empty())
            file.write(change.offset, change.before);
    }
    file.truncate(changes.sizeBefore);
    file.flush();
}

} // namespace xbase
