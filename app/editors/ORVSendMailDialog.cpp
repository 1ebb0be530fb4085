#include "app/editors/ORVSendMailDialog.h"

#include <algorithm>
#include <cstring>

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVMailTemplate.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPFileStream.h"

namespace {

// A length-prefixed Mac Roman text made from UTF-8 source text.
class MailText {
public:
    explicit MailText(const char* utf8) { CPUtf8ToPString(utf8, mBytes); }
    operator unsigned char*() { return mBytes; }

private:
    unsigned char mBytes[256];
};

std::string MailHandleBytes(Handle handle)
{
    if (!handle)
        return {};
    CPStackHandleLock lock(handle);
    return std::string(*handle, static_cast<std::size_t>(CPGetHandleSize(handle)));
}

void MailWipe(unsigned char* text)
{
    std::fill(text, text + 256, static_cast<unsigned char>(0));
}

// The message's text as a new handle; an empty one rather than none.
Handle MailFieldText(CPFormViewEditField* field)
{
    Handle text = field ? field->GetText() : nullptr;
    return text ? text : CPNewHandle(0L);
}

void MailFieldString(CPFormViewTextField* field, unsigned char* out)
{
    field->GetText(out, 255);
}

// The entry's text in a buffer of 256 bytes.
void MailMenuItem(CPFormViewPopUpButton* popUp, short n, unsigned char* out)
{
    out[0] = 0;
    popUp->GetItem(n, out);
}

constexpr long kMailResizing = 12;

// An alert whose text names a template file at ^1.
void MailTemplateAlert(const char* utf8, const CPFileSpec& file)
{
    unsigned char name[256] = {0};
    unsigned char message[256];
    CPGetFileName(file, name, true);
    CPStrCopy(MailText(utf8), message);
    CPStrInsertVar(message, 1, name);
    CPAlertDialog(message);
}

}  // namespace

// The record -----------------------------------------------------------------

ORVSendMailDialogData::ORVSendMailDialogData(const ORVSendMailDialogData& other)
{
    *this = other;
}

ORVSendMailDialogData& ORVSendMailDialogData::operator=(const ORVSendMailDialogData& other)
{
    if (this == &other)
        return *this;
    CPStrCopy(other.subject, subject);
    CPStrCopy(other.sender, sender);
    destinataires = other.destinataires;
    SetBody(other.GetBody());
    if (!other.body)
        CPDisposeHandle(body);
    enclosures = other.enclosures;
    hasCopyOption = other.hasCopyOption;
    copyToSender = other.copyToSender;
    hasModels = other.hasModels;
    modelsFolder = other.modelsFolder;
    CPStrCopy(other.smtpServer, smtpServer);
    smtpHasAuthentification = other.smtpHasAuthentification;
    CPStrCopy(other.smtpLogin, smtpLogin);
    MailWipe(smtpPassword);
    CPStrCopy(other.smtpPassword, smtpPassword);
    smtpPort = other.smtpPort;
    return *this;
}

ORVSendMailDialogData::~ORVSendMailDialogData()
{
    MailWipe(smtpPassword);
    CPDisposeHandle(body);
}

