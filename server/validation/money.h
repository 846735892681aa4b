// The arithmetic of a bill, all in whole numbers.
#pragma once

#include "common/decimal.h"

#include <vector>

namespace server {

using common::Satang;

/// Hundredths of a percent: 700 is 7 %.
using Rate = std::int64_t;
inline constexpr Rate wholeRate = 100'00;

/// A quantity or a unit price in ten-thousandths, as fine as Express keeps them.
using Fine = std::int64_t;

/// The most that a line of the ledger can hold.
inline constexpr Satang maxAmount = 9'999'999'999'99;

/// The values are Express's VAT flags.
enum class VatMode { None = 0, Included = 1, OnTop = 2 };

struct VatSplit {
    Satang netval = 0; ///< Without VAT.
    Satang vatamt = 0;
    Satang netamt = 0; ///< With VAT.
};

VatSplit splitVat(Satang total, VatMode mode, Rate rate);

Satang percentOf(Satang amount, Rate rate);

/// Whether `share` can be `rate` of `amount` once both have been rounded: the amount to the satang, and the rate,
/// unless it is exact, to the hundredth of a percent that it is written with.
bool isShareOf(Satang share, Satang amount, Rate rate, bool rateIsExact);

/// A price or quantity cut to the decimals that a layout keeps, of which there are 2 or 4.
Fine keptTo(Fine value, int decimals);

/// None when it is beyond maxAmount.
std::optional<Satang> priceOf(Fine quantity, Fine unitPrice);

/// Parts in proportion to the weights that add up to `total` exactly: the odd satang go to the largest remainders,
/// and among equals to the first. Nothing may be negative.
std::vector<Satang> shareOut(Satang total, const std::vector<Satang> &weights);

} // namespace server
