/*
 * Builds two preference panes of a group, one for the micro-entrepreneur's activity and one for
 * the scale of ceilings and rates, and moves values between their items and the group's records.
 * The factory picks the pane by number. Each constructor creates the items in reading order and
 * copies the group's record into mData; LoadData fills the items from a record, and SaveData
 * checks or completes a record and hands it to the group's SetPrefs. Between the two,
 * HandleItemEvent keeps the activity pane's dependent items consistent and opens the declaration
 * site from the scale pane.
 */
#include "app/business/microenterprise/ORVAutoEntPrefsPanes.h"

#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/internet/CPWebBrowser.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace {

// Given to the items of both panes, the scale pane's included.
constexpr long kActiviteResizing = 12;
// This number and the next are the ones MakePane answers to.
constexpr short kActivityPane = 23;
constexpr short kScalesPane = 24;

// The exclusive groups of radio buttons.
constexpr short kMainActivityGroup = 1;
// A group apart from the main activity's, so that choosing a pension scheme does not switch the
// main activity off.
constexpr short kPensionGroup = 2;
constexpr short kTrainingGroup = 3;
constexpr short kDeclarationGroup = 4;

// The training class each main kind chooses while none was set: trader for
// trade, craftsman outside Alsace for both kinds of services.
constexpr int kKindTraining[] = {1, 2, 2};
// An index into mFormation, like the values of kKindTraining; index 0 is the "Non" button.
constexpr int kLiberalTraining = 4;

// A text with ^1 as the year whose income is the reference one: two years
// before this one, as the tax notice of that year prints it.
CPString WithReferenceYear(const char* utf8)
{
    CPString text = ORVUserPrefsText(utf8);
    unsigned char year[16];
    // In 2024, for instance, ^1 becomes 2022.
    CPStrInsertVar(text, 1, CPUtf8ToPString(std::to_string(CPGetCurrentYear() - 2), year));
    return text;
}

// 1 for the main activity, 2 for a secondary one, 0 for none.
std::int32_t KindValue(CPFormViewRadioButton* main, CPFormViewCheckBox* secondary)
{
    // The main button is tested first: if both items were on, the kind would count as main.
    if (main->GetValue() != 0)
        return 1;
    return secondary->IsTicked() ? 2 : 0;
}

