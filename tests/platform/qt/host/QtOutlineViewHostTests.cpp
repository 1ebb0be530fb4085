// The outline host on a real tree view, through the outline pane: refs and
// insert positions, searches into collapsed groups, expansion, the group
// names shown upper-case, the clicks and keys the pane hears of, and where
// a row draws its icon and its text, and how rows and the title are
// measured.

#include "platform/qt/lists/QtOutlineViewHost.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/bridge/QtImages.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/lists/CPHierarchicView.h"

#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One call the pane received, flattened so that a whole sequence can be compared in a single
// EXPECT_EQ. A key call stores its character code in ref, and only a long click fills where; the
// other calls leave it at (0, 0).
struct Heard {
    std::string what;  // "click", "long", "key"
    long ref = 0;
    bool doubleClick = false;
    short modifiers = 0;
    Point where{0, 0};
    bool operator==(const Heard& o) const
    {
        return what == o.what && ref == o.ref && doubleClick == o.doubleClick && modifiers == o.modifiers &&
               where.v == o.where.v && where.h == o.where.h;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Heard.
// Without it a failed comparison would print the raw bytes of each entry.
void PrintTo(const Heard& h, std::ostream* os)
{
    *os << h.what << "(" << h.ref << ", " << h.doubleClick << ", " << h.modifiers << ", v" << h.where.v << " h"
        << h.where.h << ")";
}

// The overridden hooks only record what the host passes to the pane, in order of arrival. Tests
// clear heard between steps, so each comparison covers one gesture.
class RecordingOutline : public CPHierarchicView {
public:
    RecordingOutline(CPPaneContainer* window) : CPHierarchicView(window, nullptr, 1, 0, 0, 300, 200, 0) {}
    void ClickInItem(long ref, bool doubleClick, short modifiers) override
    {
        heard.push_back({"click", ref, doubleClick, modifiers, {0, 0}});
    }
    void LongClickInItem(long ref, Point where, short modifiers) override
    {
        heard.push_back({"long", ref, false, modifiers, where});
    }
    bool HandleKeyDown(unsigned char key, short modifiers) override
    {
        heard.push_back({"key", key, false, modifiers, {0, 0}});
        return true;
    }
    // The answer is a length byte of 5 followed by five characters, so 6 bytes are copied and no
    // terminating zero is. The literal is in two pieces because the A of "Aide" is a hex digit and
    // would be read as part of the \x05 escape.
    bool GetHelp(long ref, unsigned char* text) override
    {
        if (ref != helpRef)
            return false;
        std::memcpy(text,
                    "\x05"
                    "Aide\x8E",
                    6);  // Mac Roman e acute
        return true;
    }
    // The cast is unchecked. It holds because the fixture installs the Qt host factory before it
    // creates the pane.
    QtOutlineViewHost& HostOf() { return *static_cast<QtOutlineViewHost*>(GetCocoaController()); }

    std::vector<Heard> heard;
    // Refs start at 1, so -1 matches no entry and help stays off until a test chooses one.
    long helpRef = -1;
};

// The name is stored as one length byte and then the characters, without a terminator, so it must
// stay within 255 bytes. An icon of 0 means none.
CPHierarchicViewItem Item(const std::string& name, std::int64_t id = 0, unsigned int icon = 0, bool selectable = true)
{
    CPHierarchicViewItem item;
    item.id = id;
    item.name[0] = static_cast<unsigned char>(name.size());
    std::memcpy(item.name + 1, name.data(), name.size());
    item.icon = icon;
    item.selectable = selectable;
    return item;
}

std::string NameOf(const CPHierarchicViewItem& item)
{
    return std::string(reinterpret_cast<const char*>(item.name + 1), item.name[0]);
}

// Each test gets a shown window and a fresh pane, so refs start again at 1. The member order
// matters: hosts is built before mPrevious, whose initialiser makes it the current factory, and
// the pane is created only in the constructor body, when that factory is in place.
class QtOutlineViewHostTest : public ::testing::Test {
protected:
    // Widgets need a QApplication, and this runs before the first fixture object builds its window
    // member.
    static void SetUpTestSuite() { EnsureQtApplication(); }
    QtOutlineViewHostTest() : mPrevious(CPSetHostFactory(&hosts))
    {
        window.Widget()->show();
        outline = std::make_unique<RecordingOutline>(&window);
        // The row tests count on this 20: the measured heights, and the place of an icon within
        // its row.
        outline->SetLineHeight(20);
    }
    // The pane goes first, while its factory is still installed and the window still exists.
    // Widgets it released are deleted afterwards, before the window member is destroyed.
    ~QtOutlineViewHostTest() override
    {
        outline.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    QtOutlineTreeView& Tree() { return *outline->HostOf().Tree(); }
    // Group 0 is the top level. A failed insertion is reported here but does not stop the test, so
    // later failures may only be its consequence.
    long Add(long group, const std::string& name, std::int64_t id = 0, bool selectable = true)
    {
        long ref = 0;
        EXPECT_TRUE(outline->AddItem(group, Item(name, id, 0, selectable), &ref));
        return ref;
    }
    // Unlike entries, groups are not selectable by default. The click test relies on this, since a
    // click on such a group opens or closes it instead of selecting it.
    long AddGroup(long group, const std::string& name, bool selectable = false)
    {
        long ref = 0;
        EXPECT_TRUE(outline->AddGroup(group, Item(name, 0, 0, selectable), &ref));
        return ref;
    }
    // Positions are counted from 1, hence the inclusive bound. Collapsed groups can be listed too,
    // because this asks for children and not for visible lines.
    std::vector<std::string> ChildNames(long group)
    {
        std::vector<std::string> names;
        for (long i = 1; i <= outline->GetNbOfChildItems(group); ++i) {
            CPHierarchicViewItem item;
            bool expanded = false;
            long ref = 0;
            EXPECT_TRUE(outline->GetNthChildItem(group, i, &item, &expanded, &ref));
            names.push_back(NameOf(item));
        }
        return names;
    }
    // The middle of the row of an entry, in the viewport.
    QPoint RowCentre(long ref)
    {
        // Item views put off their layout, so without this the rectangle of a row just added or
        // uncovered could be out of date. An entry inside a collapsed group has no rectangle, so
        // callers open its group first.
        Tree().doItemsLayout();
        return Tree().visualRect(outline->HostOf().Model().IndexOf(ref)).center();
    }

    QtTestWindow window;
    QtHostFactory hosts;
    std::unique_ptr<RecordingOutline> outline;

private:
    CPHostFactory* mPrevious;
};

TEST_F(QtOutlineViewHostTest, InsertionsPlaceEntriesAndRefsAreNeverGivenTwice)
{
    const long a = Add(0, "a");
    const long group = AddGroup(0, "g");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(group, 2);
    EXPECT_EQ(ChildNames(0), (std::vector<std::string>{"a", "g"}));

    // A missing group: refused, and no ref used up.
    long ref = -1;
    EXPECT_FALSE(outline->AddItem(99, Item("lost"), &ref));
    // The refused insertion used no number: after refs 1 and 2 the next one is 3.
    EXPECT_EQ(Add(group, "x"), 3);

    // Position 1 goes first, 0 and positions past the end append.
    EXPECT_TRUE(outline->InsertItem(group, 1, Item("first"), &ref));
    EXPECT_TRUE(outline->InsertItem(group, 0, Item("last"), &ref));
    EXPECT_TRUE(outline->InsertItem(group, 40, Item("beyond"), &ref));
    // From {x}, position 1 gives {first, x}, 0 appends last, and 40, far past the end, appends
    // beyond.
    EXPECT_EQ(ChildNames(group), (std::vector<std::string>{"first", "x", "last", "beyond"}));
    // The Qt model must agree with the pane about the same group, or the view would show other
    // rows than the pane reports.
    EXPECT_EQ(Tree().model()->rowCount(outline->HostOf().Model().IndexOf(group)), 4);

    // A group goes with its children; their refs stay used.
    const long child = outline->HostOf().NthChild(group, 2);
    // The ref of the second child, "x", is taken before the deletion because it cannot be asked
    // for afterwards.
    EXPECT_TRUE(outline->DeleteItem(group));
    long line = -1;
    EXPECT_FALSE(outline->FindItemByRef(group, &line));
    EXPECT_FALSE(outline->FindItemByRef(child, &line));
    EXPECT_EQ(ChildNames(0), (std::vector<std::string>{"a"}));
    // Refs 1 to 6 have been given out and five of them deleted with the group, yet the next is 7.
    // A ref kept from before a deletion therefore can't come to mean another entry.
    EXPECT_EQ(Add(0, "after"), 7);
    EXPECT_FALSE(outline->DeleteItem(group));
}

TEST_F(QtOutlineViewHostTest, SearchesReachCollapsedGroupsAndExpandAllOpensEverything)
{
    const long group = AddGroup(0, "Comptes");
    const long inner = AddGroup(group, "Banques");
    // An ID of 2^40 doesn't fit in 32 bits. Cut down to that size it would become 0, the ID the
    // other entries here have, and the search below would not single out this one.
    const long deep = Add(inner, "Courant", std::int64_t(1) << 40);
    Add(0, "Hors");

    // Hidden in a collapsed group: found, with no line.
    long line = -1;
    EXPECT_TRUE(outline->FindItemByRef(deep, &line));
    EXPECT_EQ(line, 0);
    long ref = 0;
    EXPECT_TRUE(outline->FindItemByID(std::int64_t(1) << 40, &ref, &line));
    EXPECT_EQ(ref, deep);
    // Only visible lines are counted: Comptes and Hors now, and all four entries once both groups
    // are open.
    EXPECT_EQ(outline->GetNbOfItems(), 2);

    // Ref 0: every top-level entry and all inside, answered false.
    EXPECT_FALSE(outline->ExpandAllItems(0, true));
    EXPECT_TRUE(outline->IsExpanded(group));
    EXPECT_TRUE(outline->IsExpanded(inner));
    EXPECT_EQ(outline->GetNbOfItems(), 4);
    EXPECT_TRUE(outline->FindItemByName(reinterpret_cast<const unsigned char*>("\x07"
                                                                               "Courant"),
                                        &ref, &line));
    // Lines count from 1 in display order: Comptes, Banques, Courant, Hors.
    EXPECT_EQ(line, 3);
    // The result tells whether the state changed, so opening an open group answers false and
    // closing it answers true.
    EXPECT_FALSE(outline->ExpandItem(group, true));  // already open
    EXPECT_TRUE(outline->ExpandItem(group, false));

    // The stored case and the 64-bit ID come back; the row shows the group
    // upper-case.
    outline->ExpandItem(group, true);
    CPHierarchicViewItem item;
    long level = -1;
    bool expanded = false;
    ASSERT_TRUE(outline->GetNthItem(1, &item, &level, &expanded, &ref));
    EXPECT_EQ(NameOf(item), "Comptes");
    EXPECT_TRUE(expanded);
    EXPECT_EQ(outline->HostOf().Model().data(outline->HostOf().Model().IndexOf(group), Qt::DisplayRole).toString(),
              "COMPTES");
    ASSERT_TRUE(outline->GetNthItem(3, &item, &level, &expanded, &ref));
    EXPECT_EQ(item.id, std::int64_t(1) << 40);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(outline->HostOf().Model().data(outline->HostOf().Model().IndexOf(deep), Qt::DisplayRole).toString(),
              "Courant");
}

TEST_F(QtOutlineViewHostTest, ClicksReachThePaneByTheirRules)
{
    const long first = Add(0, "un");
    const long second = Add(0, "deux");
    const long group = AddGroup(0, "groupe");
    Add(group, "dedans");
    // A scroll area takes mouse events on its viewport, and visualRect uses the same coordinates.
    QWidget* viewport = Tree().viewport();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(first));
    EXPECT_EQ(outline->heard, (std::vector<Heard>{{"click", first, false, 0, {0, 0}}}));

    // A click on the row already selected reports nothing.
    outline->heard.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(first));
    EXPECT_TRUE(outline->heard.empty());

    // A double click on another row: the selection, then the double click.
    outline->heard.clear();
    const QPoint at = RowCentre(second);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at);
    SendPress(viewport, Qt::LeftButton, at, Qt::ShiftModifier, true);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, at);
    // The click that selects is reported without modifiers even though Shift was down. Only the
    // double click carries them, as 0x200.
    EXPECT_EQ(outline->heard,
              (std::vector<Heard>{{"click", second, false, 0, {0, 0}}, {"click", second, true, 0x200, {0, 0}}}));

    // A group that cannot be selected opens and closes on its row, and once
    // on its disclosure mark.
    outline->heard.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(group));
    EXPECT_TRUE(outline->IsExpanded(group));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowCentre(group));
    EXPECT_FALSE(outline->IsExpanded(group));
    const QRect row = Tree().visualRect(outline->HostOf().Model().IndexOf(group));
    // visualRect leaves out the indentation, so half an indentation to its left falls on the
    // disclosure mark. The group was closed just before; had the click toggled it twice it would
    // be closed again, so finding it open shows a single toggle.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(row.left() - Tree().indentation() / 2, row.center().y()));
    EXPECT_TRUE(outline->IsExpanded(group));
    EXPECT_TRUE(outline->heard.empty());

    // Meta-click: a context click at the point, the selection kept.
    const QPoint point = RowCentre(second) + QPoint(7, 0);
    // The point lies 7 to the right of the centre, so the report must carry the position of the
    // click and not the middle of the row. Point holds v before h, hence y before x.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::MetaModifier, point);
    EXPECT_EQ(outline->heard,
              (std::vector<Heard>{{"long", second, false, 0x1000, {short(point.y()), short(point.x())}}}));
    long selected = 0, line = 0;
    ASSERT_TRUE(outline->GetSelectedItemRef(&selected, &line));
    EXPECT_EQ(selected, second);
}

