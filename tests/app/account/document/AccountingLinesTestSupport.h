#pragma once
// The cases of the accounting lines: the lists they read (numbered records
// and others, rates of each kind, third parties with and without an
// account), the operations and split lines they convert, the default
// accounts, and every line of an operation made through the lines a test
// gives.

#include <string>
#include <vector>

#include "app/account/document/ORVAccountingLines.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

class AccountingLinesCases {
public:
    virtual ~AccountingLinesCases() = default;

protected:
    static CPComptaCompte Account(const std::string& numero, const std::string& intitule)
    {
        return CPComptaCompte(PStr(numero).bytes, PStr(intitule).bytes);
    }
    static std::string Numero(const CPComptaCompte& compte) { return Bytes(compte.numero); }
    static std::string Intitule(const CPComptaCompte& compte) { return Bytes(compte.intitule); }

    // The lines the cases convert through.
    virtual ORVAccountingLines& Lines() = 0;

    enum : short { kAchats = 1, kSansCompte = 2 };
    enum : short { kTva20 = 1, kAcquisition = 2, kTvaTiers = 3, kTvaSansCompte = 4 };
    enum : short { kFournisseur = 1, kClientSansCompte = 2 };

    // The lists the cases read, in an account of euros.
    void FillLists(MemoryCompteStore& store)
    {
        store.devise = ORVDeviseCode("EUR");
        Categorie achats;
        SetPascal(achats.noCompte, "601000");
        AddListRecord(store.GetCategories(), kAchats, "Achats", achats);
        AddListRecord(store.GetCategories(), kSansCompte, "Divers", Categorie());
        struct {
            short id;
            const char* name;
            AffectationTVA affectation;
            const char* numero;
        } rates[] = {{kTva20, "TVA 20", 1, "445660"},
                     {kAcquisition, "Acquisition CEE", 5, "445200"},
                     {kTvaTiers, "Tiers par TVA", 7, "467000"},
                     {kTvaSansCompte, "TVA sans compte", 1, ""}};
        for (const auto& rate : rates) {
            TauxTVA record;
            record.taux = 20;
            record.affectation = rate.affectation;
            SetPascal(record.noCompte, rate.numero);
            AddListRecord(store.GetTVAs(), rate.id, rate.name, record);
        }
        UserTiers fournisseur;
        SetPascal(fournisseur.noCompte, "401A");
        AddListRecord(store.GetTiers(), kFournisseur, "Fournisseur A", fournisseur);
        AddListRecord(store.GetTiers(), kClientSansCompte, "Client B", UserTiers());
        AddListRecord(store.GetModes(), 1, "Cheque", Mode());
    }

    static Operation MakeOp(double montant, double montantTva = 0)
    {
        Operation op;
        op.header.dataID = 7;
        op.header.creation = CPGetDate(2, 1, 2024);
        op.date = CPGetDate(10, 3, 2024);
        op.montant = montant;
        op.montantTva = montantTva;
        SetPascal(op.libelle, "Facture");
        return op;
    }

    static SousOperation MakeLine(double montant, double montantTva = 0)
    {
        SousOperation line;
        line.montant = montant;
        line.montantTva = montantTva;
        SetPascal(line.libelle, "Ligne");
        return line;
    }

    // The accounts the line converters are given.
    struct LineDefaults {
        const CPComptaCompte* charges;
        const CPComptaCompte* tva;
        const CPComptaCompte* fournisseurs;
        const CPComptaCompte* banque;
        const CPComptaCompte* analytic[2];  // an operation's, without and with its flag
        const CPComptaCompte* sousAnalytic;  // a split line's
    };
    // Every accounting line of `op`, then of each of its split lines: each
    // converter fills what `into()` gives (a line, or a line filled again),
    // then `keep` takes whether the line was made.
    template <class Into, class Keep>
    void EveryLine(const Operation& op, const std::vector<SousOperation>& parts, const LineDefaults& d, Into&& into,
                   Keep&& keep)
    {
        ORVAccountingLines& lines = Lines();
        for (const bool flag : {false, true}) {
            keep(lines.ConvertToEcritureChargeProduit(op, flag, into(), journal.bytes, *d.charges, d.analytic[flag],
                                                      flag));
            keep(lines.ConvertToEcritureTva(op, flag, into(), journal.bytes, *d.tva, flag));
            keep(lines.ConvertToEcritureTvaAcquiCEE(op, flag, into(), journal.bytes, flag));
            keep(lines.ConvertToEcritureTiers(op, flag, into(), journal.bytes, *d.fournisseurs, flag));
        }
        keep(lines.ConvertToEcritureBanque(op, into(), journal.bytes, *d.banque));
        for (const SousOperation& part : parts) {
            keep(lines.ConvertToEcritureChargeProduit(op, part, into(), journal.bytes, *d.charges, d.sousAnalytic));
            keep(lines.ConvertToEcritureTva(op, part, into(), journal.bytes, *d.tva));
            keep(lines.ConvertToEcritureTvaAcquiCEE(op, part, into(), journal.bytes));
            for (const bool settlement : {false, true})
                keep(lines.ConvertToEcritureTiers(op, part, settlement, into(), journal.bytes, *d.fournisseurs));
        }
    }
    // The same over new lines, each made by `fresh()`; `keep` takes whether
    // the line was made and the line.
    template <class Fresh, class Keep>
    void EveryNewLine(const Operation& op, const std::vector<SousOperation>& parts, const LineDefaults& d,
                      Fresh&& fresh, Keep&& keep)
    {
        CPComptaEcriture out;
        EveryLine(
            op, parts, d,
            [&] {
                out = fresh();
                return &out;
            },
            [&](bool made) { keep(made, out); });
    }

    const CPComptaCompte charges = Account("600000", "Charges");
    const CPComptaCompte tvaDeductible = Account("445600", "TVA deductible");
    const CPComptaCompte fournisseurs = Account("401000", "Fournisseurs");
    const CPComptaCompte banque = Account("512000", "Banque");
    PStr journal{"AC"};
};
