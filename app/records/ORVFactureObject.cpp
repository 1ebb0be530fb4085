/*
 * Turns the variable names found in a document template into text taken from one business
 * document, and computes that document's totals. EvaluateVariable clears the output, matchVariable
 * finds the variable and its trailing number, and a short-lived Evaluator formats the value for
 * the group in gUserPrefs. Totals are recomputed by CalculateTotal for each variable that needs
 * them, so they follow the current lines. Subtotal and total lines take their amounts from
 * GetSpecialItemTotal, which replays the lines from the first one. Missing records and numbers out
 * of range mostly give an empty text, while a name that matches nothing makes EvaluateVariable
 * return false.
 */
#include "app/records/ORVFactureObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// String lists of the variables' names and of the payment terms.
constexpr int kVariableNamesList = 641;
// Indexed directly by the header's payment terms value, so the order of the list must follow the
// numbering of ModaliteReglement.
constexpr int kPaymentTermsList = 608;

// Decimals used when no group is open.
constexpr short kDefaultDecimals = 2;

// The invoice variables: their entries in the names list, and one name that
// has no entry.
enum Variable : short {
    // These values are also entry numbers in the names list, so they must stay in step with it.
    // Evaluator::Evaluate picks the handler by ranges of this enum, so a variable inserted in the
    // middle shifts every later name and may fall into another handler.
    kNum = 1,
    kDate,
    kDNum,
    kDDate,
    kBNum,
    kBDate,
    kRef,
    kSociete,
    kPrenom,
    kNom,
    kNomComplet,
    kAdresse,
    kLivSociete,
    kLivPrenom,
    kLivNom,
    kLivNomComplet,
    kLivAdresse,
    kLRef,
    kLLib,
    kLQte,
    kLPU,
    kLPU2d,
    kLEP,
    kLRemise,
    kLCB,
    kLTX,
    kLNTX,
    kLTot,
    kNTX,
    kTX,
    kHT,
    kTVA,
    kTotalHT,
    kTotalTVA,
    kTotalTTC,
    kTotalEP,
    kAcompte,
    kSolde,
    kEch,
    kModalite,
    kFormuleTVA,
    kMode,
    kMois,
    kAffaire,
    kAffectation,
    kComment,
    kNII,
    kClient,
    kCode,
    kConditions,
    kSiren,
    kSiret,
    kTel,
    kFax,
    kMail,
    kWeb,
    kBanque,
    kBIC,
    kRIB,
    kEtab,
    kGuic,
    kNoCompte,
    kCle,
    kIBAN,
    kSSociete,
    kSNomComplet,
    kSAdresse,
    kSTel,
    kSFax,
    kSMail,
    kSSiren,
    kSEtab,
    kSSiret,
    kSAPE,
    // Lies outside the names list, so variableName spells it out, and above every range tested in
    // Evaluate, so it is answered by DocumentValue rather than as a value of one line.
    kLNbr = 100,  // "F_LNBR"
};

// How a name is tried against a variable: equal to it, or beginning with it
// and followed by a number.
struct Probe {
    // A variable can be matched only through an entry in kProbes; adding it to the enum alone has
    // no effect.
    Variable variable;
    // The totals by rate are listed both ways, exact first. The bare name then gives the sum of
    // the document and the name followed by 2 gives the second rate. With the indexed probe first,
    // the bare name would match it with number 0 and print a zero amount.
    bool indexed;
};