void ORVSendMailDialogData::SetBody(const std::string& bytes)
{
    CPDisposeHandle(body);
    body = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

std::string ORVSendMailDialogData::GetBody() const
{
    return MailHandleBytes(body);
}

// The composition form ---------------------------------------------------------

ORVSendMailDialog::ORVSendMailDialog(const ORVSendMailForm& form)
    : CPSimpleFormViewDialog_T<ORVSendMailDialogData>(*form.supervisor, form.title, nullptr, ORVSendMailDialogData()),
      mReference(form.context),
      mCallback(form.sendCallback),
      mProvider(form.variablesProvider)
{
    ORVSendMailDialogData& data = GetData();
    if (form.subject)
        CPStrCopy(form.subject, data.subject);
    if (form.sender)
        CPStrCopy(form.sender, data.sender);
    if (form.server)
        CPStrCopy(form.server, data.smtpServer);
    data.smtpHasAuthentification = form.authenticate;
    if (form.login)
        CPStrCopy(form.login, data.smtpLogin);
    if (form.password)
        CPStrCopy(form.password, data.smtpPassword);
    data.smtpPort = form.port;
    const bool oneEach = form.options[0];
    data.hasCopyOption = form.options[1];
    data.copyToSender = form.options[2];
    data.hasModels = form.options[3] && form.templatesFolder;
    if (form.templatesFolder)
        data.modelsFolder = *form.templatesFolder;
    if (form.message)
        data.SetBody(MailHandleBytes(form.message));

    const unsigned int count = form.recipientStrings ? form.recipientStrings->GetNumItems() : 0;
    for (unsigned int i = 1; i <= count; ++i) {
        unsigned char address[256];
        form.recipientStrings->GetArrayItem(i, &address);
        ORVSendMailDestinataire recipient;
        recipient.index = i;
        CPStrCopy(address, recipient.address);
        data.destinataires.AddItem(recipient);
    }
    if (form.enclosures) {
        const std::vector<ORVSendMailEnclosure>& files = *form.enclosures;
        if (!oneEach) {
            for (const ORVSendMailEnclosure& file : files)
                data.enclosures.push_back({0, file.file});
        } else if (files.size() == count) {
            for (unsigned int i = 0; i < count; ++i)
                data.enclosures.push_back({i + 1, files[i].file});
        }
    }

    BuildItems(form);
    FitAndCenter();
    if (form.windowPosition)
        if (CPWindow* window = GetWindow()) {
            Rect frame;
            window->GetPosition(&frame);
            const short width = static_cast<short>(frame.right - frame.left);
            const short height = static_cast<short>(frame.bottom - frame.top);
            const Point& at = *form.windowPosition;
            window->SetPosition(Rect{at.v, at.h, static_cast<short>(at.v + height), static_cast<short>(at.h + width)});
        }
    BeginEdition();
}

void ORVSendMailDialog::BuildItems(const ORVSendMailForm&)
{
    ORVSendMailDialogData& data = GetData();
    const unsigned int recipients = data.destinataires.GetNumItems();
    auto caption = [this](const char* text, unsigned int id, long top) {
        return new CPFormViewStaticText(this, this, MailText(text), id, kCPLeftMargin, top, 100, kCPSizeDefault,
                                        kMailResizing);
    };
    auto button = [this](const char* text, unsigned int id, long left, long width) {
        return new CPFormViewButton(this, this, kCPPushButton, MailText(text), id, left, kCPTopSameLine, width,
                                    kCPSizeDefault, kMailResizing);
    };
    auto popUp = [this](unsigned int id, long width) {
        return new CPFormViewPopUpButton(this, this, 0, 1, id, 150, kCPTopSameLine, width, kCPSizeDefault,
                                         kMailResizing);
    };
    auto field = [this](unsigned int id) {
        return new CPFormViewTextField(this, this, nullptr, id, 150, kCPTopSameLine, 600, kCPSizeDefault,
                                       kMailResizing);
    };

    caption("Expéditeur", 1, kCPTopFirstLineToo);
    mItems.sender = field(2);
    caption("Sujet", 3, kCPTopNextLine);
    mItems.subject = field(4);
    if (recipients < 2) {
        mItems.recipientCaption = caption("Destinataire", 8, kCPTopNextLine);
        mItems.recipient = field(9);
    } else {
        caption("Destinataires", 5, kCPTopNextLine);
        mItems.recipients = popUp(6, 470);
        mItems.editRecipient = button("Modifier", 7, kCPLeftAfterPrevious, 120);
    }
    caption("Message", 10, kCPTopNextLine);
    mItems.message = new CPFormViewEditField(this, this, nullptr, 11, 150, kCPTopSameLine, 600, 400, kMailResizing);
    AddVerticalSpace(380);
    if (mProvider) {
        caption("Variables", 12, kCPTopNextLine);
        mItems.variables = popUp(13, 345);
        mItems.variables->AddItem(MailText("Choisissez la variable à insérer..."), false, false, true);
        mItems.variables->AddSeparator(true);
        const short count = mProvider->GetNbOfVariables();
        for (short i = 1; i <= count; ++i) {
            VariablesInfos infos;
            mProvider->GetVariablesInfos(i, &infos);
            unsigned char entry[256];
            CPStrCopy(MailText("<"), entry);
            CPStrConcat(entry, infos.name);
            CPStrConcat(entry, MailText(">"));
            if (infos.help[0] != 0) {
                CPStrConcat(entry, MailText(" : "));
                CPStrConcat(entry, infos.help);
            }
            mItems.variables->AddItem(entry, true, false, false);
        }
    }
    caption("Pièces jointes", 14, kCPTopNextLine);
    mItems.enclosures = popUp(15, 280);
    mItems.editEnclosure = button("Modifier", 16, kCPLeftAfterPrevious, 100);
    mItems.openEnclosure = button("Ouvrir", 16, kCPLeftAfterPrevious, 100);
    mItems.removeEnclosure = button("Supprimer", 16, kCPLeftAfterPrevious, 100);
    if (data.hasModels) {
        caption("Modèles", 17, kCPTopNextLine);
        mItems.models = popUp(18, 345);
        mItems.addModel = button("Ajouter", 19, kCPLeftAfterPrevious, 120);
        mItems.removeModel = button("Supprimer", 20, kCPLeftAfterPrevious, 120);
    }
    if (data.hasCopyOption)
        mItems.copy =
            new CPFormViewCheckBox(this, this, MailText("Recevoir une copie des messages envoyés"), data.copyToSender,
                                   21, 150, kCPTopNextLine, 600, kCPSizeDefault, kMailResizing);
    mItems.send = new CPFormViewButton(this, this, nullptr, kCPFormOKCommand, kCPPushButton, MailText("Envoyer"), 22,
                                       kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, kMailResizing);
    mItems.send->SetDefaultButton(true);
    mItems.cancel =
        new CPFormViewButton(this, this, nullptr, kCPFormCancelCommand, kCPPushButton, MailText("Annuler"), 23,
                             kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, kMailResizing);
    mItems.cancel->SetEscapeButton(true);
    mItems.settings = new CPFormViewButton(this, this, kCPPushButton, MailText("Réglages"), 24, kCPLeftMargin,
                                           kCPTopSameLine, 120, kCPSizeDefault, kMailResizing);
}

void ORVSendMailDialog::LoadData(const ORVSendMailDialogData& data)
{
    mItems.sender->SetText(const_cast<unsigned char*>(data.sender), 255, false);
    mItems.subject->SetText(const_cast<unsigned char*>(data.subject), 255, false);
    const unsigned int count = data.destinataires.GetNumItems();
    if (mItems.recipients) {
        mItems.recipients->RemoveItems();
        for (unsigned int i = 1; i <= count; ++i) {
            ORVSendMailDestinataire recipient;
            data.destinataires.GetArrayItem(i, &recipient);
            mItems.recipients->AddItem(recipient.address, true, false, false);
        }
        mItems.recipients->SetValue(1);
    }
    if (mItems.recipient) {
        unsigned char address[256] = {0};
        if (count >= 1) {
            ORVSendMailDestinataire recipient;
            data.destinataires.GetArrayItem(1, &recipient);
            CPStrCopy(recipient.address, address);
        }
        mItems.recipient->SetText(address, 255, false);
        // Without a recipient nothing typed there could go anywhere.
        mItems.recipient->SetEnabled(count >= 1);
        mItems.recipientCaption->SetEnabled(count >= 1);
    }
    if (data.body)
        mItems.message->SetText(data.body, -1, false);
    else
        mItems.message->ClearText();
    if (count >= 1) {
        LoadEnclosures(1, nullptr);
    } else {
        // Nobody to send a file to: the list stays empty.
        mListed.clear();
        mItems.enclosures->RemoveItems();
    }
    if (mItems.models)
        LoadModels(data.modelsFolder);
    if (mItems.copy)
        mItems.copy->SetValue(data.copyToSender);
    mItems.subject->SelectAllText();
    UpdateStates();
}

void ORVSendMailDialog::SaveData(ORVSendMailDialogData& data)
{
    data = GetData();
    MailFieldString(mItems.sender, data.sender);
    if (mItems.recipient && data.destinataires.GetNumItems() == 1) {
        ORVSendMailDestinataire recipient;
        data.destinataires.GetArrayItem(1, &recipient);
        MailFieldString(mItems.recipient, recipient.address);
        data.destinataires.SetArrayItem(1, recipient);
    }
    MailFieldString(mItems.subject, data.subject);
    CPDisposeHandle(data.body);
    data.body = MailFieldText(mItems.message);
    data.copyToSender = mItems.copy ? mItems.copy->IsTicked() : false;
}

// Enclosures -------------------------------------------------------------------

void ORVSendMailDialog::LoadEnclosures(unsigned int position, const CPFileSpec* file)
{
    mListed.clear();
    if (!mItems.enclosures)
        return;
    CPFormViewPopUpButton* popUp = mItems.enclosures;
    popUp->RemoveItems();
    const ORVSendMailDialogData& data = GetData();
    short chosen = 0;
    if (position >= 1 && position <= data.destinataires.GetNumItems()) {
        ORVSendMailDestinataire recipient;
        data.destinataires.GetArrayItem(position, &recipient);
        for (std::size_t i = 0; i < data.enclosures.size(); ++i) {
            const ORVSendMailEnclosure& enclosure = data.enclosures[i];
            if (enclosure.destinataire != 0 && enclosure.destinataire != recipient.index)
                continue;
            mListed.push_back(i);
            unsigned char name[256] = {0};
            CPGetFileName(enclosure.file, name, true);
            const short entry = popUp->AddItem(name, true, false, false);
            if (file && CPEqualFileSpec(enclosure.file, *file))
                chosen = entry;
        }
    }
    if (mListed.empty())
        popUp->AddItem(MailText("Aucune pièce jointe"), false, false, false);
    popUp->AddSeparator(false);
    popUp->AddItem(MailText("Ajouter une pièce jointe…"), true, false, false);
    popUp->SetValue(chosen > 0 ? chosen : 1);
}

unsigned int ORVSendMailDialog::CurrentRecipient()
{
    if (mItems.recipients)
        return static_cast<unsigned int>(std::max(1, mItems.recipients->GetValue()));
    return 1;
}

ORVSendMailEnclosure* ORVSendMailDialog::ListedEnclosure(short n)
{
    if (n < 1 || static_cast<std::size_t>(n) > mListed.size())
        return nullptr;
    std::vector<ORVSendMailEnclosure>& all = GetData().enclosures;
    const std::size_t at = mListed[static_cast<std::size_t>(n - 1)];
    return at < all.size() ? &all[at] : nullptr;
}

void ORVSendMailDialog::AddEnclosure()
{
    const unsigned int current = CurrentRecipient();
    CPFileSpec chosen;
    if (!CPStandardOpenFile(MailText("Pièce jointe"), nullptr, nullptr, 0, false, nullptr, &chosen, GetWindow())) {
        LoadEnclosures(current, nullptr);
        return;
    }
    ORVSendMailDialogData& data = GetData();
    if (data.destinataires.GetNumItems() == 0) {
        LoadEnclosures(current, nullptr);
        return;
    }
    ORVSendMailDestinataire recipient;
    data.destinataires.GetArrayItem(std::min(current, data.destinataires.GetNumItems()), &recipient);
    const bool everyone = CPYesOrNotDialog(MailText("Ajouter à tous les destinataires ?"));
    data.enclosures.push_back({everyone ? 0u : recipient.index, chosen});
    LoadEnclosures(current, &chosen);
}

void ORVSendMailDialog::EditEnclosure()
{
    const short n = static_cast<short>(mItems.enclosures->GetValue());
    ORVSendMailEnclosure* enclosure = ListedEnclosure(n);
    if (!enclosure)
        return;
    CPFileSpec chosen;
    if (!CPStandardOpenFile(MailText("Pièce jointe"), &enclosure->file, nullptr, 0, false, nullptr, &chosen,
                            GetWindow()))
        return;
    enclosure->file = chosen;
    unsigned char name[256] = {0};
    CPGetFileName(chosen, name, true);
    mItems.enclosures->SetItem(n, name);
}

void ORVSendMailDialog::RemoveEnclosure()
{
    const short n = static_cast<short>(mItems.enclosures->GetValue());
    ORVSendMailEnclosure* enclosure = ListedEnclosure(n);
    if (!enclosure)
        return;
    unsigned char question[256];
    unsigned char name[256] = {0};
    CPGetFileName(enclosure->file, name, true);
    CPStrCopy(MailText("Supprimer la pièce jointe ^1 ?"), question);
    CPStrInsertVar(question, 1, name);
    if (!CPConfirmDialog(question))
        return;
    std::vector<ORVSendMailEnclosure>& all = GetData().enclosures;
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(mListed[static_cast<std::size_t>(n - 1)]));
    LoadEnclosures(CurrentRecipient(), nullptr);
}

