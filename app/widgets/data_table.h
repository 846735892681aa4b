// A list of any length. Only the cells that are on the screen are ever asked for.
#pragma once

#include "app/widgets/theme/theme.h"

#include <QTableView>

#include <functional>
#include <optional>

namespace kavolin {

struct TableColumn {
    QString title;
    int width = 0; ///< With 0 it shares what the others leave.
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct TableCell {
    QString text;
    std::optional<Tone> tone;
    bool bold = false;
    QString glyph;
    std::optional<bool> checked;    ///< Shows a tick box.
    bool selected = false;          ///< For a table whose page keeps the selection.
    std::optional<QString> toolTip; ///< In place of the text.
    bool struck = false;
};

class DataTable : public QTableView {
public:
    using CellAt = std::function<TableCell(int row, int column)>;

    /// It is as tall as its rows, up to `visibleRows`, and then scrolls.
    explicit DataTable(const QList<TableColumn> &columns, int visibleRows = 10);

    /// For sentences rather than columns: no headings, and rows in which a text may take two lines.
    void showAsList();

    /// `cellAt` is kept, so it should hold its rows by value. The scroll position stays.
    void setRows(int count, CellAt cellAt);

    /// A cell was clicked, or reached with the keyboard and pressed: for tick boxes and actions such as "cancel".
    std::function<void(int row, int column)> onActivated;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Model;

    void activate(const QModelIndex &index);

    Model *m_model;
    int m_visibleRows;
};

} // namespace kavolin