// The order of the tests; the first match wins ("F_LPU2d" before "F_LPU").
constexpr Probe kProbes[] = {
    {kNum, false},         {kDate, false},       {kDNum, false},        {kDDate, false},
    {kBNum, false},        {kBDate, false},      {kRef, false},         {kSociete, false},
    {kPrenom, false},      {kNom, false},        {kNomComplet, false},  {kAdresse, true},
    {kLivSociete, false},  {kLivPrenom, false},  {kLivNom, false},      {kLivNomComplet, false},
    {kLivAdresse, true},   {kTotalHT, false},    {kTotalHT, true},      {kTotalTVA, false},
    {kTotalTVA, true},     {kTotalTTC, false},   {kTotalTTC, true},     {kTotalEP, false},
    {kAcompte, false},     {kSolde, false},      {kLNbr, false},        {kLRef, true},
    {kLLib, true},         {kLQte, true},        {kLPU2d, true},        {kLPU, true},
    {kLEP, true},          {kLCB, true},         {kLRemise, true},      {kLNTX, true},
    {kLTX, true},          {kLTot, true},        {kNTX, true},          {kTX, true},
    {kHT, true},           {kTVA, true},         {kEch, false},         {kModalite, false},
    {kMode, false},        {kAffaire, false},    {kAffectation, false}, {kMois, false},
    {kComment, true},      {kNII, false},        {kClient, false},      {kCode, false},
    {kConditions, false},  {kSiren, false},      {kSiret, false},       {kTel, false},
    {kFax, false},         {kMail, false},       {kWeb, false},         {kBanque, false},
    {kBIC, false},         {kRIB, false},        {kEtab, false},        {kGuic, false},
    {kNoCompte, false},    {kCle, false},        {kIBAN, false},        {kSSociete, false},
    {kSNomComplet, false}, {kSAdresse, false},   {kSTel, false},        {kSFax, false},
    {kSMail, false},       {kSSiren, false},     {kSEtab, false},       {kSSiret, false},
    {kSAPE, false},        {kFormuleTVA, false},
};

unsigned char* appendLiteral(unsigned char* out, std::string_view text)
{
    // Appends one character at a time because the target is a length-prefixed text, not a C
    // string. The target must already hold a valid text, since the literal is added after it.
    for (char c : text)
        CPStrConcat(out, c);
    return out;
}

// Appends `part` after one space when both are non-empty.
unsigned char* appendWithSpace(unsigned char* out, const unsigned char* part)
{
    // An empty side adds no separator, so a chain of calls over optional parts leaves no double or
    // leading space.
    if (out[0] != 0 && part[0] != 0)
        CPStrConcat(out, ' ');
    return CPStrConcat(out, part);
}

unsigned char* variableName(Variable variable, unsigned char* out)
{
    if (variable == kLNbr) {
        // appendLiteral adds to what is there, so the buffer has to be emptied first.
        CPStrClear(out);
        return appendLiteral(out, "F_LNBR");
    }
    return CPStrGet(kVariableNamesList, variable, out);
}

// The variable `name` stands for, and the number after an indexed one
// (0 when nothing follows).
bool matchVariable(const unsigned char* name, Variable* variable, bool* indexed, long* n)
{
    unsigned char text[256];
    for (const Probe& probe : kProbes) {
        // A list without the entry would make every name match its prefix.
        if (variableName(probe.variable, text)[0] == 0)
            continue;
        if (probe.indexed ? !CPStrBeginsWith(name, text, false) : !CPStrEqual(name, text, false))
            continue;
        *variable = probe.variable;
        *indexed = probe.indexed;
        *n = 0;
        // Byte 0 of the prefix is its length, so the number starts at character text[0] + 1. For
        // "F_LPU2d3" the prefix "F_LPU2d" has 7 characters, the copy starts at character 8 and n
        // becomes 3. Had "F_LPU" been tried first, the rest would have been "2d3".
        if (probe.indexed) {
            unsigned char rest[256];
            *n = CPStringToLong(CPStrCopy(name, static_cast<short>(text[0] + 1), rest));
        }
        return true;
    }
    return false;
}

// The name of record `id` of `set`; empty for 0 or an absent record.
unsigned char* recordName(CPResourceSet& set, short id, unsigned char* out)
{
    // Cleared before the lookup so that id 0 and a deleted record both leave an empty text instead
    // of the buffer's old content.
    CPStrClear(out);
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, out);
    return out;
}

