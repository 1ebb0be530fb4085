#include "app/business/microenterprise/ORVAutoEntPrefsPanes.h"

#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPFormViewItems.h"

#include <string>

namespace {

constexpr long kActiviteResizing = 12;
constexpr short kActivityPane = 23;

// The exclusive groups of radio buttons.
constexpr short kMainActivityGroup = 1;
constexpr short kPensionGroup = 2;
constexpr short kTrainingGroup = 3;
constexpr short kDeclarationGroup = 4;

// The training class each main kind chooses while none was set: trader for
// trade, craftsman outside Alsace for both kinds of services.
constexpr int kKindTraining[] = {1, 2, 2};
constexpr int kLiberalTraining = 4;

// A text with ^1 as the year whose income is the reference one: two years
// before this one, as the tax notice of that year prints it.
CPString WithReferenceYear(const char* utf8)
{
    CPString text = ORVUserPrefsText(utf8);
    unsigned char year[16];
    CPStrInsertVar(text, 1, CPUtf8ToPString(std::to_string(CPGetCurrentYear() - 2), year));
    return text;
}

// 1 for the main activity, 2 for a secondary one, 0 for none.
std::int32_t KindValue(CPFormViewRadioButton* main, CPFormViewCheckBox* secondary)
{
    if (main->GetValue() != 0)
        return 1;
    return secondary->IsTicked() ? 2 : 0;
}

}  // namespace

ORVUserPrefsActiviteAutoEntFormView::ORVUserPrefsActiviteAutoEntFormView(ORVUserPreferences& group,
                                                                         CPWindow* window, CPPane* parentPane,
                                                                         unsigned int paneID, long left, long top,
                                                                         long width, long height, long resizing,
                                                                         CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    const long r = kActiviteResizing;
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Date de création d'activité"), 1300, kCPLeftMargin,
                             kCPTopFirstLine, kCPSizeDefault, kCPSizeDefault, r);
    mDateCreation = new CPFormViewDateField(this, this, CPGetDate(), kORVActiviteDateCreation, 240, kCPTopSameLine, 70,
                                            kCPSizeDefault, r);
    mAccre = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Bénéficiaire de l'ACCRE"), false, kORVActiviteAccre,
                                    kCPLeftAfterPrevious, kCPTopSameLine, 200, kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Activité principale :"), 1310, kCPLeftMargin,
                             kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Secondaires"), 1311, 475, kCPTopSameLine, kCPSizeDefault,
                             kCPSizeDefault, r);
    const char* const kinds[] = {
        "Ventes de marchandises (BIC) : restaurateur, opticien, magasin…",
        "Prestations de service (BIC) : coiffeur, cordonnier, plombier, boulanger…",
        "Prestations de service (BNC) : agent commercial, coiffeur à domicile…",
    };
    for (int kind = 0; kind < 3; ++kind) {
        const auto id = static_cast<unsigned int>(kORVActiviteCommercialeMain + 2 * kind);
        mKinds[kind].main = new CPFormViewRadioButton(this, this, kMainActivityGroup, ORVUserPrefsText(kinds[kind]),
                                                      kind == 0, id, 40, kCPTopNextLine, 500, kCPSizeDefault, r);
        mKinds[kind].secondary = new CPFormViewCheckBox(this, this, ORVUserPrefsText(""), false, id + 1, 500,
                                                        kCPTopSameLine, 20, kCPSizeDefault, r);
    }
    mLiberale = new CPFormViewRadioButton(this, this, kMainActivityGroup,
                                          ORVUserPrefsText("Activité libérale (BNC) : architecte, psychologue, consultant…"),
                                          false, kORVActiviteLiberale, 40, kCPTopNextLine, 500, kCPSizeDefault, r);
    mRSI = new CPFormViewRadioButton(this, this, kPensionGroup,
                                     ORVUserPrefsText("Relevant du RSI (assurance vieillesse)"), false,
                                     kORVActiviteRSI, 80, kCPTopNextLine, 500, kCPSizeDefault, r);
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
    const Training trainings[] = {
        {"Non", 80}, {"Commerçant", 120}, {"Artisan (hors Alsace)", 150}, {"Artisan (Alsace)", 150},
        {"Profession libérale", 150},
    };
    for (int n = 0; n < 5; ++n)
        mFormation[n] = new CPFormViewRadioButton(this, this, kTrainingGroup, ORVUserPrefsText(trainings[n].title),
                                                  false, kORVActiviteFormationNone + n,
                                                  n == 0 ? 40 : kCPLeftAfterPrevious,
                                                  n == 0 ? kCPTopNextLine : kCPTopSameLine, trainings[n].width,
                                                  kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Fiscalité :"), 1330, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Nombre de parts"), 1331, 40, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    mNombrePart = new CPFormViewPosNumField(this, this, 1, 1, false, kORVActiviteNombrePart, 240, kCPTopSameLine, 30,
                                            kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, WithReferenceYear("Revenu de référence de ^1"), 1333, 40, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    mRevenuReference = new CPFormViewPosOrNullNumField(this, this, 25195, 0, false, kORVActiviteRevenuReference, 240,
                                                       kCPTopSameLine, 60, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, WithReferenceYear("€ (voir avis d'imposition ^1)"), 1335,
                             kCPLeftAfterPrevious, kCPTopSameLine, kCPSizeDefault, kCPSizeDefault, r);
    mPrelevementLiberatoire =
        new CPFormViewCheckBox(this, this, ORVUserPrefsText("Prélèvement libératoire"), false,
                               kORVActivitePrelevementLiberatoire, 40, kCPTopNextLine, 400, kCPSizeDefault, r);
    JumpNextLine(0.5);

    new CPFormViewStaticText(this, this, ORVUserPrefsText("Déclarations"), 1340, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    mMensuelle = new CPFormViewRadioButton(this, this, kDeclarationGroup, ORVUserPrefsText("Déclaration mensuelle"),
                                           true, kORVActiviteMensuelle, 40, kCPTopNextLine, 250, kCPSizeDefault, r);
    mTrimestrielle = new CPFormViewRadioButton(this, this, kDeclarationGroup, ORVUserPrefsText("Trimestrielle"), false,
                                               kORVActiviteTrimestrielle, 240, kCPTopSameLine, 250, kCPSizeDefault,
                                               r);
    AdjustSize(true);
    group.GetPrefs(&mData);
}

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
    const std::int32_t kinds[] = {prefs.activiteCommerciale, prefs.prestationServicesBIC, prefs.prestationServicesBNC};
    // The main buttons go off first: a record may hold none.
    for (CPFormViewRadioButton* button : {mKinds[0].main, mKinds[1].main, mKinds[2].main, mLiberale})
        button->SetValue(0);
    for (int kind = 0; kind < 3; ++kind) {
        if (kinds[kind] == 1)
            mKinds[kind].main->SetValue(1);
        mKinds[kind].secondary->SetValue(kinds[kind] == 2);
    }
    if (prefs.activiteLiberale == 1)
        mLiberale->SetValue(1);
    mRSI->SetValue(0);
    mCIPAV->SetValue(0);
    if (prefs.assuranceVieillesse == 0)
        mRSI->SetValue(1);
    else if (prefs.assuranceVieillesse == 1)
        mCIPAV->SetValue(1);
    mNombrePart->SetNum(prefs.nombrePart);
    mRevenuReference->SetNum(prefs.revenuReference);
    mPrelevementLiberatoire->SetValue(prefs.prelevementLiberatoire != 0);
    mMensuelle->SetValue(prefs.periodiciteDeclaration == 1);
    mTrimestrielle->SetValue(prefs.periodiciteDeclaration == 2);
    for (CPFormViewRadioButton* button : mFormation)
        button->SetValue(0);
    if (prefs.formationProfessionnelle >= 0 && prefs.formationProfessionnelle <= 4)
        mFormation[prefs.formationProfessionnelle]->SetValue(1);
    mSansActivitePrincipale = !HasMainActivity();
}

