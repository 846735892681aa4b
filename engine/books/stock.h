// Products, the lines of STCRD, and the stock that those lines move at moving average cost.
#pragma once

#include "engine/books/draft.h"

namespace books {

/// POSOPR of STCRD.
namespace posopr {
inline constexpr std::string_view none = "";
inline constexpr std::string_view purchase = "0";
inline constexpr std::string_view salesReturn = "2";
inline constexpr std::string_view adjustment = "8";
inline constexpr std::string_view sale = "9";
inline constexpr std::string_view otherExpense = ">";
} // namespace posopr

/// 1 for a line that brings stock in (an adjustment's own quantity is signed), -1 for one that takes it out, else 0.
int directionOf(std::string_view operation);

/// False for services, and for income and expense items.
bool hasStock(const Row &product);

Record requireProduct(Company &company, std::string_view code);
std::optional<Record> findLocation(Company &company, const Row &product, std::string_view warehouse);
Record requireLocation(Company &company, const Row &product, std::string_view warehouse);

/// The product's row of ISACC, if it has one.
std::optional<Record> accountSetOf(Company &company, const Row &product);

/// The account that a product is sold from or bought to. `role` holds unless it is an income or expense item.
std::string incomeAccount(const Draft &draft, const Row &product, Role role);
std::string expenseAccount(const Draft &draft, const Row &product, Role role);

/// Sets what the lines of bills and orders share. `position` counts from 0.
void setItem(Record &row, const ItemLine &line, const Row &product, std::size_t position);

/// Writes a line of STCRD and moves the product's stock as `operation` says. Gives the cost of what was moved.
/// `header` is the document's.
Satang writeStockLine(const Draft &draft, const Row &header, const ItemLine &line, Record product, std::size_t position,
                      std::string_view operation);

/// Takes back what the document's lines moved. They stay, without an operation, to show what was cancelled.
void takeBackStock(Company &company, const Cancellation &document);

/// What is on order, or reserved: a field of STLOC and its sum in STMAS.
struct Promise {
    const char *locationField;
    const char *productField;
};

void addPromised(Company &company, Promise promise, Record product, std::string_view warehouse, double quantity);

} // namespace books