// Rate entry n (1-based) of a computation; false when there is none.
bool rateEntry(const CPArray_T<FactureTVATotal>& totals, long n, FactureTVATotal* entry)
{
    // The test against 1 comes first because a negative n converted to unsigned would become a
    // huge number. Array items count from 1.
    if (n < 1 || static_cast<unsigned long>(n) > totals.GetNumItems())
        return false;
    totals.GetArrayItem(static_cast<unsigned int>(n), entry);
    return true;
}

// The results of one CalculateTotal run, kept together so that the table by rate and the sums
// always come from the same pass over the lines.
struct Computation {
    CPArray_T<FactureTVATotal> totals{5};
    double ht = 0, tva = 0, ttc = 0, eco = 0, cost = 0;
};

// The values of the variables of one document for one group.
class Evaluator {
public:
    // Keeps references to the document and the group, so both must outlive the evaluator. Decimals
    // and grouping are read once here, which gives every amount of one evaluation the same format.
    // Thousands are never separated for kCPDocVarPages, whatever the group's setting.
    Evaluator(const Facture& facture, ORVUserInterface& group, unsigned long kind)
        : mFacture(facture),
          mHeader(facture.header),
          mGroup(group),
          mDecimals(group.GetDecimals()),
          mGrouping(group.GetThousands() && kind != kCPDocVarPages)
    {
    }

    // Chooses the handler by enum range; anything outside the four ranges goes to DocumentValue.
    // The handlers write nothing when there is no value, so the caller must pass `value` already
    // cleared.
    void Evaluate(Variable variable, bool indexed, long n, unsigned char* value)
    {
        if (variable >= kLRef && variable <= kLTot)
            return LineValue(variable, n, value);
        if (variable >= kNTX && variable <= kAcompte)
            return TotalsValue(variable, indexed, n, value);
        if (variable >= kClient && variable <= kIBAN)
            return CustomerValue(variable, value);
        if (variable >= kSSociete && variable <= kSAPE)
            return BusinessValue(variable, value);
        DocumentValue(variable, n, value);
    }

private:
    unsigned char* Amount(double amount, unsigned char* out) const
    {
        return MacNumToStr(amount, out, mDecimals, mGrouping);
    }

    // Rates are shown with one decimal whatever the group's number of decimals, so 5.5 keeps its
    // fraction in a currency without decimals.
    static unsigned char* Rate(double rate, unsigned char* out)
    {
        MacNumToStr(rate, out, 1, false);
        return CPStrConcat(out, '%');
    }

    // Runs over all the lines at each call and keeps nothing, so a change to the lines between two
    // variables is seen at once, at the price of a full pass per total.
    Computation Compute() const
    {
        Computation c;
        mFacture.CalculateTotal(&mGroup, mGroup.GetArticles(), mGroup.GetTVAs(), c.totals, false, &c.ht, &c.tva, &c.ttc,
                                &c.eco, &c.cost, mDecimals);
        return c;
    }

