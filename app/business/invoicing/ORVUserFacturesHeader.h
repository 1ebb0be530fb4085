#pragma once
// The columns of the invoices list and the strip that draws their titles.
// The invoices module owns the column model: it declares the list's
// columns (titles of string list 637), keeps the user's layout, font and
// size in the group's preferences (record 10005), maps each column to the
// module's sort key of the same number (columns 1 to 29; 30 and 31 sort by
// none), sorts on title clicks and offers the sort menu (45) on a long
// click.

#include "app/records/ORVFacture.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderView.h"

class ORVUserFactures;
class ORVUserFacturesView;
class ORVUserStore;

// The columns of the invoices list, by id.
enum : CPListHeaderColumnID {
    kFacturesColumnDate = 1,
    kFacturesColumnNumero = 2,
    kFacturesColumnLibelle = 3,
    kFacturesColumnClient = 4,
    kFacturesColumnReference = 5,
    kFacturesColumnEtat = 6,
    kFacturesColumnDateDevis = 7,
    kFacturesColumnNoDevis = 8,
    kFacturesColumnDateBL = 9,
    kFacturesColumnNoBL = 10,
    kFacturesColumnDateFacture = 11,
    kFacturesColumnNoFacture = 12,
    kFacturesColumnCreation = 13,
    kFacturesColumnModification = 14,
    kFacturesColumnEcheance = 15,
    kFacturesColumnSolde = 16,
    kFacturesColumnSoldee = 17,
    kFacturesColumnRelances = 18,
    kFacturesColumnDerniereRelance = 19,
    kFacturesColumnMode = 20,
    kFacturesColumnCompte = 21,
    kFacturesColumnMois = 22,
    kFacturesColumnAffaire = 23,
    kFacturesColumnNote = 24,
    kFacturesColumnPieceJointe = 25,
    kFacturesColumnDevise = 26,
    kFacturesColumnTotalHT = 27,
    kFacturesColumnTotalTVA = 28,
    kFacturesColumnTotalTTC = 29,
    kFacturesColumnAffectation = 30,
    kFacturesColumnDocument = 31,
};

// The group's preference record of the layout, "Liste des factures
// (colonnes)", and the list's text without a stored one.
inline constexpr short kORVFacturesColumnsRecord = 10005;
inline constexpr unsigned short kORVFacturesDefaultTextSize = 11;
// "Lucida Grande": its font number where the platform has it; where it
// does not, the font table's fallback draws and measures.
unsigned short ORVFacturesDefaultTextFont();

class ORVUserFacturesHeader : public CPListHeader, public CPListener {
public:
    // Listens to the module and reads the group's stored layout through the
    // bounded array reader: a missing or damaged record leaves no columns,
    // which CheckColumns then declares afresh.
    ORVUserFacturesHeader(ORVUserStore& group, ORVUserFactures& module);
    // Writes nothing: the module's ending saves the layout.
    ~ORVUserFacturesHeader() override;
    // Writes the layout into the group's preferences; a failure reaches
    // the caller.
    void SaveColumns();
    ORVUserFacturesHeader(const ORVUserFacturesHeader&) = delete;
    ORVUserFacturesHeader& operator=(const ORVUserFacturesHeader&) = delete;

    // The framework's reader (a version of 2 or more throws 6 and checks
    // nothing), then CheckColumns.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    // The module's list view; null while it has none.
    CPListView* GetList() override;
    // Brings the columns up to the table: known ones keep their place,
    // visibility and width (within the new limits), missing ones come in
    // front of the column the table names; column 5 shows by default only
    // on a screen wider than 1024 pixels; 23, 26, 28, 29 and 30 are hidden.
    // Then gives the module the stored font and size.
    void CheckColumns() override;
    // No help for any column.
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    // The module's two sort keys as columns; always true.
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override;
    // Sorts the module's lines, the same documents staying selected; false,
    // nothing changed, when the first column has no sort key. A second
    // column without one sorts by due date.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;
    using CPListHeader::SetSortColumn;
    // Sorts by the clicked column (Option: as the second key).
    bool ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;
    // The sort menu under the title; none over a column without sort key.
    // True when the sort changed.
    bool LongClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;

    // Column ids 1 to 29 are their own sort key.
    static bool ColumnIdToClassement(CPListHeaderColumnID id, ClassementFactures* key);
    static CPListHeaderColumnID ClassementToColumnId(ClassementFactures key) { return CPListHeaderColumnID(key); }

    // 'FACS' 1 and 2 from the module lay the columns out again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    void HideColumnId(CPListHeaderColumnID id);
    ORVUserFacturesView* ListView();

    ORVUserStore& mGroup;
    ORVUserFactures& mModule;
};

// The strip of the invoices list's titles, in the list's font (12 at most
// on screen), the second sort column underlined; the note and enclosure
// columns show their icons.
class ORVUserFacturesHeaderView : public CPListHeaderView {
public:
    // Records itself as the module's header view.
    ORVUserFacturesHeaderView(ORVUserStore& group, ORVUserFactures& module, CPPaneContainer* window,
                              CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                              long resizing);
    ~ORVUserFacturesHeaderView() override;

    CPListView* GetListView() override;
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;
    void DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                    CPListHeaderStyle style, short sortLevel, bool ascending, Rect rect) override;

private:
    ORVUserStore& mGroup;
    ORVUserFactures& mModule;
};