TEST_F(QtOutlineViewHostTest, KeysGoToThePaneFirst)
{
    Add(0, "un");
    struct Case {
        Qt::Key key;
        long code;
    };
    // The pane receives character codes, not Qt key values: the arrows arrive as 30 and 31, Home
    // as 1, and the A key without Shift as a lower-case letter.
    for (const Case c : {Case{Qt::Key_Up, 30}, Case{Qt::Key_Down, 31}, Case{Qt::Key_Home, 1},
                         Case{Qt::Key_Backspace, 8}, Case{Qt::Key_A, 'a'}}) {
        outline->heard.clear();
        QTest::keyClick(&Tree(), c.key);
        // A key click is a press and a release, of which only the press may be heard. The ASSERT
        // also protects the indexing on the next line.
        ASSERT_EQ(outline->heard.size(), 1u) << c.code;
        EXPECT_EQ(outline->heard[0].ref, c.code);
    }
}

TEST_F(QtOutlineViewHostTest, ToolTipsComeFromThePaneHelp)
{
    const long helped = Add(0, "aide");
    const long silent = Add(0, "muet");
    outline->helpRef = helped;
    QWidget* viewport = Tree().viewport();
    // An entry without help shows no tip; one with help shows its text.
    QHelpEvent none(QEvent::ToolTip, RowCentre(silent), viewport->mapToGlobal(RowCentre(silent)));
    // The silent entry is asked first, since a tip left up by the other one would spoil the check
    // for an empty text. sendEvent returns after the event is handled, so the result can be read
    // at once.
    QCoreApplication::sendEvent(viewport, &none);
    EXPECT_TRUE(QToolTip::text().isEmpty());
    QHelpEvent ask(QEvent::ToolTip, RowCentre(helped), viewport->mapToGlobal(RowCentre(helped)));
    QCoreApplication::sendEvent(viewport, &ask);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Aide\u00E9"));
    // The tip belongs to the whole application and would otherwise still be up for a later test.
    QToolTip::hideText();
}

