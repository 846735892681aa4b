// The base of every page's state: its fields and operations, without any widget.
#pragma once

#include "app/foundation/page_context.h"

namespace kavolin {

/// Made with std::make_shared. Every coroutine of a state begins with `const auto self = keepAlive();`.
class PageState : public QObject, public std::enable_shared_from_this<PageState> {
    Q_OBJECT

public:
    explicit PageState(PageContext &context);

    PageContext &context() const { return m_context; }
    QString dataDir() const { return m_context.dataDir(); }
    bool hasFolder() const { return !dataDir().isEmpty(); }

    /// One of this page's long operations is running.
    bool busy() const { return m_operations > 0; }

signals:
    /// A field of this state, or a value of the main window.
    void changed();

protected:
    /// Keeps this state and the main window's alive, so that an operation finishes even if the page is left.
    [[nodiscard]] std::pair<std::shared_ptr<PageContext>, std::shared_ptr<PageState>> keepAlive();

    /// Assigns a field and says so.
    template <typename Field, typename Value>
    void update(Field &field, Value &&value)
    {
        field = std::forward<Value>(value);
        emit changed();
    }

    /// Marks the page busy for its lifetime, and says changed() at both ends.
    class BusyScope {
    public:
        explicit BusyScope(PageState &state) : m_state(state)
        {
            state.update(state.m_operations, state.m_operations + 1);
        }
        ~BusyScope() { m_state.update(m_state.m_operations, m_state.m_operations - 1); }
        Q_DISABLE_COPY_MOVE(BusyScope)

    private:
        PageState &m_state;
    };

    PageContext &m_context;

private:
    int m_operations = 0;
};

} // namespace kavolin
