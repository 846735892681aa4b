/*
 * Lets the user pair each field of a module with a header of the file or a typed constant, and
 * turns the choices into a mapping profile. The constructor builds one row of inputs per field
 * guide, then fills them from the given profile or, without one, from the automatic matches. Both
 * closing buttons go through `finish`, which notes whether to save and accepts the dialog;
 * `outcome` then reads the inputs. Nothing is stored here: the caller gets the profile together
 * with the save flag.
 */
#include "app/exchange/mapping/mapping_dialog.h"

#include "app/exchange/guide/field_guide.h"
#include "app/exchange/mapping/auto_match.h"
#include "app/exchange/mapping/profiles.h"
#include "app/sheets/excel_rows.h"
#include "app/widgets/button.h"
#include "app/widgets/dialog.h"
#include "app/widgets/inputs.h"
#include "app/widgets/label.h"

#include <algorithm>

namespace kavolin {

namespace {

/// Three cells of equal width, whatever they hold.
Box *mappingRow(QWidget *field, QWidget *column, QWidget *constant)
{
    // With the size hint ignored, a long header or caption cannot widen its cell and push one
    // row's columns out of line with the next row's.
    for (QWidget *cell : {field, column, constant}) {
        QSizePolicy policy = cell->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        cell->setSizePolicy(policy);
    }
    return row({grow(field), grow(column), grow(constant)})->padding(theme::smallGap, 0);
}

QWidget *fieldCaption(const FieldGuideEntry &guide)
{
    Label *name = label(guide.field + (guide.required ? " *จำเป็น" : ""), TextStyle::Strong);
    if (guide.required)
        name->tone(Tone::Danger);
    return stack({name, label(guide.meaning, TextStyle::Muted)->maxLines(1)});
}

void putOrDrop(QMap<QString, QString> &entries, const QString &field, const QString &text)
{
    // Blank text removes the entry instead of storing an empty one, so clearing an input also
    // clears what the starting profile held for that field.
    if (text.trimmed().isEmpty())
        entries.remove(field);
    else
        entries.insert(field, text.trimmed());
}

class ColumnMappingDialog : public Dialog {
public:
    ColumnMappingDialog(QWidget *owner, MappingRequest request);

    MappingDialogResult outcome() const;

private:
    // One row's inputs, kept so that values can be set and read back by field name.
    struct FieldInputs {
        QString field;
        DropDown *column;
        QLineEdit *constant;
    };

    QString defaultName() const { return "โปรไฟล์_" + m_request.module.title; }
    QWidget *buildField(const FieldGuideEntry &guide, const QList<Choice> &columns);
    void autoMatch();
    void showProfile(const MappingProfile &profile);
    /// The file's header that the import reads for a profile's column, as the import compares them; empty for none.
    QString headerReadFor(const QString &column) const;
    void finish(bool save);

