/*
 * Draws the one-page yearly summary, for the current year or the one before, from figures that
 * ORVUserSynthese already holds, so no drawing starts a calculation. DrawContents reads the
 * settings and the held figures, then lays down the background picture, the captions and three
 * blocks of figures in that order. The activity settings decide the rows of the table, and the row
 * list in turn decides what the result counts. The table also adds up the year's receipts, which
 * the ceilings block then compares with the limits, so the table has to be drawn first. Drawing
 * records the two clickable rectangles that ClickInside tests afterwards.
 */
#include "app/business/microenterprise/ORVUserSyntheseView.h"

#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMaker.h"

#include <cstdint>
#include <vector>

namespace {

constexpr RGBColor kSyntheseTextColor{23, 32, 41};
constexpr RGBColor kSyntheseHeaderColor{79, 95, 110};
constexpr unsigned char kPlain = 0;
constexpr unsigned char kBold = 1;
constexpr unsigned char kItalic = 2;
// The picture is drawn at this fixed size from the frame's top left corner, whatever the frame
// measures. The offsets from L and T used below are positions on this page, so they have to change
// together with the picture.
constexpr short kPageWidth = 984;
constexpr short kPageHeight = 489;

// Amounts are sums of doubles, so a tiny remainder counts as nothing: 0.00005 is zero, 0.01 is
// not. It decides whether a line is drawn at all and whether a ceiling exists.
bool IsZero(double amount)
{
    return amount > -0.0001 && amount < 0.0001;
}

// All four edges belong to the rectangle.
bool Inside(Point where, const Rect& r)
{
    return r.left <= where.h && where.h <= r.right && r.top <= where.v && where.v <= r.bottom;
}

// What a row of the table shows of a period item.
enum class Cell { ventes, bic, bnc, honoraires, achats, autresDepenses, cotisForm, cotisations, formation, chambre,
                  liberatoire, resultat };

// The label is not copied, so it must outlive the row; the rows built here use string literals.
struct Row {
    const char* label;
    Cell cell;
};

// Relies on the order of Cell: the receipts, achats and autresDepenses come first. A new value
// placed before autresDepenses is drawn for all twelve months, one placed after it follows the
// month limit and the faces of the lower part.
bool IsUpperPart(Cell cell)
{
    return cell <= Cell::autresDepenses;
}

// The rows the settings call for, in order.
std::vector<Row> TableRows(const ORVUserAutoEntActivitePrefs& a)
{
    std::vector<Row> rows;
    if (a.activiteCommerciale != 0)
        rows.push_back({"Ventes", Cell::ventes});
    if (a.prestationServicesBIC != 0)
        rows.push_back({"Prestations (BIC)", Cell::bic});
    if (a.prestationServicesBNC != 0)
        rows.push_back({"Prestations (BNC)", Cell::bnc});
    if (a.activiteLiberale != 0)
        rows.push_back({"Honoraires", Cell::honoraires});
    // Purchases get a row of their own only for a commercial activity. Either branch adds an
    // autresDepenses row, which lets Amount subtract that field without checking the rows.
    if (a.activiteCommerciale != 0) {
        rows.push_back({"Achats", Cell::achats});
        rows.push_back({"Autres dépenses", Cell::autresDepenses});
    } else {
        rows.push_back({"Dépenses", Cell::autresDepenses});
    }
    const bool formation = a.formationProfessionnelle != 0;
    // The position is kept because the rows pushed next come after it, so it still points at the
    // contributions row when training is dealt with below.
    const std::size_t contributions = rows.size();
    rows.push_back({"Cotisations", Cell::cotisations});
    if (a.activiteLiberale == 0)
        rows.push_back({"Taxe chambre", Cell::chambre});
    if (a.prelevementLiberatoire)
        rows.push_back({"Prél. libératoire", Cell::liberatoire});
    rows.push_back({"Résultat", Cell::resultat});
    // Training shares the contributions' row once the table is crowded.
    if (formation) {
        // With six rows, training gets its own row and the table has seven. With seven or more,
        // the contributions row is replaced in place and the count does not grow, so the table
        // never exceeds nine rows.
        if (rows.size() >= 7) {
            rows[contributions] = {"Cotis. + Form.", Cell::cotisForm};
        } else {
            rows[contributions] = {"Cotis. sociales", Cell::cotisations};
            rows.insert(rows.begin() + static_cast<long>(contributions) + 1, {"Formation pro.", Cell::formation});
        }
    }
    return rows;
}

bool Shown(const std::vector<Row>& rows, Cell cell)
{
    for (const Row& row : rows)
        if (row.cell == cell)
            return true;
    return false;
}

// Gives the signed value of a cell: receipts as they stand, expenses negated. The result is built
// from the item's fields, and calls this function again only for receipts, which return at once,
// so the recursion is one level deep.
double Amount(const std::vector<Row>& rows, const ORVAutoEntSynthesePeriodItem& item, Cell cell, bool formation)
{
    switch (cell) {
        case Cell::ventes: return item.ventes;
        case Cell::bic: return item.prestationsBIC;
        case Cell::bnc: return item.prestationsBNC;
        case Cell::honoraires: return item.honoraires;
        case Cell::achats: return -item.achats;
        case Cell::autresDepenses: return -item.autresDepenses;
        case Cell::cotisForm: return -(item.cotisationsSociales + item.formationProfessionnelle);
        case Cell::cotisations: return -item.cotisationsSociales;
        case Cell::formation: return -item.formationProfessionnelle;
        case Cell::chambre: return -item.taxeChambre;
        case Cell::liberatoire: return -item.prelevementLiberatoire;
        case Cell::resultat: break;
    }
    // Only what the table shows enters the result, so that each column adds up. With sales 1000,
    // purchases 200, other expenses 50, contributions 120, training 10 and chamber tax 5, the
    // result is 615; a flat tax amount without its row would be ignored.
    double result = 0;
    for (Cell receipt : {Cell::ventes, Cell::bic, Cell::bnc, Cell::honoraires})
        if (Shown(rows, receipt))
            result += Amount(rows, item, receipt, formation);
    if (Shown(rows, Cell::achats))
        result -= item.achats;
    // These two need no check: TableRows always adds a row for other expenses and one for
    // contributions, alone or merged with training.
    result -= item.autresDepenses;
    result -= item.cotisationsSociales;
    // Tested by the setting and not with Shown, because in a crowded table training sits inside
    // the cotisForm row and has no row of its own.
    if (formation)
        result -= item.formationProfessionnelle;
    if (Shown(rows, Cell::chambre))
        result -= item.taxeChambre;
    if (Shown(rows, Cell::liberatoire))
        result -= item.prelevementLiberatoire;
    return result;
}

// Writes the page's texts in the group's result decimals.
class PageWriter {
public:
    // Keeps a reference to the environment, so a writer must not outlive the drawing it was made
    // for.
    PageWriter(CPGraphicEnv& env, short decimals, bool thousands) : mEnv(env), mDecimals(decimals), mThousands(thousands)
    {
    }