TEST_F(QtOutlineViewHostTest, RowsAndTheTitleAreMeasuredAsTheyAreDrawn)
{
    // \x11 is 17, the length of the title with its spaces and ampersand.
    outline->SetHeaderName(reinterpret_cast<const unsigned char*>("\x11" "Groupes & Comptes"), kCPHJustifLeft);
    const long group = AddGroup(0, "Aide");
    const long entry = Add(group, "Guide de prise en main");
    long space = 0;
    ASSERT_TRUE(outline->AddSpace(0, 7, &space));
    ASSERT_TRUE(outline->ExpandItem(group, true));
    // The group is opened before the layout, since a hidden entry would measure 0 high. The space
    // keeps its own height of 7 and does not take the line height of 20.
    Tree().doItemsLayout();
    const auto rowHeight = [this](long ref) {
        return Tree().visualRect(outline->HostOf().Model().IndexOf(ref)).height();
    };
    EXPECT_EQ(rowHeight(group), 20);
    EXPECT_EQ(rowHeight(entry), 20);
    EXPECT_EQ(rowHeight(space), 7);

    // The title in the font it is drawn in: not in bold, which is wider.
    QHeaderView* header = Tree().header();
    QStyleOptionHeader title;
    title.text = QStringLiteral("Groupes & Comptes");
    title.fontMetrics = header->fontMetrics();
    const QSize drawn = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(), header);
    QFont bold = header->font();
    bold.setBold(true);
    title.fontMetrics = QFontMetrics(bold);
    const QSize inBold = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(), header);
    // If the font had no wider bold, both measures would agree and the check below would prove
    // nothing, so the test stops here in that case.
    ASSERT_NE(drawn.width(), inBold.width());
    EXPECT_EQ(header->sectionSizeHint(0), drawn.width());
    EXPECT_EQ(header->sizeHint().height(), drawn.height());
}

