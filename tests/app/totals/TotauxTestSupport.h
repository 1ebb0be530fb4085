#pragma once
// Doubles for the totals engine: an in-memory account with its operations
// and split lines, an engine that preloads its accounts, a budget-item set
// whose sub-records are an account's categories, saved filters whose
// criteria the tests write, and a listener that counts the engine's
// messages.

#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/records/ORVBudget.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/persistence/CPItemListResourceSet.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/records/FakeCompte.h"

// The properties the doubles' matcher knows, as an account's masks would
// number them.
inline constexpr short kSubjectDate = 1001;
inline constexpr short kSubjectLibelle = 1003;
inline constexpr short kSubjectCategorie = 1004;  // by name
inline constexpr short kSubjectMois = 1006;

// Tests an operation, or one of its split lines (with the operation's date
// and status), against a block, as the account's matcher does for the
// properties above; any other property is skipped and holds.
struct SelectionSubject {
    const ORVCompteInterface* compte;
    const Operation* op;
    const SousOperation* sous;
};

inline bool TestSelectionCriterion(void* object, void*, Handle block, const CPDataEncoding& encoding, short property,
                                   unsigned char flag, CPSelectionComparator comparator, CPSelectionParam* param,
                                   int* offset)
{
    const auto& s = *static_cast<const SelectionSubject*>(object);
    const Operation& op = *s.op;
    const unsigned char c = comparator;
    bool result = true;
    switch (property) {
        case kSubjectDate:
            result = ORVSelectionDateTest(op.date, GetSelectionParamDate(block, encoding, *param, offset), c);
            break;
        case kORVSubjectMontant:
        case kORVSubjectAbsMontant: {
            const double montant = s.sous ? s.sous->montant : op.montant;
            const double value = property == kORVSubjectAbsMontant ? (montant < 0 ? -montant : montant) : montant;
            result = ORVSelectionNumTest(value, GetSelectionParamMontant(block, encoding, *param, offset), c);
            break;
        }
        case kSubjectLibelle: {
            unsigned char text[256];
            GetSelectionParamString(block, encoding, *param, text, sizeof text, offset);
            result = ORVSelectionStringTest(s.sous ? s.sous->libelle : op.libelle, text, c);
            break;
        }
        case kSubjectCategorie: {
            unsigned char text[256];
            GetSelectionParamString(block, encoding, *param, text, sizeof text, offset);
            unsigned char name[256] = {0};
            const short categorie = s.sous ? s.sous->categorie : op.categorie;
            if (categorie != 0)
                s.compte->GetCategories().GetResourceName(categorie, name);
            result = ORVSelectionStringTest(name, text, c);
            break;
        }
        case kORVSubjectStatus: {
            unsigned char status = 0;
            GetSelectionParamContent(block, encoding, *param, kORVSelectionEnum, &status, 1, offset);
            result = ORVSelectionLongTest(op.status, status, c);
            break;
        }
        case kSubjectMois: {
            std::int16_t month = 0;
            GetSelectionParamContent(block, encoding, *param, kORVSelectionShort, &month, 2, offset);
            result = ORVSelectionLongTest(s.sous ? s.sous->mois : op.mois, CPDecodeNumber(month, encoding), c);
            break;
        }
        default: JumpSelectionParamContent(block, encoding, *param, offset); return true;
    }
    return flag ? !result : result;
}

inline bool ApplyTestSelection(const SelectionSubject& subject, Handle block, const CPDataEncoding& encoding)
{
    CPSelection header;
    int offset = 0;
    if (!IsValidSelection(block, encoding, nullptr) || !GetSelection(block, encoding, &header, &offset))
        return false;
    return ApplySelection(const_cast<SelectionSubject*>(&subject), nullptr, block, encoding, header, offset,
                          &TestSelectionCriterion);
}