    // Takes UTF-8 and converts it into the shared buffer, which overwrites any text that Money or
    // P returned before. The unsigned char overload takes a Pascal string and leaves the buffer
    // alone.
    void Left(long h, long v, const char* text) { mEnv.DrawLeftString(Short(h), Short(v), P(text)); }
    void Left(long h, long v, const unsigned char* text) { mEnv.DrawLeftString(Short(h), Short(v), text); }
    void Right(long h, long v, const unsigned char* text) { mEnv.DrawRightString(Short(h), Short(v), text); }
    // The amount as the page writes it, bare or with ^1 of `pattern`
    // replaced by it.
    unsigned char* Money(double amount, const char* pattern = nullptr)
    {
        unsigned char number[256];
        // The number is formatted in a local buffer because mText receives the pattern it is
        // inserted into.
        MacNumToStr(amount, number, mDecimals, mThousands);
        if (!pattern)
            return CPStrCopy(number, mText);
        CPUtf8ToPString(pattern, mText);
        return CPStrInsertVar(mText, 1, number);
    }
    unsigned char* P(const char* text) { return CPUtf8ToPString(text, mText); }
    void Colour(const RGBColor& colour) { mEnv.SetForeColor(colour); }
    void Face(unsigned char face) { mEnv.SetTextFace(face); }

private:
    static short Short(long value) { return static_cast<short>(value); }

