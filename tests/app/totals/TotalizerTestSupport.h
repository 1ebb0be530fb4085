#pragma once
// Doubles for the operation totalizers: an in-memory account that announces
// its changes ('CPTE' 6 to 11) as the account document does, one owner of
// each kind (assignments by month; categories by assignment) that preloads
// its accounts and forwards their changes, and a listener that keeps the
// totalizers' 'TOTO' messages.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/totals/ORVOperationTotalizer.h"
#include "framework/core/CPCollaborators.h"
#include "tests/app/totals/TotauxTestSupport.h"

// The account's change messages and what their data points to.
inline constexpr unsigned int kCompteMessage = 'CPTE';
enum CompteMessageCode : unsigned int {
    kCompteReload = 1,  // everything changed
    kCompteOperationAdded = 6,
    kCompteOperationModified = 7,
    kCompteOperationRemoved = 8,
    kCompteSousOperationAdded = 9,
    kCompteSousOperationModified = 10,
    kCompteSousOperationRemoved = 11,
};
struct CompteChange {
    const Operation* op = nullptr;           // the operation (7: its old version)
    const Operation* newOp = nullptr;        // 7: the new version
    const SousOperation* sous = nullptr;     // 9, 11: the split line; 10: its old version
    const SousOperation* newSous = nullptr;  // 10: the new version
};

// Stores first, then announces, as the account does; removals announce the
// split lines before their operation.
class AnnouncingCompte : public FakeTotauxCompte, public CPBroadcaster {
public:
    using FakeTotauxCompte::FakeTotauxCompte;

    // Returns the stored operation's index.
    std::size_t AddAnnounced(const Operation& op, std::vector<SousOperation> lines = {})
    {
        Add(op, std::move(lines));
        const std::size_t index = Count() - 1;
        Operation stored = OperationAt(index);
        Send(kCompteOperationAdded, {&stored});
        for (const SousOperation& line : LinesAt(index))
            Send(kCompteSousOperationAdded, {&stored, nullptr, &line});
        return index;
    }
    // The split-line sums of the stored operation are kept.
    void ModifyAnnounced(std::size_t index, Operation op)
    {
        const Operation old = OperationAt(index);
        op.sousOpsNbr = old.sousOpsNbr;
        op.montantSousOp = old.montantSousOp;
        op.montantTvaSousOp = old.montantTvaSousOp;
        Replace(index, op);
        const Operation stored = OperationAt(index);
        Send(kCompteOperationModified, {&old, &stored});
    }
    void RemoveAnnounced(std::size_t index)
    {
        const Operation stored = OperationAt(index);
        Remove(index);
        for (const SousOperation& line : LinesAt(index))
            Send(kCompteSousOperationRemoved, {&stored, nullptr, &line});
        Send(kCompteOperationRemoved, {&stored});
    }
    void Send(CompteMessageCode code, CompteChange change) { BroadcastMessage(kCompteMessage, code, &change); }
};

// What both owners do: a preload adds every account they cover, silently,
// and listens to it; each change of an account goes to the matching update,
// not silent; 'CPTE' 1 reloads.
template <class Kind>
class CompteTotalizer_T : public Kind {
public:
    explicit CompteTotalizer_T(std::vector<AnnouncingCompte*> comptes) : mComptes(std::move(comptes)) {}

    void Preload() override
    {
        ++preloads;
        for (AnnouncingCompte* compte : mComptes) {
            this->AddCompte(*compte, true);
            compte->AddListener(this, true);
        }
        Kind::Preload();
    }

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        auto found = std::find_if(mComptes.begin(), mComptes.end(),
                                  [from](AnnouncingCompte* c) { return static_cast<CPBroadcaster*>(c) == from; });
        if (message != kCompteMessage || found == mComptes.end()) {
            Kind::ListenTo(from, message, code, data);
            return;
        }
        AnnouncingCompte& compte = **found;
        const CompteChange& c = *static_cast<const CompteChange*>(data);
        switch (code) {
            case kCompteReload: this->Reload(); break;
            case kCompteOperationAdded: this->AddOperation(compte, *c.op, false); break;
            case kCompteOperationModified: this->ModifyOperation(compte, *c.op, *c.newOp); break;
            case kCompteOperationRemoved: this->RemoveOperation(compte, *c.op, false); break;
            case kCompteSousOperationAdded: this->AddSousOperation(compte, *c.op, *c.sous, false); break;
            case kCompteSousOperationModified: this->ModifySousOperation(compte, *c.op, *c.sous, *c.newSous); break;
            case kCompteSousOperationRemoved: this->RemoveSousOperation(compte, *c.op, *c.sous, false); break;
            default: break;
        }
    }

    int preloads = 0;

private:
    std::vector<AnnouncingCompte*> mComptes;
};

// Totals by assignment and month over the first account's assignments.
class AffectationsTotaux final : public CompteTotalizer_T<ORVOperationResTimeTotalizer> {
public:
    explicit AffectationsTotaux(std::vector<AnnouncingCompte*> comptes) : CompteTotalizer_T(comptes)
    {
        SetResourceSet(&comptes.front()->GetAffectations());
    }
    short GetResourceID(ORVTotauxCompteInterface&, const Operation& op) override { return op.affectation; }
    short GetResourceID(ORVTotauxCompteInterface&, const Operation&, const SousOperation& sous) override
    {
        return sous.affectation;
    }
};

// Totals by category (rows) and assignment (columns).
class BilanCroiseTotaux final : public CompteTotalizer_T<ORVOperation2ResTotalizer> {
public:
    explicit BilanCroiseTotaux(std::vector<AnnouncingCompte*> comptes) : CompteTotalizer_T(comptes)
    {
        SetResourceSet(&comptes.front()->GetCategories(), &comptes.front()->GetAffectations());
    }
    short GetResourceID1(ORVTotauxCompteInterface&, const Operation& op) override { return op.categorie; }
    short GetResourceID2(ORVTotauxCompteInterface&, const Operation& op) override { return op.affectation; }
    short GetResourceID1(ORVTotauxCompteInterface&, const Operation&, const SousOperation& sous) override
    {
        return sous.categorie;
    }
    short GetResourceID2(ORVTotauxCompteInterface&, const Operation&, const SousOperation& sous) override
    {
        return sous.affectation;
    }
};

// The totalizer's 'TOTO' codes in order, and the keys of its 'TOTO' 21.
class TotalizerMessages : public CPListener {
public:
    explicit TotalizerMessages(CPBroadcaster& totalizer, bool pairs) : mPairs(pairs)
    {
        totalizer.AddListener(this, true);
    }

    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVTotauxMessage)
            return;
        codes.push_back(code);
        if (code != kTotalizerTotalChanged)
            return;
        if (mPairs) {
            const auto& key = *static_cast<const ORV2ResTotalChange*>(data);
            pairs.emplace_back(key.resource1, key.resource2);
        } else {
            const auto& key = *static_cast<const ORVResTimeTotalChange*>(data);
            months.push_back({key.month, key.year, key.resource});
        }
    }
    int Count(unsigned int code) const { return int(std::count(codes.begin(), codes.end(), code)); }
    void Clear()
    {
        codes.clear();
        months.clear();
        pairs.clear();
    }

    struct MonthKey {
        unsigned short month, year;
        short resource;
        bool operator==(const MonthKey&) const = default;
    };
    std::vector<unsigned int> codes;
    std::vector<MonthKey> months;
    std::vector<std::pair<short, short>> pairs;

private:
    bool mPairs;
};
