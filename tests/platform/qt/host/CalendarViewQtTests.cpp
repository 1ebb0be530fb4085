// The month calendar view and the toolbar strip painted by the Qt hosts,
// offscreen: colours are sampled inside the cells, away from their texts.

#include "framework/core/CPDate.h"
#include "framework/ui/CPCalendar.h"
#include "framework/ui/CPCalendarView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/bridge/QtImages.h"
#include "system/Calendar.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Within one step of the 16-bit colour brought to 8 bits.
::testing::AssertionResult Near(const QColor& actual, const RGBColor& expected)
{
    const int r = expected.red >> 8, g = expected.green >> 8, b = expected.blue >> 8;
    if (std::abs(actual.red() - r) <= 1 && std::abs(actual.green() - g) <= 1 && std::abs(actual.blue() - b) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.red() << "," << actual.green() << "," << actual.blue()
                                         << ") instead of (" << r << "," << g << "," << b << ")";
}

class QtCalendarView : public ::testing::Test {
protected:
    QtCalendarView() : mPrevious(CPSetHostFactory(&hosts))
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        // Today is the 1st of April, a day of the next month in March's grid.
        SetClockForTesting(LocalInstant(2021, 4, 1, 9, 15, 0));
    }
    ~QtCalendarView() override
    {
        view.reset();
        strip.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        SetClockForTesting(std::nullopt);
        SetCalendarLocaleForTesting("");
        SetTimeZoneForTesting("");
    }

private:
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    CPCalendar calendar;
    std::unique_ptr<CPCalendarView> view;
    std::unique_ptr<CPViewToolbarView> strip;
};

TEST_F(QtCalendarView, HeaderNeighbouringMonthsAndTodayShowTheirColours)
{
    // 700 x 622: columns and rows of 100 under the 22-pixel header.
    view = std::make_unique<CPCalendarView>(calendar, nullptr, nullptr, 1, 0, 0, 700, 622, 0);
    view->SetDate(CPGetDate(15, 3, 2021));
    const QImage image = WidgetOf(*view)->grab().toImage();
    ASSERT_EQ(image.size(), QSize(700, 622));
    ASSERT_TRUE(image.save(QString::fromStdString(TestOutputPath("march.png"))));

    // The header band, left of each centred day name.
    for (int column = 0; column < 7; ++column)
        EXPECT_TRUE(Near(image.pixelColor(column * 100 + 4, 4), kBackGroundColor)) << "column " << column + 1;

    // Cells by their top-left corner; sampled in their lower half, clear of
    // the texts at the top and of the frame.
    struct Cell {
        int left, top;
        RGBColor fill;
        const char* what;
    };
    const Cell cells[] = {
        {300, 422, kToDayBackColor, "1 April, today"},
        {400, 422, kOutOfMonthBackColor, "2 April"},
        {600, 522, kOutOfMonthBackColor, "11 April"},
        {200, 122, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, "10 March"},
    };
    for (const Cell& c : cells)
        for (const auto& [dx, dy] : {std::pair{10, 60}, std::pair{50, 80}, std::pair{90, 95}})
            EXPECT_TRUE(Near(image.pixelColor(c.left + dx, c.top + dy), c.fill)) << c.what;
}

TEST_F(QtCalendarView, TheSelectedDayIsHighlighted)
{
    view = std::make_unique<CPCalendarView>(calendar, nullptr, nullptr, 1, 0, 0, 700, 622, 0);
    view->SetDate(CPGetDate(15, 3, 2021));
    view->SelectDay(CPGetDate(10, 3, 2021));
    const QImage image = WidgetOf(*view)->grab().toImage();
    // Neither white any more nor the colour of another state.
    const QColor selected = image.pixelColor(250, 200);
    EXPECT_FALSE(Near(selected, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_TRUE(Near(image.pixelColor(350, 200), RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(QtCalendarView, TheToolbarStripShowsItsBackgroundPicture)
{
    const QImage picture = QtApplicationImage("viewtoolbar_background.png");
    ASSERT_FALSE(picture.isNull());

    strip = std::make_unique<CPViewToolbarView>(nullptr, nullptr, 1, 0, 0, 300, 34, 0x10, false);
    const QImage image = WidgetOf(*strip)->grab().toImage();
    ASSERT_EQ(image.size(), QSize(300, 34));
    // The picture's light top and darker bottom, stretched across the strip.
    const QColor top = image.pixelColor(150, 1);
    const QColor bottom = image.pixelColor(150, 32);
    EXPECT_GT(top.lightness(), bottom.lightness());
    EXPECT_EQ(image.pixelColor(10, 16), image.pixelColor(290, 16));
    EXPECT_TRUE(Near(top, RGBColor{0xF400, 0xF400, 0xF400})) << "top";
}

}  // namespace