    CPGraphicEnv& mEnv;
    short mDecimals;
    bool mThousands;
    // The one buffer behind Money and P. A pointer they return holds its text only until the next
    // Money, P or UTF-8 Left call, so draw it or copy it first.
    unsigned char mText[256] = {0};
};

// The receipts of the twelve months as the table draws them. A receipt without a row is never
// added and stays at 0, so an activity that is switched off does not count against the ceilings.
struct YearSums {
    double ventes = 0, bic = 0, bnc = 0, honoraires = 0;
};

// Draws the labels, the twelve month columns and the total column, and adds the receipts into
// `sums` on the way. The caller passes `sums` at zero, since amounts are only added to it.
void DrawTable(PageWriter& page, long L, long T, const std::vector<Row>& rows, const ORVAutoEntSyntheseInfos& infos,
               const ORVUserAutoEntActivitePrefs& a, bool currentYear, unsigned short currentMonth, CPDate today,
               YearSums* sums)
{
    const bool formation = a.formationProfessionnelle != 0;
    const long n = static_cast<long>(rows.size());
    // Rows are 22 apart while they fit in 146 and closer beyond that: six rows give 22, seven give
    // 20, nine give 16. TableRows never returns an empty list, so the division has a divisor.
    const long h = std::min<long>(22, 146 / n);
    auto baseline = [&](long k) { return T + 97 + (k + 1) * h; };
    for (long k = 0; k < n; ++k) {
        page.Colour(kSyntheseTextColor);
        page.Face(rows[k].cell == Cell::resultat ? kBold : kPlain);
        page.Left(L + 41, baseline(k), rows[k].label);
    }
    // The same comparison as in DrawDeclaration, so the months to declare turn red here exactly
    // when the deadline does there.
    const bool late = CPCompareDates(infos.dateDeclaration, today, false) < 0;
    const ORVAutoEntSynthesePeriodItem* months = currentYear ? infos.moisN : infos.moisN_1;
    for (int m = 1; m <= 12; ++m) {
        const ORVAutoEntSynthesePeriodItem& item = months[m - 1];
        page.Colour(item.aDeclarer ? (late ? kCPRedColor : kCPGreenColor) : kSyntheseTextColor);
        page.Face(kPlain);
        // The right edge of the amounts, 8 short of the column's edge in DrawCaptions: January's
        // column ends at L + 212 and its amounts at L + 204.
        const long right = L + 142 + 62 * m;
        // Contributions and the result of the current year stop one month after the current one:
        // in March (3), April passes with 4 - 1 = 3 and May is left blank. The year before shows
        // all its months, and the upper rows are not limited.
        const bool lower = !currentYear || m - 1 <= currentMonth;
        // Italic marks the contributions of a month that has neither turnover nor a payment, while
        // the result stays bold.
        const unsigned char lowerFace = !item.avecRecettes && !item.cotisationsPayees ? kItalic : kPlain;
        for (long k = 0; k < n; ++k) {
            const Cell cell = rows[k].cell;
            const double amount = Amount(rows, item, cell, formation);
            if (IsUpperPart(cell)) {
                page.Face(kPlain);
                page.Right(right, baseline(k), page.Money(amount));
                // Expense cells fall to the default, so only receipts, which are positive, reach
                // the sums.
                switch (cell) {
                    case Cell::ventes: sums->ventes += amount; break;
                    case Cell::bic: sums->bic += amount; break;
                    case Cell::bnc: sums->bnc += amount; break;
                    case Cell::honoraires: sums->honoraires += amount; break;
                    default: break;
                }
            } else if (lower) {
                page.Face(cell == Cell::resultat ? kBold : lowerFace);
                page.Right(right, baseline(k), page.Money(amount));
            }
        }
    }
    // The total column comes from the model's yearly item and not from the sums above, and it is
    // written for every row, the lower ones included.
    const ORVAutoEntSynthesePeriodItem& total = currentYear ? infos.totalN : infos.totalN_1;
    page.Colour(kSyntheseTextColor);
    page.Face(kBold);
    for (long k = 0; k < n; ++k)
        page.Right(L + 954, baseline(k), page.Money(Amount(rows, total, rows[k].cell, formation)));
    page.Face(kPlain);
}

// `year` is the current calendar year even when the year before is shown, because the function
// subtracts 1 itself for the closing date.
void DrawCeilings(PageWriter& page, long L, long T, const ORVAutoEntSyntheseInfos& infos,
                  const ORVUserAutoEntActivitePrefs& a, bool currentYear, unsigned short year, CPDate today,
                  const YearSums& sums)
{
    unsigned char date[256];
    unsigned char heading[256];
    CPDateToStr(currentYear ? today : CPGetDate(31, 12, static_cast<unsigned short>(year - 1)), date);
    CPStrInsertVar(CPUtf8ToPString("au ^1", heading), 1, date);
    page.Face(kPlain);
    page.Colour(kSyntheseHeaderColor);
    page.Left(L + 36, T + 306, heading);
    struct Line {
        const char* label;
        double sum;
        double ceiling;
    };
    std::vector<Line> lines;
    // Services and fees share this ceiling. When a service activity is on, fees get no line of
    // their own and count only in the total.
    const double prestations = currentYear ? infos.caMaxiPrestationsN : infos.caMaxiPrestationsN_1;
    if (a.activiteCommerciale != 0)
        lines.push_back({"Ventes de marchandises :", sums.ventes, currentYear ? infos.caMaxiVentesN : infos.caMaxiVentesN_1});
    if (a.prestationServicesBIC != 0 || a.prestationServicesBNC != 0)
        lines.push_back({"Prestations de services :", sums.bic + sums.bnc, prestations});
    else if (a.activiteLiberale != 0)
        lines.push_back({"Honoraires :", sums.honoraires, prestations});
    lines.push_back({"Total :", sums.ventes + sums.bic + sums.bnc + sums.honoraires,
                     currentYear ? infos.caMaxiTotalN : infos.caMaxiTotalN_1});
    RGBColor inForce = kSyntheseTextColor;
    const long x0 = L + 41;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const long v = T + 341 + 25 * static_cast<long>(i);
        page.Colour(inForce);
        page.Face(kBold);
        page.Left(x0, v, line.label);
        page.Face(kPlain);
        // A ceiling of 0 means none: nothing turns red and no maximum is written. The test is
        // strict, so a sum equal to its ceiling is not over it. The maximum, when written, takes
        // the colour of the sum beside it.
        const bool over = !IsZero(line.ceiling) && line.sum > line.ceiling;
        page.Colour(over ? kCPRedColor : inForce);
        page.Right(x0 + 280, v, page.Money(line.sum, "^1 €"));
        if (!IsZero(line.ceiling))
            page.Left(x0 + 290, v, page.Money(line.ceiling, "(^1 € maximum)"));
        inForce = kCPBlackColor;
    }
}