    void DocumentValue(Variable variable, long n, unsigned char* value) const
    {
        const bool delivery = mHeader.hasLivraison != 0;
        const FactureAddress& billing = mFacture.facturation;
        // Without a delivery address of its own the document is delivered to the billing address,
        // so the delivery variables repeat the billing ones instead of staying empty.
        const FactureAddress& shipping = delivery ? mFacture.livraison : billing;
        switch (variable) {
            case kNum: ORVReadTextField(mHeader.numero, value); break;
            case kDate: CPDateToStr(mHeader.date, value); break;
            case kDNum: ORVReadTextField(mHeader.no_devis, value); break;
            case kDDate: CPDateToStr(mHeader.date_devis, value); break;
            case kBNum: ORVReadTextField(mHeader.no_bl, value); break;
            case kBDate: CPDateToStr(mHeader.date_bl, value); break;
            case kRef: ORVReadTextField(mHeader.reference, value); break;
            case kSociete: ORVReadTextField(billing.societe, value); break;
            case kPrenom: ORVReadTextField(billing.prenom, value); break;
            case kNom: ORVReadTextField(billing.nom, value); break;
            case kNomComplet: FullName(billing, value); break;
            case kAdresse: AddressLine(billing, n, value); break;
            case kLivSociete: ORVReadTextField(shipping.societe, value); break;
            case kLivPrenom: ORVReadTextField(shipping.prenom, value); break;
            case kLivNom: ORVReadTextField(shipping.nom, value); break;
            case kLivNomComplet: FullName(shipping, value); break;
            case kLivAdresse: AddressLine(shipping, n, value); break;
            case kSolde: Amount(mHeader.solde, value); break;
            // Counts every stored line, including text, special and hidden ones, so a template
            // looping up to this number reaches them all; LineValue leaves the hidden ones blank.
            case kLNbr: CPLongToString(static_cast<std::int32_t>(mFacture.lignes.GetNumItems()), value); break;
            case kEch: CPDateToStr(mHeader.echeance, value); break;
            case kModalite: PaymentTerms(value); break;
            case kFormuleTVA: appendLiteral(value, "TVA non applicable, art. 293B du CGI."); break;
            case kMode: recordName(mGroup.GetModes(), mHeader.mode, value); break;
            case kMois: CPGetMonthName(mHeader.mois, value); break;
            case kAffaire: recordName(mGroup.GetAffaires(), mHeader.affaire, value); break;
            case kAffectation: recordName(mGroup.GetAffectations(), mHeader.affectation, value); break;
            case kComment: Comment(n, value); break;
            case kNII: ORVReadTextField(mFacture.extra.nii, value); break;
            default: break;
        }
    }

    static void FullName(const FactureAddress& address, unsigned char* value)
    {
        unsigned char nom[256];
        ORVReadTextField(address.prenom, value);
        appendWithSpace(value, ORVReadTextField(address.nom, nom));
    }

    static void AddressLine(const FactureAddress& address, long n, unsigned char* value)
    {
        // The upper bound protects the cast to short: 65537 would otherwise wrap to 1 and print
        // the first address line. A name without a number arrives as 0 and stays empty.
        if (n > 0 && n <= SHRT_MAX)
            address.GetAddressLine(static_cast<short>(n), value);
    }

    void Comment(long n, unsigned char* value) const
    {
        const FactureExtra& extra = mFacture.extra;
        switch (n) {
            case 1: ORVReadTextField(extra.commentaire1, value); break;
            case 2: ORVReadTextField(extra.commentaire2, value); break;
            case 3: ORVReadTextField(extra.commentaire3, value); break;
            case 4: ORVReadTextField(extra.commentaire4, value); break;
            default: break;
        }
    }

    // The sentence of the payment terms; an invoice gives its due date after
    // a term counted in days.
    void PaymentTerms(unsigned char* value) const
    {
        // Term 1 has the due date inserted into its sentence for every kind of document. Terms 3
        // to 11 and 15 get it in parentheses, and only on an invoice: term 4 reads "text (date)."
        // there and "text." on a quote. The closing full stop is added here in all cases, so the
        // list entries should not carry one.
        const unsigned modalite = mHeader.modalite;
        unsigned char due[256];
        CPDateToStr(mHeader.echeance, due);
        CPStrGet(kPaymentTermsList, static_cast<int>(modalite), value);
        if (modalite == 1) {
            CPStrInsertVar(value, 1, due);
        } else if (((modalite >= 3 && modalite <= 11) || modalite == 15) && mHeader.etat == kEtatFacture) {
            appendLiteral(value, " (");
            CPStrConcat(value, due);
            CPStrConcat(value, ')');
        }
        CPStrConcat(value, '.');
    }