// The scales pane's rate table: a row's label and the field of each column
// (social contributions, the three reduced periods, flat-rate tax, chamber
// fee); kNoBaremeRate leaves its cell empty. Fields are named by their
// offset in the record: several of its doubles stand unaligned in the
// packed layout, which a pointer to member would read as aligned.
using BaremeRate = std::size_t;
constexpr BaremeRate kNoBaremeRate = 0;  // the first field is a ceiling, never a rate
struct BaremeRateRow {
    const char* label;
    BaremeRate cells[6];
};
using B = ORVUserAutoEntBaremePrefs;
// Row and column numbers go into ORVBaremeRateItem to make each field's id, and the order of the
// cells must match kBaremeRateLeft and the column headers. Moving a row or a cell therefore
// changes more than the display.
const BaremeRateRow kBaremeRateRows[] = {
    {"Activité commerciale (BIC)",
     {offsetof(B, cotSocActiviteCommerciale), offsetof(B, cotSocACCRE1ActiviteCommerciale),
      offsetof(B, cotSocACCRE2ActiviteCommerciale), offsetof(B, cotSocACCRE3ActiviteCommerciale),
      offsetof(B, preLibActiviteCommerciale), offsetof(B, taxeFraisChambreActiviteCommerciale)}},
    {"Prestations de services (BIC)",
     {offsetof(B, cotSocPrestationsServicesBIC), offsetof(B, cotSocACCRE1PrestationsServicesBIC),
      offsetof(B, cotSocACCRE2PrestationsServicesBIC), offsetof(B, cotSocACCRE3PrestationsServicesBIC),
      offsetof(B, preLibPrestationsServicesBIC), offsetof(B, taxeFraisChambrePrestationsServicesBIC)}},
    {"Prestations de services (BNC)",
     {offsetof(B, cotSocPrestationsServicesBNC), offsetof(B, cotSocACCRE1PrestationsServicesBNC),
      offsetof(B, cotSocACCRE2PrestationsServicesBNC), offsetof(B, cotSocACCRE3PrestationsServicesBNC),
      offsetof(B, preLibPrestationsServicesBNC), offsetof(B, taxeFraisChambrePrestationsServicesBNC)}},
    {"Activité libérale / RSI",
     {offsetof(B, cotSocActiviteLiberaleRSI), offsetof(B, cotSocACCRE1ActiviteLiberaleRSI),
      offsetof(B, cotSocACCRE2ActiviteLiberaleRSI), offsetof(B, cotSocACCRE3ActiviteLiberaleRSI),
      offsetof(B, preLibActiviteLiberaleRSI), kNoBaremeRate}},
    {"Activité libérale / CIPAV",
     {offsetof(B, cotSocActiviteLiberaleCIPAV), offsetof(B, cotSocACCRE1ActiviteLiberaleCIPAV),
      offsetof(B, cotSocACCRE2ActiviteLiberaleCIPAV), offsetof(B, cotSocACCRE3ActiviteLiberaleCIPAV),
      offsetof(B, preLibActiviteLiberaleCIPAV), kNoBaremeRate}},
    {"Achat/revente artisan",
     {kNoBaremeRate, kNoBaremeRate, kNoBaremeRate, kNoBaremeRate, kNoBaremeRate,
      offsetof(B, taxeFraisChambreArtisansAchatRevente)}},
};
// The fields are 45 wide and the columns 95 apart, which leaves 50 for the "%" after each: the
// first field ends at 265 and the next one starts at 315.
constexpr long kBaremeRateLeft[6] = {220, 315, 410, 505, 600, 695};
constexpr int kBaremeChamberColumn = 5;  // the only column with 3 decimals

// The two lines of the rate table's column headers.
struct BaremeHeader {
    const char* text;
    // Set text by text so that each word sits over its column: above the fields at 220,
    // "Cotisations" starts at 207 and the shorter "sociales" at 218.
    long left;
};
const BaremeHeader kBaremeHeaders[2][6] = {
    {{"Cotisations", 207},
     {"avec ACCRE", 300},
     {"avec ACCRE", 395},
     {"avec ACCRE", 490},
     {"Prélèvement", 583},
     {"Taxe frais", 687}},
    {{"sociales", 218},
     {"Période 1", 307},
     {"Période 2", 402},
     {"Période 3", 497},
     {"libératoire", 590},
     {"de chambre", 685}},
};

// The training rates, two lines of label, field and "%".
struct BaremeTraining {
    const char* label;
    BaremeRate value;
    // True starts a new line of the pane, false goes on after the previous item: the first three
    // rates share one line and the two liberal ones the next.
    bool newLine;
};
// An entry's position is added to kORVBaremeFormation to make its field's id.
const BaremeTraining kBaremeTrainings[] = {
    {"Commerçant", offsetof(B, formationProCommercant), true},
    {"Artisan (hors Alsace)", offsetof(B, formationProArtisanHorsAlsace), false},
    {"Artisan (Alsace)", offsetof(B, formationProArtisanAlsace), false},
    {"Libéral (RSI)", offsetof(B, formationProLiberalRSI), true},
    {"Libéral (CIPAV)", offsetof(B, formationProLiberalCIPAV), false},
};

// Copies the bytes at the offset, which works at any alignment. The offset must be that of a
// double of the record, since nothing here checks it.
double ReadBaremeRate(const ORVUserAutoEntBaremePrefs& prefs, BaremeRate rate)
{
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&prefs) + rate, sizeof value);
    return value;
}

// The counterpart of ReadBaremeRate. It must not be given kNoBaremeRate: offset 0 is a real field,
// the first ceiling, which would be overwritten by a rate.
void WriteBaremeRate(ORVUserAutoEntBaremePrefs& prefs, BaremeRate rate, double value)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&prefs) + rate, &value, sizeof value);
}

