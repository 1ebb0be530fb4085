#include "app/mainwindow/ORVMainWindowViews.h"

#include "app/mainwindow/ORVMainWindow.h"

const CPHierViewIconListItem kORVMainViewHierIconList[kORVMainViewHierIconCount] = {
    {1, "displayView_folder.png", false},
    {2, "file_document.tiff", false},
    {3, "displayView_web.png", false},
    {4, "docView_groupe.png", false},
    {5, "docView_compte.png", false},
    {6, "displayView_liste_op.png", false},
    {7, "displayView_tresorerie.png", false},
    {8, "displayView_releveInternet.png", false},
    {9, "displayView_releves.png", false},
    {10, "displayView_bilan_cat.png", false},
    {11, "displayView_bilan_dep.png", false},
    {12, "displayView_bilan_rec.png", false},
    {13, "displayView_bilan_epa.png", false},
    {14, "displayView_bilan_aff.png", false},
    {15, "displayView_bilan_croise.png", false},
    {16, "displayView_filtres.png", false},
    {17, "displayView_budget.png", false},
    {18, "displayView_notes.png", false},
    {19, "displayView_detail.png", false},
    {20, "displayView_portefeuille.png", false},
    {21, "displayView_echeancier.png", false},
    {22, "displayView_impression.png", false},
    {23, "displayView_graphic.png", false},
    {24, "displayView_preferences.png", false},
    {25, "displayView_resources.png", false},
    {26, "displayView_documentation.png", false},
    {27, "displayView_detail.png", false},
    {28, "displayView_divu.png", false},
    // Rows 29 to 36 keep their numbers; no entry shows them.
    {29, "", false},
    {30, "", false},
    {31, "", false},
    {32, "", false},
    {33, "", false},
    {34, "", false},
    {35, "", false},
    {36, "", false},
    {37, "emprunt_capacite.png", false},
    {38, "emprunt_mensualite.png", false},
    {39, "emprunt_amortissement.png", false},
    {40, "emprunt_endettement.png", false},
    {41, "emprunt_modif_taux.png", false},
    {42, "emprunt_remboursement.png", false},
    {43, "emprunt_modif_mensualite.png", false},
    {44, "immo_capacite_achat.png", false},
    {45, "immo_projet.png", false},
    {46, "immo_notaire.png", false},
    {47, "immo_ptz.png", false},
    {48, "immo_valorisation.png", false},
};

namespace {

// What both columns look like.
void StyleColumn(CPHierarchicView& column)
{
    column.SetIconesList(kORVMainViewHierIconList, kORVMainViewHierIconCount);
    column.SetTextSize(8);
    column.SetLineHeight(18);
    column.SetIconHeight(16);
    if (column.SupportVibrancy())
        column.SetTransparentBackGround();
    else
        column.SetBackGroundColor(kDocumentHierViewBackColor);
}

}  // namespace

ORVMainWindowContainerView::ORVMainWindowContainerView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                       CPPane* parent, unsigned int paneId, long left, long top,
                                                       long width, long height, long resizing)
    : CPContainerView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
}

void ORVMainWindowContainerView::SpendIdleTime()
{
    mMainWindow.DeleteLeftDisplays();
}

void ORVMainWindowContainerView::SizeChanged(short width, short height)
{
    CPContainerView::SizeChanged(width, height);
    mMainWindow.VerticalSplitterMoved();
}

ORVMainWindowLeftView::ORVMainWindowLeftView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent,
                                             unsigned int paneId, long left, long top, long width, long height,
                                             long resizing)
    : CPContainerView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
    if (SupportVibrancy())
        SetVibrancy(true);
}

void ORVMainWindowLeftView::SizeChanged(short width, short height)
{
    CPContainerView::SizeChanged(width, height);
    mMainWindow.VerticalSplitterMoved();
}

ORVMainWindowDocumentsView::ORVMainWindowDocumentsView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                       CPPane* parent, unsigned int paneId, long left, long top,
                                                       long width, long height, long resizing)
    : CPHierarchicView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
    StyleColumn(*this);
}

ORVMainWindowDisplayView::ORVMainWindowDisplayView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                   CPPane* parent, unsigned int paneId, long left, long top,
                                                   long width, long height, long resizing)
    : CPHierarchicView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
    StyleColumn(*this);
}
