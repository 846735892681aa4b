// A fictional trading company with a year of documents, the same every time. docs/engine.md says what is in it.
#pragma once

#include <filesystem>

namespace sample {

inline constexpr int defaultDocumentCount = 360;

/// Writes the company into a folder that is empty or not there yet; throws for any other. `documents` is the number
/// of everyday documents. With 0 there are only the set-up and the masters: no stock, no balance, no finding.
void writeCompany(const std::filesystem::path &folder, int documents = defaultDocumentCount);

} // namespace sample