// A ceiling as the pane shows it: whole euros, the fraction dropped, held
// to what the 32-bit field holds.
long WholeEuros(double amount)
{
    // Tested first because fmin and fmax ignore a NaN operand: the bounds below would turn it into
    // the highest value instead of 0.
    if (std::isnan(amount))
        return 0;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // Held to the bounds before the conversion, since converting a double that the integer type
    // can't hold is undefined. 82800.75 gives 82800, and 3000000000 gives 2147483647.
    return static_cast<long>(std::trunc(std::fmax(kLowest, std::fmin(kHighest, amount))));
}

}  // namespace

// Lays the pane out from top to bottom. Most items are placed relative to the one made before them
// (same line, next line, after previous), so the order of creation is the layout, and an item
// inserted in the middle moves what follows.
ORVUserPrefsActiviteAutoEntFormView::ORVUserPrefsActiviteAutoEntFormView(ORVUserPreferences& group, CPWindow* window,
                                                                         CPPane* parentPane, unsigned int paneID,
                                                                         long left, long top, long width, long height,
                                                                         long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    const long r = kActiviteResizing;
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Date de création d'activité"), 1300, kCPLeftMargin,
                             kCPTopFirstLine, kCPSizeDefault, kCPSizeDefault, r);
    // Today's date is only the starting value; LoadData replaces it with the record's.
    mDateCreation = new CPFormViewDateField(this, this, CPGetDate(), kORVActiviteDateCreation, 240, kCPTopSameLine, 70,
                                            kCPSizeDefault, r);
    // The calculation counts from this date: none is no date of 1904.
    mDateCreation->SetNotEmpty(true);
    mAccre = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Bénéficiaire de l'ACCRE"), false, kORVActiviteAccre,
                                    kCPLeftAfterPrevious, kCPTopSameLine, 200, kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Activité principale :"), 1310, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Secondaires"), 1311, 475, kCPTopSameLine, kCPSizeDefault,
                             kCPSizeDefault, r);
    const char* const kinds[] = {
        "Ventes de marchandises (BIC) : restaurateur, opticien, magasin…",
        "Prestations de service (BIC) : coiffeur, cordonnier, plombier, boulanger…",
        "Prestations de service (BNC) : agent commercial, coiffeur à domicile…",
    };
    for (int kind = 0; kind < 3; ++kind) {
        // The ids go in pairs, the main button then its secondary box: kind 2 takes
        // kORVActiviteCommercialeMain + 4 and + 5. The ids of the three kinds must stay
        // consecutive.
        const auto id = static_cast<unsigned int>(kORVActiviteCommercialeMain + 2 * kind);
        mKinds[kind].main = new CPFormViewRadioButton(this, this, kMainActivityGroup, ORVUserPrefsText(kinds[kind]),
                                                      kind == 0, id, 40, kCPTopNextLine, 500, kCPSizeDefault, r);
        // The box has no text of its own; the "Secondaires" title above the column names it.
        mKinds[kind].secondary = new CPFormViewCheckBox(this, this, ORVUserPrefsText(""), false, id + 1, 500,
                                                        kCPTopSameLine, 20, kCPSizeDefault, r);
    }
    // The liberal activity has no secondary box, so its stored value is 1 or 0, where the other
    // kinds may also hold 2.
    mLiberale =
        new CPFormViewRadioButton(this, this, kMainActivityGroup,
                                  ORVUserPrefsText("Activité libérale (BNC) : architecte, psychologue, consultant…"),
                                  false, kORVActiviteLiberale, 40, kCPTopNextLine, 500, kCPSizeDefault, r);
    // Indented under the liberal activity because the two pension buttons depend on it:
    // HandleItemEvent enables them only while it is chosen.
    mRSI =
        new CPFormViewRadioButton(this, this, kPensionGroup, ORVUserPrefsText("Relevant du RSI (assurance vieillesse)"),
                                  false, kORVActiviteRSI, 80, kCPTopNextLine, 500, kCPSizeDefault, r);
    mCIPAV = new CPFormViewRadioButton(this, this, kPensionGroup,
                                       ORVUserPrefsText("Relevant de la CIPAV (assurance vieillesse)"), false,
                                       kORVActiviteCIPAV, 80, kCPTopNextLine, 500, kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Contribution à la formation professionnelle :"), 1320,
                             kCPLeftMargin, kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, r);
    struct Training {
        const char* title;
        long width;
    };
    // The order is that of the stored formationProfessionnelle: entry 2, "Artisan (hors Alsace)",
    // is saved as 2. Reordering the entries would change the meaning of existing records.
    const Training trainings[] = {
        {"Non", 80},
        {"Commerçant", 120},
        {"Artisan (hors Alsace)", 150},
        {"Artisan (Alsace)", 150},
        {"Profession libérale", 150},
    };
    for (int n = 0; n < 5; ++n)
        mFormation[n] =
            new CPFormViewRadioButton(this, this, kTrainingGroup, ORVUserPrefsText(trainings[n].title), false,
                                      kORVActiviteFormationNone + n, n == 0 ? 40 : kCPLeftAfterPrevious,
                                      n == 0 ? kCPTopNextLine : kCPTopSameLine, trainings[n].width, kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Fiscalité :"), 1330, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Nombre de parts"), 1331, 40, kCPTopNextLine, kCPSizeDefault,
                             kCPSizeDefault, r);
    // One decimal, so that half parts such as 2.5 can be typed.
    mNombrePart = new CPFormViewPosNumField(this, this, 1, 1, false, kORVActiviteNombrePart, 240, kCPTopSameLine, 30,
                                            kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, WithReferenceYear("Revenu de référence de ^1"), 1333, 40, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    mRevenuReference = new CPFormViewPosOrNullNumField(this, this, 25195, 0, false, kORVActiviteRevenuReference, 240,
                                                       kCPTopSameLine, 60, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, WithReferenceYear("€ (voir avis d'imposition ^1)"), 1335, kCPLeftAfterPrevious,
                             kCPTopSameLine, kCPSizeDefault, kCPSizeDefault, r);
    mPrelevementLiberatoire =
        new CPFormViewCheckBox(this, this, ORVUserPrefsText("Prélèvement libératoire"), false,
                               kORVActivitePrelevementLiberatoire, 40, kCPTopNextLine, 400, kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Déclarations"), 1340, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    mMensuelle = new CPFormViewRadioButton(this, this, kDeclarationGroup, ORVUserPrefsText("Déclaration mensuelle"),
                                           true, kORVActiviteMensuelle, 40, kCPTopNextLine, 250, kCPSizeDefault, r);
    mTrimestrielle = new CPFormViewRadioButton(this, this, kDeclarationGroup, ORVUserPrefsText("Trimestrielle"), false,
                                               kORVActiviteTrimestrielle, 240, kCPTopSameLine, 250, kCPSizeDefault, r);
    AdjustSize(true);
    // Only the copy of the record is taken here; the items keep their starting values until
    // LoadData.
    group.GetPrefs(&mData);
}