// Recipients and variables -------------------------------------------------------

void ORVSendMailDialog::EditRecipient()
{
    const unsigned int position = CurrentRecipient();
    ORVSendMailDialogData& data = GetData();
    if (position > data.destinataires.GetNumItems())
        return;
    ORVSendMailDestinataire recipient;
    data.destinataires.GetArrayItem(position, &recipient);
    unsigned char answer[256];
    CPStrCopy(recipient.address, answer);
    if (!CPAskDialog(MailText("Adresse email :"), answer))
        return;
    CPStrCopy(answer, recipient.address);
    data.destinataires.SetArrayItem(position, recipient);
    mItems.recipients->SetItem(static_cast<short>(position), answer);
    mItems.recipients->SetValue(static_cast<int>(position));
}

void ORVSendMailDialog::InsertVariable()
{
    const int value = mItems.variables->GetValue();
    unsigned char entry[256];
    MailMenuItem(mItems.variables, static_cast<short>(value), entry);
    for (int i = 1; i <= entry[0]; ++i)
        if (entry[i] == '>') {
            entry[0] = static_cast<unsigned char>(i);
            break;
        }
    CPStrRemoveSpaces(entry);
    if (value > 2 && entry[0] != 0) {
        if (mTarget == Target::subject)
            mItems.subject->InsertText(entry);
        else if (mTarget == Target::message)
            mItems.message->InsertText(entry);
    }
    mItems.variables->SetValue(1);
}

