/*
 * Collects the operations and split lines that carry VAT, sorts them by treatment and date, and
 * draws them with totals for the month, the treatment and the report. CollectLines refills mLines
 * from the accounts; the Print methods refer to lines by index, so an index holds only until the
 * next collection. A line keeps its amounts and the IDs of its source, while labels and rate names
 * are read again from the account when it is drawn. With a null d.env the Print overrides draw
 * nothing and return the same next y as when drawing, so a layout can be measured before it is
 * drawn.
 */
#include "app/business/bookkeeping/ORVTVAReport.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVReportOrder.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>

namespace {

constexpr short kTVAReportTexts = 655;
constexpr short kTVANamesTexts = 630;

// Compares instead of subtracting, so unsigned dates and IDs cannot wrap round to a wrong sign.
// For the flags false counts as less than true.
template <class T>
std::int64_t CompareTVAField(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

std::int64_t ORVTVAReportItem::sCompareItems(const ORVTVAReportItem* a, const ORVTVAReportItem* b, unsigned int,
                                             void*)
{
    // A result other than 0 converts to true, so the first field that differs decides and later
    // ones are not looked at.
    if (const std::int64_t order = CompareTVAField(a->affectation, b->affectation))
        return order;
    if (const std::int64_t order = CompareTVAField(a->typeOfTaux, b->typeOfTaux))
        return order;
    if (const std::int64_t order = CompareTVAField(a->immobilisation, b->immobilisation))
        return order;
    if (const std::int64_t order = CompareTVAField(a->date, b->date))
        return order;
    if (const std::int64_t order = CompareTVAField(a->encaissement, b->encaissement))
        return order;
    if (const std::int64_t order = CompareTVAField(a->compte, b->compte))
        return order;
    if (const std::int64_t order = CompareTVAField(a->operationID, b->operationID))
        return order;
    return CompareTVAField(a->sousOperationID, b->sousOperationID);
}

// The base is constructed before mSettings, so it receives only the address of the setting. The
// value behind it must not be read until the members exist.
ORVTVAReport::ORVTVAReport(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVGroupedReport(group, format, &mSettings.whichComptes)
{
    mPageTextSizes = PageTextSizes{10, 9, 10, 11};
}

ORVTVAReport::ORVTVAReport(ORVUserPreferences& group, const ORVTVAReportInfos& settings, CPPrintFormat& format)
    : ORVTVAReport(group, format)
{
    // A delegating constructor cannot initialise members itself, so the settings are copied here
    // in the body. The copy has to come before the accounts are opened, since whichComptes decides
    // which ones are. mCalcul must be loaded before CollectLines, which takes the rule for the VAT
    // date from it.
    mSettings = settings;
    ORVGroupPreferenceBlocksOf(group).Get(&mCalcul);
    ORVOpenReportComptes(group, mSettings.whichComptes);
}

// Writes into the caller's buffer, which needs 256 bytes. As some kinds leave it untouched,
// callers put an empty string in it first; otherwise they would draw uninitialised bytes.
unsigned char* ORVTVAReport::GetTVAAffectationName(AffectationTVA kind, TypeOfTauxTVA type, bool immobilisation,
                                                   unsigned char* name)
{
    short entry = 0;
    switch (kind) {
        case 1: {
            CPStrGet(kTVANamesTexts, 1, name);
            CPStrConcat(name, ' ');
            CPStrConcat(name, '-');
            CPStrConcat(name, ' ');
            unsigned char part[256];
            // The type selects two independent words: types 1 and 3 share the first word, types 1
            // and 2 share the second. So type 1 gives entries 8 and 31, type 2 gives 11 and 31,
            // type 3 gives 8 and 32, and type 4 gives 11 and 32.
            CPStrConcat(name, CPStrGet(kTVANamesTexts, type == 1 || type == 3 ? 8 : 11, part), 255);
            CPStrConcat(name, ' ');
            CPStrConcat(name, CPStrGet(kTVANamesTexts, type == 1 || type == 2 ? 31 : 32, part), 255);
            return name;
        }
        case 2: entry = 5; break;
        case 3: entry = 4; break;
        case 4: entry = immobilisation ? 21 : 20; break;
        case 5: entry = 2; break;
        case 6: entry = 30; break;
        case 8: entry = 3; break;
        case 9: entry = 6; break;
        default: return name;
    }
    return CPStrGet(kTVANamesTexts, entry, name);
}

void ORVTVAReport::GetNthTVAAffectation(short n, AffectationTVA* kind, TypeOfTauxTVA* type, bool* immobilisation)
{
    static constexpr struct {
        AffectationTVA kind;
        TypeOfTauxTVA type;
        bool immobilisation;
    } kUsual[9] = {{1, 1, false}, {1, 2, false}, {1, 3, false}, {1, 4, false}, {2, 0, false},
                   {3, 0, false}, {9, 0, false}, {4, 0, true},  {4, 0, false}};
    // In C++ the remainder of a negative number is negative or zero, so 9 is added before the
    // second modulo to keep the index within 0 to 8. Counting starts at 0: n = 9 gives the first
    // entry again and n = -1 the last. kind must not be null, while the other two outputs may be.
    const auto& usual = kUsual[((n % 9) + 9) % 9];
    *kind = usual.kind;
    if (type)
        *type = usual.type;
    if (immobilisation)
        *immobilisation = usual.immobilisation;
}

bool ORVTVAReport::HasCurrentAffectation(const ORVTVAReportItem& current, const ORVTVAReportItem& line)
{
    if (line.affectation != current.affectation)
        return false;
    switch (line.affectation) {
        case 1: return line.typeOfTaux == current.typeOfTaux;
        case 4:
        case 5: return line.immobilisation == current.immobilisation;
        default: return true;
    }
}

bool ORVTVAReport::HasCurrentMonth(const ORVTVAReportItem& current, const ORVTVAReportItem& line)
{
    unsigned short day = 0, month = 0, year = 0;
    unsigned short lineMonth = 0, lineYear = 0;
    CPGetDayMonthYear(current.date, &day, &month, &year);
    CPGetDayMonthYear(line.date, &day, &lineMonth, &lineYear);
    // The year is compared too, so the same month of two years makes two members. The day is
    // fetched only because the call returns it.
    return month == lineMonth && year == lineYear;
}

void ORVTVAReport::CollectLines()
{
    mLines.clear();
    ForEachCompte([&](ORVCompteDocumentInterface& compte, ORVTotauxCompteInterface& walk, short position) {
        // Rate IDs are looked up in the set of the account being walked. That is why a line stores
        // its account's position beside tvaID, and PrintItem goes back to the same account for the
        // rate's name.
        CPResourceSet& rates = compte.GetTVAs();
        auto add = [&](const Operation& op, short tvaID, unsigned int opID, unsigned int sousID, double ttc,
                       double vat) {
            TauxTVA rate;
            // A line without a rate, or whose rate is missing or cannot be read, is left out of
            // the report, as are rates of kind 7 below.
            if (tvaID == 0 || !rates.ResourceExists(tvaID) || !rates.ReadResource(tvaID, &rate, sizeof rate))
                return;
            if (rate.affectation == 7)
                return;
            ORVTVAReportItem item;
            // Either condition makes the VAT count on the operation date, whatever the status.
            // Otherwise the operation must be reconciled, and until then its VAT belongs to no
            // period and the line is dropped.
            if (mCalcul.tvaSurDebits || rate.typeOfTVA == 1) {
                item.dateTva = op.date;
            } else if (op.status == kOpPointee) {
                item.dateTva = op.GetDatePointe();
                item.encaissement = true;
            } else {
                return;
            }
            // The period is tested on the VAT date, with both ends included, even when lines are
            // sorted by operation date. An operation of 28 March reconciled on 3 April is
            // therefore listed in an April report, but under March when sortByDateTva is off.
            if (item.dateTva < mSettings.debut || item.dateTva > mSettings.fin)
                return;
            const double ht = ttc - vat;
            if (!IsListed(ht, vat, ttc))
                return;
            item.compte = position;
            item.operationID = opID;
            item.sousOperationID = sousID;
            item.dateOperation = op.date;
            item.date = mSettings.sortByDateTva ? item.dateTva : op.date;
            item.tvaID = tvaID;
            item.affectation = rate.affectation;
            item.typeOfTaux = rate.typeOfTaux;
            item.immobilisation = rate.immobilisation != 0;
            item.montantHT = ht;
            item.montantTva = vat;
            item.montantTTC = ttc;
            mLines.push_back(item);
        };

        Operation op;
        unsigned int id = 0;
        for (bool more = walk.GetFirstOperation(&op, &id); more; more = walk.GetNextOperation(&op, &id)) {
            // The operation's own line holds what its split lines leave over, so nothing is
            // counted twice: an amount of 120 with 50 in split lines gives a line of 70. Split ID
            // 0 marks this line, and PrintItem relies on that.
            add(op, op.tva, id, 0, op.montant - op.montantSousOp, op.montantTva - op.montantTvaSousOp);
            SousOperation sous;
            unsigned int sousID = 0;
            // The count is tested first, so no split line is looked up for an operation that has
            // none. Split lines have their own rate and amounts but take the date and status of
            // the operation.
            for (bool line = op.sousOpsNbr > 0 && walk.GetFirstSousOperation(op, &sous, &sousID); line;
                 line = walk.GetNextSousOperation(op, &sous, &sousID))
                add(op, sous.tva, id, sousID, sous.montant, sous.montantTva);
        }
    });
    std::sort(mLines.begin(), mLines.end(), [](const ORVTVAReportItem& a, const ORVTVAReportItem& b) {
        return ORVTVAReportItem::sCompareItems(&a, &b, 0, nullptr) < 0;
    });
}

// Layout -----------------------------------------------------------------------------------------

CPString ORVTVAReport::GetTitle() const
{
    CPString title(kTVAReportTexts, 14);
    unsigned char date[256];
    // Both dates share one buffer, which works because the first is inserted into the title before
    // the second overwrites it.
    CPStrInsertVar(title, 1, CPDateToStr(mSettings.debut, date));
    CPStrInsertVar(title, 2, CPDateToStr(mSettings.fin, date));
    return title;
}

CPString ORVTVAReport::GetPageNumberPattern() const
{
    return CPString(kTVAReportTexts, 15);
}

// The rate is worked out from the amounts, not read from a record, so on a total it is an average
// weighted by net: 100 at 20% and 100 at 10% give 30 of VAT on 200, printed as 15. When the net is
// 0 the division is skipped but both amounts are still drawn.
void ORVTVAReport::PrintVATAmounts(const Drawing& d, short v, double ht, double tva)
{
    const Rect& r = d.r;
    // The rate the amounts make, without one for a net of 0.
    if (ht != 0) {
        unsigned char rate[256];
        MacNumToStr(100 * tva / ht, rate, 2, false);
        d.env->DrawRightString(short(r.right - 105), v, rate);
    }
    d.env->DrawRightString(short(r.right - 50), v, Amount(ht));
    d.env->DrawRightString(short(r.right - 5), v, Amount(tva));
}

long ORVTVAReport::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (!d.env)
        return y + kGroupHeader;
    const Rect& r = d.r;
    const ORVTVAReportItem& item = mLines[line];
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    unsigned char name[256] = {0};
    d.env->DrawLeftString(short(r.left + 5), short(y + 12),
                          GetTVAAffectationName(item.affectation, item.typeOfTaux, item.immobilisation, name));
    return y + kGroupHeader;
}

// These offsets have to match those in PrintItem and PrintVATAmounts; moving a column means
// changing all of them.
long ORVTVAReport::PrintMemberHeader(const Drawing& d, long y, std::size_t)
{
    if (!d.env)
        return y + kMemberHeader;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    SetStyle(d, 0, true);
    const short v = short(y + 12);
    env.DrawLeftString(short(r.left + 5), v, CPString(kTVAReportTexts, 16));
    env.DrawLeftString(short(r.left + 55), v, CPString(kTVAReportTexts, 17));
    env.DrawCenterString(short(r.left + 105), short(r.left + 125), v, CPString(kTVAReportTexts, 18));
    env.DrawLeftString(short(r.left + 125), v, CPString(kTVAReportTexts, 19));
    env.DrawLeftString(short(r.right - 195), v, CPString(kTVAReportTexts, 22));
    env.DrawRightString(short(r.right - 105), v, CPString(kTVAReportTexts, 21));
    env.DrawRightString(short(r.right - 50), v, CPString(kTVAReportTexts, 20));
    env.DrawRightString(short(r.right - 5), v, CPString(kTVAReportTexts, 23));
    return y + kMemberHeader;
}

long ORVTVAReport::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + kLine;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVTVAReportItem& line = mLines[index];
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 5), v, CPDateToStr(line.dateOperation, text));
    env.DrawLeftString(short(r.left + 55), v, CPDateToStr(line.dateTva, text));
    env.DrawCenterString(short(r.left + 105), short(r.left + 125), v,
                         CPString(kTVAReportTexts, line.encaissement ? 27 : 26));
    unsigned char label[256] = {0};
    // If the account or the operation cannot be found, the label stays empty, but the dates and
    // amounts are still printed because the line holds them itself.
    if (ORVCompteDocumentInterface* compte = CompteAt(line.compte)) {
        Operation op;
        if (compte->GetOperation(line.operationID, &op)) {
            // Builds the label from its parts: piece 12, operation "Rent" and split line "Cellar"
            // give "12 - Rent/Cellar". Without a piece number the dash is left out as well.
            if (op.noPiece[0] != 0) {
                CPStrCopy(op.noPiece, label);
                CPStrConcat(label, ' ');
                CPStrConcat(label, '-');
                CPStrConcat(label, ' ');
            }
            CPStrConcat(label, op.libelle, 255);
            SousOperation sous;
            if (line.sousOperationID != 0 && compte->GetSousOperation(line.sousOperationID, &sous)) {
                CPStrConcat(label, '/');
                CPStrConcat(label, sous.libelle, 255);
            }
        }
        if (compte->GetTVAs().ResourceExists(line.tvaID)) {
            unsigned char rate[256];
            compte->GetTVAs().GetResourceName(line.tvaID, rate);
            env.TruncString(rate, 150, false, true);
            env.DrawLeftString(short(r.right - 195), v, rate);
        }
    }
    // The label starts 125 from the left edge and the rate name 195 from the right, which together
    // take 320; subtracting 330 leaves a gap of 10. On a width of 500 the label gets 170 and ends
    // at 295, before the rate name at 305.
    env.TruncString(label, short(r.right - r.left - 330), false, true);
    env.DrawLeftString(short(r.left + 125), v, label);
    PrintVATAmounts(d, v, line.montantHT, line.montantTva);
    return y + kLine;
}

