/*
 * Runs the row commands on an account's records through a table of member pointers, so one body of
 * code serves both categories and assignments. Each command first checks its input and puts its
 * questions, and changes data after the answers are in. Uses are moved or cleared through the
 * account, while the record itself is edited in or removed from the set passed as `rows`. The
 * objective question stands apart: it returns its outcome and stores nothing in the account.
 */
#include "app/account/analyses/ORVCompteRowCommands.h"

#include <algorithm>

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"

namespace {

// The entries of a kind's string list.
constexpr short kNewNameQuestion = 1;
constexpr short kMergeQuestion = 2;
constexpr short kUsedAlert = 3;
constexpr short kDeleteQuestion = 4;
constexpr short kGroupPrompt = 5;

// "Objectif mensuel pour ^1 (ex: -1000) ?".
constexpr short kObjectifQuestionList = 353;
constexpr short kObjectifQuestion = 58;

}  // namespace

// The `extern` declaration in the header gives this constant external linkage; a namespace-level
// `const` without one would be private to its translation unit.
const ORVCompteRowKind kORVCompteCategoriesRows{354,
                                                &ORVCompte::GetCategories,
                                                &ORVCompte::CategorieIsUsed,
                                                &ORVCompte::ChangeCategorie,
                                                &ORVCompte::RenameCategorie,
                                                &ORVCompte::CategorieToBeDeleted};
const ORVCompteRowKind kORVCompteAffectationsRows{355,
                                                  &ORVCompte::GetAffectations,
                                                  &ORVCompte::AffectationIsUsed,
                                                  &ORVCompte::ChangeAffectation,
                                                  &ORVCompte::RenameAffectation,
                                                  &ORVCompte::AffectationToBeDeleted};

void ORVEditRowRecord(CPResourceSet& rows, short id)
{
    // An id of 0 or one that `rows` does not hold ends the command silently, as in the rename and
    // delete commands.
    if (id == 0 || !rows.ResourceExists(id))
        return;
    unsigned char name[256] = {0};
    rows.GetResourceName(id, name);
    short position = 0;
    rows.ModifyResource(id, name, &position);
}

void ORVRenameRowRecord(ORVCompte& compte, CPResourceSet& rows, short id, const ORVCompteRowKind& kind)
{
    if (id == 0 || !rows.ResourceExists(id))
        return;
    unsigned char name[256] = {0};
    rows.GetResourceName(id, name);
    // `name` is both the text proposed and the answer, so from here on it holds what the user
    // typed.
    if (!CPAskDialog(kind.messages, kNewNameQuestion, name) || name[0] == 0)
        return;
    // The second question is put only when the search finds a match. After a yes the same rename
    // call is made as for a new name, so joining the two records is left to the account's rename.
    if (CPFindSameName((compte.*kind.records)(), name) != 0 && !CPYesOrNotDialog(kind.messages, kMergeQuestion))
        return;
    (compte.*kind.rename)(id, name);
}

void ORVDeleteRowRecord(ORVCompte& compte, CPResourceSet& rows, short id, const ORVCompteRowKind& kind)
{
    if (id == 0 || !rows.ResourceExists(id))
        return;
    unsigned char text[256] = {0};
    unsigned char where[256] = {0};
    if ((compte.*kind.isUsed)(id, where)) {
        // Whatever the use check wrote in `where` is replaced by the account's name, which the
        // alert inserts for its first variable.
        compte.GetName(where);
        CPStrGet(kind.messages, kUsedAlert, text);
        CPStrInsertVar(text, 1, where);
        CPAlertDialog(text);
        return;
    }
    unsigned char name[256] = {0};
    rows.GetResourceName(id, name);
    CPStrGet(kind.messages, kDeleteQuestion, text);
    CPStrInsertVar(text, 1, name);
    if (!CPYesOrNotDialog(text))
        return;
    // Uses are cleared before the record is removed. If clearing throws, the removal is skipped,
    // the record stays in `rows` and the error is reported here.
    try {
        (compte.*kind.toBeDeleted)(id);
        rows.RemoveResource(id);
    } catch (...) {
        CPReportCurrentException();
    }
}

void ORVGroupRowRecords(ORVCompte& compte, CPResourceSet& rows, const std::vector<short>& ids,
                        const ORVCompteRowKind& kind)
{
    if (ids.empty())
        return;
    unsigned char prompt[256] = {0};
    CPStrGet(kind.messages, kGroupPrompt, prompt);
    // Without a current group the point stays at zero.
    Point position{};
    if (ORVUserPreferences* group = ORVCurrentGroup())
        position = ORVUserDocumentOf(*group).GetEnumerationPos();
    short chosen = 0;
    if (!CPChooseResource(prompt, rows, &chosen, false, &position) || chosen == 0 || !rows.ResourceExists(chosen))
        return;
    // The ids are merged in the order given, without the chosen one or repeats: 4, 7, 4, 9 with 7
    // chosen gives 4, 9. Keeping the chosen id would end in removing the record the others join.
    std::vector<short> merged;
    for (short id : ids)
        if (id != chosen && std::find(merged.begin(), merged.end(), id) == merged.end())
            merged.push_back(id);
    // Each record's uses move before it goes: an error leaves every record
    // merged so far whole, and the rest untouched.
    try {
        for (short id : merged) {
            // The ids have not been checked against the set until now; one it does not hold is
            // skipped and the rest go on.
            if (!rows.ResourceExists(id))
                continue;
            (compte.*kind.change)(id, chosen);
            rows.RemoveResource(id);
        }
    } catch (...) {
        CPReportCurrentException();
    }
}

ORVObjectifAnswer ORVAskObjectif(const unsigned char* name, double* objectif, short* error)
{
    // These defaults serve when there is no current group: two decimals, no thousands setting.
    short decimals = 2;
    bool thousands = false;
    if (ORVUserPreferences* group = ORVCurrentGroup()) {
        ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
        decimals = document.GetDecimals();
        thousands = document.GetThousands();
    }
    unsigned char answer[256] = {0};
    MacNumToStr(*objectif, answer, decimals, thousands);
    unsigned char question[256] = {0};
    CPStrGet(kObjectifQuestionList, kObjectifQuestion, question);
    CPStrInsertVar(question, 1, name);
    if (!CPAskDialog(question, answer))
        return ORVObjectifAnswer::Cancelled;
    CPStandardFunctions functions;
    // The evaluator writes to a local, so `*objectif` keeps its former value when the answer is
    // cancelled or does not evaluate.
    double result = 0;
    if (!CPEvaluateFormule(answer, &functions, &result, error, nullptr, nullptr))
        return ORVObjectifAnswer::Invalid;
    *objectif = result;
    return ORVObjectifAnswer::Evaluated;
}
