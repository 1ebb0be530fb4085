#pragma once
// One business document in memory (quote, delivery note or invoice): its
// header, its two addresses, its lines and its comments. It holds the one
// rule of invoice arithmetic (CalculateTotal, GetSpecialItemTotal) and gives
// the values of the variables of document templates.

#include "app/records/ORVFacture.h"
#include "framework/core/CPCollections.h"
#include "framework/languages/CPDocUtils.h"

class CPResourceSet;
class ORVUserInterface;

class Facture : public CPDocVariablesProvider {
public:
    Facture() = default;
    // The group is not consulted: a new document is the same in every group.
    explicit Facture(ORVUserInterface* group);
    Facture(const Facture& other);
    Facture& operator=(const Facture& other);
    ~Facture() override;

    // Those of the header, by the document's kind.
    CPDate GetDate() const;
    unsigned char* GetNumero(unsigned char* out) const;
    // The comments record holds some text.
    bool HasExtra() const;

    // What special line n (1-based) stands for, before tax, at the current
    // group's decimals: "=SSTOT" the lines since the previous "=ZERO" or
    // "=SSTOT", "=TOTAL" every line above it. 0 for any other line and for
    // an n past the last line.
    Montant GetSpecialItemTotal(unsigned int n) const;

    // One entry per VAT rate of the lines that carry an article, in the
    // order the rates are first met, and the five sums; returns the total
    // including tax. Rounded at `decimals` once per line, once per rate's
    // VAT, and per line for cost and eco-participation. `articles` and
    // `rates` are the group's 'Article' and 'TauxTVA' sets; a rate missing
    // from them counts as 0 %. `group` and `flag` take no part.
    double CalculateTotal(ORVUserInterface* group, CPResourceSet& articles, CPResourceSet& rates,
                          CPArray_T<FactureTVATotal>& totals, bool flag, double* totalHT, double* totalTVA,
                          double* totalTTC, double* totalEco, double* totalCost, short decimals) const;

    // The value of a template variable, read in the current group (without
    // one, every value is empty): true for an invoice variable, even when its
    // value is empty (a line past the end, a customer deleted since); false
    // with an empty value for any other name. `kind` 3 (a Pages template)
    // writes amounts without digit grouping.
    bool EvaluateVariable(unsigned char* name, unsigned char* value, unsigned long kind) override;

    FactureHeader header;
    FactureAddress facturation;         // billing address
    FactureAddress livraison;           // meaningful when header.hasLivraison is set
    CPArray_T<LigneFacture> lignes{5};  // in document order, 1-based
    FactureExtra extra;                 // NII and comments
};