long ORVTVAReport::PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kMemberFooter;
    SetStyle(d, 0, true);
    unsigned short day = 0, month = 0, year = 0;
    // The month comes from the sorting date, the one HasCurrentMonth groups by, so any line of the
    // member gives the same text.
    CPGetDayMonthYear(mLines[line].date, &day, &month, &year);
    CPString text(kTVAReportTexts, 28);
    unsigned char part[256];
    CPStrInsertVar(text, 1, CPGetMonthName(month, part));
    CPStrInsertVar(text, 2, MacNumToStr(year, part, 0, false));
    const short v = short(y + 11);
    d.env->DrawLeftString(short(d.r.left + 5), v, text);
    PrintVATAmounts(d, v, totals.ht, totals.tva);
    return y + kMemberFooter;
}

long ORVTVAReport::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kGroupFooter;
    const Rect& r = d.r;
    const ORVTVAReportItem& item = mLines[line];
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    CPString text(kTVAReportTexts, 25);
    // Emptied first because GetTVAAffectationName may write nothing, and the text is inserted
    // either way.
    unsigned char name[256] = {0};
    CPStrInsertVar(text, 1, GetTVAAffectationName(item.affectation, item.typeOfTaux, item.immobilisation, name));
    const short v = short(y + 12);
    d.env->DrawLeftString(short(r.left + 5), v, text);
    PrintVATAmounts(d, v, totals.ht, totals.tva);
    return y + kGroupFooter;
}

long ORVTVAReport::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (!d.env)
        return y + kTotalFooter;
    const Rect& r = d.r;
    SetStyle(d, 1, true);
    d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    const short v = short(y + 11);
    d.env->DrawLeftString(short(r.left + 5), v, CPString(kTVAReportTexts, 29));
    PrintVATAmounts(d, v, totals.ht, totals.tva);
    return y + kTotalFooter;
}