// Writes the deadline, then the turnover to declare, then the contributions. Amounts that are zero
// take no line, and the branches below keep the block to six lines at most, the last one at T +
// 448 on a page 489 high.
void DrawDeclaration(PageWriter& page, long L, long T, const ORVAutoEntSyntheseInfos& infos,
                     const ORVUserAutoEntActivitePrefs& a, CPDate now)
{
    // Signed, in 64 bits: a deadline that has passed gives a negative count.
    const std::int64_t days = (static_cast<std::int64_t>(infos.dateDeclaration) - static_cast<std::int64_t>(now)) / 86400;
    // The sign of this comparison chooses the wording and the colour, while `days` only supplies
    // the number. Less than 48 hours before a deadline on a later day, `days` is below 2 and the
    // singular wording is used.
    const std::int64_t calendar = CPCompareDates(infos.dateDeclaration, now, false);
    const long x1 = L + 537;
    int drawn = 0;
    // Draws one label and its value on the next free row, 22 below the previous one, and counts it
    // in `drawn`.
    auto line = [&](const char* label, const unsigned char* text) {
        unsigned char kept[256];
        // The text usually comes from Money and lies in the writer's shared buffer, which drawing
        // the label overwrites. Without this copy the label would be written again in place of the
        // amount.
        CPStrCopy(text, kept);
        const long v = T + 338 + 22 * drawn;
        page.Face(kBold);
        page.Left(x1, v, label);
        page.Face(kPlain);
        page.Right(x1 + 400, v, kept);
        ++drawn;
    };
    // The label in the text colour, the value in the deadline's.
    unsigned char date[256];
    unsigned char value[256];
    CPDateToStr(infos.dateDeclaration, date);
    const char* pattern = "le ^1, c'est passé !";
    if (calendar > 0)
        pattern = days >= 2 ? "le ^1, il reste ^2 jours" : "le ^1, il reste 1 jour";
    else if (calendar == 0)
        pattern = "le ^1, c'est aujourd'hui !";
    CPUtf8ToPString(pattern, value);
    CPStrInsertVar(value, 1, date);
    // Only the plural pattern contains ^2, so this condition has to match the one that chose it.
    if (calendar > 0 && days >= 2) {
        unsigned char count[256];
        CPStrInsertVar(value, 2, CPUtf8ToPString(std::to_string(days), count));
    }
    const long v0 = T + 338;
    page.Colour(kSyntheseTextColor);
    page.Face(kBold);
    page.Left(x1, v0, "Prochaine déclaration :");
    page.Face(kPlain);
    page.Colour(calendar < 0 ? kCPRedColor : kCPGreenColor);
    page.Right(x1 + 400, v0, value);
    // The deadline line is drawn by hand because its label and value differ in colour, so it is
    // counted here. The next line then falls at T + 360.
    ++drawn;

    page.Colour(kSyntheseTextColor);
    auto ventes = [&] {
        if (!IsZero(infos.declVentes))
            line("Ventes à déclarer :", page.Money(infos.declVentes, "^1 €"));
    };
    auto prestations = [&] {
        if (!IsZero(infos.declPrestations))
            line("Prestations à déclarer :", page.Money(infos.declPrestations, "^1 €"));
    };
    // Sales come first only when the setting is exactly 1; with any other value services come
    // first.
    if (a.activiteCommerciale == 1) {
        ventes();
        prestations();
    } else {
        prestations();
        ventes();
    }
    const bool liberatoire = a.prelevementLiberatoire != 0;
    const bool formation = a.formationProfessionnelle != 0;
    // Contributions are held as positive amounts and written as negative ones: 120 due is shown as
    // -120.
    auto contribution = [&](const char* label, double amount) {
        if (!IsZero(amount))
            line(label, page.Money(-amount, "^1 €"));
    };
    // `drawn` includes the deadline, so at most one turnover line is present here and four
    // contributions still fit. With two turnover lines the next branch merges training into the
    // contributions to save a row.
    if (drawn <= 2 && liberatoire && formation) {
        contribution("Cotisations sociales :", infos.declCotisationsSociales);
        contribution("Formation professionnelle :", infos.declFormationProfessionnelle);
        contribution("Taxe de chambre :", infos.declTaxeChambre);
        contribution("Prélèvement libératoire :", infos.declPrelevementLiberatoire);
    } else if (liberatoire) {
        contribution("Cotisations prévues :", infos.declCotisationsSociales + infos.declFormationProfessionnelle);
        contribution("Taxe de chambre :", infos.declTaxeChambre);
        contribution("Prélèvement libératoire :", infos.declPrelevementLiberatoire);
    } else {
        if (!IsZero(infos.declCotisationsSociales + infos.declFormationProfessionnelle))
            line("Cotisations sociales :", page.Money(-infos.declCotisationsSociales, "^1 €"));
        contribution("Taxe de chambre :", infos.declTaxeChambre);
        if (formation)
            contribution("Formation professionnelle :", infos.declFormationProfessionnelle);
    }
}