// Secondary boxes do not count: a record that holds only secondary kinds has no main activity.
bool ORVUserPrefsActiviteAutoEntFormView::HasMainActivity() const
{
    for (const Kind& kind : mKinds)
        if (kind.main->GetValue() != 0)
            return true;
    return mLiberale->GetValue() != 0;
}

void ORVUserPrefsActiviteAutoEntFormView::LoadData(ORVUserAutoEntActivitePrefs& prefs)
{
    mDateCreation->SetDate(prefs.dateCreation);
    mAccre->SetValue(prefs.accre != 0);
    // In the order of mKinds, which the loop below relies on.
    const std::int32_t kinds[] = {prefs.activiteCommerciale, prefs.prestationServicesBIC, prefs.prestationServicesBNC};
    // The main buttons go off first: a record may hold none.
    for (CPFormViewRadioButton* button : {mKinds[0].main, mKinds[1].main, mKinds[2].main, mLiberale})
        button->SetValue(0);
    // 1 is main, 2 secondary and 0 neither. A record with 1, 2, 0 turns on the first kind's main
    // button and ticks the second kind's box.
    for (int kind = 0; kind < 3; ++kind) {
        if (kinds[kind] == 1)
            mKinds[kind].main->SetValue(1);
        mKinds[kind].secondary->SetValue(kinds[kind] == 2);
    }
    if (prefs.activiteLiberale == 1)
        mLiberale->SetValue(1);
    mRSI->SetValue(0);
    mCIPAV->SetValue(0);
    // Any other value leaves both buttons off.
    if (prefs.assuranceVieillesse == 0)
        mRSI->SetValue(1);
    else if (prefs.assuranceVieillesse == 1)
        mCIPAV->SetValue(1);
    mNombrePart->SetNum(prefs.nombrePart);
    mRevenuReference->SetNum(prefs.revenuReference);
    mPrelevementLiberatoire->SetValue(prefs.prelevementLiberatoire != 0);
    // 1 is monthly and 2 quarterly.
    mMensuelle->SetValue(prefs.periodiciteDeclaration == 1);
    mTrimestrielle->SetValue(prefs.periodiciteDeclaration == 2);
    for (CPFormViewRadioButton* button : mFormation)
        button->SetValue(0);
    // The stored number is used as an index, so it is checked first; outside 0 to 4 no training
    // button is on.
    if (prefs.formationProfessionnelle >= 0 && prefs.formationProfessionnelle <= 4)
        mFormation[prefs.formationProfessionnelle]->SetValue(1);
    // Taken last, from the buttons just set. HandleItemEvent reads this flag without clearing it,
    // so the training class keeps following the user's changes of main activity until the next
    // LoadData.
    mSansActivitePrincipale = !HasMainActivity();
}

