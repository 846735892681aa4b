#include "server/validation/money.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace server {

VatSplit splitVat(Satang total, VatMode mode, Rate rate)
{
    if (mode == VatMode::Included) {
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

std::optional<Satang> priceOf(Fine quantity, Fine unitPrice)
{
    constexpr std::int64_t finePerSatang = 1'000'000; // Of a product of two Fine values.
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
        claims.emplace_back(-static_cast<Satang>(exact % whole), index);
    }
    std::ranges::sort(claims);
    for (Satang rank = 0; rank < left; ++rank)
        ++parts[claims[rank].second];
    return parts;
}

} // namespace server