// An operation of that amount, category, budget month, date and status.
inline Operation MakeOperation(double montant, short categorie, unsigned short mois, CPDate date,
                               OpStatus status = kOpEngagee)
{
    Operation op;
    op.montant = montant;
    op.categorie = categorie;
    op.mois = mois;
    op.date = date;
    op.status = status;
    return op;
}

// An account whose operations live in memory, in the order they were added.
class FakeTotauxCompte : public FakeCompte_T<ORVTotauxCompteInterface> {
public:
    using FakeCompte_T::FakeCompte_T;

    // Stores the operation with its split lines, whose sums it keeps in the
    // operation as the account does; returns the stored operation.
    const Operation& Add(Operation op, std::vector<SousOperation> lines = {})
    {
        op.header.dataID = DataID(mOperations.size() + 1);
        op.sousOpsNbr = short(lines.size());
        double sum = 0;
        double vat = 0;
        for (SousOperation& line : lines) {
            line.operation = static_cast<unsigned short>(op.header.dataID);
            sum += line.montant;
            vat += line.montantTva;
        }
        op.montantSousOp = sum;
        op.montantTvaSousOp = vat;
        mOperations.push_back(op);
        mLines.push_back(std::move(lines));
        return mOperations.back();
    }
    // What the account does before it announces a change: the stored
    // operation at `index` (0-based) is replaced, or leaves the walk.
    void Replace(std::size_t index, const Operation& op)
    {
        const DataID id = mOperations.at(index).header.dataID;
        mOperations.at(index) = op;
        mOperations.at(index).header.dataID = id;
    }
    // The same for split line `line` (0-based) of the operation at `index`.
    void ReplaceLine(std::size_t index, std::size_t line, const SousOperation& sous)
    {
        mLines.at(index).at(line) = sous;
    }
    void Remove(std::size_t index) { mRemoved.insert(index); }
    bool IsRemoved(std::size_t index) const { return mRemoved.count(index) != 0; }
    std::size_t Count() const { return mOperations.size(); }
    // The stored operation at `index` (0-based) and its split lines.
    const Operation& OperationAt(std::size_t index) const { return mOperations.at(index); }
    const std::vector<SousOperation>& LinesAt(std::size_t index) const { return mLines.at(index); }

    // The walk fails with this exception after `count` operations.
    void FailAfter(std::size_t count) { mFailAfter = count; }

    bool GetFirstOperation(Operation* out, unsigned int* id) override
    {
        mNext = 0;
        return GetNextOperation(out, id);
    }
    bool GetNextOperation(Operation* out, unsigned int* id) override
    {
        if (mNext >= mFailAfter)
            throw std::runtime_error("lecture impossible");
        while (mNext < mOperations.size() && mRemoved.count(mNext))
            ++mNext;
        if (mNext >= mOperations.size())
            return false;
        *out = mOperations[mNext++];
        *id = out->header.dataID;
        return true;
    }
    bool GetFirstSousOperation(Operation& op, SousOperation* out, unsigned int* position) override
    {
        *position = 0;
        return GetNextSousOperation(op, out, position);
    }
    bool GetNextSousOperation(Operation& op, SousOperation* out, unsigned int* position) override
    {
        const std::vector<SousOperation>& lines = mLines.at(op.header.dataID - 1);
        if (*position >= lines.size())
            return false;
        *out = lines[(*position)++];
        return true;
    }
    void GetReportValues(MontantSet* report) override { *report = reportValues; }
    bool OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding) override
    {
        ++selectionTests;
        return ApplyTestSelection({this, &op, nullptr}, selection, encoding);
    }
    bool SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                 const CPDataEncoding& encoding) override
    {
        ++selectionTests;
        return ApplyTestSelection({this, &op, &sous}, selection, encoding);
    }

    // Securities records are whole Titre records here.
    CPResourceSet& GetTitres() const override { return mTitresSet; }

    MontantSet reportValues;
    int selectionTests = 0;

