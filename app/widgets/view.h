// The base of every view: it builds its widgets once, and refreshes them when its state says changed().
#pragma once

#include "app/widgets/layout.h"

#include <deque>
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

    /// A part that most visits never show, built by `build()` only when `condition()` first holds, and from then on
    /// shown and hidden like `shownWhen`. Its own `onRefresh` updates run from that refresh on.
    template <typename Build>
    Slot *builtWhen(std::function<bool()> condition, Build build)
    {
        auto *slot = new Slot;
        onRefresh([slot, condition = std::move(condition), build] {
            const bool shown = condition();
            if (shown && !slot->content())
                slot->setContent(build());
            if (slot->content())
                setShown(slot, shown);
        });
        return slot;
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
        // By index, since a part built by `builtWhen` adds its updates while this runs.
        for (std::size_t index = 0; index < m_updates.size(); ++index)
            m_updates[index]();
    }

private:
    std::shared_ptr<State> m_state;
    /// A deque, so that adding an update moves none of those already running.
    std::deque<std::function<void()>> m_updates;
};

} // namespace kavolin
