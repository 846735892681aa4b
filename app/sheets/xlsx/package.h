// The zip archive of a workbook, whose parts are streamed through an XML parser. What a hostile file can make the
// parser hold or do is limited here.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

struct zip;

namespace kavolin::xlsx {

inline constexpr int maxDepth = 100;

/// A parser holds a whole tag or comment in memory before it reports it.
inline constexpr qint64 maxTokenSize = 1 << 20;

[[noreturn]] void failAsDamaged(const QString &detail);

/// Fails as too large a file when the amount is above the limit.
void refuseAbove(qint64 amount, qint64 limit);

/// An opening tag. Its name and those of its attributes are taken without their namespace prefixes.
struct Element {
    std::string_view name;
    const char **attributes;

    /// Empty when absent.
    std::string_view attribute(std::string_view key) const;
    QString text(std::string_view key) const { return QString::fromUtf8(attribute(key)); }

    /// -1 when absent or not a whole number.
    int number(std::string_view key) const;
};

/// The name without its namespace prefix.
std::string_view localName(std::string_view name);

/// -1 for anything but the digits of an int.
int wholeNumber(std::string_view text);

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void open(const Element &) {}
    virtual void close(std::string_view /*name*/) {}
    virtual void characters(std::string_view) {}

    /// True when the rest of the part is not needed.
    virtual bool satisfied() const { return false; }
};

class Package {
public:
    explicit Package(QByteArray bytes);

    /// Names of parts are compared without regard to case.
    bool contains(const QString &part) const;

    /// The unpacked size that the archive claims; 0 without such a part.
    quint64 sizeOf(const QString &part) const;

    void parse(const QString &part, XmlHandler &handler) const;
    void forEachElement(const QString &part, const std::function<void(const Element &)> &visit) const;

private:
    qint64 indexOf(const QString &part) const;

    const QByteArray m_bytes;
    std::unique_ptr<zip, void (*)(zip *)> m_archive;
    QHash<QString, qint64> m_indexes; ///< By the names of parts, as `partKey` gives them.
};

} // namespace kavolin::xlsx
