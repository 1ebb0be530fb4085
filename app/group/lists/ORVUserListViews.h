#pragma once
// The lists of the group's list editor windows: no focus ring, lines shaded
// alternately as the group's display settings say. The category and
// assignment lists show their colour column as a swatch followed by the
// colour's name; the colour list shows each colour as a centred swatch.

#include "framework/lists/CPDataViewerViews.h"

class ORVUserColorsSet;
class ORVUserListsGroup;

class ORVUserListView : public CPDataViewerListView {
public:
    // After the group, the arguments of CPDataViewerListView.
    ORVUserListView(ORVUserListsGroup& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                    unsigned int id, long left, long top, long width, long height, long resizing, CPListHeader* header);

protected:
    ORVUserListsGroup& GetGroup() const { return *mGroup; }
    ORVUserColorsSet& GetColors() const { return *mColors; }
    // A colour column: the viewer's text is the colour's id; the colour's
    // name instead when the group has that colour, and a 25-pixel swatch
    // before the name.
    void GetColorLineString(long line, CPListHeaderColumnID column, unsigned char* text);
    void DrawColorLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                           CPListHeaderStyle style, bool highlighted);
    // The same for a line whose colour is `colorID` (its text being the
    // colour's name already): the cell as it is for no colour of the group.
    void DrawColorSwatchItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                             CPListHeaderStyle style, bool highlighted, short colorID);
    // The lowest reference that names a colour: 1 by default (0 stands for
    // none), 0 where every entry of the group's table may be chosen.
    void SetFirstColorID(short id) { mFirstColorID = id; }

private:
    ORVUserListsGroup* mGroup;  // not owned
    ORVUserColorsSet* mColors;  // not owned
    short mFirstColorID = 1;
};

class ORVUserCategoriesListView : public ORVUserListView {
public:
    using ORVUserListView::ORVUserListView;

    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
};

class ORVUserAffectationsListView : public ORVUserListView {
public:
    using ORVUserListView::ORVUserListView;

    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
};

class ORVUserModesListView : public ORVUserListView {
public:
    using ORVUserListView::ORVUserListView;
};

class ORVUserColorsListView : public ORVUserListView {
public:
    using ORVUserListView::ORVUserListView;

    // Column 2: a swatch of the line's colour, 25 pixels wide, centred.
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
};
