#include "app/widgets/view.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kavolin;

namespace {

/// A view over an action, whose changed() stands in for a state's: while it is checked the view shows a part that
/// shows the action's text.
class PartView : public View<QAction> {
public:
    explicit PartView(std::shared_ptr<QAction> action) : View(std::move(action))
    {
        part = builtWhen([this] { return state().isChecked(); },
                         [this] {
                             ++builds;
                             auto *text = new QLabel;
                             onRefresh([this, text] { text->setText(state().text()); });
                             return text;
                         });
        setContent(column({part}));
    }

    Slot *part = nullptr;
    int builds = 0;
};

} // namespace

TEST(View, BuildsAPartOnlyWhenItIsFirstShownAndThenKeepsIt)
{
    struct Step {
        bool checked;
        const char *text;
        int builds;
        bool shown;
    };
    const Step steps[] = {
        {false, "one", 0, false},  {true, "two", 1, true},  {true, "three", 1, true},
        {false, "four", 1, false}, {true, "five", 1, true},
    };
    const auto action = std::make_shared<QAction>();
    action->setCheckable(true);
    PartView view(action);
    EXPECT_EQ(view.builds, 0);
    EXPECT_TRUE(view.part->isHidden());
    for (const Step &step : steps) {
        action->setChecked(step.checked);
        action->setText(step.text);
        SCOPED_TRACE(step.text);
        EXPECT_EQ(view.builds, step.builds);
        EXPECT_EQ(!view.part->isHidden(), step.shown);
        // The part's own update runs from the refresh that built it on.
        if (auto *text = qobject_cast<QLabel *>(view.part->content()))
            EXPECT_EQ(text->text(), step.text);
        else
            EXPECT_EQ(step.builds, 0);
    }
}
