// The steps that fill the sample company. Texts in this folder are UTF-8 until they reach a row.
#pragma once

#include "engine/books/documents.h"

#include <span>

namespace sample {

struct Party {
    const char *code;
    const char *title;
    const char *name;
    const char *street;
    const char *district;
    const char *province;
    const char *postcode;
    /// Twelve digits get their check digit; any other text stands as it is.
    const char *taxId;
    int creditDays;
};

struct Goods {
    const char *code;
    const char *name;
    const char *englishName;
    const char *unit;
    /// In baht: the cost without VAT, the price with it.
    int cost;
    int price;
};

/// Those that the everyday documents are made with.
extern const std::span<const Party> regularCustomers;
extern const std::span<const Party> regularSuppliers;
extern const std::span<const Goods> regularGoods;

std::string completedTaxId(std::string_view digits);

void writeSetup(books::Company &company);
void writeChart(books::Company &company);
void writeMasters(books::Company &company);
void writeYear(books::Company &company, int documents);

/// Something for each check of the health check and the tax-audit radar to find, on the given day of the year's end.
void plantFindings(books::Company &company, books::Date day);
void plantOldFindings(books::Company &company);

enum class Vat { None, Included, OnTop };

books::ItemLine item(std::string_view code, double quantity, double price, std::string_view description = "");

/// A document that posts its voucher, with totals worked out from the lines at 7 % VAT.
books::Document priced(const char *prefix, books::Date day, std::string_view party, Vat vat,
                       std::vector<books::ItemLine> lines);

/// A journal voucher of two lines.
void transfer(books::Company &company, books::Date day, const char *text, const char *debit, const char *credit,
              books::Satang amount);

} // namespace sample
