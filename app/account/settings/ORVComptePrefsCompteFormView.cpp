/*
 * Builds and runs the account pane: the constructor lays out the items, LoadData fills them from
 * the account, LoadDefault from fixed defaults, and SaveData writes them back through the
 * account's setters. In between, HandleItemEvent drives the live parts: the password questions,
 * the button that follows the protection box, the RIB check and the IBAN text. The password steps
 * share mPassword and mPasswordTyped; once the flag is set, the typed text stands in for the
 * stored password until a load, a save or the destructor clears both.
 */
#include "app/account/settings/ORVComptePrefsCompteFormView.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVComptePrefsSupport.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserMonnaiesSet.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/accounting/CPGestionChecks.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormTextItems.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr long kCompteResizing = kORVComptePrefsItemResizing;
constexpr short kCompteTypesMenu = 71;
constexpr short kDevisesMenu = 26;
// The currency pop-up's name, modify and sort items.
constexpr long kDevisesOptions = 30;

constexpr short kComptePasswordList = 378;
constexpr short kComptePasswordWrong = 3;
constexpr short kComptePasswordCurrent = 4;
constexpr short kComptePasswordNew = 5;
constexpr short kComptePasswordConfirm = 6;
constexpr short kComptePasswordsDiffer = 7;
constexpr short kCompteWillBeProtected = 8;
constexpr short kCompteWillNotBeProtected = 9;

constexpr short kBankTextsList = 447;
constexpr short kRIBPrefix = 3;
constexpr short kIBANPrefix = 4;
constexpr short kBICPrefix = 5;

// The record fields' lengths.
constexpr short kEtablissementLength = 5;
constexpr short kGuichetLength = 5;
constexpr short kNumeroLength = 11;
constexpr short kCleLength = 2;
constexpr short kPrefixIBANLength = 4;
constexpr short kBICLength = 11;
constexpr short kEmetteurLength = 13;

// A typed password, wiped when it goes out of scope.
struct TypedPassword {
    // Pascal string: a length byte, then up to 255 characters. Zero-filled it is an empty string,
    // which ProtectionRemoved uses to hand over "no password".
    unsigned char text[256] = {0};
    // Runs on each way out of the password questions, early returns included, so TakePassword has
    // to copy the text before its caller returns.
    ~TypedPassword() { std::fill(std::begin(text), std::end(text), 0); }
};

// A missing item counts as an empty field, so callers can join results without testing pointers.
std::string FieldText(CPFormViewTextField* field)
{
    return field ? field->GetText() : std::string();
}

std::string PString(const unsigned char* text)
{
    // The first byte is the length and the text starts at the second: the bytes 3, 'R', 'I', 'B'
    // give "RIB".
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string ListText(short list, short entry)
{
    unsigned char text[256] = {0};
    CPString(list, entry).GetString(text);
    return PString(text);
}

void ShowField(CPFormViewTextField* field, const unsigned char* text)
{
    unsigned char shown[256] = {0};
    CPStrCopy(text, shown);
    // The whole field may be typed into; the save cuts it to its record.
    field->SetText(shown, 255, false);
}

void ShowStatic(CPFormViewStaticText* item, const std::string& text)
{
    unsigned char shown[256] = {0};
    // The length has to fit one byte. A text of 300 characters is cut to 255; without the limit
    // the cast would leave 300 - 256 = 44 as the length and the copy would run past the buffer.
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    shown[0] = static_cast<unsigned char>(length);
    text.copy(reinterpret_cast<char*>(shown + 1), length);
    item->SetText(shown);
}

}  // namespace

// The step is 5 because each inserted space shifts the rest by one. A 23-character RIB gets spaces
// at positions 4, 9, 14, 19 and 24 and ends as 28 characters, with 3 in the last group. The strict
// comparison keeps a text of exactly 4 characters free of a trailing space. Past the fifth space
// the text runs on ungrouped.
std::string ORVComptePrefsIBANText(const std::string& rib)
{
    std::string text = rib;
    // A space as 5th, 10th, 15th, 20th and 25th character, each time the
    // text is long enough.
    for (std::size_t at = 4; at <= 24; at += 5)
        if (text.size() > at)
            text.insert(at, 1, ' ');
    return text;
}

