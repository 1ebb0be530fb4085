// The contributions of the declaration due, booked as one operation with
// its split lines in a bank account of the group.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/microenterprise/ORVUserDeclarationWeb.h"
#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

#include <cmath>
#include <vector>

namespace {

// Computes the contributions due, has the user confirm each amount, then stores them as one
// negative operation whose split lines share the amount out by category and, for quarterly
// declarations, by month. Everything that can be cancelled, the questions and the choice of
// account, comes before the first write, so leaving early stores nothing. The operation must exist
// before its split lines, because they are added by its position and the last social line is
// worked out from what the operation still has uncovered. The confirmed amounts set the
// operation's total, while the quarterly lines mostly follow the computed monthly figures.
constexpr short kAmountErrors = 258;
constexpr short kWrongAmountEntry = 11;  // "Montant incorrect !"
constexpr short kChequeCompte = 1;
// The two values of the settings' declaration frequency that lead to split lines; with another
// value the operation is left whole.
constexpr short kMonthly = 1;
constexpr short kQuarterly = 2;

// Tells a real amount from zero or floating-point residue, whatever its sign, so that no empty
// split line is added.
bool Counts(double amount)
{
    return std::fabs(amount) >= 0.0001;
}

// The four contributions confirmed by the user.
struct Contributions {
    // Held as positive amounts to pay; the sign is turned only when the operation and its lines
    // are built.
    double sociales = 0;     // S
    double chambre = 0;      // C
    double formation = 0;    // T
    double liberatoire = 0;  // F
};

// The last category of each contribution class in the account.
struct ContributionCategories {
    // Zero remains when the account has no category of that class, and is then passed on as the
    // line's category.
    short sociales = 0;
    short chambre = 0;
    short formation = 0;
    short liberatoire = 0;
};

// Asks for one amount, starting from the computed one; false when the user
// cancelled or typed something that is not an amount (then said so).
bool Confirm(const char* question, double* amount)
{
    // Pascal strings: a length byte followed by up to 255 characters.
    unsigned char prompt[256];
    unsigned char answer[256];
    MacNumToStr(*amount, answer, 0, false);
    if (!CPAskDialog(CPUtf8ToPString(question, prompt), answer))
        return false;
    double read = 0;
    if (!MacStrToNum(answer, &read)) {
        CPAlertDialog(kAmountErrors, kWrongAmountEntry);
        return false;
    }
    *amount = read;
    // The caller's amount is replaced only here, so a cancelled or unreadable answer leaves the
    // computed value in place.
    return true;
}

// The one cheque account of the group, or the member the user picks; null
// when cancelled or when the account chosen is not open.
ORVCompte* ChooseCompte(ORVUserPreferences& group)
{
    ORVUserDocumentInterface& user = ORVUserDocumentOf(group);
    ORVGroupMembers& members = ORVGroupMembersOf(group);
    std::vector<short> cheques;
    for (short position = 1, count = user.GetNbOfComptes(); position <= count; ++position) {
        UserCompte entry;
        short id = 0;
        // The account's type is tested before its id is asked for, so only cheque accounts whose
        // id could be read enter the list.
        if (members.GetCompteInfos(position, &entry) && entry.type == kChequeCompte && user.GetNthCompte(position, &id))
            cheques.push_back(id);
    }
    short id = 0;
    // Exactly one cheque account is taken without a question; none, or two and more, leaves the
    // choice to the user.
    if (cheques.size() == 1) {
        id = cheques.front();
    } else {
        unsigned char prompt[256];
        if (!members.ChooseCompte(CPUtf8ToPString("Indiquez le compte", prompt), &id))
            return nullptr;
    }
    ORVGroupCompteInterface* open = nullptr;
    if (!members.GetCompte(id, &open, false) || !open)
        return nullptr;
    return ORVCompteOf(open);
}

// Walks the whole set without stopping at a match, so a later category replaces an earlier one of
// the same class. The tests are chained: a category that fits several classes is filed under the
// first one tested only.
ContributionCategories FindCategories(ORVCompte& compte)
{
    ContributionCategories found;
    CPResourceSet& set = compte.GetCategories();
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        Categorie record;
        if (!set.ReadResource(id, &record, sizeof record))
            continue;
        if (record.IsCotisationSociale())
            found.sociales = id;
        else if (record.IsTaxeChambre())
            found.chambre = id;
        else if (record.IsFormationProfessionnelle())
            found.formation = id;
        else if (record.IsPrelevementLiberatoire())
            found.liberatoire = id;
    }
    return found;
}

