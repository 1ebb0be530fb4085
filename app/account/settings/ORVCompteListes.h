#pragma once
// The viewers of an account's ten reference lists: payment modes, cheque
// books, scheduled operations, predefined operations, predefined split
// lines, transfer destinations, bank-label rules, saved selections, the
// dictionary and the securities. Each list is at once the description of
// its records, the provider of one line per record of the account's set
// (in the set's order, with the position column "Tri") and the viewer: its
// editing goes through the set (its editors, its refusals, its side
// effects). Each list keeps its column layout, sort and print format under
// ids of its own in the account. The modes, cheque books and scheduled
// operations open the detail of the operations that use a line's record.

#include <span>

#include "app/account/settings/ORVCompteDataViewer.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVModeDataStructures.h"
#include "app/properties/ORVSelectionDataStructure.h"
#include "app/properties/ORVTemplateDataStructures.h"
#include "app/properties/ORVTitreDataStructure.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"

// What a list says of one of its columns the first time it is shown; a
// column it does not name is hidden.
struct ORVCompteListColumn {
    unsigned short id;
    bool shown;
    short width;           // 0: the property type's
    short alignment = -1;  // 0 left, 1 right, 2 centred; -1: the property type's
};

// The part the ten lists share; `Structure` is the description of the
// list's records.
template <class Structure>
class ORVCompteListe_T : public Structure, public CPDataViewerResourceProvider, public ORVCompteDataViewer {
public:
    // The provider lists `set`; the account and the set must outlive the
    // list.
    template <class... StructureArgs>
    ORVCompteListe_T(ORVCompte& compte, CPResourceSet& set, short windowID, short prefsID, short columnsID,
                     std::span<const ORVCompteListColumn> columns, StructureArgs&&... structureArgs)
        : Structure(std::forward<StructureArgs>(structureArgs)...),
          CPDataViewerResourceProvider(set, static_cast<Structure&>(*this)),
          ORVCompteDataViewer(compte, windowID, prefsID, columnsID),
          mColumns(columns)
    {
    }

    // This object as the viewer's provider and description, then lines may
    // be dragged to a new place.
    void IDataViewer(CPWindow* window) override
    {
        SetDataProvider(static_cast<CPDataViewerResourceProvider*>(this), false);
        SetDataStructure(static_cast<Structure*>(this), false);
        ORVCompteDataViewer::IDataViewer(window);
        if (CPDataViewerListView* list = GetDataListView())
            list->SetCanMoveSelection(true);
    }
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override
    {
        if (!CPDataViewerResourceProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                     beforeId))
            return false;
        if (id == kORVDataCustomOrderColumn)
            return true;
        ApplyColumnDefaults(mColumns, id, visibleByDefault, width, style);
        return true;
    }
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
    {
        return CPDataViewerResourceProvider::GetNthLine(index, column, text);
    }

    // The record of that line of the set's order.
    short GetLineRecord(unsigned int index) const
    {
        return GetResourceSet().GetNthResource(static_cast<short>(index), true);
    }

    static void ApplyColumnDefaults(std::span<const ORVCompteListColumn> columns, unsigned short id, bool* shown,
                                    short* width, unsigned short* style)
    {
        *shown = false;
        for (const ORVCompteListColumn& column : columns) {
            if (column.id != id)
                continue;
            *shown = column.shown;
            if (column.width != 0)
                *width = column.width;
            if (column.alignment >= 0)
                *style = static_cast<unsigned short>((*style & ~0x0003) | column.alignment);
        }
    }

private:
    std::span<const ORVCompteListColumn> mColumns;
};

class ORVCompteModesListe : public ORVCompteListe_T<ORVModeDataStructure> {
public:
    explicit ORVCompteModesListe(ORVCompte& compte);
    // The operations of the line's mode.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

class ORVCompteChequiersListe : public ORVCompteListe_T<ORVChequierDataStructure> {
public:
    explicit ORVCompteChequiersListe(ORVCompte& compte);
    // The operations whose cheque number belongs to the line's cheque book.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

class ORVCompteOpAutosListe : public ORVCompteListe_T<ORVOpAutoDataStructure> {
public:
    explicit ORVCompteOpAutosListe(ORVCompte& compte);
    // The operations the line's scheduled operation generated.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

class ORVCompteOpPredsListe : public ORVCompteListe_T<ORVOpPredDataStructure> {
public:
    explicit ORVCompteOpPredsListe(ORVCompte& compte);
};

class ORVCompteSousOpPredsListe : public ORVCompteListe_T<ORVSousOpPredDataStructure> {
public:
    explicit ORVCompteSousOpPredsListe(ORVCompte& compte);
};

// Column 2, "Chemin d'accès", is the path of the destination's account
// file, found without asking the user: "?" when it cannot be found.
class ORVCompteDestinationsListe : public ORVCompteListe_T<ORVDestinationDataStructure> {
public:
    static constexpr unsigned short kPathColumn = 2;

    explicit ORVCompteDestinationsListe(ORVCompte& compte);

    unsigned short GetNbOfHeaders() override;
    unsigned short GetNthHeader(unsigned short n) override;
    bool GetHeaderIndex(unsigned short id, unsigned short* index) override;
    unsigned char* GetHeaderName(unsigned short id, unsigned char* name) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
};

class ORVCompteLibelleBancaireListe : public ORVCompteListe_T<ORVLibelleTelDataStructure> {
public:
    explicit ORVCompteLibelleBancaireListe(ORVCompte& compte);
};

class ORVCompteSelectionsListe : public ORVCompteListe_T<ORVSelectionDataStructure> {
public:
    explicit ORVCompteSelectionsListe(ORVCompte& compte);
};

class ORVCompteDicoListe : public ORVCompteListe_T<ORVDicoDataStructure> {
public:
    explicit ORVCompteDicoListe(ORVCompte& compte);
};

// 3203 is always enabled here and updates the quotes of every security of
// the account from the internet.
class ORVCompteTitresListe : public ORVCompteListe_T<ORVTitreDataStructure> {
public:
    static constexpr unsigned long kUpdateRatesCommand = 3203;

    explicit ORVCompteTitresListe(ORVCompte& compte);

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    virtual void DoCmdUpdateRatesOnInternet();
};