// Fills the caller's record from the items, then stores it in the group. Where no button of a
// group is on, for the pension scheme or the training class, the field keeps the value the record
// came with.
void ORVUserPrefsActiviteAutoEntFormView::SaveData(ORVUserAutoEntActivitePrefs* prefs)
{
    // The form refuses such a date before saving; a caller that saves
    // anyway stores nothing rather than an activity started in 1904.
    unsigned char message[256] = {0};
    // Checked before the first write, so a refused date leaves the record as it was. The text
    // IsValid put in the message is the one thrown.
    if (!mDateCreation->IsValid(message))
        throw CPException(message);
    prefs->dateCreation = mDateCreation->GetDate();
    prefs->accre = mAccre->IsTicked() ? 1 : 0;
    prefs->activiteCommerciale = KindValue(mKinds[0].main, mKinds[0].secondary);
    prefs->prestationServicesBIC = KindValue(mKinds[1].main, mKinds[1].secondary);
    prefs->prestationServicesBNC = KindValue(mKinds[2].main, mKinds[2].secondary);
    prefs->activiteLiberale = mLiberale->GetValue() != 0 ? 1 : 0;
    if (mRSI->GetValue() != 0)
        prefs->assuranceVieillesse = 0;
    else if (mCIPAV->GetValue() != 0)
        prefs->assuranceVieillesse = 1;
    prefs->nombrePart = mNombrePart->GetNum();
    prefs->prelevementLiberatoire = mPrelevementLiberatoire->IsTicked() ? 1 : 0;
    // Anything but monthly is stored as quarterly, also when neither button is on.
    prefs->periodiciteDeclaration = mMensuelle->GetValue() != 0 ? 1 : 2;
    // The reference income is never stored as none.
    const double income = mRevenuReference->GetNum();
    prefs->revenuReference = income == 0 ? 1 : income;
    for (int n = 0; n < 5; ++n)
        if (mFormation[n]->GetValue() != 0)
            prefs->formationProfessionnelle = n;
    // The categories and articles follow the activities chosen.
    GetOwner().SetPrefs(*prefs, true);
}

// Shows the values of a freshly constructed record. Only the items change: the group keeps its own
// record until SaveData.
void ORVUserPrefsActiviteAutoEntFormView::LoadDefault()
{
    ORVUserAutoEntActivitePrefs defaults;
    LoadData(defaults);
}

