// Why a document or a job is not accepted. It fails alone: the rest of its batch goes on.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace books {

/// what() is Thai in UTF-8, like every message of the engine.
class Refusal : public std::runtime_error {
public:
    /// `code` is 3 to 40 of A-Z, 0-9 and _. Each {} of `message` takes the next of `values`, which are TIS-620.
    Refusal(const char *code, std::string_view message, std::initializer_list<std::string_view> values = {});

    const char *code() const { return m_code; }

private:
    const char *m_code;
};

} // namespace books
