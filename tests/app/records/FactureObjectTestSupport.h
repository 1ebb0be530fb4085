/*
 * Supplies the invoice tests with an in-memory group and short ways to fill a document.
 * InvoiceGroup overrides three getters so that they return its own typed sets, which AddRate and
 * AddArticle fill under ids the caller picks. AddLine turns a LineSpec into a line through
 * MakeLine and appends it to the facture; the line's article and tauxTVA are ids to be looked up
 * in those sets.
 */
#pragma once
// A group for the invoice object tests: the fake group with typed parties,
// articles and VAT rates (whole records, not the fake's two-byte ones), and
// quick builders of document lines.

#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/FakeUser.h"

#include <cstring>

class InvoiceGroup : public FakeUser {
public:
    CPResourceSet& GetTiers() const override { return tiers; }
    CPResourceSet& GetArticles() const override { return articles; }
    CPResourceSet& GetTVAs() const override { return rates; }

    // A rate; `affectation` 2 is one that bears no VAT.
    void AddRate(short id, double taux, unsigned char affectation = 1)
    {
        TauxTVA rate;
        rate.taux = taux;
        rate.affectation = affectation;
        // A Pascal string: the length byte 1, then the last digit of the id, so ids 1 and 11 would
        // get the same name.
        unsigned char name[256] = {1, static_cast<unsigned char>('0' + id % 10)};
        rates.AddResource(id, name, rate, nullptr);
    }

    void AddArticle(short id, double prixAchat = 0, const char* codeBarre = "")
    {
        Article article;
        article.prixAchat = prixAchat;
        SetText(article.codeBarre, codeBarre);
        unsigned char name[256] = {2, 'A', static_cast<unsigned char>('0' + id % 10)};
        articles.AddResource(id, name, article, nullptr);
    }

    // Must stay above the three sets, which are built on it: members are constructed in
    // declaration order and destroyed in reverse.
    mutable CPMemoryResourceStorage storage;
    mutable CPResourceSet_T<UserTiers> tiers{storage, 'CLFO'};
    mutable CPResourceSet_T<Article> articles{storage, 'ARTI'};
    mutable CPResourceSet_T<TauxTVA> rates{storage, 'TVA '};
};

// Callers set fields by designated initializer, which must follow the order of declaration here;
// moving a field breaks the calls that name it.
struct LineSpec {
    short article = 1;
    double quantity = 1;
    double pu = 0;
    short tauxTVA = 1;
    double remise = 0;
    double eco = 0;
    const char* reference = "REF";
    const char* libelle = "";
};

inline LigneFacture MakeLine(const LineSpec& spec)
{
    LigneFacture line;
    line.article = spec.article;
    line.quantity = spec.quantity;
    line.pu = spec.pu;
    line.tauxTVA = spec.tauxTVA;
    line.remise = spec.remise;
    line.ecoParticipation = spec.eco;
    SetText(line.reference, spec.reference);
    SetText(line.libelle, spec.libelle);
    return line;
}

inline void AddLine(Facture& facture, const LineSpec& spec)
{
    facture.lignes.AddItem(MakeLine(spec));
}