    void TotalsValue(Variable variable, bool indexed, long n, unsigned char* value) const
    {
        const Computation c = Compute();
        if (!indexed) {
            switch (variable) {
                case kTotalHT: Amount(c.ht, value); break;
                case kTotalTVA: Amount(c.tva, value); break;
                case kTotalTTC: Amount(c.ttc, value); break;
                case kTotalEP: Amount(c.eco, value); break;
                // The deposit is not stored but derived as what is no longer owed: a total of 120
                // with 50 still to be paid gives 70.
                case kAcompte: Amount(c.ttc - mHeader.solde, value); break;
                default: break;
            }
            return;
        }
        FactureTVATotal entry;
        // n is a position in the table by rate, which follows the first appearance of each rate in
        // the lines, not the size of the rate.
        const bool found = rateEntry(c.totals, n, &entry);
        switch (variable) {
            // The totals by rate read 0 past the last rate; the others stay empty.
            case kTotalHT: Amount(found ? entry.totalHT : 0, value); break;
            case kTotalTVA: Amount(found ? entry.totalTVA : 0, value); break;
            case kTotalTTC: Amount(found ? entry.totalHT + entry.totalTVA : 0, value); break;
            case kNTX:
                // Echoes the row number only for a rate that exists, so a template with more rows
                // than rates leaves the extra rows blank.
                if (found)
                    CPLongToString(static_cast<std::int32_t>(n), value);
                break;
            case kTX:
                if (found)
                    Rate(entry.taux, value);
                break;
            case kHT:
                if (found)
                    Amount(entry.totalHT, value);
                break;
            case kTVA:
                if (found)
                    Amount(entry.totalTVA, value);
                break;
            default: break;
        }
    }

    // Line n; empty past the lines and for a line hidden from printing.
    void LineValue(Variable variable, long n, unsigned char* value) const
    {
        // Checked before the cast for the same reason as in rateEntry; a name without a number
        // gives 0 and is refused here.
        if (n < 1 || static_cast<unsigned long>(n) > mFacture.lignes.GetNumItems())
            return;
        LigneFacture line;
        mFacture.lignes.GetArrayItem(static_cast<unsigned int>(n), &line);
        unsigned char label[256];
        ORVReadTextField(line.libelle, label);
        // Character 1 is the first one, since label[0] holds the length. The test precedes the
        // switch so that a hidden line blanks every column, its amount included. Its amount still
        // counts in the totals, which do not look at the label.
        if (label[0] != 0 && label[1] == '!')
            return;
        const bool special = line.IsSpecialItem();
        switch (variable) {
            case kLRef:
                if (!special)
                    ORVReadTextField(line.reference, value);
                return;
            case kLLib: CPStrCopy(label, value); return;
            // Handled before the article test below because subtotal and total lines have an
            // amount without having an article. "=ZERO" only resets the subtotal and prints
            // nothing, and an ordinary text line has no amount either.
            case kLTot: {
                if (special) {
                    const short code = line.GetSpecialItem();
                    if (code == kLigneSousTotal || code == kLigneTotal || code == kLigneArticle)
                        Amount(mFacture.GetSpecialItemTotal(static_cast<unsigned int>(n)), value);
                } else if (line.article != 0) {
                    Amount(line.GetTotalHT(mDecimals), value);
                }
                return;
            }
            default: break;
        }
        // Quantity, price, discount and VAT columns make sense only for a line that sells an
        // article; text and special lines leave them empty.
        if (line.article == 0 || special)
            return;
        switch (variable) {
            case kLQte: MacNumToStr(line.quantity, value, -1, mGrouping); break;
            case kLPU: MacNumToStr(line.pu, value, mGroup.GetArticlesPUDecimals(), mGrouping); break;
            case kLPU2d: MacNumToStr(line.pu, value, 2, mGrouping); break;
            case kLEP: Amount(line.ecoParticipation, value); break;
            case kLRemise:
                // A remainder smaller than 0.0001 counts as no discount, so the column stays blank
                // rather than showing 0%. The absolute value lets a negative discount through.
                if (std::fabs(line.remise) >= 0.0001) {
                    MacNumToStr(line.remise, value, 0, false);
                    CPStrConcat(value, '%');
                }
                break;
            case kLCB: {
                Article article;
                // The bar code is read from the current article record, as it is not copied into
                // the line; it is empty once that article is gone.
                if (mGroup.GetArticles().ReadResource(line.article, &article, sizeof article))
                    ORVReadTextField(article.codeBarre, value);
                break;
            }
            case kLTX: {
                TauxTVA rate;
                // A zero rate is left blank, like a missing rate record.
                if (mGroup.GetTVAs().ReadResource(line.tauxTVA, &rate, sizeof rate) && rate.taux != 0)
                    Rate(rate.taux, value);
                break;
            }
            // Gives the row of the line's rate in the table by rate, so a printed line can point
            // to its VAT row. Lines at 20, 5.5 and 20 percent give 1, 2 and 1. The rate is
            // compared for exact equality with the one CalculateTotal stored.
            case kLNTX: {
                TauxTVA rate;
                if (!mGroup.GetTVAs().ReadResource(line.tauxTVA, &rate, sizeof rate))
                    break;
                const double taux = rate.taux;
                const Computation c = Compute();
                for (unsigned int i = 1; i <= c.totals.GetNumItems(); ++i) {
                    FactureTVATotal entry;
                    c.totals.GetArrayItem(i, &entry);
                    if (entry.taux == taux) {
                        CPLongToString(static_cast<std::int32_t>(i), value);
                        break;
                    }
                }
                break;
            }
            default: break;
        }
    }