// Templates -----------------------------------------------------------------------

std::string ORVSendMailDialog::GetCurrentModelName() const
{
    return std::string(reinterpret_cast<const char*>(mCurrentModel + 1), mCurrentModel[0]);
}

void ORVSendMailDialog::LoadModels(const CPFileSpec& folder)
{
    mModels.clear();
    if (!mItems.models)
        return;
    mItems.models->RemoveItems();
    CPFileSpec item;
    bool isFolder = false;
    for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n) {
        if (isFolder)
            continue;
        CPFileStream stream(item);
        if (!stream.IsXMLFile())
            continue;
        if (mModels.empty()) {
            mItems.models->AddItem(MailText("Choisissez un modèle..."), false, false, false);
            mItems.models->AddSeparator(false);
        }
        unsigned char name[256] = {0};
        CPGetFileName(item, name, true);
        mItems.models->AddItem(name, true, false, false);
        mModels.push_back(item);
    }
    if (mModels.empty())
        mItems.models->AddItem(MailText("Aucun modèle"), false, false, false);
    mItems.models->SetValue(1);
}

void ORVSendMailDialog::LoadModel(unsigned int n)
{
    if (n >= 1 && n <= mModels.size())
        LoadModel(CPFileSpec(mModels[n - 1]));
}

void ORVSendMailDialog::LoadModel(const CPFileSpec& file)
{
    // What the user typed in the fields the template does not hold stays.
    SaveData();
    unsigned char name[256] = {0};
    CPGetFileName(file, name, true);
    ORVMailTemplate read;
    bool readable = false;
    try {
        CPFileStream stream(file);
        stream.Open(kCPReadAccess);
        Handle bytes = stream.ReadData();
        const std::string content = MailHandleBytes(bytes);
        CPDisposeHandle(bytes);
        stream.Close();
        readable = ORVReadMailTemplate(std::vector<unsigned char>(content.begin(), content.end()), &read);
    } catch (const CPException&) {
    } catch (short) {
    }
    if (readable) {
        ORVSendMailDialogData& data = GetData();
        if (read.hasSubject)
            CPStrCopy(read.subject, data.subject);
        if (read.hasBody)
            data.SetBody(read.body);
        CPStrCopy(name, mCurrentModel);
    } else {
        MailTemplateAlert("Le modèle « ^1 » ne peut pas être lu.", file);
    }
    LoadData();
}