    MappingRequest m_request;
    QLineEdit *m_name = textField({}, "bookmark_border");
    QList<FieldInputs> m_fields;
    bool m_save = false;
};

// The base class is initialised before `m_request`, so the title and `dismissible` are read from
// `request` before it is moved from.
ColumnMappingDialog::ColumnMappingDialog(QWidget *owner, MappingRequest request)
    : Dialog(owner, {.title = "จับคู่คอลัมน์ Excel อัจฉริยะ — " + request.module.title,
                     .subtitle = "เลือกคอลัมน์จากไฟล์ Shopee / Lazada / TikTok / POS ให้ตรงกับช่องของ Express "
                                 "หรือพิมพ์ค่าคงที่ไว้ใช้ซ้ำได้",
                     .glyph = "compare_arrows",
                     .width = 960,
                     .dismissible = request.dismissible}),
      m_request(std::move(request))
{
    m_name->setText(defaultName());
    m_name->setAccessibleName("ชื่อโปรไฟล์");
    Button *match = outlinedButton("จับคู่อัตโนมัติ", "auto_fix_high", [this] { autoMatch(); });
    body()->add(labelled("ชื่อโปรไฟล์ (เช่น Shopee รายวัน, Lazada, POS หน้าร้าน)", row({grow(m_name), match})));

    const auto heading = [](const QString &text) { return label(text, TextStyle::SmallStrong); };
    Box *fields = column({mappingRow(heading("ช่องข้อมูลของ Express"), heading("คอลัมน์จากไฟล์ Excel ของคุณ"),
                                     heading("หรือกำหนดค่าคงที่ (ถ้า Excel ไม่มี)"))
                              ->padding(theme::smallGap)
                              ->tone(Tone::Neutral)});
    // The choice for no column must stay first and the headers must follow in file order, because
    // `outcome` turns an index back into a header by subtracting one: index 3 is `headers[2]`.
    QList<Choice> columns{{"— ไม่จับคู่ / ใช้ค่าคงที่ —", QString()}};
    for (const QString &header : std::as_const(m_request.headers))
        columns.append({header, header});
    // `buildField` also fills `m_fields`, so the rows must exist before `showProfile` or
    // `autoMatch` runs below; either would otherwise find nothing to set.
    for (const FieldGuideEntry &guide : fieldGuidesOf(m_request.module, m_request.scan))
        fields->add(buildField(guide, columns));
    body()->add(fields->spacing(theme::smallGap));

    addCancelButton();
    addButton(outlinedButton("ใช้เฉพาะครั้งนี้", {}, [this] { finish(false); }));
    addButton(filledButton("บันทึก Profile และใช้งาน", "save", [this] { finish(true); }));

    // A profile is shown as it stands: a field that it leaves to its own column stays so, or the dialog used once
    // unchanged would not give what the profile alone gives.
    if (m_request.profile)
        showProfile(*m_request.profile);
    else
        autoMatch();
}

QWidget *ColumnMappingDialog::buildField(const FieldGuideEntry &guide, const QList<Choice> &columns)
{
    // Nothing needs to react to a choice, as `outcome` reads the index once the dialog is
    // accepted.
    auto *column = new DropDown(columns, [](const QVariant &) {});
    column->setAccessibleName("คอลัมน์ของ " + guide.field);
    column->setCurrentIndex(0);
    // The marker for a field best left empty is no example of a constant, so the hint then ends
    // after its first word.
    QLineEdit *constant = textField("เช่น " + (guide.example == leaveEmptyExample ? QString() : guide.example));
    constant->setAccessibleName("ค่าคงที่ของ " + guide.field);
    m_fields.append({guide.field, column, constant});
    return mappingRow(fieldCaption(guide), column, constant);
}

// Fields without a match keep the column they show, and constants are not touched, so pressing the
// button after manual choices overwrites only the matched fields.
void ColumnMappingDialog::autoMatch()
{
    const auto matches = autoMatchColumns(m_request.module, m_request.headers);
    for (const FieldInputs &inputs : std::as_const(m_fields)) {
        if (matches.contains(inputs.field))
            inputs.column->setValue(matches[inputs.field]);
    }
}

void ColumnMappingDialog::showProfile(const MappingProfile &profile)
{
    m_name->setText(profile.name);
    for (const FieldInputs &inputs : std::as_const(m_fields)) {
        // Indexing a const QMap gives an empty string for an absent key and inserts nothing, so a
        // field that the profile does not mention gets no column and an empty constant.
        inputs.column->setValue(headerReadFor(profile.columnMap[inputs.field]));
        inputs.constant->setText(profile.fixedValues[inputs.field]);
    }
}

// An exact match goes first, so that of two headers which differ only in what normalising removes,
// the one that the profile names wins. The result is in the file's spelling, since the drop-down
// holds the headers as its values.
QString ColumnMappingDialog::headerReadFor(const QString &column) const
{
    if (m_request.headers.contains(column))
        return column;
    const QString name = ExcelRows::normaliseHeader(column);
    const auto found = std::ranges::find_if(m_request.headers, [&](const QString &header) {
        // Without the check for an empty name, a field without a column would pair with the first
        // header that normalises to nothing.
        return !name.isEmpty() && ExcelRows::normaliseHeader(header) == name;
    });
    return found == m_request.headers.end() ? QString() : *found;
}

void ColumnMappingDialog::finish(bool save)
{
    // Set before `accept`, because whoever awaits the dialog may read `outcome` as soon as it is
    // accepted.
    m_save = save;
    accept();
}

MappingDialogResult ColumnMappingDialog::outcome() const
{
    // What the dialog has no row for is kept: without its `vat_mode`, an edited preset would change every total.
    MappingProfile profile = m_request.profile.value_or(MappingProfile());
    // A user's own profile keeps its id, by which `storeProfile` finds the entry to replace. A
    // preset's id must not be kept, since `isPreset` goes by its prefix. The new id holds
    // milliseconds, as in "prof_1700000000000".
    if (!m_request.profile || isPreset(profile))
        profile.id = "prof_" + QString::number(m_request.now.toMSecsSinceEpoch());
    profile.name = m_name->text().trimmed().isEmpty() ? defaultName() : m_name->text().trimmed();
    profile.moduleId = m_request.module.key;
    for (const FieldInputs &inputs : m_fields) {
        // Index 0 asks for header -1, for which `QList::value` gives an empty string, so the
        // field's column is dropped. A column and a constant may both be kept for one field.
        putOrDrop(profile.columnMap, inputs.field, m_request.headers.value(inputs.column->currentIndex() - 1));
        putOrDrop(profile.fixedValues, inputs.field, inputs.constant->text());
    }
    return {profile, m_save};
}

} // namespace

QCoro::Task<std::optional<MappingDialogResult>> askColumnMapping(QWidget *owner, MappingRequest request)
{
    auto *dialog = new ColumnMappingDialog(owner, std::move(request));
    // The inputs are read after the await, so the dialog has to outlive `showDialog`.
    if (co_await showDialog(dialog))
        co_return dialog->outcome();
    co_return std::nullopt;
}

} // namespace kavolin
