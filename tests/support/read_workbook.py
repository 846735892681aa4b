"""Prints a workbook's sheets, rows, styles and column widths for support::readWorkbook."""
import sys

import openpyxl


def emit(*fields):
    sys.stdout.buffer.write(("".join(f"{field}\x1f" for field in fields) + "\x1e").encode())


def text_of(cell):
    if cell.value is None:
        return ""
    return {"n": "#", "f": "formula:"}.get(cell.data_type, "") + str(cell.value)


def style_of(cell):
    words = ["bold"] if cell.font.b else []
    if cell.font.color and cell.font.color.type == "rgb":
        words.append(cell.font.color.rgb[2:])
    if cell.fill.patternType == "solid":
        words += ["on", cell.fill.fgColor.rgb[2:]]
    return " ".join(words)


with open(sys.argv[1], "rb") as file:
    workbook = openpyxl.load_workbook(file)

for sheet in workbook:
    emit("sheet", sheet.title)
    for row in sheet.iter_rows():
        texts = [text_of(cell) for cell in row]
        while texts and not texts[-1]:
            texts.pop()
        emit("row", *texts)
        for cell in row:
            if cell.has_style and style_of(cell):
                emit("style", cell.coordinate, style_of(cell))
    for columns in sheet.column_dimensions.values():
        for _ in range(columns.min, columns.max + 1):
            emit("width", columns.width)