// The capacity is the full size of the destination field; one byte of it is kept for the Pascal
// length.
void SetLabel(const unsigned char* text, unsigned char* libelle, std::size_t capacity)
{
    CPStrCopy(text, libelle, static_cast<short>(capacity - 1));
}

// The split lines of one operation, added one by one, each after the
// operation was read back so that its split total is current.
class SplitLines {
public:
    // Keeps a reference and a position, not a copy of the operation, so the account must outlive
    // this object and the operation must stay at that position while lines are added.
    SplitLines(ORVCompte& compte, unsigned int position) : mCompte(compte), mPosition(position) {}

    // The operation's amount and what its split lines do not cover yet.
    double Whole()
    {
        Operation op;
        mCompte.GetOperation(mPosition, &op);
        return op.montant;
    }
    // Signed like the operation: with an amount of -112.50 and lines totalling -12.50, it returns
    // -100.
    double Left()
    {
        Operation op;
        mCompte.GetOperation(mPosition, &op);
        return op.montant - op.montantSousOp;
    }
    // The month name replaces ^1 in the label; pass null for a label without that mark.
    void Add(const char* label, const unsigned char* month, double amount, short categorie, CPMonth mois)
    {
        Operation op;
        mCompte.GetOperation(mPosition, &op);
        unsigned char text[256];
        CPUtf8ToPString(label, text);
        if (month)
            CPStrInsertVar(text, 1, month);
        SousOperation line;
        SetLabel(text, line.libelle, sizeof line.libelle);
        line.montant = amount;
        line.categorie = categorie;
        line.mois = mois;
        unsigned int added = 0;
        mCompte.AddSousOperation(mPosition, line, &added);
    }

private:
    ORVCompte& mCompte;
    unsigned int mPosition;
};

// The social line comes last because it takes whatever the others left. With 100 social, 2
// training, 10 tax and 0.50 chamber fee, the operation is -112.50, the first lines take -2, -10
// and -0.50, and -100 remains. The lines thus add up to the operation despite rounding.
void AddMonthlyLines(SplitLines& lines, const Contributions& c, const ContributionCategories& categories,
                     bool formation, bool liberatoire, CPMonth mois)
{
    if (formation && Counts(c.formation))
        lines.Add("Formation professionnelle", nullptr, -c.formation, categories.formation, mois);
    if (liberatoire && Counts(CPArrondi(c.liberatoire, 2)))
        lines.Add("Prélèvement libératoire", nullptr, -CPArrondi(c.liberatoire, 2), categories.liberatoire, mois);
    if (Counts(c.chambre))
        lines.Add("Taxes Chambre", nullptr, -c.chambre, categories.chambre, mois);
    const double sociales = lines.Left();
    if (Counts(sociales))
        lines.Add("Cotisations sociales", nullptr, sociales, categories.sociales, mois);
}

