#pragma once
// The invoices module's world in memory: a group whose invoice store is a
// map of documents (deleted ones kept with their flag, as the group file
// keeps their places), the group totals engine over it, a list view that
// follows the module's lines, and 15 June 2024, 10:00 in Paris on the
// French calendar with the beeps counted.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/LocaleFormat.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

// The store as the group file answers it: the walk and the count skip
// deleted documents; a header read is counted.
class InvoiceGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    using MemoryGroup::GetFacture;

    ORVUserTotaux* GetTotaux() const override { return engine ? engine : MemoryGroup::GetTotaux(); }
    unsigned GetNbOfFactures() const override
    {
        unsigned count = 0;
        for (const auto& [number, facture] : invoices)
            count += facture.header.header.deleted ? 0 : 1;
        return count;
    }
    bool GetFirstFacture(FactureHeader* out, unsigned* number) override
    {
        mAt = invoices.begin();
        return Next(out, number);
    }
    bool GetNextFacture(FactureHeader* out, unsigned* number) override { return Next(out, number); }
    bool GetFacture(unsigned int number, FactureHeader* out) override
    {
        ++headerReads;
        const auto found = invoices.find(number);
        if (found == invoices.end())
            return false;
        *out = found->second.header;
        return true;
    }

    ORVUserTotaux* engine = nullptr;
    long headerReads = 0;

private:
    bool Next(FactureHeader* out, unsigned* number)
    {
        while (mAt != invoices.end() && mAt->second.header.header.deleted)
            ++mAt;
        if (mAt == invoices.end())
            return false;
        *out = mAt->second.header;
        *number = mAt->first;
        ++mAt;
        return true;
    }
    std::map<unsigned int, Facture>::iterator mAt = invoices.end();
};

// A list view whose rows follow the module's lines.
class FacturesListView : public CPListView {
public:
    explicit FacturesListView(ORVUserFactures& module)
        : CPListView(nullptr, nullptr, 1, 0, 0, 300, 200, 0, nullptr), mModule(module)
    {
        DependUpon(&module.GetLines());
        module.SetListView(this);
    }
    ~FacturesListView() override { mModule.SetListView(nullptr); }
    // The selected rows, from 0.
    std::vector<long> Selected()
    {
        std::vector<long> rows;
        GetSelection(rows);
        return rows;
    }

private:
    ORVUserFactures& mModule;
};

// The module's messages, as "UMOD n" and "FACS n".
class FacturesMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVUserModuleMessage)
            heard.push_back("UMOD " + std::to_string(code));
        else if (message == kORVUserFacturesMessage)
            heard.push_back("FACS " + std::to_string(code));
    }
    std::vector<std::string> heard;
};

class InvoicingTest : public ::testing::Test {
protected:
    InvoicingTest()
    {
        ORVInstallApplicationStringTable();
        mPreviousService = CPSetSelectionService(&mService);
        mPreviousConverter = ORVSetFacturesSelConverter(&ORVTheFacturesSelConverter());
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        group = std::make_unique<InvoiceGroup>(storage);
        engine = std::make_unique<ORVUserTotauxEngine>(*group);
        engine->IUserTotaux();
        group->engine = engine.get();
    }
    ~InvoicingTest() override
    {
        view.reset();
        module.reset();
        group->engine = nullptr;
        engine.reset();
        group.reset();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        ORVSetFacturesSelConverter(mPreviousConverter);
        CPSetSelectionService(mPreviousService);
    }

    // A document added to the store under `number`, with data id `number`
    // unless the header says another.
    FactureHeader& Add(unsigned int number, FactureHeader header)
    {
        if (header.header.dataID == 0)
            header.header.dataID = number;
        Facture& facture = group->invoices[number];
        facture.header = header;
        return facture.header;
    }
    static FactureHeader Invoice(CPDate date, double totalTTC = 0)
    {
        FactureHeader header;
        header.etat = kEtatFacture;
        header.date = date;
        header.total_ht = header.total_ttc = totalTTC;
        header.solde = totalTTC;
        return header;
    }
    static CPDate Day(int day, int month, int year) { return CPGetDate(day, month, year); }

    // The module (main when asked), its lines built with every document.
    ORVUserFactures& Open(bool withView = true, bool main = true)
    {
        module = std::make_unique<ORVUserFactures>(*group, main);
        module->AddListener(&messages, true);
        if (withView)
            view = std::make_unique<FacturesListView>(*module);
        module->Preload();
        return *module;
    }
    // The module ends as its window leaves, then goes.
    void Close()
    {
        if (module)
            module->Ending();
        view.reset();
        module.reset();
    }
    // The document ids of the lines, group lines as -id.
    std::vector<long> Lines() const
    {
        std::vector<long> ids;
        CPBroadcastArray_T<FacturesDataItem>& lines = module->GetLines();
        for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
            FacturesDataItem item;
            lines.GetArrayItem(i, &item);
            ids.push_back(item.kind == kFacturesGroup ? -long(item.facture) : long(item.facture));
        }
        return ids;
    }
    short AddRecord(CPResourceSet& set, const char* name, const void* record, unsigned int size)
    {
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name), record, size, nullptr);
        return id;
    }
    short AddTiers(const char* name)
    {
        auto record = std::make_unique<UserTiers>();
        return AddRecord(group->GetTiers(), name, record.get(), sizeof(UserTiers));
    }

    PeriodTableEnvironment environment;  // 15 June 2024, 10:00 in Paris
    int& Beeps() { return environment.feedback->beeps; }
    CPMemoryResourceStorage storage;
    std::unique_ptr<InvoiceGroup> group;
    std::unique_ptr<ORVUserTotauxEngine> engine;
    std::unique_ptr<ORVUserFactures> module;
    std::unique_ptr<FacturesListView> view;
    FacturesMessages messages;

private:
    CPFormuleSelectionService mService;
    CPSelectionService* mPreviousService = nullptr;
    ORVFacturesSelConverter* mPreviousConverter = nullptr;
};