void ORVSendMailDialog::SaveModel(const CPFileSpec& file)
{
    CPFileSpec target = file;
    if (!CPFileNameEndsWith(target, ".xml", false))
        CPFileNameConcat(&target, ".xml");
    SaveData();
    const ORVSendMailDialogData& data = GetData();
    if (!ORVSaveMailTemplate(target, data.subject, data.GetBody(), nullptr))
        MailTemplateAlert("Le modèle « ^1 » n'a pas pu être enregistré.", target);
    LoadModels(data.modelsFolder);
}

void ORVSendMailDialog::DeleteModel(const CPFileSpec& file)
{
    if (!CPDeleteFile(file))
        MailTemplateAlert("Le modèle « ^1 » n'a pas pu être supprimé.", file);
    LoadModels(GetData().modelsFolder);
}

void ORVSendMailDialog::AskAndSaveModel()
{
    unsigned char answer[256];
    CPStrCopy(mCurrentModel, answer);
    if (!CPAskDialog(MailText("Veuillez indiquer un nom pour ce modèle :"), answer))
        return;
    std::string fileName;
    if (!ORVMailTemplateFileName(answer, &fileName)) {
        CPAlertDialog(MailText("Ce nom ne peut pas servir de nom de modèle."));
        return;
    }
    CPStrCopy(answer, mCurrentModel);
    CPFileSpec file;
    CPGetSubFile(GetData().modelsFolder, fileName, &file);
    SaveModel(file);
    short entry = 0;
    if (mItems.models->FindMenuItem(answer, &entry) && entry > 2)
        mItems.models->SetValue(entry);
}