// Brings the dependent items in line with the current choices at each event, whichever item it
// came from, then passes the event on. The training class is the one thing set only in answer to a
// particular item.
void ORVUserPrefsActiviteAutoEntFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    ORVUserAutoEntBaremePrefs scale;
    // Read from the group each time rather than kept, so a quotient changed elsewhere counts from
    // the next event on.
    GetOwner().GetPrefs(&scale);
    // The limit grows with the parts and is itself allowed: with a quotient of 20000 and 2.5 parts
    // it is 50000, so an income of 50000 keeps the flat-rate tax available and 50001 does not.
    const bool flatRateAllowed = mRevenuReference->GetNum() <= scale.quotientFamilial * mNombrePart->GetNum();
    // A kind can't be main and secondary at once: choosing it as main clears and disables its box,
    // and choosing another main kind enables the box again, still unticked.
    for (Kind& kind : mKinds) {
        const bool main = kind.main->GetValue() != 0;
        if (main)
            kind.secondary->SetValue(0);
        kind.secondary->SetEnabled(!main);
    }
    // Cleared as well as disabled, because SaveData reads the tick whether or not the box is
    // enabled.
    if (!flatRateAllowed)
        mPrelevementLiberatoire->SetValue(0);
    mPrelevementLiberatoire->SetEnabled(flatRateAllowed);
    const bool liberal = mLiberale->GetValue() != 0;
    // Only the enabling changes here. The chosen scheme stays, so a user who comes back to the
    // liberal activity finds it again.
    mRSI->SetEnabled(liberal);
    mCIPAV->SetEnabled(liberal);

    CPFormViewWithDataOwner_T::HandleItemEvent(form, item, event);

    // When the loaded record already had a main activity, its training class is left alone. An
    // event without an item has no choice to follow.
    if (!mSansActivitePrincipale || !item)
        return;
    // Only the button that sent the event counts, and only if it is now on. Choosing services
    // (BIC), kind 1, turns on mFormation[2], "Artisan (hors Alsace)".
    for (int kind = 0; kind < 3; ++kind)
        if (item == mKinds[kind].main && mKinds[kind].main->GetValue() != 0)
            mFormation[kKindTraining[kind]]->SetValue(1);
    if (item == mLiberale && liberal)
        mFormation[kLiberalTraining]->SetValue(1);
}

