/*
 * Takes files dropped from the desktop and passes their local paths to a callback. One flag, set
 * through `setDragOver`, drives the icon, the text and the painted frame while something hovers; a
 * second one, set from outside, makes the zone refuse drags and drops.
 */
#include "app/exchange/workspace/drop_zone.h"

#include "app/widgets/icon.h"
#include "app/widgets/label.h"
#include "app/widgets/painting.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace kavolin {

namespace {

/// Never as a move, after which the file manager would delete the file.
void acceptAsCopy(QDropEvent *event)
{
    // The action is set before a plain `accept`, since `acceptProposedAction` would put back the
    // action that the source proposed.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

DropZone::DropZone(QWidget *pickButton, std::function<void(const QStringList &)> onDropped)
    : Box(Qt::Horizontal),
      m_onDropped(std::move(onDropped)),
      m_icon(new Icon({}, Tone::Brand, 40)),
      m_invitation(label({}, TextStyle::Strong))
{
    Box *words = stack(
        {m_invitation, label("หรือกดปุ่มด้านล่างเพื่อเลือกไฟล์จากเครื่อง", TextStyle::Muted), space(theme::smallGap), pickButton});
    add(stretch())->add(m_icon)->add(words)->add(stretch());
    spacing(theme::cardPadding)->padding(theme::sectionGap);
    setAcceptDrops(true);
    // The icon and the invitation are created empty; this gives them their first content.
    setDragOver(false);
}

void DropZone::setDragOver(bool over)
{
    m_dragOver = over;
    m_icon->setGlyph(over ? "file_download" : "cloud_upload", over ? Tone::Success : Tone::Brand);
    m_invitation->setText(over ? "ปล่อยเมาส์เพื่อตรวจสอบไฟล์นี้ทันที" : "ลากไฟล์ Excel (.xlsx / .xls / .csv) มาวางในกล่องนี้ได้ทันที");
    // The frame is painted from `m_dragOver`, so it needs a repaint of its own.
    update();
}

void DropZone::dragEnterEvent(QDragEnterEvent *event)
{
    // An enter event left unaccepted tells Qt that no drop is wanted here. Web links pass this
    // test too and are sorted out in `dropEvent`.
    if (m_busy || !event->mimeData()->hasUrls())
        return;
    acceptAsCopy(event);
    setDragOver(true);
}

void DropZone::dropEvent(QDropEvent *event)
{
    // Comes before the early return, because Qt sends no leave event after a drop and the
    // highlight would stay.
    setDragOver(false);
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << QDir::toNativeSeparators(url.toLocalFile());
    }
    // Busy is asked again, as work may have begun while the drag was hovering. An empty list never
    // reaches the callback; `ImportPanel::onFileDropped` relies on that when it takes the first
    // path.
    if (m_busy || paths.isEmpty())
        return;
    acceptAsCopy(event);
    m_onDropped(paths);
}

void DropZone::paintEvent(QPaintEvent *)
{
    const theme::ToneColors &colors = theme::colorsOf(m_dragOver ? Tone::Success : Tone::Brand);
    QPainter painter(this);
    paintBox(painter, rect(), colors.fill, m_dragOver ? colors.ink : colors.edge, theme::cardRadius,
             m_dragOver ? 2.5 : 1);
}

} // namespace kavolin