// The page's own captions over the picture's bands and buttons, in the
// environment's font as the figures are: the title, the year switch, the
// months and "Total" of the table, the two blocks' headings and the link.
void DrawCaptions(PageWriter& page, CPGraphicEnv& env, long L, long T, bool currentYear)
{
    // The starting values stand only until GetTextStyle replaces them with the environment's own
    // style, on which the title's double size is based.
    unsigned short font = 0, size = 12, mode = 1;
    unsigned char face = kPlain;
    env.GetTextStyle(&font, &size, &face, &mode);
    auto centred = [&](long left, long right, long v, const char* text) {
        env.DrawCenterString(static_cast<short>(left), static_cast<short>(right), static_cast<short>(v), page.P(text));
    };
    env.SetTextStyle(font, static_cast<unsigned short>(size * 2), kBold, mode);
    page.Colour(kSyntheseTextColor);
    page.Left(L + 28, T + 44, "Synthèse micro-entrepreneur");
    env.SetTextStyle(font, size, kPlain, mode);
    const char* years[] = {"Année en cours", "Année précédente"};
    for (int index = 0; index < 2; ++index) {
        // The first entry is the current year, so it is the chosen one when `currentYear` is true
        // and the second when it is false.
        const bool chosen = (index == 0) == currentYear;
        page.Colour(chosen ? kCPWhiteColor : kSyntheseHeaderColor);
        page.Face(chosen ? kBold : kPlain);
        centred(L + 765, L + 965, T + 12 + index * 30 + 18, years[index]);
    }
    static constexpr const char* kMonths[] = {"Janv.", "Févr.", "Mars",  "Avril", "Mai",  "Juin",
                                              "Juil.", "Août",  "Sept.", "Oct.",  "Nov.", "Déc."};
    page.Colour(kSyntheseHeaderColor);
    page.Face(kPlain);
    for (int m = 0; m < 12; ++m)
        centred(L + 150 + 62 * m, L + 212 + 62 * m, T + 91, kMonths[m]);
    page.Face(kBold);
    centred(L + 894, L + 954, T + 91, "Total");
    page.Right(L + 490, T + 310, page.P("Plafonds"));
    page.Left(L + 534, T + 310, "Déclaration");
    page.Colour(kCPWhiteColor);
    centred(L + 767, L + 967, T + 310, "Déclarer en ligne");
    page.Colour(kSyntheseTextColor);
    // The blocks drawn afterwards change only colour and face, so they depend on the font and size
    // set here.
    env.SetTextStyle(font, size, kPlain, mode);
}

}  // namespace

