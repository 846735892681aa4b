/*
 * Gives one long text to three labels that differ in style or line limit and compares their sizes,
 * so that a measurement shared between them by text alone would show up.
 */
#include "app/widgets/label.h"

#include <gtest/gtest.h>

using namespace kavolin;

TEST(Label, TakesNoLinesFromAnotherLabelOfTheSameText)
{
    const QString text = "ระบบจะสำรองข้อมูลบริษัทก่อนนำเข้าทุกครั้ง และเก็บไว้สิบสี่วัน Backup every import";
    Label body(text);
    Label heading(text, TextStyle::Heading);
    Label oneLine(text);
    oneLine.maxLines(1);

    const int wide = body.sizeHint().width();
    EXPECT_GT(heading.sizeHint().width(), wide);
    EXPECT_GT(body.heightForWidth(wide / 3), body.heightForWidth(wide));
    EXPECT_EQ(oneLine.heightForWidth(wide / 3), oneLine.heightForWidth(wide));

    body.setText(text.left(10));
    EXPECT_LT(body.sizeHint().width(), wide);
}
