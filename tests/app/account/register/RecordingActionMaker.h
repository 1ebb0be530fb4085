/*
 * Swaps the register's real actions for ones that append a line of text to a shared log when
 * DoAction runs, so a test can compare what ran and in which order. A RecordingMaker installs
 * itself through ORVSetCompteListActionMaker for its own lifetime; its overrides turn their
 * arguments into a name and hand it to the private Make, which ties the action to the maker's log.
 * Making and running are separate moments: applied grows when an action is made, while log, steps
 * and convertingSeen change when it runs. The actions point into the maker, so it must outlive
 * them.
 */
#pragma once
// A maker of the register's actions that logs the name of each action it
// makes when that action runs, instead of running the real one; the
// operation dialog answers the steps scripted (0 when none is left).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/register/ORVCompteList.h"
#include "framework/core/CPAction.h"

// An action that writes its name in the log when run.
class LoggedAction : public CPAction {
public:
    LoggedAction(std::vector<std::string>& log, std::string name, std::function<void()> run)
        : mLog(&log), mName(std::move(name)), mRun(std::move(run))
    {
    }
    bool DoAction() override
    {
        mLog->push_back(mName);
        // Make passes an empty function by default, and calling an empty std::function throws,
        // hence the test.
        if (mRun)
            mRun();
        return true;
    }

private:
    std::vector<std::string>* mLog;
    std::string mName;
    std::function<void()> mRun;
};

// Makes logged actions; the operation dialog answers the steps scripted
// (0 when none is left).
class RecordingMaker : public ORVCompteListActionMaker {
public:
    RecordingMaker() { ORVSetCompteListActionMaker(this); }
    // Clears the slot instead of restoring an earlier maker, so makers must not be nested.
    ~RecordingMaker() override { ORVSetCompteListActionMaker(nullptr); }
    // The registered address and the lambdas below are tied to this one object, so a copy would
    // not be the installed maker.
    RecordingMaker(const RecordingMaker&) = delete;
    RecordingMaker& operator=(const RecordingMaker&) = delete;

    static std::string Name(ORVCompteListActionKind kind) { return "list " + std::to_string(static_cast<int>(kind)); }

    std::unique_ptr<CPAction> MakeApplyRecordAction(ORVCompteRegister&, const ApplyRecord& record) override
    {
        applied.push_back(record);
        return Make("apply record");
    }
    std::unique_ptr<CPAction> MakeListAction(ORVCompteListActionKind kind, ORVCompteRegister&) override { return Make(Name(kind)); }
    std::unique_ptr<CPAction> MakeAddOperationsAction(ORVCompteRegister&, bool titres, short predefined) override
    {
        return Make("add " + std::to_string(titres) + " " + std::to_string(predefined));
    }
    std::unique_ptr<CPAction> MakeAddSsOperationAction(ORVCompteRegister&, short predefined) override
    {
        return Make("add split " + std::to_string(predefined));
    }
    std::unique_ptr<CPAction> MakeDropAction(ORVCompteRegister&, CPHandleStream&) override { return Make("drop"); }
    std::unique_ptr<CPAction> MakeMoveSousOpsAction(ORVCompteRegister&, const CPArray_T<ListDataItem>& lines,
                                                    unsigned int target) override
    {
        // Lines count from 1. With target 7 and one line of type 1, operation 12, split 3, the
        // name is "move to 7 1:12/3".
        std::string name = "move to " + std::to_string(target);
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            name += " " + std::to_string(line.type) + ":" + std::to_string(line.data.sousOp.op) + "/" +
                    std::to_string(line.data.sousOp.sousOp);
        }
        return Make(name);
    }
    std::unique_ptr<CPAction> MakeImportFileAction(ORVCompteRegister&, const CPFileSpec&, bool flag) override
    {
        // The flag is read when the action runs, not when it is made, so the test sees its value
        // during the import.
        return Make("import " + std::to_string(flag), [this] { convertingSeen.push_back(gConvertingFile); });
    }
    std::unique_ptr<CPAction> MakeEditOperationAction(ORVCompte&, unsigned int opId, short* step) override
    {
        // The step pointer is kept until the action runs and must still be valid then. With steps
        // {2, 5}, three runs answer 2, 5 and 0.
        return Make("edit " + std::to_string(opId), [this, step] {
            *step = steps.empty() ? 0 : steps.front();
            if (!steps.empty())
                steps.pop_front();
        });
    }
    std::unique_ptr<CPAction> MakeEditSsOperationAction(ORVCompte&, unsigned int opId, unsigned int sousOpId) override
    {
        return Make("edit split " + std::to_string(opId) + " " + std::to_string(sousOpId));
    }
    std::unique_ptr<CPAction> MakeAdjustDatesPointageAction(ORVCompte&) override { return Make("adjust dates"); }
    std::unique_ptr<CPAction> MakeAdjustOpPrevuesAction(ORVCompte&) override { return Make("adjust planned"); }

    std::vector<std::string> log;
    std::vector<ApplyRecord> applied;
    std::deque<short> steps;
    std::vector<bool> convertingSeen;

private:
    std::unique_ptr<CPAction> Make(std::string name, std::function<void()> run = {})
    {
        return std::make_unique<LoggedAction>(log, std::move(name), std::move(run));
    }
};
