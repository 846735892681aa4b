// Work that grows with a file runs on the thread pool, so that the window never stops painting.
#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace kavolin {

/// Calls work(arguments...) on the thread pool and resumes on the event loop, with its result or its own exception.
/// The work touches nothing but its arguments and captures, which it must hold by value.
template <typename Work, typename... Arguments>
QCoro::Task<std::invoke_result_t<Work, Arguments...>> inBackground(Work work, Arguments... arguments)
{
    using Result = std::invoke_result_t<Work, Arguments...>;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;

    // The outcome bypasses the future, which would copy the result and wrap the exception.
    co_await QtConcurrent::run(std::function<void()>([&] {
        try {
            if constexpr (std::is_void_v<Result>)
                std::invoke(std::move(work), std::move(arguments)...);
            else
                result.emplace(std::invoke(std::move(work), std::move(arguments)...));
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*result);
}

} // namespace kavolin