ORVComptePrefsCompteFormView::ORVComptePrefsCompteFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane,
                                                           unsigned int paneID, long left, long top, long width,
                                                           long height, long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm), mCompte(account)
{
    // Checked before any item is built: the currency list, the decimals and the thousands setting
    // used below come from the group.
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        throw CPException(short(-1));  // an account's preferences need its group
    // Has to exist before mDevise, which gets a plain pointer to it, and has to outlive it.
    mCurrencies = std::make_unique<ORVUserMonnaiesSet>(ORVUserStoreOf(*group).GetDevises());
    const ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
    const short decimals = document.GetDecimals();
    const bool thousands = document.GetThousands();

    // These lambdas shorten the calls below. Many items are placed relative to the previous one,
    // so the order of creation is part of the layout: an item inserted in the middle moves those
    // after it.
    auto label = [this](const char* text, unsigned int id, long itemLeft, long itemTop) {
        return new CPFormViewStaticText(this, this, ORVComptePrefsText(text), id, itemLeft, itemTop, kCPSizeDefault,
                                        kCPSizeDefault, kCompteResizing);
    };
    auto text = [this](unsigned int id, long itemLeft, long itemWidth) {
        return new CPFormViewTextField(this, this, nullptr, id, itemLeft, kCPTopSameLine, itemWidth, kCPSizeDefault,
                                       kCompteResizing);
    };
    auto amount = [&](unsigned int id) {
        return new CPFormViewNumField(this, this, 0, decimals, thousands, id, kCPLeftAfterPrevious, kCPTopSameLine, 100,
                                      kCPSizeDefault, kCompteResizing);
    };
    auto check = [this](const char* title, unsigned int id, long itemLeft, long itemTop, long itemWidth) {
        return new CPFormViewCheckBox(this, this, ORVComptePrefsText(title), false, id, itemLeft, itemTop, itemWidth,
                                      kCPSizeDefault, kCompteResizing);
    };

    label("Type de compte", 101, kCPLeftMargin, kCPTopFirstLineToo);
    mType = new CPFormViewPopUpButton(this, this, kCompteTypesMenu, 1, kORVCompteType, 120, kCPTopSameLine, 240,
                                      kCPSizeDefault, kCompteResizing);
    mTitres = check("Compte titres", kORVCompteTitres, kCPLeftAfterPrevious, kCPTopSameLine, 150);
    label("Devise", 104, kCPLeftAfterPrevious, kCPTopSameLine);
    mDevise = new CPFormViewResSetPopUpButton(this, this, mCurrencies.get(), kDevisesMenu, 1, kDevisesOptions,
                                              kORVCompteDevise, kCPLeftAfterPrevious, kCPTopSameLine, kCPSizeDefault,
                                              kCPSizeDefault, kCompteResizing);
    JumpNextLine(0.5);
    label("Reports", 106, kCPLeftMargin, kCPTopNextLine);
    label("Pointé", 107, 120, kCPTopSameLine);
    mReportPointe = amount(kORVCompteReportPointe);
    label("Engagé", 109, kCPLeftAfterPrevious, kCPTopSameLine);
    mReportEngage = amount(kORVCompteReportEngage);
    label("Prévu", 111, kCPLeftAfterPrevious, kCPTopSameLine);
    mReportPrevu = amount(kORVCompteReportPrevu);
    JumpNextLine(0.5);
    label("Ouverture", 113, kCPLeftMargin, kCPTopNextLine);
    mPasswordBox = check("Protéger le compte par mot de passe", kORVComptePasswordBox, 120, kCPTopSameLine, 250);
    mPasswordButton = new CPFormViewButton(this, this, kCPPushButton, ORVComptePrefsText("Mot de passe..."),
                                           kORVComptePasswordButton, kCPLeftAfterPrevious, kCPTopSameLine, 150,
                                           kCPSizeDefault, kCompteResizing);
    mEvenements = check("Traiter les événements comme les opérations automatiques", kORVCompteEvenements, 120,
                        kCPTopNextLine, kCPWidthToRightMargin);
    JumpNextLine(0.5);
    label("Saisie", 117, kCPLeftMargin, kCPTopNextLine);
    mNoPiece = check("Saisie du numéro de pièce pour les opérations d'achat", kORVCompteNoPiece, 120, kCPTopSameLine,
                     kCPWidthToRightMargin);
    JumpNextLine(0.5);
    label("Comptabilité", 120, kCPLeftMargin, kCPTopNextLine);
    label("Date de verrouillage", 121, 120, kCPTopSameLine);
    mLockDate = new CPFormViewDateField(this, this, 0, kORVCompteLockDate, kCPLeftAfterPrevious, kCPTopSameLine, 70,
                                        kCPSizeDefault, kCompteResizing);
    JumpNextLine(0.5);
    label("Télétransmission", 123, kCPLeftMargin, kCPTopNextLine);
    label("Numéro d'émetteur", 124, 120, kCPTopSameLine);
    mEmetteur = text(kORVCompteEmetteur, kCPLeftAfterPrevious, 120);
    JumpNextLine(0.5);
    label("RIB", 150, kCPLeftMargin, kCPTopNextLine);
    label("Établissement", 151, 120, kCPTopSameLine);
    mEtablissement = text(kORVCompteEtablissement, kCPLeftAfterPrevious, 50);
    label("Guichet", 153, kCPLeftAfterPrevious, kCPTopSameLine);
    mGuichet = text(kORVCompteGuichet, kCPLeftAfterPrevious, 50);
    // Kept, unlike the other labels, because the BIC label takes its left edge from it.
    CPFormViewStaticText* numeroLabel = label("Numéro", 155, kCPLeftAfterPrevious, kCPTopSameLine);
    mNumero = text(kORVCompteNumero, kCPLeftAfterPrevious, 100);
    label("Clé", 157, kCPLeftAfterPrevious, kCPTopSameLine);
    mCle = text(kORVCompteCle, kCPLeftAfterPrevious, 25);
    mRIBCheck = new CPFormViewStaticText(this, this, nullptr, kORVCompteRIBCheck, kCPLeftAfterPrevious,
                                         kCPTopSameLine, kCPWidthToItemsRight, kCPSizeDefault, kCompteResizing);
    label("IBAN", 160, kCPLeftMargin, kCPTopNextLine);
    mPrefixIBAN = text(kORVComptePrefixIBAN, 120, 60);
    mIBAN = new CPFormViewStaticText(this, this, nullptr, kORVCompteIBAN, kCPLeftAfterPrevious, kCPTopSameLine,
                                     kCPSizeDefault, kCPSizeDefault, kCompteResizing);
    // "BIC" and its field stand under "Numéro" and its field.
    label("BIC", kORVCompteBICLabel, numeroLabel->GetLeft(), kCPTopSameLine);
    // Position and width are read from mNumero, which therefore has to be created and placed
    // earlier.
    mBIC = text(kORVCompteBIC, mNumero->GetLeft(), mNumero->GetRight() - mNumero->GetLeft());
    mCopy = new CPFormViewButton(this, this, kCPPushButton, ORVComptePrefsText("Copier RIB"), kORVCompteCopyRIB,
                                 kCPLeftAfterPrevious, kCPTopSameLine, kCPWidthToItemsRight, kCPSizeDefault,
                                 kCompteResizing);
    AdjustSize(true);
}

