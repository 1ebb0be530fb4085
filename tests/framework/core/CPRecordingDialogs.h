#pragma once
// A dialog service for tests: it records every dialog shown and answers
// questions from a script (the default button when the script is empty).
// Install it for a scope with CPRecordingDialogs::Scope.

#include "framework/core/CPDialogs.h"
#include "framework/core/CPGeometry.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class CPRecordingDialogs : public CPDialogService {
public:
    enum class Kind { Alert, Ask, Progress, Choose, Password };

    struct Shown {
        Kind kind;
        std::string message;  // Mac Roman bytes, no length byte
        std::string defaultButton;
        std::string cancelButton;       // empty for one-button alerts
        std::string answer;             // Ask: the text the field started with
        std::vector<std::string> rows;  // Choose: the rows offered
        bool hasPosition = false;       // Choose: whether a position was given
        Point position;
        CPAlertStyle style = CPAlertStyle::Informational;  // Alert
        std::string title{};                               // Alert, Ask: the window title given, if any
        int preselected = -1;                              // Choose: the row the list opened on
    };

    struct Progress {
        std::string message;
        short a = 0, b = 0;
        std::vector<short> values;
        std::vector<std::string> messages;
        bool closed = false;
        bool visible = false;      // Show was called
        std::vector<int> cursors;  // every cursor set, in order
    };

    // Installs the recorder for the scope and puts back what was there.
    class Scope {
    public:
        explicit Scope(CPRecordingDialogs& recorder) : mPrevious(CPSetDialogService(&recorder)) {}
        ~Scope() { CPSetDialogService(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CPDialogService* mPrevious;
    };

    std::vector<Shown> shown;
    std::vector<Progress> progress;
    // The messages of the dialogs shown, in order; of those of `only`'s
    // kind when given.
    std::vector<std::string> Messages(std::optional<Kind> only = std::nullopt) const
    {
        std::vector<std::string> texts;
        for (const Shown& one : shown)
            if (!only || one.kind == *only)
                texts.push_back(one.message);
        return texts;
    }
    // Next answers: true for the default button.
    std::deque<bool> answers;
    // Next texts typed into ask dialogs' fields.
    std::deque<std::string> typed;
    // Next rows picked in choice lists (0-based); kLeaveRow confirms the row
    // the list opened on (cancels when it opened on none); -1, or none
    // scripted, cancels.
    static constexpr int kLeaveRow = -2;
    std::deque<int> picks;
    // Next passwords typed; a password question with none left is
    // cancelled. What is typed is not recorded.
    std::deque<std::string> passwords;

    bool RunAlert(const unsigned char* message, const unsigned char* defaultButton,
                  const unsigned char* cancelButton) override
    {
        return RunAlertWithStyle(CPAlertStyle::Informational, message, defaultButton, cancelButton);
    }

    bool RunAlertWithStyle(CPAlertStyle style, const unsigned char* message, const unsigned char* defaultButton,
                           const unsigned char* cancelButton) override
    {
        shown.push_back(
            {Kind::Alert, Text(message), Text(defaultButton), Text(cancelButton), {}, {}, false, {}, style});
        return NextAnswer();
    }

    bool RunTitledAlert(const unsigned char* title, CPAlertStyle style, const unsigned char* message,
                        const unsigned char* defaultButton, const unsigned char* cancelButton) override
    {
        const bool answer = RunAlertWithStyle(style, message, defaultButton, cancelButton);
        shown.back().title = Text(title);
        return answer;
    }

    bool RunTitledAsk(const unsigned char* title, const unsigned char* question, unsigned char* answer,
                      const unsigned char* defaultButton, const unsigned char* cancelButton) override
    {
        const bool confirmed = RunAsk(question, answer, defaultButton, cancelButton);
        shown.back().title = Text(title);
        return confirmed;
    }

    bool RunAsk(const unsigned char* question, unsigned char* answer, const unsigned char* defaultButton,
                const unsigned char* cancelButton) override
    {
        shown.push_back(
            {Kind::Ask, Text(question), Text(defaultButton), Text(cancelButton), Text(answer), {}, false, {}});
        if (!typed.empty()) {
            std::string text = typed.front().substr(0, 255);
            typed.pop_front();
            answer[0] = static_cast<unsigned char>(text.size());
            text.copy(reinterpret_cast<char*>(answer + 1), text.size());
        }
        return NextAnswer();
    }

    bool RunChooseItem(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                       int* chosen) override
    {
        Shown entry{Kind::Choose, Text(prompt), {}, {}, {}, rows, position != nullptr, position ? *position : Point{}};
        entry.preselected = *chosen;
        shown.push_back(std::move(entry));
        if (picks.empty())
            return false;
        int pick = picks.front();
        picks.pop_front();
        if (pick == kLeaveRow)
            pick = *chosen;
        if (pick < 0)
            return false;
        *chosen = pick;
        return true;
    }

    bool RunAskPassword(const unsigned char* prompt, unsigned char* password) override
    {
        shown.push_back({Kind::Password, Text(prompt), {}, {}, {}, {}, false, {}});
        if (passwords.empty())
            return false;
        std::string text = passwords.front().substr(0, 255);
        passwords.pop_front();
        password[0] = static_cast<unsigned char>(text.size());
        text.copy(reinterpret_cast<char*>(password + 1), text.size());
        return true;
    }

    std::unique_ptr<CPProgressView> OpenProgress(const unsigned char* text, short a, short b) override
    {
        progress.push_back({Text(text), a, b, {}, {}, false, false, {}});
        shown.push_back({Kind::Progress, Text(text), {}, {}, {}, {}, false, {}});
        return std::make_unique<View>(*this, progress.size() - 1);
    }

    static std::string Text(const unsigned char* text)
    {
        return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
    }

private:
    class View : public CPProgressView {
    public:
        View(CPRecordingDialogs& owner, std::size_t index) : mOwner(owner), mIndex(index) {}
        ~View() override { mOwner.progress[mIndex].closed = true; }
        void SetValue(short percent) override { mOwner.progress[mIndex].values.push_back(percent); }
        void SetMessage(const unsigned char* text) override { mOwner.progress[mIndex].messages.push_back(Text(text)); }
        void Show() override { mOwner.progress[mIndex].visible = true; }
        void SetCursor(int cursor) override { mOwner.progress[mIndex].cursors.push_back(cursor); }

    private:
        CPRecordingDialogs& mOwner;
        std::size_t mIndex;
    };

    bool NextAnswer()
    {
        if (answers.empty())
            return true;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
