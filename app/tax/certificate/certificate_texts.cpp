/*
 * Turns the raw values of a certificate into its printed texts: amounts into Thai words, dates
 * into the Buddhist era and tax ids into hyphenated groups. For an amount, bahtText splits the
 * baht from the satang and has bahtDigitsText spell each as a whole number. A date or tax id of an
 * unexpected form is handed back rather than dropped, so that it still shows on the form.
 */
#include "app/tax/certificate/certificate_texts.h"

#include "app/tax/filing/filing_fields.h"
#include "common/calendar.h"

namespace kavolin {

QString bahtText(double amount)
{
    // Read off the printed figure, so that words and figures never disagree.
    const QString figure = formatFixed(std::abs(amount), 2);
    bool isReadable = false;
    const quint64 baht = figure.section('.', 0, 0).toULongLong(&isReadable);
    const quint64 satang = figure.section('.', 1).toULongLong();
    if (!isReadable)
        return formatMoney(amount);
    if (baht == 0 && satang == 0)
        return "ศูนย์บาทถ้วน";
    return (amount < 0 ? "ลบ" : "") + (baht > 0 ? bahtDigitsText(baht) + "บาท" : "") +
           (satang > 0 ? bahtDigitsText(satang) + "สตางค์" : "ถ้วน");
}

QString bahtDigitsText(quint64 number)
{
    static constexpr const char *digitWords[] = {"", "หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า"};
    static constexpr const char *placeWords[] = {"", "สิบ", "ร้อย", "พัน", "หมื่น", "แสน"};
    constexpr quint64 million = 1'000'000;
    // Millions are spelled as a number of their own: 25,000,000 is the words for 25, then "ล้าน",
    // then nothing for the remainder 0. This also keeps `place` below 6, the size of placeWords.
    if (number >= million)
        return bahtDigitsText(number / million) + "ล้าน" + bahtDigitsText(number % million);

    QString words;
    // Goes from the last digit to the first, putting words in front: 21 gives "เอ็ด", then
    // "ยี่สิบเอ็ด".
    for (quint64 rest = number, place = 0; rest > 0; rest /= 10, ++place) {
        const quint64 digit = rest % 10;
        if (place == 1 && (digit == 1 || digit == 2))
            words.prepend(digit == 1 ? "สิบ" : "ยี่สิบ");
        else if (place == 0 && digit == 1 && number > 1)
            words.prepend("เอ็ด");
        else if (digit != 0)
            words.prepend(placeWords[place]).prepend(digitWords[digit]);
    }
    return words;
}

QString thaiLongDate(const QString &ymd)
{
    QString text = ymd.trimmed();
    const int year = text.left(4).toInt();
    const int month = text.mid(4, 2).toInt();
    const int day = text.mid(6).toInt();
    if (text.size() != 8 || year == 0 || month < 1 || month > 12 || day < 1 || day > 31)
        return text;
    // A year from 2400 on counts as Buddhist already; 2026 becomes 2026 + 543 = 2569.
    return QString("%1 %2 %3")
        .arg(day)
        .arg(thaiMonthName(month))
        .arg(year >= 2400 ? year : year + common::buddhistEraOffset);
}

QString formatTaxId(const QString &taxId)
{
    QString digits = digitsOnly(taxId);
    if (digits.size() != 13)
        return taxId.isEmpty() ? "-" : taxId;
    // From right to left, so that a hyphen does not shift the positions still to come.
    for (const int position : {12, 10, 5, 1})
        digits.insert(position, '-');
    return digits;
}

} // namespace kavolin