ORVComptePrefsCompteFormView::~ORVComptePrefsCompteFormView()
{
    // Clears a password that was typed but never saved, as when the pane closes without a save.
    ForgetPassword();
    // The currency pop-up listens to the set: the items go first.
    RemoveItems(true);
}

void ORVComptePrefsCompteFormView::LoadData()
{
    MontantSet reports;
    mCompte.GetReportValues(&reports);
    ORVCompteBanqueInfos infos;
    mCompte.GetBanqueInfos(&infos);

    // The account's type and the menu's item number are converted here and converted back in
    // SaveData; the two functions are a pair and have to change together.
    mType->SetValue(TypeOfCompte2MenuItem(mCompte.GetType()));
    mTitres->SetValue(mCompte.HasTitres());
    // The account holds a currency code, the pop-up an id from the group's list, so the group
    // translates in both directions. With no current group the pop-up is left as it is, and
    // SaveData leaves the account's currency alone.
    if (ORVUserPreferences* group = ORVCurrentGroup())
        mDevise->SetValue(ORVUserDocumentOf(*group).DeviseCodeToId(mCompte.GetCompteDevise()));
    mReportPointe->SetNum(reports.pointe);
    mReportEngage->SetNum(reports.engage);
    mReportPrevu->SetNum(reports.prevu);
    // The stored password stays where it is: only whether there is one.
    ForgetPassword();
    // With the typed password forgotten, the box stands for the stored one again.
    mPasswordBox->SetValue(mCompte.HasPassword());
    mEvenements->SetValue(mCompte.GetGenerateOpAuto());
    ShowBankIdentifiers(infos);
    mPasswordButton->SetEnabled(mPasswordBox->IsTicked());
    mNoPiece->SetValue(mCompte.HasNoPiece());
    mLockDate->SetDate(mCompte.GetLockDate());
    ShowField(mEmetteur, infos.noEmetteur);
}