// The site's address is read once, as the pane is made; a setting changed later shows only in a
// new pane. The rate fields are generated from the tables above and recorded in mRates, which
// LoadData and SaveData walk.
ORVUserPrefsBaremesAutoEntFormView::ORVUserPrefsBaremesAutoEntFormView(ORVUserPreferences& group, CPWindow* window,
                                                                       CPPane* parentPane, unsigned int paneID,
                                                                       long left, long top, long width, long height,
                                                                       long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm),
      mSiteAddress(ORVAutoEntDeclarationSiteAddress())
{
    group.GetPrefs(&mData);
    const long r = kActiviteResizing;
    // For fixed texts only: they all get id 0, and the code here never looks one up.
    const auto label = [&](const char* text, long x, long y) {
        new CPFormViewStaticText(this, this, ORVUserPrefsText(text), 0, x, y, kCPSizeDefault, kCPSizeDefault, r);
    };

    // Kept in a variable so that the characters c_str points to live through the call below.
    const std::string official = "Barème officiel disponible sur " + mSiteAddress;
    label(official.c_str(), kCPLeftMargin, kCPTopFirstLine);
    mSite = new CPFormViewButton(this, this, kCPPushButton, ORVUserPrefsText("Aller sur le site"), kORVBaremeSite,
                                 kCPLeftAfterPrevious, kCPTopSameLine, 150, kCPSizeDefault, r);
    // The address is empty when the setting is not an https address; there is then nowhere to go.
    mSite->SetEnabled(!mSiteAddress.empty());

    JumpNextLine(0.5);
    label("Plafonds de chiffres d'affaires :", kCPLeftMargin, kCPTopNextLine);
    const char* const ceilings[] = {"Activité commerciale (BIC)", "Prestations de services (BIC)",
                                    "Prestations de services (BNC) ou activité libérale"};
    // The index stands for trade, BIC services, then BNC services. The labels, the ids and the
    // ceilings in LoadData and SaveData all follow that order.
    for (int n = 0; n < 3; ++n) {
        label(ceilings[n], 40, kCPTopNextLine);
        mCaMaxi[n] =
            new CPFormViewLongField(this, this, 0, kORVBaremeCaMaxi + n, 350, kCPTopSameLine, 60, kCPSizeDefault, r);
        label("€", kCPLeftAfterPrevious, kCPTopSameLine);
    }

    JumpNextLine(0.5);
    label("Fiscalité :", kCPLeftMargin, kCPTopNextLine);
    label("Quotient familial", 40, kCPTopNextLine);
    mQuotientFamilial = new CPFormViewPosNumField(this, this, 0, 0, false, kORVBaremeQuotientFamilial, 220,
                                                  kCPTopSameLine, 60, kCPSizeDefault, r);
    label("€", kCPLeftAfterPrevious, kCPTopSameLine);

    JumpNextLine(0.5);
    label("Taux :", kCPLeftMargin, kCPTopNextLine);
    // The first header line shares its line with the "Taux :" title.
    for (const BaremeHeader& header : kBaremeHeaders[0])
        label(header.text, header.left, kCPTopSameLine);
    // A negative step moves back up by half a line, which brings the second header line close
    // under the first.
    JumpNextLine(-0.5);
    // Comparing addresses finds the first header of the row, which opens the new line; the other
    // five stay on it.
    for (const BaremeHeader& header : kBaremeHeaders[1])
        label(header.text, header.left, &header == kBaremeHeaders[1] ? kCPTopNextLine : kCPTopSameLine);
    // The six rows give 29 fields: six in each of the first three, five in each of the two liberal
    // ones and one in the last.
    for (int row = 0; row < static_cast<int>(std::size(kBaremeRateRows)); ++row) {
        label(kBaremeRateRows[row].label, 40, kCPTopNextLine);
        for (int column = 0; column < 6; ++column) {
            const BaremeRate value = kBaremeRateRows[row].cells[column];
            // An empty cell gets no field, no "%" and no entry in mRates, which is what keeps
            // offset 0 out of ReadBaremeRate and WriteBaremeRate.
            if (value == kNoBaremeRate)
                continue;
            // A chamber fee such as 0.015 % needs the third decimal.
            const short decimals = column == kBaremeChamberColumn ? 3 : 2;
            auto* field =
                new CPFormViewPosOrNullNumField(this, this, 0, decimals, false, ORVBaremeRateItem(row, column),
                                                kBaremeRateLeft[column], kCPTopSameLine, 45, kCPSizeDefault, r);
            // Ties the field to its place in the record. Loading and saving go through this list,
            // so a rate added to a table is carried both ways with no other code.
            mRates.push_back({field, value});
            label("%", kCPLeftAfterPrevious, kCPTopSameLine);
        }
    }

    JumpNextLine(0.5);
    label("Contribution à la formation professionnelle :", kCPLeftMargin, kCPTopNextLine);
    for (unsigned int n = 0; n < std::size(kBaremeTrainings); ++n) {
        const BaremeTraining& training = kBaremeTrainings[n];
        label(training.label, training.newLine ? 40 : kCPLeftAfterPrevious,
              training.newLine ? kCPTopNextLine : kCPTopSameLine);
        auto* field = new CPFormViewPosNumField(this, this, 0, 2, false, kORVBaremeFormation + n, kCPLeftAfterPrevious,
                                                kCPTopSameLine, 35, kCPSizeDefault, r);
        // The training rates join the same list after the table's, which makes 34 entries in all.
        mRates.push_back({field, training.value});
        label("%", kCPLeftAfterPrevious, kCPTopSameLine);
    }

    mAutoUpdate = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Mise à jour automatique du barème"), false,
                                         kORVBaremeAutoUpdate, kCPLeftMargin, kCPTopNextLine, kCPWidthToRightMargin,
                                         kCPSizeDefault, r);
    AdjustSize(true);
}

