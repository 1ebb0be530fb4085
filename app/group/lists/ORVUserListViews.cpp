/*
 * Draws the group's editor lists and turns colour ids into names and swatches. The category and
 * assignment lists send their one colour column to shared helpers in the base list and leave other
 * columns to the default drawing. The helpers read the id as text from the viewer, look it up
 * through the group's sets owner and fall back to the plain cell when no colour is found. The
 * colour list has no id text to read and finds its colour from the row instead.
 */
#include "app/group/lists/ORVUserListViews.h"

#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPDataViewer.h"

namespace {

constexpr short kSwatchWidth = 25;
constexpr short kSwatchCorner = 4;
constexpr short kCategoriesColorColumn = 5;
constexpr short kAffectationsColorColumn = 3;
constexpr short kColorsSwatchColumn = 2;

}  // namespace

ORVUserListView::ORVUserListView(ORVUserListsGroup& group, CPDataViewer& viewer, CPPaneContainer* window,
                                 CPPane* parent, unsigned int id, long left, long top, long width, long height,
                                 long resizing, CPListHeader* header)
    : CPDataViewerListView(viewer, window, parent, id, left, top, width, height, resizing, header),
      mGroup(&group),
      mColors(&group.GetSetsOwner().GetColors())
{
    SetDrawFocusRing(false);
    SetLinesListing(group.GetLinesListing());
}

// A colour reference below the first names no colour (by default 0, though
// the table has an entry 0).
void ORVUserListView::GetColorLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    // The buffer first receives the id as text and is overwritten with the name if the lookup
    // succeeds. With the default first id of 1, "12" becomes the name of colour 12, or stays "12"
    // if the group lacks it.
    CPDataViewerListView::GetLineString(line, column, text);
    const short id = static_cast<short>(CPStringToLong(text));
    RGBColor color{};
    unsigned char name[256] = {0};
    if (id >= mFirstColorID && mGroup->GetSetsOwner().GetColor(id, &color, name))
        CPStrCopy(name, text);
}

void ORVUserListView::DrawColorLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                        CPListHeaderStyle style, bool highlighted)
{
    unsigned char text[256] = {0};
    // Calls the viewer's version explicitly. The derived lists override GetLineString to return
    // the colour's name, from which no id could be parsed.
    CPDataViewerListView::GetLineString(line, column, text);
    DrawColorSwatchItem(env, line, column, rect, style, highlighted, static_cast<short>(CPStringToLong(text)));
}

void ORVUserListView::DrawColorSwatchItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                          CPListHeaderStyle style, bool highlighted, short id)
{
    RGBColor color{};
    if (id < mFirstColorID || !mGroup->GetSetsOwner().GetColor(id, &color, nullptr)) {
        CPDataViewerListView::DrawLineItem(env, line, column, rect, style, highlighted);
        return;
    }
    env->SetForeColor(color);
    // For a cell from 100 to 200 across and 10 to 26 down, the inset and the shift give a swatch
    // from 11 to 23 down, starting at 102 and ending at 127.
    Rect swatch = rect;
    CPInsetRect(swatch, 2, 2);
    CPOffsetRect(swatch, 0, -1);
    swatch.right = static_cast<short>(swatch.left + kSwatchWidth);
    env->PaintRoundRect(swatch, kSwatchCorner);
    Rect rest = rect;
    // Measured from the cell's edge, not the inset swatch: 100 + 25 + 2 = 127, so the text area
    // starts exactly where the swatch ends. Changing the inset means changing the 2 here too.
    rest.left = static_cast<short>(rest.left + kSwatchWidth + 2);
    CPDataViewerListView::DrawLineItem(env, line, column, rest, style, highlighted);
}

void ORVUserCategoriesListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    // DrawLineItem tests the same constant, so the name and the swatch stay in one column if it
    // moves.
    if (column == kCategoriesColorColumn)
        GetColorLineString(line, column, text);
    else
        ORVUserListView::GetLineString(line, column, text);
}

void ORVUserCategoriesListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                             CPListHeaderStyle style, bool highlighted)
{
    if (column == kCategoriesColorColumn)
        DrawColorLineItem(env, line, column, rect, style, highlighted);
    else
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
}

void ORVUserAffectationsListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    if (column == kAffectationsColorColumn)
        GetColorLineString(line, column, text);
    else
        ORVUserListView::GetLineString(line, column, text);
}

void ORVUserAffectationsListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                               CPListHeaderStyle style, bool highlighted)
{
    // The assignment list has its colour in column 3, not 5, hence its own constant.
    if (column == kAffectationsColorColumn)
        DrawColorLineItem(env, line, column, rect, style, highlighted);
    else
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
}

void ORVUserColorsListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                         CPListHeaderStyle style, bool highlighted)
{
    if (column != kColorsSwatchColumn) {
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
        return;
    }
    // Rows follow the displayed order, so the line is translated to a data index before the colour
    // set is asked for the id at that place.
    const unsigned int index = GetViewer().ListToDataIndex(line);
    const short id = GetColors().GetNthResource(static_cast<short>(index), true);
    RGBColor color{};
    // No lower limit on the id applies here, so entry 0 gets its swatch too. If the lookup fails,
    // the cell is left unpainted.
    if (!GetGroup().GetSetsOwner().GetColor(id, &color, nullptr))
        return;
    env->SetForeColor(color);
    Rect swatch = rect;
    CPInsetRect(swatch, 2, 2);
    // Replaces the horizontal inset, of which the vertical part alone remains. For a cell from 100
    // to 160, (260 - 25) / 2 gives 117 and the swatch ends at 142, leaving 17 and 18 pixels at the
    // sides.
    swatch.left = static_cast<short>((rect.left + rect.right - kSwatchWidth) / 2);
    swatch.right = static_cast<short>(swatch.left + kSwatchWidth);
    env->PaintRoundRect(swatch, kSwatchCorner);
}