// The password has three outcomes. Typed "abc" with the box on sets it; a typed empty text, or the
// box off, ends the protection; nothing typed with the box on makes no password call, so the
// stored one stays.
void ORVComptePrefsCompteFormView::SaveData()
{
    mCompte.SetType(MenuItem2TypeOfCompte(static_cast<short>(mType->GetValue())));
    mCompte.SetHasTitres(mTitres->IsTicked(), true);
    if (ORVUserPreferences* group = ORVCurrentGroup())
        mCompte.SetCompteDevise(ORVUserDocumentOf(*group).DeviseIdToCode(static_cast<short>(mDevise->GetValue())));
    MontantSet reports;
    // Read first, then changed and written back, so whatever else the set holds returns to the
    // account as it was.
    mCompte.GetReportValues(&reports);
    reports.pointe = mReportPointe->GetNum();
    reports.engage = mReportEngage->GetNum();
    reports.prevu = mReportPrevu->GetNum();
    mCompte.SetReportValues(reports);
    // A password the user typed is handed over (hashed by the account) and
    // forgotten; the stored one is kept unless protection was turned off.
    if (mPasswordTyped)
        mCompte.SetPassword(mPasswordBox->IsTicked() && mPassword[0] != 0, mPassword);
    else if (!mPasswordBox->IsTicked() && mCompte.HasPassword())
        mCompte.SetPassword(false, mPassword);
    // Has to follow the hand-over, which reads mPassword. With the flag down, another save with
    // nothing typed and the box still on leaves the stored password alone.
    ForgetPassword();
    mCompte.SetGenerateOpAuto(mEvenements->IsTicked());

    ORVCompteBanqueInfos infos;
    // Same pattern as the opening balances: the current record is read, the fields shown here are
    // put over it, and it goes back in one call once the issuer number, the last of them, is in.
    mCompte.GetBanqueInfos(&infos);
    ORVComptePrefsGetField(*mEtablissement, infos.etablissement, kEtablissementLength);
    ORVComptePrefsGetField(*mGuichet, infos.guichet, kGuichetLength);
    ORVComptePrefsGetField(*mNumero, infos.numeroCompte, kNumeroLength);
    ORVComptePrefsGetField(*mCle, infos.cleRIB, kCleLength);
    ORVComptePrefsGetField(*mPrefixIBAN, infos.prefixIBAN, kPrefixIBANLength);
    ORVComptePrefsGetField(*mBIC, infos.bic, kBICLength);
    mCompte.SetHasNoPiece(mNoPiece->IsTicked());
    mCompte.SetLockDate(mLockDate->GetDate());
    ORVComptePrefsGetField(*mEmetteur, infos.noEmetteur, kEmetteurLength);
    mCompte.SetBanqueInfos(infos);
}

