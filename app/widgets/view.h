// The base of every view: it builds its widgets once, and refreshes them when its state says changed().
#pragma once

#include "app/widgets/layout.h"

#include <functional>
#include <memory>
#include <optional>

namespace kavolin {

template <typename State>
class View : public QWidget {
public:
    State &state() const { return *m_state; }

protected:
    explicit View(std::shared_ptr<State> state) : m_state(std::move(state))
    {
        connect(m_state.get(), &State::changed, this, [this] { refresh(); });
    }

    /// Ends the constructor: shows the content, refreshed once.
    void setContent(QWidget *content)
    {
        fill(this, content);
        refresh();
    }

    /// Has `update` run at every refresh. Only for widgets that live as long as the view, so not inside `rebuilt`.
    void onRefresh(std::function<void()> update) { m_updates.push_back(std::move(update)); }

    template <typename Widget>
    Widget *shownWhen(Widget *widget, std::function<bool()> condition)
    {
        onRefresh([widget, condition = std::move(condition)] { widget->setVisible(condition()); });
        return widget;
    }

    template <typename Widget>
    Widget *enabledWhen(Widget *widget, std::function<bool()> condition)
    {
        onRefresh([widget, condition = std::move(condition)] { widget->setEnabled(condition()); });
        return widget;
    }

    /// A part that is built anew, by `build()`, whenever the value of `key()` has changed. It may build nothing.
    template <typename Key, typename Build>
    Slot *rebuilt(Key key, Build build)
    {
        auto *slot = new Slot;
        onRefresh([slot, key, build, shown = std::optional<std::decay_t<decltype(key())>>()]() mutable {
            if (auto current = key(); !shown || !(*shown == current)) {
                shown.emplace(std::move(current));
                slot->setContent(build());
            }
        });
        return slot;
    }

    /// For a change of the view's own, such as a section that was opened.
    void refresh()
    {
        for (const auto &update : m_updates)
            update();
    }

private:
    std::shared_ptr<State> m_state;
    std::vector<std::function<void()>> m_updates;
};

} // namespace kavolin