// Fills every item from the record. The rates need no order of their own here, as each entry of
// mRates carries its offset.
void ORVUserPrefsBaremesAutoEntFormView::LoadData(ORVUserAutoEntBaremePrefs& prefs)
{
    // Must stay in the order of mCaMaxi, which SaveData writes back by index.
    const double ceilings[] = {prefs.caMaxiActiviteCommerciale, prefs.caMaxiPrestationServicesBIC,
                               prefs.caMaxiPrestationServicesBNC};
    for (int n = 0; n < 3; ++n)
        mCaMaxi[n]->SetLong(WholeEuros(ceilings[n]));
    mQuotientFamilial->SetNum(prefs.quotientFamilial);
    for (const Rate& rate : mRates)
        rate.field->SetNum(ReadBaremeRate(prefs, rate.value));
    mAutoUpdate->SetValue(prefs.autoUpdate != 0);
}

// Replaces the caller's record as a whole: what it held on entry is not read, and on return it
// holds the group's record with the pane's values put over it.
void ORVUserPrefsBaremesAutoEntFormView::SaveData(ORVUserAutoEntBaremePrefs* prefs)
{
    // The group's record as it stands: a scale check made while the pane
    // was open keeps its date and the fields the pane does not show.
    ORVUserAutoEntBaremePrefs current;
    GetOwner().GetPrefs(&current);
    current.caMaxiActiviteCommerciale = static_cast<double>(mCaMaxi[0]->GetLong());
    current.caMaxiPrestationServicesBIC = static_cast<double>(mCaMaxi[1]->GetLong());
    current.caMaxiPrestationServicesBNC = static_cast<double>(mCaMaxi[2]->GetLong());
    current.quotientFamilial = mQuotientFamilial->GetNum();
    // Percentages as typed: 13.3 is 13.3 %.
    for (const Rate& rate : mRates)
        WriteBaremeRate(current, rate.value, rate.field->GetNum());
    current.autoUpdate = mAutoUpdate->IsTicked() ? 1 : 0;
    *prefs = current;
    GetOwner().SetPrefs(static_cast<const ORVUserAutoEntBaremePrefs&>(*prefs));
}

// Opens the site on a click of its button. The event then goes to the base class in every case,
// the click included.
void ORVUserPrefsBaremesAutoEntFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (item == mSite && event == kCPFormEventButtonClicked && !mSiteAddress.empty())
        CPDisplayWebBrowser(mSiteAddress);
    CPFormViewWithDataOwner_T::HandleItemEvent(form, item, event);
}

// Makes the pane of the given number and hands its ownership to the caller; a number of neither
// pane gives null, so the caller must test the result.
std::unique_ptr<CPFormView> ORVAutoEntPrefsPaneFactory::MakePane(short paneID, ORVUserPreferences& group,
                                                                 CPWindow* window, CPPane* parentPane, unsigned int id,
                                                                 long left, long top, long width, long height,
                                                                 long resizing, CPFormView* parentForm)
{
    // paneID only chooses the class; the view's own identifier is id, passed on unchanged.
    switch (paneID) {
        case kActivityPane:
            return std::make_unique<ORVUserPrefsActiviteAutoEntFormView>(group, window, parentPane, id, left, top,
                                                                         width, height, resizing, parentForm);
        case kScalesPane:
            return std::make_unique<ORVUserPrefsBaremesAutoEntFormView>(group, window, parentPane, id, left, top, width,
                                                                        height, resizing, parentForm);
        default: return nullptr;
    }
}

ORVUserPrefsPaneFactory& ORVTheAutoEntPrefsPaneFactory()
{
    // Made at the first call and kept until the program ends, so the reference returned stays
    // valid and each call gives the same factory.
    static ORVAutoEntPrefsPaneFactory factory;
    return factory;
}