void ORVComptePrefsCompteFormView::LoadDefault()
{
    // Type and currency get fixed choices, menu item 1 and currency id 1; the bank fields and the
    // issuer number come from a default-constructed record.
    mType->SetValue(1);
    mTitres->SetValue(false);
    mDevise->SetValue(1);
    mReportPointe->SetNum(0);
    mReportEngage->SetNum(0);
    mReportPrevu->SetNum(0);
    mPasswordBox->SetValue(false);
    mEvenements->SetValue(true);
    ShowBankIdentifiers(ORVCompteBanqueInfos());
    mNoPiece->SetValue(true);
    mLockDate->SetDate(0);
    ShowField(mEmetteur, ORVCompteBanqueInfos().noEmetteur);
    mPasswordButton->SetEnabled(false);
}

// The order matters. The password steps come first because they can change the box, which decides
// the button's state. The RIB check and the IBAN text come next, for every event and not just
// those of the bank fields. The base class gets the event last.
void ORVComptePrefsCompteFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (item == mPasswordBox && event == kCPFormEventValueChanged) {
        if (mPasswordBox->IsTicked())
            AskNewPassword(true);
        else
            ProtectionRemoved();
    } else if (item == mPasswordButton && event == kCPFormEventButtonClicked) {
        AskNewPassword(false);
    }
    mPasswordButton->SetEnabled(mPasswordBox->IsTicked());
    UpdateRIB();
    if (item == mCopy && event == kCPFormEventButtonClicked)
        CopyRIB();
    CPFormView::HandleItemEvent(form, item, event);
}

// A new password typed twice: from the box just ticked (which goes off
// again when a question is cancelled or the two differ) or from "Mot de
// passe...", where the current one is not asked, the box being on.
void ORVComptePrefsCompteFormView::AskNewPassword(bool fromBox)
{
    // Two buffers, so the answers are compared before anything is kept: until TakePassword runs,
    // the earlier password stays in force.
    TypedPassword fresh;
    TypedPassword confirmation;
    // Cancelling the first question skips the second. From the button a cancel changes nothing;
    // from the box it takes the tick back, as no new password stands behind it.
    if (!CPAskPasswordDialog(kComptePasswordList, kComptePasswordNew, fresh.text) ||
        !CPAskPasswordDialog(kComptePasswordList, kComptePasswordConfirm, confirmation.text)) {
        if (fromBox)
            mPasswordBox->SetValue(false);
        return;
    }
    // Same flags as in TypedIsPassword: "Secret" confirmed as "secret" is accepted, and the first
    // of the two is kept.
    if (!CPStrEqual(fresh.text, confirmation.text, false, false)) {
        CPAlertDialog(kComptePasswordList, kComptePasswordsDiffer);
        if (fromBox)
            mPasswordBox->SetValue(false);
        return;
    }
    // Two empty answers agree too and mean no password: the box goes off, and the empty text
    // passed to TakePassword makes the save end the protection.
    if (fresh.text[0] != 0) {
        CPMessageDialog(kComptePasswordList, kCompteWillBeProtected);
    } else {
        CPAlertDialog(kComptePasswordList, kCompteWillNotBeProtected);
        mPasswordBox->SetValue(false);
    }
    TakePassword(fresh.text);
}

// The box was unticked: the current password first.
void ORVComptePrefsCompteFormView::ProtectionRemoved()
{
    // If "abc" was typed in this pane and not yet saved, the answer is checked against "abc", not
    // against the stored password. A cancel ends like a wrong answer: the alert, then the box on
    // again.
    TypedPassword current;
    if (CPAskPasswordDialog(kComptePasswordList, kComptePasswordCurrent, current.text) &&
        TypedIsPassword(current.text)) {
        CPAlertDialog(kComptePasswordList, kCompteWillNotBeProtected);
        TypedPassword none;
        TakePassword(none.text);
        return;
    }
    CPAlertDialog(kComptePasswordList, kComptePasswordWrong);
    mPasswordBox->SetValue(true);
}

// Case and accents ignored, against the one typed in this pane or, when
// none was, the account's stored one.
bool ORVComptePrefsCompteFormView::TypedIsPassword(const unsigned char* typed) const
{
    // Once the flag is set the account is not asked, even when the typed text is empty.
    if (mPasswordTyped)
        return CPStrEqual(typed, mPassword, false, false);
    return mCompte.HasPassword() && mCompte.VerifyPassword(typed);
}

