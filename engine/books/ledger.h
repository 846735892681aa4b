// Vouchers in GLJNL and GLJNLIT, and the balances of GLBAL that follow them.
#pragma once

#include "engine/books/draft.h"

namespace books {

/// The voucher of a document, with one line for each account. It is empty unless the document posts one.
class Voucher {
public:
    explicit Voucher(const Draft &draft) : m_draft(draft) {}

    /// A debit is positive. The account is asked for only when there is something to post, so that a company needs
    /// only the bindings that its documents use.
    template <typename Account>
    void add(Satang amount, Account account)
    {
        if (amount != 0 && m_draft.heading.postsVoucher)
            addTo(account(), amount);
    }

    void add(Satang amount, Role role, std::initializer_list<Binding> overrides = {})
    {
        add(amount, [&] { return accountFor(m_draft.company, role, overrides); });
    }

    /// `journalType` holds where the book names none.
    void post(std::string_view journalType, std::string_view text);

private:
    void addTo(std::string account, Satang amount);

    const Draft &m_draft;
    std::vector<VoucherLine> m_lines;
};

/// Cancels the voucher that a document brought, if there is one.
void takeBackVoucher(Company &company, std::string_view number);

} // namespace books
