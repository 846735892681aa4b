// The box onto which an import file is dragged from the desktop.
#pragma once

#include "app/widgets/layout.h"

#include <functional>

namespace kavolin {

class Icon;
class Label;

class DropZone : public Box {
public:
    /// `onDropped` gets the paths of a drop that holds any.
    DropZone(QWidget *pickButton, std::function<void(const QStringList &)> onDropped);

    /// A busy zone ignores what is dragged over it.
    void setBusy(bool busy) { m_busy = busy; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *) override { setDragOver(false); }
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void setDragOver(bool over);

    std::function<void(const QStringList &)> m_onDropped;
    Icon *m_icon;
    Label *m_invitation;
    bool m_dragOver = false;
    bool m_busy = false;
};

} // namespace kavolin
