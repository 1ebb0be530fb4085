#pragma once
// A group table by month of one of the group's lists (categories,
// assignments): the frame of the tables by month over a group module, with
// the commands on the list's records: delete (15), edit (4100), rename
// (4101), join (4102), the list's settings (4110) and sort (4111); and the
// edit of a record's monthly objective. The records' renames and joins go
// through the group's rename, so that the members' records follow.

#include <memory>
#include <utility>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVBilanSheet.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPSameName.h"

enum : unsigned long {
    kUserSheetDeleteCommand = 15,
    kUserSheetEditCommand = 4100,
    kUserSheetRenameCommand = 4101,
    kUserSheetGroupCommand = 4102,
    kUserSheetResourcesCommand = 4110,
    kUserSheetSortCommand = 4111,
};

// The table of such a sheet: the group's decimals for results, its
// thousands setting and its colours; amounts kept in the group's main
// currency.
class ORVUserListSheetTable : public ORVBilanPeriodTable {
public:
    // `source`: the group's totals (ORVTotaux*), or the broadcaster of the
    // subclass's own totals.
    template <class Source>
    ORVUserListSheetTable(ORVUserPreferences& group, ORVModule& module, ORVBilanPeriodModule& sheet, Source&& source)
        : ORVBilanPeriodTable(module, sheet, std::forward<Source>(source)), mGroup(&group)
    {
        ORVGroupBroadcasterOf(group).AddListener(this, true);
    }

    void GetNumContext(short* decimals, bool* thousands) override
    {
        ORVUserDocumentInterface& user = ORVUserDocumentOf(*mGroup);
        if (decimals)
            *decimals = user.GetResultsDecimals();
        if (thousands)
            *thousands = user.GetThousands();
    }

protected:
    void GetColor(short id, RGBColor* color) override { ORVUserDocumentOf(*mGroup).GetColor(id, color, nullptr); }
    DeviseCode GetRowDevise() override { return 0; }
    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

template <class Prefs, class Record, class Handler>
class ORVUserListSheet_T : public ORVBilanSheet_T<ORVUserModule, Prefs, Record> {
public:
    using Sheet = ORVBilanSheet_T<ORVUserModule, Prefs, Record>;

    // `messages`: the list's message list (entry 1 the rename question, 2
    // the join confirmation); `whole`: the group's whole set of the list.
    ORVUserListSheet_T(ORVUserPreferences& group, TypeOfBilan kind, CPResourceSet_T<Record>& rows, CPResourceSet& whole,
                       short messages, ModuleGlobal module, short printFormat)
        : Sheet(kind, rows, group, module, printFormat),
          mHandler(std::make_unique<Handler>(ORVUserSetsOwnerOf(group), rows)),
          mWhole(&whole),
          mMessages(messages)
    {
    }

    // The list's settings; the displays replace it.
    virtual void DoCmdResources() { mHandler->EditResources(); }

    // The entry's editor; a new name given there renames it everywhere.
    void DoCmdEdit()
    {
        if (short id = 0; this->GetSelectedCategorie(&id))
            ORVEditUserResource(*mHandler, id);
    }
    // Asks the new name; a name the group holds already asks whether to
    // join the two; the group renames (or merges) everywhere.
    void DoCmdRename()
    {
        short id = 0;
        if (!this->GetSelectedCategorie(&id))
            return;
        unsigned char name[256] = {0};
        this->GetRowsSet().GetResourceName(id, name);
        if (!CPAskDialog(mMessages, 1, name) || name[0] == 0)
            return;
        if (CPFindSameName(*mWhole, name) != 0 && !CPConfirmDialog(mMessages, 2))
            return;
        mHandler->RenameResource(id, name);
    }
    // Refused with the alert while the record is used; else confirmed.
    void DoCmdDelete()
    {
        if (short id = 0; this->GetSelectedCategorie(&id))
            mHandler->DeleteResource(id);
    }
    // Every selected record joins the one chosen.
    void DoCmdGroup()
    {
        CPArray_T<short> ids;
        for (const short id : this->GetFrame().GetSelectedRows())
            ids.AddItem(id);
        if (ids.GetNumItems() > 0)
            mHandler->GroupResources(ids);
    }
    void DoCmdSort() { mHandler->SortResources(); }
    // Asks the record's monthly objective as a formula; a text that is no
    // formula beeps and keeps the objective.
    void EditObjectif(short id)
    {
        CPResourceSet_T<Record>& set = this->GetRowsSet();
        if (id == 0 || !set.ResourceExists(id))
            return;
        Record record;
        set.GetResource(id, &record);
        ORVUserDocumentInterface& user = ORVUserDocumentOf(this->GetUserPrefs());
        unsigned char name[256] = {0};
        unsigned char question[256] = {0};
        unsigned char answer[256] = {0};
        set.GetResourceName(id, name);
        CPStrGet(353, 58, question);  // "Objectif mensuel pour ^1 (ex: -1000) ?"
        CPStrInsertVar(question, 1, name);
        MacNumToStr(record.objectif, answer, user.GetDecimals(), user.GetThousands());
        if (!CPAskDialog(question, answer))
            return;
        CPStandardFunctions functions;
        double value = 0;
        if (!CPEvaluateFormule(answer, &functions, &value, nullptr, nullptr, nullptr)) {
            CPBeep();
            return;
        }
        record.objectif = value;
        set.SetResource(id, record);
    }

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        switch (command) {
            case kUserSheetDeleteCommand:
            case kUserSheetEditCommand:
            case kUserSheetRenameCommand:
            case kUserSheetGroupCommand: *enabled = this->CategorieSelected(); return true;
            case kUserSheetResourcesCommand:
            case kUserSheetSortCommand: *enabled = true; return true;
            default: return Sheet::GetCommandState(command, enabled, checked);
        }
    }
    bool DoCommand(unsigned long command) override
    {
        switch (command) {
            case kUserSheetDeleteCommand: DoCmdDelete(); return true;
            case kUserSheetEditCommand: DoCmdEdit(); return true;
            case kUserSheetRenameCommand: DoCmdRename(); return true;
            case kUserSheetGroupCommand: DoCmdGroup(); return true;
            case kUserSheetResourcesCommand: DoCmdResources(); return true;
            case kUserSheetSortCommand: DoCmdSort(); return true;
            default: return Sheet::DoCommand(command);
        }
    }

private:
    std::unique_ptr<Handler> mHandler;
    CPResourceSet* mWhole;  // not owned
    short mMessages;
};
