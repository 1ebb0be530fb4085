#include "app/account/actions/ORVCompteListNoteActions.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// The record a captured line names: an operation (line 0) or one of its
// split lines. Remainder lines and group titles name none.
struct NotedLine {
    unsigned int op = 0;
    unsigned int line = 0;
    bool IsSplit() const { return line != 0; }
};

bool NotedLineOf(const ListDataItem& item, NotedLine* out)
{
    if (item.type == kListOperation) {
        *out = {item.data.op.op, 0};
        return true;
    }
    if (item.type == kListSousOperation) {
        *out = {item.data.sousOp.op, item.data.sousOp.sousOp};
        return true;
    }
    return false;
}

// Runs `visit` on each captured operation and split line, in order.
template <typename Visit>
void ForEachNotedLine(const CPArray_T<ListDataItem>& lines, Visit visit)
{
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        NotedLine noted;
        if (NotedLineOf(item, &noted))
            visit(noted);
    }
}

// Any file of any type; false when the user cancels.
bool ChooseAnyFile(CPFileSpec* file)
{
    return CPStandardChooseFile(nullptr, nullptr, nullptr, 0, false, nullptr, file, nullptr);
}

// The label of the record (256 bytes), empty when it cannot be read.
unsigned char* RecordLabel(ORVCompte& compte, const NotedLine& noted, unsigned char* label)
{
    label[0] = 0;
    if (noted.IsSplit()) {
        SousOperation line;
        if (compte.GetSousOperation(noted.line, &line))
            ORVReadTextField(line.libelle, label);
    } else {
        Operation op;
        if (compte.GetOperation(noted.op, &op))
            ORVReadTextField(op.libelle, label);
    }
    return label;
}

// (353, 96): the attachment of that record cannot be found.
unsigned char* LostEnclosureQuestion(ORVCompte& compte, const NotedLine& noted, unsigned char* question)
{
    unsigned char label[256];
    CPStrGet(353, 96, question);
    return CPStrInsertVar(question, 1, RecordLabel(compte, noted, label));
}

void AttachFile(ORVCompte& compte, const NotedLine& noted, CPFileSpec& file)
{
    if (noted.IsSplit())
        compte.SetEnclosure(noted.op, noted.line, file);
    else
        compte.SetEnclosure(noted.op, file);
}

bool LocateEnclosure(ORVCompte& compte, const NotedLine& noted, CPFileSpec* file, bool ask, unsigned char* question)
{
    if (noted.IsSplit())
        return compte.GetEnclosure(noted.op, noted.line, file, ask, question, nullptr, -1);
    return compte.GetEnclosure(noted.op, file, ask, question, nullptr, -1);
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char a = text[text.size() - suffix.size() + i];
        const char lower = (a >= 'A' && a <= 'Z') ? char(a - 'A' + 'a') : a;
        if (lower != suffix[i])
            return false;
    }
    return true;
}

void RefuseRunnable(const CPFileSpec& file)
{
    unsigned char name[256];
    unsigned char text[256];
    CPUtf8ToPString("La pièce jointe « ^1 » est un programme ou un lanceur : elle n'est pas ouverte.", text);
    CPUtf8ToPString(file.GetPath().filename().string(), name);
    CPAlertDialog(CPStrInsertVar(text, 1, name));
}

}  // namespace

bool ORVEnclosureIsRunnable(const CPFileSpec& file)
{
    const std::filesystem::path path = file.GetPath();
    if (EndsWithIgnoringCase(path.filename().string(), ".desktop"))
        return true;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

ORVCompteListShowNoteAction::ORVCompteListShowNoteAction(ORVCompteRegister& list)
    : ORVCompteListAction(0, 0, 0, 0, list, false)
{
}

bool ORVCompteListShowNoteAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ForEachNotedLine(GetCapturedLines(), [&](const NotedLine& noted) {
        if (noted.IsSplit())
            compte.EditNote(noted.op, noted.line);
        else
            compte.EditNote(noted.op);
    });
    return false;
}

ORVCompteListRemoveNoteAction::ORVCompteListRemoveNoteAction(ORVCompteRegister& list)
    : ORVCompteListAction(0, 0, 0, 0, list, false)
{
}

bool ORVCompteListRemoveNoteAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ForEachNotedLine(GetCapturedLines(), [&](const NotedLine& noted) {
        if (noted.IsSplit()) {
            if (compte.HasNote(noted.op, noted.line))
                compte.ClearNote(kORVNoteSousOperation, noted.op, noted.line);
        } else if (compte.HasNote(noted.op)) {
            compte.ClearNote(kORVNoteOperation, noted.op, 0);
        }
    });
    return false;
}

ORVCompteListSetEnclosureAction::ORVCompteListSetEnclosureAction(ORVCompteRegister& list)
    : ORVCompteListAction(0, 0, 0, 0, list, false)
{
}

bool ORVCompteListSetEnclosureAction::RecordAction()
{
    CPFileSpec file;
    if (!ChooseAnyFile(&file))
        return false;
    ORVCompte& compte = GetCompte();
    ForEachNotedLine(GetCapturedLines(), [&](const NotedLine& noted) { AttachFile(compte, noted, file); });
    return false;
}

ORVCompteListShowEnclosureAction::ORVCompteListShowEnclosureAction(ORVCompteRegister& list)
    : ORVCompteListAction(0, 0, 0, 0, list, false)
{
}

bool ORVCompteListShowEnclosureAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ForEachNotedLine(GetCapturedLines(), [&](const NotedLine& noted) {
        CPFileSpec file;
        if (LocateEnclosure(compte, noted, &file, false, nullptr)) {
            CPShowFile(file);
            return;
        }
        // A lost file and no file at all are offered alike.
        unsigned char question[256];
        if (!CPYesOrNotDialog(LostEnclosureQuestion(compte, noted, question)))
            return;
        if (ChooseAnyFile(&file))
            AttachFile(compte, noted, file);
    });
    return false;
}

ORVCompteListOpenEnclosureAction::ORVCompteListOpenEnclosureAction(ORVCompteRegister& list)
    : ORVCompteListAction(0, 0, 0, 0, list, false)
{
}

bool ORVCompteListOpenEnclosureAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ForEachNotedLine(GetCapturedLines(), [&](const NotedLine& noted) {
        unsigned char question[256];
        LostEnclosureQuestion(compte, noted, question);
        CPFileSpec file;
        if (!LocateEnclosure(compte, noted, &file, true, question))
            return;
        if (ORVEnclosureIsRunnable(file))
            RefuseRunnable(file);
        else
            CPOpenFile(file, false, true);
    });
    return false;
}

ORVCompteListRemoveEnclosureAction::ORVCompteListRemoveEnclosureAction(ORVCompteRegister& list)
    : ORVCompteListAction(0, 0, 0, 0, list, false)
{
}

bool ORVCompteListRemoveEnclosureAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ForEachNotedLine(GetCapturedLines(), [&](const NotedLine& noted) {
        if (noted.IsSplit()) {
            if (compte.HasEnclosure(noted.op, noted.line))
                compte.ClearEnclosure(noted.op, noted.line);
        } else if (compte.HasEnclosure(noted.op)) {
            compte.ClearEnclosure(noted.op);
        }
    });
    return false;
}