void ORVSendMailDialog::AskAndDeleteModel()
{
    const int k = mItems.models->GetValue();
    if (k <= 2 || static_cast<std::size_t>(k - 2) > mModels.size())
        return;
    unsigned char question[256];
    CPStrCopy(MailText("Supprimer le modèle ^1 ?"), question);
    CPStrInsertVar(question, 1, mCurrentModel);
    if (!CPConfirmDialog(question))
        return;
    DeleteModel(CPFileSpec(mModels[static_cast<std::size_t>(k - 3)]));
}

// Events and states --------------------------------------------------------------

bool ORVSendMailDialog::MessageIsEmpty()
{
    Handle text = mItems.message->GetText();
    const bool empty = !text || CPGetHandleSize(text) == 0;
    CPDisposeHandle(text);
    return empty;
}

void ORVSendMailDialog::UpdateStates()
{
    unsigned char subject[256];
    MailFieldString(mItems.subject, subject);
    if (mItems.addModel)
        mItems.addModel->SetEnabled(subject[0] != 0 && !MessageIsEmpty());
    if (mItems.removeModel)
        mItems.removeModel->SetEnabled(mItems.models->GetValue() >= 2);
    if (mItems.variables)
        mItems.variables->SetEnabled(mTarget != Target::none);
    const bool listed = !mListed.empty();
    for (CPFormViewButton* button : {mItems.editEnclosure, mItems.openEnclosure, mItems.removeEnclosure})
        button->SetEnabled(listed);
    mItems.send->SetEnabled(subject[0] != 0);
}

bool ORVSendMailDialog::GetCommandState(unsigned long command, bool* enabled, bool* checkMark)
{
    if (command == kCPFormOKCommand) {
        unsigned char subject[256];
        MailFieldString(mItems.subject, subject);
        *enabled = subject[0] != 0;
        return true;
    }
    return CPSimpleFormViewDialog_T<ORVSendMailDialogData>::GetCommandState(command, enabled, checkMark);
}

void ORVSendMailDialog::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    const bool click = event == kCPFormEventButtonClicked;
    const bool changed = event == kCPFormEventValueChanged;
    if (item == mItems.subject || item == static_cast<CPFormViewItem*>(mItems.message)) {
        if (event == kCPFormEventBecameKey)
            mTarget = item == mItems.subject ? Target::subject : Target::message;
        else if (event == kCPFormEventTextChanged && mItems.models)
            mItems.models->SetValue(1);
    } else if (item == mItems.recipients && changed) {
        LoadEnclosures(CurrentRecipient(), nullptr);
    } else if (item == mItems.editRecipient && click) {
        EditRecipient();
    } else if (item == mItems.variables && changed) {
        InsertVariable();
    } else if (item == mItems.enclosures && changed) {
        if (mItems.enclosures->GetValue() == mItems.enclosures->GetNbOfMenuItems())
            AddEnclosure();
    } else if (item == mItems.editEnclosure && click) {
        EditEnclosure();
    } else if (item == mItems.openEnclosure && click) {
        if (ORVSendMailEnclosure* enclosure = ListedEnclosure(static_cast<short>(mItems.enclosures->GetValue())))
            CPOpenFile(enclosure->file);
    } else if (item == mItems.removeEnclosure && click) {
        RemoveEnclosure();
    } else if (item == mItems.models && changed) {
        const int k = mItems.models->GetValue();
        if (k > 2) {
            LoadModel(static_cast<unsigned int>(k - 2));
            mItems.models->SetValue(k);
        }
    } else if (item == mItems.addModel && click) {
        AskAndSaveModel();
    } else if (item == mItems.removeModel && click) {
        AskAndDeleteModel();
    } else if (item == mItems.settings && click) {
        SaveData();
        new ORVSendMailSetupDialog(CPFormViewDialog::GetSupervisor(), GetData(), this,
                                   &ORVSendMailDialog::sSetSMTPSetup);
    }
    UpdateStates();
    CPSimpleFormViewDialog_T<ORVSendMailDialogData>::HandleItemEvent(form, item, event);
}

