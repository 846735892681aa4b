/*
 * Reckons VAT, rates, line prices and proportional shares on integers, rounding where a result is
 * scaled back to its unit. splitVat gets VAT on top from percentOf; the functions keep no state
 * between calls.
 */
#include "server/validation/money.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace server {

VatSplit splitVat(Satang total, VatMode mode, Rate rate)
{
    if (mode == VatMode::Included) {
        // Net is what remains after the VAT, so the two add up to the total whatever the rounding:
        // 10700 at rate 700 gives 10700 × 700 / 10700 = 700, and 10000 net.
        const Satang vat = common::scaleRounded(total, rate, wholeRate + rate);
        return {total - vat, vat, total};
    }
    const Satang vat = mode == VatMode::OnTop ? percentOf(total, rate) : 0;
    return {total, vat, total + vat};
}

Satang percentOf(Satang amount, Rate rate)
{
    return common::scaleRounded(amount, rate, wholeRate);
}

bool isShareOf(Satang share, Satang amount, Rate rate, bool rateIsExact)
{
    // |share - amount × rate| ≤ one satang, and half a hundredth of a percent of the amount more for a rounded rate.
    const __int128 exact = static_cast<__int128>(amount) * rate;
    // Both sides stay multiplied by wholeRate, so nothing is lost to division. One satang is then
    // 10000: for 10000 at an exact 300, shares 299 to 301 pass.
    const __int128 gap = static_cast<__int128>(share) * wholeRate - exact;
    const __int128 room = wholeRate + (rateIsExact ? 0 : static_cast<__int128>(std::abs(amount)) / 2);
    return (gap < 0 ? -gap : gap) <= room;
}

Fine keptTo(Fine value, int decimals)
{
    const std::int64_t step = decimals == 2 ? 100 : 1;
    return common::scaleRounded(value, 1, step) * step;
}

std::optional<Satang> priceOf(Fine quantity, Fine unitPrice)
{
    constexpr std::int64_t finePerSatang = 1'000'000; // Of a product of two Fine values.
    // Tested in floating point before the integer product is formed, since that product could
    // overflow.
    if (std::abs(double(quantity) * double(unitPrice)) > double(maxAmount) * finePerSatang)
        return std::nullopt;
    return common::scaleRounded(quantity, unitPrice, finePerSatang);
}

std::vector<Satang> shareOut(Satang total, const std::vector<Satang> &weights)
{
    std::vector<Satang> parts(weights.size());
    const Satang whole = std::reduce(weights.begin(), weights.end());
    if (whole == 0)
        return parts;

    std::vector<std::pair<Satang, std::size_t>> claims; // The largest remainder sorts first.
    Satang left = total;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        const __int128 exact = static_cast<__int128>(total) * weights[index];
        parts[index] = static_cast<Satang>(exact / whole);
        left -= parts[index];
        // The negated remainder makes an ascending sort put the largest first, and the index
        // settles ties: 100 over weights 1, 1, 1 gives 33 each with one left, so 34, 33, 33.
        claims.emplace_back(-static_cast<Satang>(exact % whole), index);
    }
    std::ranges::sort(claims);
    for (Satang rank = 0; rank < left; ++rank)
        ++parts[claims[rank].second];
    return parts;
}

} // namespace server