    void CustomerValue(Variable variable, unsigned char* value) const
    {
        CPResourceSet& parties = mGroup.GetTiers();
        const short client = mHeader.client;
        UserTiers tiers;
        // Customer variables come from the party's current record, not from the document, so they
        // all stay empty for a document without a client or whose party no longer exists. The
        // address variables are unaffected, being stored in the document.
        if (client == 0 || !parties.ReadResource(client, &tiers, sizeof tiers))
            return;
        switch (variable) {
            case kClient: parties.GetResourceName(client, value); break;
            case kCode: ORVReadTextField(tiers.code, value); break;
            case kConditions: ORVReadTextField(tiers.conditions, value); break;
            case kSiren: tiers.GetSIREN(value); break;
            case kSiret: tiers.GetSIRET(value); break;
            case kTel: ORVReadTextField(tiers.telephone, value); break;
            case kFax: ORVReadTextField(tiers.fax, value); break;
            case kMail: ORVReadTextField(tiers.email, value); break;
            case kWeb: ORVReadTextField(tiers.web, value); break;
            case kBanque: ORVReadTextField(tiers.banqueName, value); break;
            case kBIC: ORVReadTextField(tiers.banqueBIC, value); break;
            case kRIB: tiers.GetRIB(value); break;
            case kEtab: ORVReadTextField(tiers.banqueEtablissement, value); break;
            case kGuic: ORVReadTextField(tiers.banqueGuichet, value); break;
            case kNoCompte: ORVReadTextField(tiers.banqueNoCompte, value); break;
            case kCle: ORVReadTextField(tiers.banqueCleRIB, value); break;
            case kIBAN: tiers.GetIBAN(value); break;
            default: break;
        }
    }