private:
    std::vector<Operation> mOperations;
    std::vector<std::vector<SousOperation>> mLines;
    std::set<std::size_t> mRemoved;
    mutable CPMemoryResourceStorage mTitresStorage;
    mutable CPResourceSet mTitresSet{mTitresStorage, 'TITR', sizeof(Titre)};
    std::size_t mNext = 0;
    std::size_t mFailAfter = static_cast<std::size_t>(-1);
};

// Budget items ('PBDG') with their months, the categories as sub-records.
class FakeBudgetSet : public CPHierResourceSetArray_T<Poste, BudgetItem> {
public:
    FakeBudgetSet(CPResourceStorage& storage, CPResourceSet& indexSet, CPResourceSet& categories)
        : CPHierResourceSetArray_T(storage, 'PBDG', indexSet, 128)
    {
        SetSubResources(&categories);
    }
    void EncodeResource(short, Poste* header, const CPDataEncoding& e) override { header->Encode(e); }
    void DecodeResource(short, Poste* header, const CPDataEncoding& e) override { header->Decode(e); }
    void EncodeResource(short, BudgetItem* item, const CPDataEncoding& e) override { item->Encode(e); }
    void DecodeResource(short, BudgetItem* item, const CPDataEncoding& e) override { item->Decode(e); }
};

// Saved filters: a set of named records whose criteria each test writes
// into the block with a function of its own.
class FakeFiltres : public ORVFiltreMasksInterface {
public:
    using Writer = std::function<void(Handle block, const CPDataEncoding& encoding)>;

    // Adds the filter `id` with its criteria; the set announces it.
    void Add(short id, const std::string& name, Writer writer)
    {
        writers[id] = std::move(writer);
        FakeResourceLists::AddNamed(set, id, name);
    }
    // New criteria for an existing filter; the set announces the change.
    void Change(short id, Writer writer)
    {
        writers[id] = std::move(writer);
        const unsigned char record[2] = {};
        set.SetResource(id, record, sizeof record);
    }

    Handle ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet*, CPResourceSet*, CPResourceSet*,
                                  CPResourceSet*, CPResourceSet*, const CPDataEncoding& encoding) override
    {
        auto found = writers.find(filtre);
        if (!masks.ResourceExists(filtre) || found == writers.end())
            return nullptr;
        CPStackHandle block(NewSelection(encoding));
        found->second(block, encoding);
        ++conversions;
        return CPNewHandle(Handle(block));
    }
    bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding) override
    {
        CPSelectionCriteria criteria;
        int offset = 0;
        if (!IsValidSelection(selection, encoding, nullptr) ||
            !FindSelectionCriteria(selection, encoding, kORVSubjectSousOperations, &criteria, &offset))
            return false;
        RemoveSelectionCriteria(selection, encoding, criteria, offset);
        return true;
    }

    CPMemoryResourceStorage storage;
    CPResourceSet set{storage, 'FLTR', 2};
    std::map<short, Writer> writers;
    int conversions = 0;
};

// The criteria of a filter on one category, by name.
inline FakeFiltres::Writer OnCategory(CPResourceSet& categories, short categorie, bool withLines)
{
    return [&categories, categorie, withLines](Handle block, const CPDataEncoding& encoding) {
        CPArray_T<short> ids;
        ids.AddItem(categorie);
        Handle saved = nullptr;
        ids.SaveToHandle(&saved, kCPArrayLongCount);
        AddResNameListCriteria(block, encoding, kSubjectCategorie, categories, saved);
        CPDisposeHandle(saved);
        AddSousOpCriteria(block, encoding, withLines);
    };
}

// An engine over the sets of its first account; a preload walks every
// account it was given.
class TestTotaux : public ORVTotaux {
public:
    explicit TestTotaux(std::vector<FakeTotauxCompte*> comptes, CPResourceSet* postes = nullptr,
                        FakeFiltres* filtres = nullptr)
        : mComptes(std::move(comptes)), mPostes(postes), mFiltres(filtres)
    {
    }