void AddQuarterlyLines(SplitLines& lines, const ORVAutoEntSyntheseInfos& infos, const Contributions& c,
                       const ContributionCategories& categories, bool formation, bool liberatoire, bool sixMonths)
{
    const int count = sixMonths ? 6 : 3;
    // The declared month is the last one covered, so the start is counted back from it. February
    // with six months gives 2 - 5 = -3, which becomes September of the year before; one correction
    // is enough since at most five months are subtracted.
    int month = infos.moisDeclaration - (count - 1);
    int year = infos.anneeDeclaration;
    if (month < 1) {
        month += 12;
        --year;
    }
    for (int i = 0; i < count; ++i) {
        double s = 0, t = 0, ch = 0, f = 0;
        // Figures exist for two years only; a month outside both stays null and falls back on a
        // third of each confirmed amount.
        const ORVAutoEntSynthesePeriodItem* item = nullptr;
        if (year == infos.annee)
            item = &infos.moisN[month - 1];
        else if (year == infos.annee - 1)
            item = &infos.moisN_1[month - 1];
        if (item) {
            s = CPArrondi(item->cotisationsSociales, 2);
            ch = CPArrondi(item->taxeChambre, 2);
            t = CPArrondi(item->formationProfessionnelle, 2);
            f = CPArrondi(item->prelevementLiberatoire, 2);
        } else {
            s = CPArrondi(c.sociales / 3, 2);
            ch = CPArrondi(c.chambre / 3, 2);
            t = CPArrondi(c.formation / 3, 2);
            f = CPArrondi(c.liberatoire / 3, 2);
        }
        unsigned char name[256];
        CPGetMonthName(static_cast<unsigned short>(month), name);
        const auto mois = static_cast<CPMonth>(month);
        if (formation && Counts(t))
            lines.Add("Formation professionnelle ^1", name, -t, categories.formation, mois);
        if (liberatoire && Counts(f))
            lines.Add("Prélèvement libératoire ^1", name, -f, categories.liberatoire, mois);
        if (Counts(ch))
            lines.Add("Taxes Chambre ^1", name, -ch, categories.chambre, mois);
        const bool last = i == count - 1;
        // The last month takes the remainder, which absorbs rounding and any change the user made
        // to the computed amounts. With 50 computed for each of three months and 160 confirmed,
        // the social lines are -50, -50 and -60.
        const double sociales = last ? lines.Left() : -s;
        // The bare month name serves when social contributions are the only kind being split for
        // that month.
        const char* label = formation || liberatoire || Counts(ch) ? "Cotisations sociales ^1" : "^1";
        // A line equal to the whole operation would split nothing, so it is left out, as when a
        // single month carries the entire amount.
        if (Counts(sociales) && std::fabs(sociales - lines.Whole()) > 0.0001)
            lines.Add(label, name, sociales, categories.sociales, mois);
        // The year must move with the month, since it decides which year's table the next turn
        // reads.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

}  // namespace

void ORVUserDeclarationWeb::DoCreateOperation()
{
    ORVUserPreferences& group = GetUserPrefs();
    const CPDate now = CPGetDate();
    ORVAutoEntSyntheseInfos infos;
    bool nonPointees = false;
    ORVUserSynthese::sCalculate(group, nullptr, now, true, &infos, &nonPointees);
    ORVUserAutoEntActivitePrefs settings;
    ORVGroupPreferenceBlocksOf(group).Get(&settings);
    const bool formation = settings.formationProfessionnelle != 0;
    const bool liberatoire = settings.prelevementLiberatoire != 0;

    Contributions c{infos.declCotisationsSociales, infos.declTaxeChambre, infos.declFormationProfessionnelle,
                    infos.declPrelevementLiberatoire};
    if (!Confirm("Montant des cotisations sociales :", &c.sociales))
        return;
    // Training and flat-rate tax are asked for only when the settings enable them; otherwise their
    // computed values stay in the structure but enter neither the total nor the lines.
    if (formation && !Confirm("Contribution formation professionnelle :", &c.formation))
        return;
    if (!Confirm("Taxe pour frais de chambre :", &c.chambre))
        return;
    if (liberatoire && !Confirm("Montant du prélèvement libératoire :", &c.liberatoire))
        return;

    ORVCompte* compte = ChooseCompte(group);
    if (!compte)
        return;
    // Looked up once the account is known, because the category ids come from that account's own
    // set.
    const ContributionCategories categories = FindCategories(*compte);

    Operation op;
    op.date = now;
    op.status = kOpEngagee;
    op.mois = static_cast<CPMonth>(infos.moisDeclaration);
    op.datePointe = DateOffset(now, 5, kUnitDay);
    const char* label = "Cotisations sociales";
    double amount = c.sociales + c.chambre;
    if (liberatoire && formation) {
        label = "Cotisations et prélèvement libératoire";
        amount += c.formation + c.liberatoire;
    } else if (formation) {
        label = "Cotisations sociales et formation professionnelle";
        amount += c.formation;
    } else if (liberatoire) {
        label = "Cotisations sociales et prélèvement libératoire";
        amount += c.liberatoire;
    } else {
        // Without training or flat-rate tax the operation itself carries the social category; in
        // the other cases the categories are given by the split lines.
        op.categorie = categories.sociales;
    }
    op.montant = -amount;
    unsigned char text[256];
    SetLabel(CPUtf8ToPString(label, text), op.libelle, sizeof op.libelle);
    // A refusal (a date before the lock date) goes to the caller as it is:
    // nothing was stored.
    unsigned int position = 0;
    compte->AddOperation(op, &position, false);

    // The operation and its split lines go together: a split line that
    // cannot be added takes the operation away again.
    try {
        SplitLines lines(*compte, position);
        // Zero in both fields means no paid month is known, and a quarterly split then spans six
        // months instead of three.
        const bool sixMonths = infos.dernierMoisPaye == 0 && infos.derniereAnneePayee == 0;
        if (settings.periodiciteDeclaration == kMonthly && (formation || liberatoire))
            AddMonthlyLines(lines, c, categories, formation, liberatoire, op.mois);
        else if (settings.periodiciteDeclaration == kQuarterly)
            AddQuarterlyLines(lines, infos, c, categories, formation, liberatoire, sixMonths);
    } catch (...) {
        compte->DeleteOperation(position);
        // Passed on after the removal, so the caller learns of the failure and the success message
        // below is not shown.
        throw;
    }
    CPMessageDialog(CPUtf8ToPString("Opération créée.", text));
}