void ORVComptePrefsCompteFormView::TakePassword(const unsigned char* typed)
{
    CPStrCopy(typed, mPassword);
    // The flag, not the text, tells SaveData that there is something to hand over. An empty
    // mPassword with the flag set is a removal; with the flag down it means nothing was typed.
    mPasswordTyped = true;
    // Saved even when the box ends as it started.
    SetChanged();
}

void ORVComptePrefsCompteFormView::ForgetPassword()
{
    // Goes over the whole buffer, though a zero length byte alone would make the string empty.
    std::fill(std::begin(mPassword), std::end(mPassword), 0);
    mPasswordTyped = false;
}

// Shared by LoadData and LoadDefault. The issuer number is not included, so both set it
// themselves, and the RIB check and IBAN text are left to UpdateRIB.
void ORVComptePrefsCompteFormView::ShowBankIdentifiers(const ORVCompteBanqueInfos& infos)
{
    ShowField(mEtablissement, infos.etablissement);
    ShowField(mGuichet, infos.guichet);
    ShowField(mNumero, infos.numeroCompte);
    ShowField(mCle, infos.cleRIB);
    ShowField(mPrefixIBAN, infos.prefixIBAN);
    ShowField(mBIC, infos.bic);
}

std::string ORVComptePrefsCompteFormView::RIBText()
{
    // Joined with no separator or padding, so full parts give 5 + 5 + 11 + 2 = 23 characters and a
    // short part moves the ones after it to the left.
    return FieldText(mEtablissement) + FieldText(mGuichet) + FieldText(mNumero) + FieldText(mCle);
}

// The key check only informs: a RIB failing it is saved as typed.
void ORVComptePrefsCompteFormView::UpdateRIB()
{
    if (!mRIBCheck || !mIBAN || !mCle)
        return;
    std::string check;
    // With the four parts empty the message is cleared. One filled part is enough to start the
    // check, so a half-typed RIB is checked too.
    if (!RIBText().empty()) {
        unsigned char bank[256] = {0};
        unsigned char branch[256] = {0};
        unsigned char number[256] = {0};
        unsigned char key[256] = {0};
        // The qualified name reaches the version that fills a Pascal buffer, the form
        // CPCheckRIBNbr is given; FieldText uses the one that returns a std::string.
        mEtablissement->CPTextField::GetText(bank, 255);
        mGuichet->CPTextField::GetText(branch, 255);
        mNumero->CPTextField::GetText(number, 255);
        mCle->CPTextField::GetText(key, 255);
        // The check needs two places to write to; this pane uses only its yes or no.
        short list = 0;
        short entry = 0;
        check = CPCheckRIBNbr(bank, branch, number, key, &list, &entry) ? "RIB correct !" : "RIB incorrect !";
    }
    // Set only when it differs, since this runs at each event of the pane. The IBAN text is
    // treated the same way.
    if (mRIBCheck->GetText() != check)
        ShowStatic(mRIBCheck, check);
    const std::string iban = ORVComptePrefsIBANText(RIBText());
    if (mIBAN->GetText() != iban)
        ShowStatic(mIBAN, iban);
}

// Copies what the fields show, saved or not. The result is three lines parted by carriage returns,
// with none after the last. On the IBAN line the grouping by four starts after the prefix and its
// space, as the prefix is not part of RIBText.
void ORVComptePrefsCompteFormView::CopyRIB()
{
    const char cr = '\r';
    std::string text = ListText(kBankTextsList, kRIBPrefix);
    text += FieldText(mEtablissement) + ' ' + FieldText(mGuichet) + ' ' + FieldText(mNumero) + ' ' + FieldText(mCle);
    text += cr;
    text += ListText(kBankTextsList, kIBANPrefix) + FieldText(mPrefixIBAN) + ' ' + ORVComptePrefsIBANText(RIBText());
    text += cr;
    text += ListText(kBankTextsList, kBICPrefix) + FieldText(mBIC);
    ORVComptePrefsPutText(text);
}