    void BusinessValue(Variable variable, unsigned char* value) const
    {
        ORVUserAddress address;
        mGroup.GetUserAddress(&address);
        unsigned char part[256];
        switch (variable) {
            case kSSociete:
                // A business without a company name, such as a sole trader, is shown under the
                // holder's first and last names.
                if (ORVReadTextField(address.company, value)[0] == 0)
                    BusinessName(address, value);
                break;
            case kSNomComplet: BusinessName(address, value); break;
            case kSAdresse:
                ORVReadTextField(address.address1, value);
                // `part` is reused for each piece, which works because each call appends it before
                // the next one overwrites it.
                appendWithSpace(value, ORVReadTextField(address.address2, part));
                appendWithSpace(value, ORVReadTextField(address.cp, part));
                appendWithSpace(value, ORVReadTextField(address.town, part));
                break;
            case kSTel: ORVReadTextField(address.phone, value); break;
            case kSFax: ORVReadTextField(address.fax, value); break;
            case kSMail: ORVReadTextField(address.email, value); break;
            case kSSiren: ORVReadTextField(address.siren, value); break;
            case kSEtab: ORVReadTextField(address.etablissement, value); break;
            case kSSiret:
                ORVReadTextField(address.siren, value);
                CPStrConcat(value, ' ');
                CPStrConcat(value, ORVReadTextField(address.etablissement, part));
                break;
            case kSAPE: ORVReadTextField(address.codeAPE, value); break;
            default: break;
        }
    }

    // The first name and a space when there is one, then the last name.
    static void BusinessName(const ORVUserAddress& address, unsigned char* value)
    {
        unsigned char part[256];
        if (ORVReadTextField(address.firstName, value)[0] != 0)
            CPStrConcat(value, ' ');
        CPStrConcat(value, ORVReadTextField(address.lastName, part));
    }

    const Facture& mFacture;
    const FactureHeader& mHeader;
    ORVUserInterface& mGroup;
    const short mDecimals;
    const bool mGrouping;
};

}  // namespace

// The group is not consulted; every member starts from its own default.
Facture::Facture(ORVUserInterface*) {}

// The base is built afresh instead of being copied, so only document data passes to the copy. A
// new data member must be added both here and in operator=, neither of which picks it up by
// itself.
Facture::Facture(const Facture& other)
    : CPDocVariablesProvider(),
      header(other.header),
      facturation(other.facturation),
      livraison(other.livraison),
      lignes(other.lignes),
      extra(other.extra)
{
}

Facture& Facture::operator=(const Facture& other)
{
    if (this != &other) {
        header = other.header;
        facturation = other.facturation;
        livraison = other.livraison;
        lignes = other.lignes;
        extra = other.extra;
    }
    return *this;
}

Facture::~Facture() = default;

CPDate Facture::GetDate() const
{
    return header.GetDate();
}

unsigned char* Facture::GetNumero(unsigned char* out) const
{
    return header.GetNumero(out);
}

bool Facture::HasExtra() const
{
    return !extra.IsEmpty();
}

Montant Facture::GetSpecialItemTotal(unsigned int n) const
{
    if (n > lignes.GetNumItems())
        return 0;
    // Must be the precision used for the printed line amounts, or a subtotal could differ from the
    // sum of the lines above it.
    const short decimals = gUserPrefs ? gUserPrefs->GetDecimals() : kDefaultDecimals;
    double total = 0;
    double subtotal = 0;
    for (unsigned int i = 1; i <= n; ++i) {
        LigneFacture line;
        lignes.GetArrayItem(i, &line);
        // The article decides, not the reference: a line with an article adds its amount to both
        // running sums and is not examined as a special line.
        if (line.article != 0) {
            const double amount = line.GetTotalHT(decimals);
            total += amount;
            subtotal += amount;
            continue;
        }
        if (!line.IsSpecialItem())
            continue;
        switch (line.GetSpecialItem()) {
            case kLigneZero: subtotal = 0; break;
            case kLigneSousTotal:
                // Line n returns the sum before it is reset; an earlier subtotal line only closes
                // its section, so the next one starts from 0.
                if (i == n)
                    return subtotal;
                subtotal = 0;
                break;
            case kLigneTotal:
                // An earlier total line changes neither sum, so several of them may appear in one
                // document.
                if (i == n)
                    return total;
                break;
            default: break;
        }
    }
    return 0;
}