TEST_F(QtOutlineViewHostTest, CellLayoutKeepsTheGapsAroundTheIcon)
{
    struct Case {
        QSize image;
        int iconHeight;
        QRect icon;
        int textLeft, textTop;
    };
    const QRect cell(10, 40, 200, 20);
    // The icon starts 4 in and the text 3 after it: 10 + 4 + 10 + 3 = 27 for the small image. The
    // 40 x 30 image is cut to 20 high, so 40 * 20 / 30 rounds to 27 wide, and its bottom at
    // ceil((20 + 20) / 2) - 1 = 19 puts its top at 39, one above the cell.
    for (const Case& c : {
             Case{QSize(), 0, QRect(), 13, 41},                                 // no icon: 3 in, 1 lower
             Case{QSize(10, 10), 0, QRect(14, 40 + 14 - 10, 10, 10), 27, 40},   // ceil((20+10)/2)-1 is its bottom
             Case{QSize(32, 32), 16, QRect(14, 40 + 17 - 16, 16, 16), 33, 40},  // scaled down to the icon height
             Case{QSize(40, 30), 0, QRect(14, 40 + 19 - 20, 27, 20), 44, 40},   // to the row's height, in proportion
         }) {
        const QtOutlineCellLayout layout = QtLayOutOutlineCell(cell, c.image, c.iconHeight);
        EXPECT_EQ(layout.icon, c.icon) << c.image.width();
        EXPECT_EQ(layout.text.left(), c.textLeft) << c.image.width();
        EXPECT_EQ(layout.text.top(), c.textTop) << c.image.width();
    }
}

