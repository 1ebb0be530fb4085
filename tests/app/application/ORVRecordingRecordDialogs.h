#pragma once
// Record dialogs for tests: every dialog shown is recorded and answered from
// a script; a dialog with no answer left is cancelled. Install it for a
// scope with ORVRecordingRecordDialogs::Scope.

#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPFileUtils.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ORVRecordingRecordDialogs : public ORVRecordDialogs {
public:
    class Scope {
    public:
        explicit Scope(ORVRecordingRecordDialogs& dialogs) : mPrevious(ORVSetRecordDialogs(&dialogs)) {}
        ~Scope() { ORVSetRecordDialogs(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVRecordDialogs* mPrevious;
    };

    struct ChooseCompteShown {
        std::vector<ORVCompteDocumentInterface*> offered;
        ORVCompteDocumentInterface* preselected;  // null without a preselection
    };

    std::vector<ChooseCompteShown> chooseCompte;
    // Next account chooser answers: the 1-based place of the account picked
    // among those offered, 0 to cancel.
    std::deque<unsigned int> compteChoices;

    bool ChooseCompte(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                      bool preselect) override
    {
        ChooseCompteShown shown{{}, preselect ? *chosen : nullptr};
        for (unsigned int i = 1; i <= comptes.GetNumItems(); ++i)
            shown.offered.push_back(comptes.GetObject(i));
        chooseCompte.push_back(shown);
        if (compteChoices.empty())
            return false;
        const unsigned int place = compteChoices.front();
        compteChoices.pop_front();
        if (place == 0 || place > shown.offered.size())
            return false;
        *chosen = shown.offered[place - 1];
        return true;
    }

    struct DeviseShown {
        std::vector<unsigned char> name;  // length-prefixed, as offered
        Devise devise;
        bool thousands;
    };

    std::vector<DeviseShown> deviseDialogs;
    // Next currency dialog answers: the name and record to accept, or none
    // to cancel.
    struct DeviseAnswer {
        std::vector<unsigned char> name;  // length-prefixed
        Devise devise;
    };
    std::deque<std::optional<DeviseAnswer>> deviseAnswers;

    bool EditDevise(unsigned char* name, Devise* devise, bool thousands) override
    {
        deviseDialogs.push_back({std::vector<unsigned char>(name, name + 1 + name[0]), *devise, thousands});
        if (deviseAnswers.empty())
            return false;
        std::optional<DeviseAnswer> answer = deviseAnswers.front();
        deviseAnswers.pop_front();
        if (!answer)
            return false;
        std::copy(answer->name.begin(), answer->name.end(), name);
        *devise = answer->devise;
        return true;
    }

    struct EmpruntPlacementShown {
        PlacementEmprunt* record;  // the record edited
        PlacementEmprunt values;   // as it was when shown
        bool showItem2;
    };

    std::vector<EmpruntPlacementShown> empruntPlacementDialogs;
    // Next loan and placement editor answers: the record to accept, or none
    // to cancel.
    std::deque<std::optional<PlacementEmprunt>> empruntPlacementAnswers;

    bool EditEmpruntPlacement(PlacementEmprunt* record, bool showItem2) override
    {
        empruntPlacementDialogs.push_back({record, *record, showItem2});
        if (empruntPlacementAnswers.empty())
            return false;
        std::optional<PlacementEmprunt> answer = empruntPlacementAnswers.front();
        empruntPlacementAnswers.pop_front();
        if (!answer)
            return false;
        *record = *answer;
        return true;
    }

    struct UserCompteShown {
        ORVUserDocumentInterface* group;
        std::vector<unsigned char> name;  // length-prefixed, as offered
        CPFileSpec groupFile;             // a copy; empty when none was given
        UserCompte compte;
    };

    std::vector<UserCompteShown> userCompteDialogs;
    // Next member-account dialog answers: the name and entry to accept, or
    // none to cancel.
    struct UserCompteAnswer {
        std::vector<unsigned char> name;  // length-prefixed
        UserCompte compte;
    };
    std::deque<std::optional<UserCompteAnswer>> userCompteAnswers;

    bool EditUserCompte(ORVUserDocumentInterface* group, unsigned char* name, CPFileSpec* groupFile,
                        UserCompte* compte) override
    {
        userCompteDialogs.push_back({group, std::vector<unsigned char>(name, name + 1 + name[0]),
                                     groupFile ? *groupFile : CPFileSpec(), *compte});
        if (userCompteAnswers.empty())
            return false;
        std::optional<UserCompteAnswer> answer = userCompteAnswers.front();
        userCompteAnswers.pop_front();
        if (!answer)
            return false;
        std::copy(answer->name.begin(), answer->name.end(), name);
        *compte = answer->compte;
        return true;
    }

    struct CategorieShown {
        std::vector<unsigned char> name;  // length-prefixed, as offered
        Categorie categorie;
        bool hasPoste;
        CPResourceSet* postes;
        short posteID;
        bool hasFamily;
        CPResourceSet* families;
        short familyID;
        short decimals;
        bool thousands;
    };

    std::vector<CategorieShown> categorieDialogs;
    // Next category dialog answers: the name, record, budget item and
    // family to accept, or none to cancel.
    struct CategorieAnswer {
        std::vector<unsigned char> name;  // length-prefixed
        Categorie categorie;
        short posteID;
        short familyID;
    };
    std::deque<std::optional<CategorieAnswer>> categorieAnswers;

    bool EditCategorie(unsigned char* name, Categorie* categorie, bool hasPoste, CPResourceSet* postes, short* posteID,
                       bool hasFamily, CPResourceSet* families, short* familyID, bool, short decimals, bool thousands,
                       Point*) override
    {
        categorieDialogs.push_back({std::vector<unsigned char>(name, name + 1 + name[0]), *categorie, hasPoste, postes,
                                    *posteID, hasFamily, families, *familyID, decimals, thousands});
        if (categorieAnswers.empty())
            return false;
        std::optional<CategorieAnswer> answer = categorieAnswers.front();
        categorieAnswers.pop_front();
        if (!answer)
            return false;
        std::copy(answer->name.begin(), answer->name.end(), name);
        *categorie = answer->categorie;
        *posteID = answer->posteID;
        *familyID = answer->familyID;
        return true;
    }

    struct AffectationShown {
        std::vector<unsigned char> name;  // length-prefixed, as offered
        Affectation affectation;
        short decimals;
        bool thousands;
    };

    std::vector<AffectationShown> affectationDialogs;
    // Next assignment dialog answers: the name and record, or none to cancel.
    struct AffectationAnswer {
        std::vector<unsigned char> name;  // length-prefixed
        Affectation affectation;
    };
    std::deque<std::optional<AffectationAnswer>> affectationAnswers;

    bool EditAffectation(unsigned char* name, Affectation* affectation, short decimals, bool thousands, Point*) override
    {
        affectationDialogs.push_back(
            {std::vector<unsigned char>(name, name + 1 + name[0]), *affectation, decimals, thousands});
        if (affectationAnswers.empty())
            return false;
        std::optional<AffectationAnswer> answer = affectationAnswers.front();
        affectationAnswers.pop_front();
        if (!answer)
            return false;
        std::copy(answer->name.begin(), answer->name.end(), name);
        *affectation = answer->affectation;
        return true;
    }

    struct PosteShown {
        std::vector<unsigned char> name;  // length-prefixed, as offered
        Poste poste;
    };

    std::vector<PosteShown> posteDialogs;
    // Next budget item dialog answers: the name and header, or none to cancel.
    struct PosteAnswer {
        std::vector<unsigned char> name;  // length-prefixed
        Poste poste;
    };
    std::deque<std::optional<PosteAnswer>> posteAnswers;

    bool EditPoste(unsigned char* name, Poste* poste, Point*) override
    {
        posteDialogs.push_back({std::vector<unsigned char>(name, name + 1 + name[0]), *poste});
        if (posteAnswers.empty())
            return false;
        std::optional<PosteAnswer> answer = posteAnswers.front();
        posteAnswers.pop_front();
        if (!answer)
            return false;
        std::copy(answer->name.begin(), answer->name.end(), name);
        *poste = answer->poste;
        return true;
    }

    // The budget formula dialogs shown (their prefilled formula) and the
    // next answers: the typed formula, or none to cancel.
    std::vector<std::string> budgetFormulaDialogs;
    std::deque<std::optional<std::string>> budgetFormulaAnswers;
    bool EditBudgetFormula(unsigned char* formula) override
    {
        budgetFormulaDialogs.emplace_back(reinterpret_cast<const char*>(formula + 1), formula[0]);
        if (budgetFormulaAnswers.empty() || !budgetFormulaAnswers.front()) {
            if (!budgetFormulaAnswers.empty())
                budgetFormulaAnswers.pop_front();
            return false;
        }
        const std::string typed = *budgetFormulaAnswers.front();
        budgetFormulaAnswers.pop_front();
        formula[0] = static_cast<unsigned char>(std::min<std::size_t>(typed.size(), 255));
        std::copy_n(typed.begin(), formula[0], formula + 1);
        return true;
    }

    struct SelectionShown {
        ORVUserDocumentInterface* group;  // null for an account's
        ORVCompteInterface* compte;       // null for a group's
        std::vector<unsigned char> name;  // length-prefixed, as offered
        ORVSelectionMask* mask;
        bool flags[4];
    };

    std::vector<SelectionShown> selectionDialogs;
    // Next selection editor answers: true to accept the mask as offered,
    // false to cancel.
    std::deque<bool> selectionAnswers;
    // When set, sees each mask offered before the answer, and may edit it
    // as a user does before confirming.
    std::function<void(ORVSelectionMask&)> selectionEdit;

    bool EditUserSelection(ORVUserDocumentInterface* group, unsigned char* name, ORVSelectionMask* mask, bool flag1,
                           bool flag2, bool flag3, bool flag4) override
    {
        return ShowSelection({group, nullptr, {}, mask, {flag1, flag2, flag3, flag4}}, name);
    }
    bool EditCompteSelection(ORVCompteInterface* compte, unsigned char* name, ORVSelectionMask* mask, bool flag1,
                             bool flag2, bool flag3, bool flag4) override
    {
        return ShowSelection({nullptr, compte, {}, mask, {flag1, flag2, flag3, flag4}}, name);
    }

    // Every accounts chooser shown: the files offered.
    std::vector<CPFileSpecArray> chooseComptes;
    // Next accounts chooser answers: the 1-based places of the rows left
    // chosen, in any order, or none to cancel.
    std::deque<std::optional<std::vector<unsigned int>>> comptesChoices;

    bool ChooseComptes(const CPFileSpecArray& all, CPFileSpecArray& chosen) override
    {
        chooseComptes.push_back(all);
        if (comptesChoices.empty())
            return false;
        std::optional<std::vector<unsigned int>> answer = comptesChoices.front();
        comptesChoices.pop_front();
        if (!answer)
            return false;
        chosen.clear();
        for (unsigned int place = 1; place <= all.size(); ++place)
            if (std::find(answer->begin(), answer->end(), place) != answer->end())
                chosen.push_back(all[place - 1]);
        return true;
    }

    struct ChequierShown {
        std::vector<unsigned char> name;  // length-prefixed, as offered
        Chequier chequier;
    };

    std::vector<ChequierShown> chequierDialogs;
    // Next cheque-book editor answers: the name and record to accept, or
    // none to cancel.
    struct ChequierAnswer {
        std::vector<unsigned char> name;  // length-prefixed
        Chequier chequier;
    };
    std::deque<std::optional<ChequierAnswer>> chequierAnswers;

    bool EditCompteChequier(unsigned char* name, Chequier* chequier) override
    {
        chequierDialogs.push_back({std::vector<unsigned char>(name, name + 1 + name[0]), *chequier});
        if (chequierAnswers.empty())
            return false;
        std::optional<ChequierAnswer> answer = chequierAnswers.front();
        chequierAnswers.pop_front();
        if (!answer)
            return false;
        std::copy(answer->name.begin(), answer->name.end(), name);
        *chequier = answer->chequier;
        return true;
    }

    struct ChooseChequierShown {
        ORVCompteInterface* compte;
        bool atEntry;
        short offered;  // the id the chooser opened on
    };

    std::vector<ChooseChequierShown> chooseChequier;
    // Next cheque-book chooser answers: the id picked, 0 to cancel.
    std::deque<short> chequierChoices;

    bool ChooseCompteChequier(ORVCompteInterface* compte, bool atEntry, short* chequierID, unsigned char*, short*,
                              Point*) override
    {
        chooseChequier.push_back({compte, atEntry, *chequierID});
        if (chequierChoices.empty() || chequierChoices.front() == 0) {
            if (!chequierChoices.empty())
                chequierChoices.pop_front();
            return false;
        }
        *chequierID = chequierChoices.front();
        chequierChoices.pop_front();
        return true;
    }

    struct ChooseVirementShown {
        ORVCompteInterface* compte;
        bool flag;
        short offered;  // the id the chooser opened on
    };

    std::vector<ChooseVirementShown> chooseVirement;
    // Next transfer-target chooser answers: nullopt cancels; otherwise the
    // id picked, or 0 with the name and record of a target to make.
    struct VirementChoice {
        short targetID = 0;
        std::vector<unsigned char> name;  // length-prefixed; used when targetID is 0
        CompteTarget target{};
    };
    std::deque<std::optional<VirementChoice>> virementChoices;

    bool ChooseCompteVirement(ORVCompteInterface* compte, bool flag, short* targetID, unsigned char* name,
                              CompteTarget* target, Point*) override
    {
        chooseVirement.push_back({compte, flag, *targetID});
        if (virementChoices.empty())
            return false;
        std::optional<VirementChoice> choice = virementChoices.front();
        virementChoices.pop_front();
        if (!choice)
            return false;
        *targetID = choice->targetID;
        if (choice->targetID == 0) {
            std::copy(choice->name.begin(), choice->name.end(), name);
            *target = choice->target;
        }
        return true;
    }

    // Every due-events dialog shown, with a copy of the events it got.
    std::vector<std::vector<ORVOpenEvent>> eventsDialogs;
    // Next answers: nullopt cancels; otherwise a change applied to the
    // events (may be empty) before the dialog is validated.
    std::deque<std::optional<std::function<void(CPArray_T<ORVOpenEvent>&)>>> eventsAnswers;

    bool EditCompteEvents(ORVCompteInterface*, CPArray_T<ORVOpenEvent>& events) override
    {
        std::vector<ORVOpenEvent> shown;
        for (unsigned int i = 1; i <= events.GetNumItems(); ++i) {
            ORVOpenEvent event;
            events.GetArrayItem(i, &event);
            shown.push_back(event);
        }
        eventsDialogs.push_back(std::move(shown));
        if (eventsAnswers.empty())
            return false;
        std::optional<std::function<void(CPArray_T<ORVOpenEvent>&)>> answer = eventsAnswers.front();
        eventsAnswers.pop_front();
        if (!answer)
            return false;
        if (*answer)
            (*answer)(events);
        return true;
    }

    // Every operation editor shown: its call and the operation it opened on.
    struct OperationShown {
        ORVCompteInterface* compte;
        bool isNew, duplicate, flag;
        short predefinedOperation;
        unsigned int position;
        Operation op;
        bool againIn;   // *again as the caller set it
        bool withMove;  // a move pointer was given
    };
    std::vector<OperationShown> operationDialogs;
    // Next operation editor answers: nullopt cancels; otherwise `edit`
    // (may be empty) changes the operation, then the outputs are written
    // (`predefinedList` only when set) and the editor confirms.
    struct OperationAnswer {
        std::function<void(Operation&)> edit;
        bool again = false;
        bool splitRequest = false;
        std::optional<short> predefinedList;
        short move = 0;  // written through a given move pointer when non-zero
    };
    std::deque<std::optional<OperationAnswer>> operationAnswers;

    bool EditCompteOperation(ORVCompteInterface* compte, bool isNew, bool duplicate, bool flag,
                             short predefinedOperation, unsigned int position, Operation* op, bool* again,
                             bool* splitRequest, short* predefinedList, ORVOperationTicket*, bool*,
                             CPArray_T<ORVTVAMultipleItem>*, unsigned char*, short* move) override
    {
        operationDialogs.push_back(
            {compte, isNew, duplicate, flag, predefinedOperation, position, *op, *again, move != nullptr});
        if (operationAnswers.empty())
            return false;
        std::optional<OperationAnswer> answer = operationAnswers.front();
        operationAnswers.pop_front();
        if (!answer)
            return false;
        if (answer->edit)
            answer->edit(*op);
        *again = answer->again;
        *splitRequest = answer->splitRequest;
        if (answer->predefinedList)
            *predefinedList = *answer->predefinedList;
        if (move && answer->move != 0)
            *move = answer->move;
        return true;
    }

    // Every split-line editor shown: its call, the operation and the line
    // it opened on.
    struct SousOperationShown {
        ORVCompteInterface* compte;
        bool isNew, duplicate;
        short predefinedSousOp;
        Operation op;
        SousOperation line;
    };
    std::vector<SousOperationShown> sousOperationDialogs;
    // Next split-line editor answers: nullopt cancels; otherwise `edit`
    // (may be empty) changes the line and the editor confirms.
    std::deque<std::optional<std::function<void(SousOperation&)>>> sousOperationAnswers;

    bool EditCompteSousOperation(ORVCompteInterface* compte, bool isNew, bool duplicate, Operation& op,
                                 short predefinedSousOp, SousOperation* line) override
    {
        sousOperationDialogs.push_back({compte, isNew, duplicate, predefinedSousOp, op, *line});
        if (sousOperationAnswers.empty())
            return false;
        std::optional<std::function<void(SousOperation&)>> answer = sousOperationAnswers.front();
        sousOperationAnswers.pop_front();
        if (!answer)
            return false;
        if (*answer)
            (*answer)(*line);
        return true;
    }

    // The bank-label rule editor: the name and the rule offered; answered
    // as AnswerWith does.
    struct TelLibelleShown {
        std::string name;  // Mac Roman
        LibelleTelematique rule;
    };
    std::vector<TelLibelleShown> telLibelleDialogs;
    std::deque<std::optional<std::function<void(LibelleTelematique&)>>> telLibelleAnswers;
    bool EditCompteTelLibelle(ORVCompteInterface*, unsigned char* name, LibelleTelematique* rule) override
    {
        telLibelleDialogs.push_back({std::string(reinterpret_cast<const char*>(name + 1), name[0]), *rule});
        return AnswerWith(telLibelleAnswers, *rule);
    }

    // Register dialogs: settling, reconciling, transfers, applying -----------

    // Pops the next scripted answer: nullopt (or none left) cancels;
    // otherwise the edit, when given, changes the value and the dialog
    // confirms.
    template <typename T>
    static bool AnswerWith(std::deque<std::optional<std::function<void(T&)>>>& answers, T& value)
    {
        if (answers.empty())
            return false;
        std::optional<std::function<void(T&)>> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        if (*answer)
            (*answer)(value);
        return true;
    }

    // Every settlement dialog shown: its count, total, lines and the choices
    // it opened with.
    struct ReglementShown {
        long count;
        double total;
        std::vector<ListDataItem> lines;
        ReglementChoices choices;
    };
    std::vector<ReglementShown> reglementDialogs;
    // Next answers: nullopt cancels; otherwise `edit` (may be empty) changes
    // the choices and the dialog confirms.
    std::deque<std::optional<std::function<void(ReglementChoices&)>>> reglementAnswers;

    bool EditCompteReglement(ORVCompteInterface*, long count, double total, const CPArray_T<ListDataItem>& lines,
                             ReglementChoices* choices) override
    {
        ReglementShown shown{count, total, {}, *choices};
        for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
            ListDataItem line;
            lines.GetArrayItem(i, &line);
            shown.lines.push_back(line);
        }
        reglementDialogs.push_back(std::move(shown));
        return AnswerWith(reglementAnswers, *choices);
    }

    // Every reconciliation dialog shown: the bank date, total and count.
    struct PointageShown {
        CPDate date;
        double total;
        long count;
    };
    std::vector<PointageShown> pointageDialogs;
    // Next answers: nullopt cancels; otherwise the amount and `edit` (may be
    // empty) changing the register's settings, and the dialog confirms.
    struct PointageAnswer {
        double amount = 0;
        std::function<void(ORVCompteListPrefs&)> edit;
    };
    std::deque<std::optional<PointageAnswer>> pointageAnswers;

    bool EditComptePointage(ORVCompteInterface*, CPDate date, double total, long count, double* amount,
                            ORVCompteListPrefs* prefs) override
    {
        pointageDialogs.push_back({date, total, count});
        if (pointageAnswers.empty())
            return false;
        std::optional<PointageAnswer> answer = pointageAnswers.front();
        pointageAnswers.pop_front();
        if (!answer)
            return false;
        *amount = answer->amount;
        if (answer->edit)
            answer->edit(*prefs);
        return true;
    }

    // Every transfer dialog shown: the two boxes as they opened.
    std::vector<std::pair<bool, bool>> virementDialogs;
    // Next answers: nullopt cancels; otherwise the two boxes (same sign,
    // link) as the user leaves them.
    std::deque<std::optional<std::pair<bool, bool>>> virementAnswers;

    bool EditCompteVirement(bool* sameSign, bool* keepLink) override
    {
        virementDialogs.emplace_back(*sameSign, *keepLink);
        if (virementAnswers.empty())
            return false;
        std::optional<std::pair<bool, bool>> answer = virementAnswers.front();
        virementAnswers.pop_front();
        if (!answer)
            return false;
        *sameSign = answer->first;
        *keepLink = answer->second;
        return true;
    }

    // Every apply dialog shown, with the record it opened on.
    std::vector<ApplyRecord> applyDialogs;
    // Next answers: nullopt cancels; otherwise `edit` (may be empty) changes
    // the record and the dialog confirms.
    std::deque<std::optional<std::function<void(ApplyRecord&)>>> applyAnswers;

    bool EditCompteApplyRecord(ORVCompteInterface*, ApplyRecord* record) override
    {
        applyDialogs.push_back(*record);
        return AnswerWith(applyAnswers, *record);
    }

    // (end of settling dialogs)

    // Register dialogs: deposits and payment files ----------------------------

    // Every deposit dialog shown: its count, total and the choices it opened
    // with.
    struct RemiseShown {
        long count;
        double total;
        RemiseChoices choices;
    };
    std::vector<RemiseShown> remiseDialogs;
    // Next answers: nullopt cancels; otherwise `edit` (may be empty) changes
    // the choices and the dialog confirms.
    std::deque<std::optional<std::function<void(RemiseChoices&)>>> remiseAnswers;

    bool EditCompteRemise(ORVCompteInterface*, long count, double total, RemiseChoices* choices) override
    {
        remiseDialogs.push_back({count, total, *choices});
        return AnswerWith(remiseAnswers, *choices);
    }

    // (end of deposit dialogs)

    // Register dialogs: grouping and instalments ------------------------------

    // The values of a grouping dialog: the label (Mac Roman bytes, no
    // length byte), the date and the mode.
    struct GrouperValues {
        std::string label;
        CPDate date = 0;
        short mode = 0;
    };
    // Every grouping dialog shown: its count, total and the values it opened
    // with.
    struct GrouperShown {
        long count;
        double total;
        GrouperValues values;
    };
    std::vector<GrouperShown> grouperDialogs;
    // Next answers: nullopt cancels; otherwise `edit` (may be empty) changes
    // the values and the dialog confirms.
    std::deque<std::optional<std::function<void(GrouperValues&)>>> grouperAnswers;

    bool EditCompteGrouper(ORVCompteInterface*, long count, double total, unsigned char* label, CPDate* date,
                           short* mode) override
    {
        GrouperValues values{std::string(reinterpret_cast<const char*>(label + 1), label[0]), *date, *mode};
        grouperDialogs.push_back({count, total, values});
        if (!AnswerWith(grouperAnswers, values))
            return false;
        // The field holds a label's 99 characters at most.
        const std::size_t length = std::min<std::size_t>(values.label.size(), 99);
        label[0] = static_cast<unsigned char>(length);
        std::copy_n(values.label.begin(), length, label + 1);
        *date = values.date;
        *mode = values.mode;
        return true;
    }

    // The plan of an instalment dialog.
    struct EchelonnementPlan {
        CPDate firstDate = 0;
        short step = 0;
        TimeUnit unit = 0;
        short count = 0;
    };
    // Every instalment dialog shown, with the plan it opened with.
    std::vector<EchelonnementPlan> echelonnementDialogs;
    // Next answers: nullopt cancels; otherwise `edit` (may be empty) changes
    // the plan and the dialog confirms.
    std::deque<std::optional<std::function<void(EchelonnementPlan&)>>> echelonnementAnswers;

    bool EditCompteEchelonnement(ORVCompteInterface*, CPDate* firstDate, short* step, TimeUnit* unit,
                                 short* count) override
    {
        EchelonnementPlan plan{*firstDate, *step, *unit, *count};
        echelonnementDialogs.push_back(plan);
        if (!AnswerWith(echelonnementAnswers, plan))
            return false;
        *firstDate = plan.firstDate;
        *step = plan.step;
        *unit = plan.unit;
        *count = plan.count;
        return true;
    }

    // (end of grouping dialogs)

    // Register dialogs: display, predefined and automatic, cheques, import ---

    // (end of display dialogs)

    // Every mail form opened, with copies of its texts (Mac Roman bytes).
    struct SendMailShown {
        std::string title, sender, subject;
        std::vector<std::string> recipients;
        bool options[4] = {};
        CPFileSpec templatesFolder;  // empty when none was given
        std::string server;
        int port = 0;
        bool authenticate = false;
        std::string login, password;
        void* context = nullptr;
        ORVSendMailProc sendCallback = nullptr;
        std::vector<ORVSendMailEnclosure> enclosures;
        short variables = 0;  // the names the form lists
    };
    std::vector<SendMailShown> sendMailForms;
    // Whether the next forms open (true) or fail to (false).
    bool sendMailOpens = true;

    bool DisplaySendMail(const ORVSendMailForm& form) override
    {
        auto text = [](const unsigned char* t) {
            return t ? std::string(reinterpret_cast<const char*>(t + 1), t[0]) : std::string();
        };
        SendMailShown shown;
        shown.title = text(form.title);
        shown.sender = text(form.sender);
        shown.subject = text(form.subject);
        shown.server = text(form.server);
        shown.port = form.port;
        shown.authenticate = form.authenticate;
        shown.login = text(form.login);
        shown.password = text(form.password);
        shown.context = form.context;
        shown.sendCallback = form.sendCallback;
        std::copy(std::begin(form.options), std::end(form.options), shown.options);
        if (form.templatesFolder)
            shown.templatesFolder = *form.templatesFolder;
        if (form.enclosures)
            shown.enclosures = *form.enclosures;
        if (form.variablesProvider)
            shown.variables = form.variablesProvider->GetNbOfVariables();
        if (form.recipientStrings)
            for (unsigned int i = 1; i <= form.recipientStrings->GetNumItems(); ++i) {
                unsigned char recipient[256];
                form.recipientStrings->GetArrayItem(i, &recipient);
                shown.recipients.push_back(text(recipient));
            }
        sendMailForms.push_back(std::move(shown));
        return sendMailOpens;
    }

    // The colour chooser: the colour it opened on each time, and its next
    // answers (none cancels).
    struct ColorAnswer {
        short colorID;
        RGBColor color;
        std::string name;  // Mac Roman
    };
    std::vector<short> colorChoosers;
    std::deque<std::optional<ColorAnswer>> colorAnswers;

    bool ChooseColor(short* colorID, RGBColor* color, unsigned char* name, Point*) override
    {
        colorChoosers.push_back(*colorID);
        if (colorAnswers.empty())
            return false;
        std::optional<ColorAnswer> answer = colorAnswers.front();
        colorAnswers.pop_front();
        if (!answer)
            return false;
        *colorID = answer->colorID;
        if (color)
            *color = answer->color;
        if (name) {
            name[0] = static_cast<unsigned char>(std::min<std::size_t>(answer->name.size(), 255));
            std::copy_n(answer->name.begin(), name[0], name + 1);
        }
        return true;
    }

private:
    bool ShowSelection(SelectionShown shown, const unsigned char* name)
    {
        shown.name.assign(name, name + 1 + name[0]);
        if (selectionEdit && shown.mask)
            selectionEdit(*shown.mask);
        selectionDialogs.push_back(std::move(shown));
        if (selectionAnswers.empty())
            return false;
        const bool accepted = selectionAnswers.front();
        selectionAnswers.pop_front();
        return accepted;
    }
};