void ORVSendMailDialog::DoOK()
{
    bool enabled = false;
    if (!GetCommandState(kCPFormOKCommand, &enabled, nullptr) || !enabled)
        return;  // Return pressed without a subject
    ORVSendMailDialogData mail;
    SaveData(mail);
    void* reference = mReference;
    const ORVSendMailProc callback = mCallback;
    delete this;
    if (callback)
        callback(reference, mail.sender, mail.subject, mail.destinataires, mail.body, mail.enclosures, mail.smtpServer,
                 mail.smtpPort, mail.smtpHasAuthentification, mail.smtpLogin, mail.smtpPassword, mail.copyToSender);
}

void ORVSendMailDialog::sSetSMTPSetup(void* reference, const unsigned char* server, int port, bool authentication,
                                      const unsigned char* login, const unsigned char* password)
{
    if (reference)
        static_cast<ORVSendMailDialog*>(reference)->SetSMTPSetup(server, port, authentication, login, password);
}

void ORVSendMailDialog::SetSMTPSetup(const unsigned char* server, int port, bool authentication,
                                     const unsigned char* login, const unsigned char* password)
{
    ORVSendMailDialogData& data = GetData();
    CPStrCopy(server, data.smtpServer);
    data.smtpPort = port;
    data.smtpHasAuthentification = authentication;
    CPStrCopy(login, data.smtpLogin);
    MailWipe(data.smtpPassword);
    CPStrCopy(password, data.smtpPassword);
    std::string error;
    if (!gGlobalPrefs || !gGlobalPrefs->SetSMTPPreferences(server, port, authentication, login, password, &error)) {
        unsigned char message[256];
        CPStrCopy(MailText("Les réglages d'envoi n'ont pas pu être enregistrés : ^1"), message);
        unsigned char reason[256];
        CPUtf8ToPString(error.empty() ? "aucune préférence ouverte" : error, reason);
        CPStrInsertVar(message, 1, reason);
        CPAlertDialog(message);
    }
}

// The settings form -----------------------------------------------------------------

ORVSendMailSetupDialog::ORVSendMailSetupDialog(CPPlateformWindowOwnerSupervisor& supervisor,
                                               const ORVSendMailDialogData& data, void* reference,
                                               ORVSMTPSetupProc callback)
    : CPSimpleFormViewDialog_T<ORVSendMailDialogData>(supervisor, MailText("Paramètres d'envoi des emails"), nullptr,
                                                      data),
      mReference(reference),
      mCallback(callback)
{
    auto caption = [this](const char* text, unsigned int id, long top) {
        return new CPFormViewStaticText(this, this, MailText(text), id, kCPLeftMargin, top, 100, kCPSizeDefault,
                                        kMailResizing);
    };
    caption("Serveur SMTP", 1, kCPTopFirstLineToo);
    mItems.server =
        new CPFormViewTextField(this, this, nullptr, 2, 150, kCPTopSameLine, 250, kCPSizeDefault, kMailResizing);
    caption("Port", 3, kCPTopNextLine);
    mItems.port = new CPFormViewLongField(this, this, 25, 4, 150, kCPTopSameLine, 40, kCPSizeDefault, kMailResizing);
    mItems.defaultPort = new CPFormViewCheckBox(this, this, MailText("Port par défaut"), false, 5, kCPLeftAfterPrevious,
                                                kCPTopSameLine, 200, kCPSizeDefault, kMailResizing);
    caption("Authentification", 6, kCPTopNextLine);
    mItems.authentication = new CPFormViewCheckBox(this, this, MailText("Active"), false, 7, 150, kCPTopSameLine, 250,
                                                   kCPSizeDefault, kMailResizing);
    mItems.loginCaption = caption("Identifiant", 8, kCPTopNextLine);
    mItems.login =
        new CPFormViewTextField(this, this, nullptr, 9, 150, kCPTopSameLine, 250, kCPSizeDefault, kMailResizing);
    caption("Mot de passe", 10, kCPTopNextLine);
    mItems.password =
        new CPFormViewSecureTextField(this, this, nullptr, 11, 150, kCPTopSameLine, 250, kCPSizeDefault, kMailResizing);
    JumpNextLine(0.5);
    mItems.ok = new CPFormViewButton(this, this, nullptr, kCPFormOKCommand, kCPPushButton, MailText("OK"), 12,
                                     kCPLeftRightOnPrevious, kCPTopNextLine, 120, kCPSizeDefault, kMailResizing);
    mItems.ok->SetDefaultButton(true);
    mItems.cancel =
        new CPFormViewButton(this, this, nullptr, kCPFormCancelCommand, kCPPushButton, MailText("Annuler"), 13,
                             kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, kMailResizing);
    mItems.cancel->SetEscapeButton(true);
    FitAndCenter();
    BeginEdition();
}