void ORVUserPrefsActiviteAutoEntFormView::SaveData(ORVUserAutoEntActivitePrefs* prefs)
{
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

void ORVUserPrefsActiviteAutoEntFormView::LoadDefault()
{
    ORVUserAutoEntActivitePrefs defaults;
    LoadData(defaults);
}

void ORVUserPrefsActiviteAutoEntFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                          CPFormViewEvent event)
{
    ORVUserAutoEntBaremePrefs scale;
    GetOwner().GetPrefs(&scale);
    const bool flatRateAllowed = mRevenuReference->GetNum() <= scale.quotientFamilial * mNombrePart->GetNum();
    for (Kind& kind : mKinds) {
        const bool main = kind.main->GetValue() != 0;
        if (main)
            kind.secondary->SetValue(0);
        kind.secondary->SetEnabled(!main);
    }
    if (!flatRateAllowed)
        mPrelevementLiberatoire->SetValue(0);
    mPrelevementLiberatoire->SetEnabled(flatRateAllowed);
    const bool liberal = mLiberale->GetValue() != 0;
    mRSI->SetEnabled(liberal);
    mCIPAV->SetEnabled(liberal);

    CPFormViewWithDataOwner_T::HandleItemEvent(form, item, event);

    if (!mSansActivitePrincipale || !item)
        return;
    for (int kind = 0; kind < 3; ++kind)
        if (item == mKinds[kind].main && mKinds[kind].main->GetValue() != 0)
            mFormation[kKindTraining[kind]]->SetValue(1);
    if (item == mLiberale && liberal)
        mFormation[kLiberalTraining]->SetValue(1);
}

std::unique_ptr<CPFormView> ORVAutoEntPrefsPaneFactory::MakePane(short paneID, ORVUserPreferences& group,
                                                                 CPWindow* window, CPPane* parentPane,
                                                                 unsigned int id, long left, long top, long width,
                                                                 long height, long resizing, CPFormView* parentForm)
{
    if (paneID != kActivityPane)
        return nullptr;
    return std::make_unique<ORVUserPrefsActiviteAutoEntFormView>(group, window, parentPane, id, left, top, width,
                                                                 height, resizing, parentForm);
}

ORVUserPrefsPaneFactory& ORVTheAutoEntPrefsPaneFactory()
{
    static ORVAutoEntPrefsPaneFactory factory;
    return factory;
}
