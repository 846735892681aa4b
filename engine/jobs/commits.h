// The commit and revert modes: each reads its job into a document and hands it to the books.
#pragma once

#include "engine/books/documents.h"
#include "engine/books/masters.h"
#include "engine/jobs/job.h"

namespace jobs {

/// With POSTGL Y a document posts its voucher; with CUTBAL N its lines move no stock.
bool postsVoucher(const Job &job);
bool movesStock(const Job &job);

std::string commit(books::Company &company, const Job &job, books::BillKind kind);
std::string commit(books::Company &company, const Job &job, books::CashKind kind);
std::string commit(books::Company &company, const Job &job, books::SettlementKind kind);
std::string commit(books::Company &company, const Job &job, books::OrderKind kind);

template <auto kind>
std::string commitOf(books::Company &company, const Job &job)
{
    return commit(company, job, kind);
}

std::string commitAdjustment(books::Company &company, const Job &job);
std::string commitJournal(books::Company &company, const Job &job);
std::string commitVatRecord(books::Company &company, const Job &job);
std::string commitWithholdingRecord(books::Company &company, const Job &job);
std::string upsertMaster(books::Company &company, const Job &job);

/// Every value of the job, by its key in upper case.
books::MasterValues masterValues(const Job &job);

/// Calls one of the books' cancel functions with the kind, where it takes one, and the job's DOCNUM.
template <auto cancel, auto... kind>
std::string revertWith(books::Company &company, const Job &job)
{
    return cancel(company, kind..., job["DOCNUM"].required().view());
}

} // namespace jobs