void ORVSendMailSetupDialog::LoadData(const ORVSendMailDialogData& data)
{
    mItems.server->SetText(const_cast<unsigned char*>(data.smtpServer), 255, false);
    mItems.port->SetLong(data.smtpPort);
    mItems.defaultPort->SetValue(data.smtpPort == 25);
    mItems.authentication->SetValue(data.smtpHasAuthentification);
    mItems.login->SetText(const_cast<unsigned char*>(data.smtpLogin), 255, false);
    mItems.password->SetText(const_cast<unsigned char*>(data.smtpPassword), 255, false);
    mItems.server->SelectAllText();
    UpdateStates();
}

void ORVSendMailSetupDialog::SaveData(ORVSendMailDialogData& data)
{
    data = GetData();
    MailFieldString(mItems.server, data.smtpServer);
    data.smtpPort = static_cast<int>(mItems.port->GetLong());
    data.smtpHasAuthentification = mItems.authentication->IsTicked();
    MailFieldString(mItems.login, data.smtpLogin);
    MailWipe(data.smtpPassword);
    mItems.password->GetText(data.smtpPassword, 255);
}

bool ORVSendMailSetupDialog::CanAccept()
{
    unsigned char server[256];
    MailFieldString(mItems.server, server);
    const long port = mItems.port->GetLong();
    return server[0] != 0 && mItems.port->HoldsNumber() && port >= 1 && port <= 65535;
}

void ORVSendMailSetupDialog::UpdateStates()
{
    const bool fixedPort = mItems.defaultPort->IsTicked();
    mItems.port->SetEnabled(!fixedPort);
    const bool login = mItems.authentication->IsTicked();
    mItems.login->SetEnabled(login);
    mItems.loginCaption->SetEnabled(login);
    mItems.password->SetEnabled(login);
    mItems.ok->SetEnabled(CanAccept());
}

bool ORVSendMailSetupDialog::GetCommandState(unsigned long command, bool* enabled, bool* checkMark)
{
    if (command == kCPFormOKCommand) {
        *enabled = CanAccept();
        return true;
    }
    return CPSimpleFormViewDialog_T<ORVSendMailDialogData>::GetCommandState(command, enabled, checkMark);
}

void ORVSendMailSetupDialog::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (item == mItems.defaultPort && event == kCPFormEventValueChanged && mItems.defaultPort->IsTicked())
        mItems.port->SetLong(25);
    UpdateStates();
    CPSimpleFormViewDialog_T<ORVSendMailDialogData>::HandleItemEvent(form, item, event);
}

void ORVSendMailSetupDialog::DoOK()
{
    if (!CanAccept())
        return;
    ORVSendMailDialogData settings;
    SaveData(settings);
    void* reference = mReference;
    const ORVSMTPSetupProc callback = mCallback;
    delete this;
    if (callback)
        callback(reference, settings.smtpServer, settings.smtpPort, settings.smtpHasAuthentification,
                 settings.smtpLogin, settings.smtpPassword);
}

// The service -------------------------------------------------------------------------

bool ORVEditorDialogs::DisplaySendMail(const ORVSendMailForm& form)
{
    if (!form.supervisor || !form.sendCallback)
        return false;
    new ORVSendMailDialog(form);  // owns itself from here
    return true;
}