// Groups the line amounts by VAT rate, then taxes each group once. Three lines of 0.12 at 20% make
// 0.36 and a VAT of 0.07, where rounding line by line would give 0.06. `totals` is emptied and
// refilled, any of the output pointers may be null, and the total including tax is also returned.
// The unnamed parameters have no effect.
double Facture::CalculateTotal(ORVUserInterface*, CPResourceSet& articles, CPResourceSet& rates,
                               CPArray_T<FactureTVATotal>& totals, bool, double* totalHT, double* totalTVA,
                               double* totalTTC, double* totalEco, double* totalCost, short decimals) const
{
    // A negative number of decimals is raised to 0, since the conversion to unsigned would turn it
    // into a very large one.
    const auto places = static_cast<unsigned short>(std::max<short>(decimals, 0));
    totals.Clear();
    double eco = 0;
    double cost = 0;
    for (unsigned int i = 1; i <= lignes.GetNumItems(); ++i) {
        LigneFacture line;
        lignes.GetArrayItem(i, &line);
        // Text and special lines carry no amount.
        if (line.article == 0)
            continue;
        const double quantity = line.quantity;
        Article article;
        // Cost and eco-participation are counted only while the article record exists, but the
        // line's own amount is counted regardless. Both are side figures: the unit price already
        // includes the eco-participation, so adding it to the total would count it twice.
        if (articles.ReadResource(line.article, &article, sizeof article)) {
            cost += CPArrondi(quantity * article.prixAchat, places);
            eco += CPArrondi(quantity * line.ecoParticipation, places);
        }
        TauxTVA rate;
        // A line whose rate record is missing is taxed at 0 percent, so its amount stays in the
        // total before tax.
        const double taux = rates.ReadResource(line.tauxTVA, &rate, sizeof rate) ? rate.GetTaux() : 0;
        const double amount = line.GetTotalHT(decimals);
        // Rates are few: a walk over them is the cheapest search.
        unsigned int index = 1;
        FactureTVATotal entry;
        for (; index <= totals.GetNumItems(); ++index) {
            totals.GetArrayItem(index, &entry);
            if (entry.taux == taux)
                break;
        }
        if (index <= totals.GetNumItems()) {
            entry.totalHT += amount;
            totals.SetArrayItem(index, entry);
        } else {
            // A new rate goes at the end, which fixes the row numbers that the indexed variables
            // use. Its VAT stays 0 until every line has been added.
            entry = FactureTVATotal{taux, amount, 0};
            totals.AddItem(entry);
        }
    }
    double ht = 0;
    double tva = 0;
    for (unsigned int i = 1; i <= totals.GetNumItems(); ++i) {
        FactureTVATotal entry;
        totals.GetArrayItem(i, &entry);
        entry.totalTVA = CPArrondi(entry.totalHT * entry.taux / 100, places);
        totals.SetArrayItem(i, entry);
        // Sums figures that are already rounded, so the totals agree with the rows printed by
        // rate.
        ht += entry.totalHT;
        tva += entry.totalTVA;
    }
    const double ttc = ht + tva;
    const auto put = [](double* out, double sum) {
        if (out)
            *out = sum;
    };
    put(totalHT, ht);
    put(totalTVA, tva);
    put(totalTTC, ttc);
    put(totalEco, eco);
    put(totalCost, cost);
    return ttc;
}

bool Facture::EvaluateVariable(unsigned char* name, unsigned char* value, unsigned long kind)
{
    // Cleared before `name` is read, so the two must be different buffers. Every later path that
    // finds no value relies on this.
    CPStrClear(value);
    Variable variable = kNum;
    bool indexed = false;
    long n = 0;
    if (!matchVariable(name, &variable, &indexed, &n))
        return false;
    // Without an open group there is nothing to read the values from.
    if (gUserPrefs)
        Evaluator(*this, *gUserPrefs, kind).Evaluate(variable, indexed, n, value);
    // True means that the name is known, even when its value is empty or no group is open, so the
    // caller can tell an empty variable from text that is not a variable.
    return true;
}