    void ITotaux() override
    {
        for (CPResourceSet* set : {GetCategories(), GetTiers(), GetAffaires(), GetPostes(), GetFilters(), GetTitres()})
            if (set)
                set->AddListener(this, true);
    }

    CPResourceSet* GetCategories() override { return &mComptes.front()->GetCategories(); }
    CPResourceSet* GetAffectations() override { return &mComptes.front()->GetAffectations(); }
    CPResourceSet* GetModes() override { return &mComptes.front()->GetModes(); }
    CPResourceSet* GetPostes() override { return mPostes; }
    CPResourceSet* GetFilters() override { return mFiltres ? &mFiltres->set : nullptr; }
    ORVFiltreMasksInterface* GetFiltreMasks() override { return mFiltres; }
    CPResourceSet* GetFiltersSets() override { return nullptr; }
    CPResourceSet* GetTitres() override { return &mComptes.front()->GetTitres(); }
    CPResourceSet* GetTiers() override { return &mComptes.front()->GetTiers(); }
    CPResourceSet* GetAffaires() override { return &mComptes.front()->GetAffaires(); }
    CPResourceSet* GetTauxTVA() override { return &mComptes.front()->GetTVAs(); }

    void PreloadModules(const ORVTotauxModules& modules) override
    {
        BeforePreloadModules(modules);
        for (FakeTotauxCompte* compte : mComptes)
            LoadCompte(*compte, modules, true, false);
        AfterPreloadModules(modules);
    }

    // The opening balances of every account.
    void UpdateReportValues() override
    {
        MontantSet sum;
        for (FakeTotauxCompte* compte : mComptes) {
            sum.prevu += compte->reportValues.prevu;
            sum.engage += compte->reportValues.engage;
            sum.pointe += compte->reportValues.pointe;
        }
        SetReportValues(sum);
    }
    // The accounts share the first one's securities: the record's id is the
    // security's.
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status, bool achat,
                          double quantity, double amount, bool silent) override
    {
        ORVTotaux::AddToTitreTotaux(compte, titre, titre, date, status, achat, quantity, amount, silent);
    }
    // As the account and group engines do: the module is rebuilt at once.
    void LoadTitres(const CPPeriod& period) override
    {
        ORVTotaux::LoadTitres(period);
        PreloadModule(kTotauxTitres);
    }

    // The new filters take the accounts' operations, then every filter is
    // marked loaded.
    void UpdateFilterItems() override
    {
        for (FakeTotauxCompte* compte : mComptes)
            LoadCompte(*compte, kTotauxFiltres, true);
        ORVTotaux::UpdateFilterItems();
    }

private:
    std::vector<FakeTotauxCompte*> mComptes;
    CPResourceSet* mPostes;
    FakeFiltres* mFiltres;
};

// Counts the engine's 'TOTO' messages by code and keeps their change keys.
class TotoCounter : public CPListener {
public:
    explicit TotoCounter(CPBroadcaster& engine) { engine.AddListener(this, true); }

    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVTotauxMessage)
            return;
        ++counts[code];
        sequence.push_back(code);
        if (code == kTotauxCategorieChanged || code == kTotauxPosteChanged || code == kTotauxTiersChanged ||
            code == kTotauxAffaireChanged)
            changes.emplace_back(code, *static_cast<const MonthItemChange*>(data));
        if (code == kTotauxFiltreChanged) {
            const auto& change = *static_cast<const FiltreMonthItemChange*>(data);
            changes.emplace_back(code, MonthItemChange(change.month, change.year, change.filtre));
        }
    }
    int Count(unsigned int code) const
    {
        auto found = counts.find(code);
        return found == counts.end() ? 0 : found->second;
    }
    void Clear()
    {
        counts.clear();
        sequence.clear();
        changes.clear();
    }

    std::map<unsigned int, int> counts;
    std::vector<unsigned int> sequence;
    std::vector<std::pair<unsigned int, MonthItemChange>> changes;
};