TEST_F(QtOutlineViewHostTest, RowsDrawTheirIconFourPointsIn)
{
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    QtReplaceApplicationImageForTesting("OutlineTestIcon", red);
    CPHierViewIconListItem icons[1];
    std::strcpy(icons[0].imageName, "OutlineTestIcon");
    // Icon numbers count from 1 into this list, so with one entry 1 is the red image and 2 is past
    // the end.
    outline->SetIconesList(icons, 1);
    long withIcon = 0, beyond = 0, none = 0;
    outline->AddItem(0, Item("Icone", 0, 1), &withIcon);
    outline->AddItem(0, Item("Trop", 0, 2), &beyond);  // past the list: no icon
    outline->AddItem(0, Item("Rien", 0, 0), &none);
    outline->HostOf().SetTextSize(12);
    QCoreApplication::processEvents();

    const QImage shot = Tree().viewport()->grab().toImage();
    shot.save(QString::fromStdString(TestOutputPath("outline.png")));
    // The replacement is kept outside the fixture, so it is taken back as soon as the picture is
    // made. The checks below read only the picture.
    QtReplaceApplicationImageForTesting("OutlineTestIcon", QImage());
    auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    for (long ref : {withIcon, beyond, none}) {
        const QRect row = Tree().visualRect(outline->HostOf().Model().IndexOf(ref));
        // A 10 high icon in a 20 high row covers offsets 4 to 13, so the middle, at 10, crosses
        // it. Across, it covers the same offsets: 4 and 13 are its first and last columns, and 14
        // must already be clear.
        const int y = row.top() + row.height() / 2;
        EXPECT_EQ(isRed(shot.pixelColor(row.left() + 4, y)), ref == withIcon) << ref;
        EXPECT_EQ(isRed(shot.pixelColor(row.left() + 13, y)), ref == withIcon) << ref;
        EXPECT_FALSE(isRed(shot.pixelColor(row.left() + 14, y))) << ref;
        // Some ink of the text lies after the icon and its gaps.
        bool ink = false;
        // 17 is 4 + 10 + 3, where the text starts after an icon. Rows without one start their text
        // further left, but four letters reach this stretch as well.
        for (int x = row.left() + 17; x < row.left() + 60 && !ink; ++x)
            for (int dy = -4; dy <= 4 && !ink; ++dy)
                ink = qGray(shot.pixel(x, y + dy)) < 128;
        EXPECT_TRUE(ink) << ref;
    }
}