// The view holds a reference to the model, which must outlive it. `preferences` may be null, and
// DrawContents then draws nothing.
ORVUserSyntheseView::ORVUserSyntheseView(ORVUserSynthese& model, CPPaneContainer* window, CPPane* parent,
                                         unsigned int id, long left, long top, long width, long height,
                                         long resizing)
    : CPView(window, parent, id, left, top, width, height, resizing),
      // The model's supervisor is its group.
      preferences(ORVUserPreferencesOf(&model.GetSupervisor())),
      synthese(model)
{
}

ORVUserSyntheseView::~ORVUserSyntheseView() = default;

// Works with the rectangles recorded by the last drawing that got as far as setting them. The year
// switch is a single area over both captions, so a click on the year already chosen changes the
// year too.
bool ORVUserSyntheseView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    if (Inside(where, yearSwitchRect)) {
        showCurrentYear = !showCurrentYear;
        Refresh();
    } else if (Inside(where, declarationRect)) {
        synthese.DoGoToDeclaration();
    }
    return false;
}

void ORVUserSyntheseView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    if (!preferences)
        return;
    PageWriter page(*env, preferences->GetResultsDecimals(), preferences->GetThousands());
    ORVUserAutoEntActivitePrefs settings;
    preferences->GetPrefs(&settings);
    ORVAutoEntSyntheseInfos infos;
    bool nonPointees = false;
    // Before the first calculation there is nothing to show, and the return comes before any
    // painting.
    if (!synthese.GetHeldInfos(&infos, &nonPointees))
        return;
    // The white ground, the picture and the captions go first, since whatever is drawn later
    // covers what lies beneath it.
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(frame);
    const long L = frame.left;
    const long T = frame.top;
    Rect picture{frame.top, frame.left, static_cast<short>(T + kPageHeight), static_cast<short>(L + kPageWidth)};
    env->DrawPicture(page.P(showCurrentYear ? "autoEnt_synthese_N.png" : "autoEnt_synthese_N_1.png"), picture);
    DrawCaptions(page, *env, L, T, showCurrentYear);

    // The clock is read once for all the blocks, so the table's colours and the deadline's wording
    // agree even around midnight.
    const CPDate now = CPGetDate();
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(now, &day, &month, &year);
    const unsigned short shown = showCurrentYear ? year : static_cast<unsigned short>(year - 1);
    unsigned short creationDay = 0, creationMonth = 0, creationYear = 0;
    CPGetDayMonthYear(settings.dateCreation, &creationDay, &creationMonth, &creationYear);
    // A year before the activity's creation shows only the picture and the captions: with a
    // creation in 2024, the page for 2023 has no figures. The click rectangles are not updated on
    // this path and keep what an earlier drawing set.
    if (creationYear > shown)
        return;

    const std::vector<Row> rows = TableRows(settings);
    YearSums sums;
    DrawTable(page, L, T, rows, infos, settings, showCurrentYear, month, now, &sums);
    // Covers the two year captions drawn at T + 30 and T + 60 over the same horizontal span. The
    // fields are in the order top, left, bottom, right.
    yearSwitchRect = Rect{frame.top, static_cast<short>(L + 765), static_cast<short>(T + 75),
                          static_cast<short>(L + 965)};
    DrawCeilings(page, L, T, infos, settings, showCurrentYear, year, now, sums);
    DrawDeclaration(page, L, T, infos, settings, now);
    declarationRect = Rect{static_cast<short>(T + 294), static_cast<short>(L + 767), static_cast<short>(T + 316),
                           static_cast<short>(L + 967)};
}
