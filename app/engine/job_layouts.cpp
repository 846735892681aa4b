/*
 * Holds, for each kind of document, the fields that its job is made of, and picks the right set by
 * the job's mode. A layout has two lists: the fields of the document itself, then those of each of
 * its lines. The small functions build fields of a given form, with or without a default. Related
 * modes share a layout, and a mode that the table lacks gets the one for sales documents.
 */
#include "app/engine/job_layouts.h"

#include <QHash>

namespace kavolin {

namespace {

using enum JobField::Form;

constexpr JobField money(const char *key)
{
    return {key, nullptr, Money};
}

// Differs from money only in its default of "0.00", where money gives none.
constexpr JobField moneyOrZero(const char *key)
{
    return {key, "0.00", Money};
}

constexpr JobField price(const char *key)
{
    return {key, nullptr, Price};
}

constexpr JobField number(const char *key)
{
    return {key, nullptr, Number};
}

// Lets one layout serve customers and suppliers alike: cuscod and supcod are both listed in this
// form.
constexpr JobField ifPresent(const char *key)
{
    return {key, nullptr, TextIfPresent};
}

constexpr JobField userId{"userid", "MORVANE"};

// clang-format off
const JobLayout journalVoucher{
    {{"voucher", ""}, {"jnltyp", "00"}, {"prefix", "JV"}, {"docdat"}, {"refnum", ""}, {"descrp", ""}, money("netamt"),
     userId},
    {{"accnum"}, {"depcod", ""}, {"descrp", ""}, {"trntyp"}, money("amount")}};

// Shared by the PO, SO and QT modes. Its unit price has the Price form, while salesDocument gives
// the same key the Money form.
const JobLayout order{
    {{"docnum", ""}, {"prefix"}, {"doctyp", ""}, {"flgvat", "0"}, {"vatrat", "0"}, ifPresent("cuscod"),
     ifPresent("supcod"), {"slmcod", ""}, {"depcod", ""}, {"docdat"}, {"rcvdat", ""}, {"dlvdat", ""}, {"paytrm", "0"},
     {"youref", ""}, money("amount"), money("discamt"), money("total"), money("netval"), money("vatamt"),
     money("netamt"), userId},
    {{"stkcod"}, {"stkdes", ""}, {"loccod", "01"}, number("qty"), price("unitpr"), money("line_disc"),
     money("trnval"), money("netval"), number("tfactor")}};

// The location stands both on the document and on each line, with "01" as the default in both
// places.
const JobLayout stockAdjustment{
    {{"docnum", ""}, {"prefix", "AJ"}, {"doctyp", "AJ"}, {"docdat"}, {"depcod", ""}, {"loccod", "01"},
     {"cutbal", "Y"}, money("netamt"), userId},
    {{"stkcod"}, {"stkdes", ""}, {"loccod", "01"}, number("qty"), price("unitpr"), number("tfactor")}};

// Each line names a bill and the amount paid on it, and neither has a default.
const JobLayout settlement{
    {{"docnum", ""}, {"prefix"}, ifPresent("cuscod"), ifPresent("supcod"), {"slmcod", ""}, {"docdat"},
     money("netamt"), userId},
    {{"bill_docnum"}, money("payamt")}};

// The second list is empty, as the record has no lines. This is the one layout without userId.
const JobLayout vatRecord{
    {{"vatrec", "P"}, {"vatdat", ""}, {"docdat", ""}, {"vatprd", ""}, {"docnum", ""}, {"refnum", ""}, {"depcod", ""},
     {"prenam", ""}, {"descrp", ""}, {"taxid", ""}, {"orgnum", "0"}, moneyOrZero("amt01"), moneyOrZero("vat01"),
     moneyOrZero("amtrat0"), {"late", ""}, {"remark", ""}},
    {}};

// Also without lines. Its defaults for taxtyp and taxcond, "S53" and "1", are repeated in
// cashDocument and should be kept in step.
const JobLayout withholdingRecord{
    {{"taxnum", ""}, {"taxdat", ""}, {"refnum", ""}, {"refdat", ""}, {"taxprd", ""}, {"depcod", ""}, {"people", ""},
     {"prenam", ""}, {"name", ""}, {"addr", ""}, {"taxid", ""}, {"orgnum", "0"}, {"taxtyp", "S53"}, {"taxcond", "1"},
     {"taxdes", ""}, moneyOrZero("amount"), moneyOrZero("taxrat"), moneyOrZero("taxamt"), userId},
    {}};

// Serves four modes and carries the payment and the withholding tax along with the document. On
// its lines stkcod defaults to empty, while the other layouts that have this key give it no
// default.
const JobLayout cashDocument{
    {{"docnum", ""}, {"prefix"}, {"doctyp", ""}, {"flgvat", "0"}, {"vatrat", "0"}, ifPresent("cuscod"),
     ifPresent("supcod"), ifPresent("refnum"), {"slmcod", ""}, {"depcod", ""}, {"docdat"}, money("amount"),
     money("netval"), money("vatamt"), money("netamt"), {"paytype", "CASH"}, {"bnkacc", ""}, {"chqnum", ""},
     {"chqdat", ""}, moneyOrZero("tax"), moneyOrZero("taxrat"), {"taxtyp", "S53"}, {"taxcond", "1"}, {"taxdes", ""},
     {"remark", ""}, userId, {"postgl", "N"}},
    {{"stkcod", ""}, {"stkdes", ""}, money("trnval"), money("netval")}};

// The fallback layout. Here VAT defaults to "Y" at "7", where order and cashDocument use the key
// flgvat with "0" and a rate of "0".
const JobLayout salesDocument{
    {{"docnum", ""}, {"prefix"}, {"doctyp", ""}, {"rectyp", "3"}, {"vat", "Y"}, {"vatrat", "7"}, ifPresent("cuscod"),
     ifPresent("supcod"), ifPresent("refnum"), ifPresent("youref"), {"slmcod", ""}, {"depcod", ""}, {"docdat"},
     {"paytrm", "0"}, money("amount"), money("discamt"), money("aftdisc"), money("total"), money("netval"),
     money("vatamt"), money("netamt"), {"remark", ""}, userId, {"cutbal", "Y"}, {"postgl", "N"}},
    {{"stkcod"}, {"stkdes", ""}, {"loccod", "01"}, number("qty"), money("unitpr"), money("line_disc"),
     money("trnval"), money("netval"), number("tfactor")}};
// clang-format on

} // namespace

// The match is exact and minds capitals: "GL_COMMIT" gives journalVoucher, but "gl_commit" gives
// salesDocument. A new mode with fields of its own therefore needs an entry here.
const JobLayout &jobLayoutFor(const QString &mode)
{
    // Built once, at the first call. It holds pointers, which stay valid because the layouts live
    // as long as the program.
    static const QHash<QString, const JobLayout *> layouts{
        {"GL_COMMIT", &journalVoucher},
        {"PO_COMMIT", &order},
        {"SO_COMMIT", &order},
        {"QT_COMMIT", &order},
        {"RECEIPT_COMMIT", &settlement},
        {"PAYMENT_COMMIT", &settlement},
        {"VAT_COMMIT", &vatRecord},
        {"WHT_COMMIT", &withholdingRecord},
        {"OE_COMMIT", &cashDocument},
        {"OI_COMMIT", &cashDocument},
        {"AE_COMMIT", &cashDocument},
        {"AI_COMMIT", &cashDocument},
        {"STOCK_ADJ_COMMIT", &stockAdjustment},
    };
    // The second argument stands in for an unknown mode, so the pointer is never null.
    return *layouts.value(mode, &salesDocument);
}

} // namespace kavolin