TEST_F(QtOutlineViewHostTest, ALaterPaintDrawsTheIconsHeldAndReadsNoImage)
{
    CPHierViewIconListItem icons[2];
    std::strcpy(icons[0].imageName, "docView_compte.png");  // 32 x 32, drawn 16 high
    std::strcpy(icons[1].imageName, "docView_groupe.png");
    outline->SetIconesList(icons, 2);
    outline->SetIconHeight(16);
    long compte = 0, groupe = 0;
    outline->AddItem(0, Item("Compte", 0, 1), &compte);
    outline->AddItem(0, Item("Groupe", 0, 2), &groupe);
    QCoreApplication::processEvents();

    const QImage first = Tree().viewport()->grab().toImage();
    // The count is taken after the first paint, which may still read images. From here on it must
    // not move.
    const unsigned long reads = QtApplicationImageReads();
    const QImage second = Tree().viewport()->grab().toImage();
    EXPECT_EQ(QtApplicationImageReads(), reads);
    // Equal pixels show that the second paint still draws the icons and does not just leave them
    // out.
    EXPECT_EQ(second, first);
    // Each row shows its own icon, 16 points square, four points in.
    for (long ref : {compte, groupe}) {
        const QRect row = Tree().visualRect(outline->HostOf().Model().IndexOf(ref));
        // A 16 high icon in a 20 high row ends at ceil(36 / 2) - 1 = 17, so it starts 1 below the
        // top of the row.
        const QImage icon = second.copy(row.left() + 4, row.top() + 1, 16, 16);
        bool inked = false;
        // The pixel near the right end of the row, beyond the short names, stands for the
        // background. One pixel that differs from it is enough to show that something is drawn in
        // the square.
        for (int y = 0; y < 16 && !inked; ++y)
            for (int x = 0; x < 16 && !inked; ++x)
                inked = icon.pixelColor(x, y) != second.pixelColor(row.right() - 2, row.top() + 1);
        EXPECT_TRUE(inked) << ref;
    }
    // Asking by name and height gives the 32 x 32 image already scaled to 16, again without a
    // read.
    const QImage held = QtPaintedImage(QStringLiteral("docView_compte.png"), 16);
    EXPECT_EQ(held.size(), QSize(16, 16));
    EXPECT_EQ(QtApplicationImageReads(), reads);
}

}  // namespace
