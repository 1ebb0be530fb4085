#pragma once
// The framework's standard alerts and questions on Qt (installed by
// QtHost): a message box for alerts, a small dialog with a one-line field
// for the text question. Return presses the first button, Escape the
// second (the only one of a one-button alert).

#include "framework/core/CPDialogs.h"

class QtDialogService final : public CPDialogService {
public:
    // Informational.
    bool RunAlert(const unsigned char* message, const unsigned char* defaultButton,
                  const unsigned char* cancelButton) override;
    bool RunAlertWithStyle(CPAlertStyle style, const unsigned char* message, const unsigned char* defaultButton,
                           const unsigned char* cancelButton) override;
    // The field is 400 × 22 and has the focus when the question opens.
    bool RunAsk(const unsigned char* question, unsigned char* answer, const unsigned char* defaultButton,
                const unsigned char* cancelButton) override;
    // The same with the title in the window's title bar.
    bool RunTitledAlert(const unsigned char* title, CPAlertStyle style, const unsigned char* message,
                        const unsigned char* defaultButton, const unsigned char* cancelButton) override;
    bool RunTitledAsk(const unsigned char* title, const unsigned char* question, unsigned char* answer,
                      const unsigned char* defaultButton, const unsigned char* cancelButton) override;
    // The progress dialog (906), hidden until its owner shows it; drawn at
    // once on each change, since the operation holds the event loop. None
    // when the description is missing.
    std::unique_ptr<CPProgressView> OpenProgress(const unsigned char* text, short a, short b) override;
    // The password dialog (905).
    bool RunAskPassword(const unsigned char* prompt, unsigned char* password) override;
    // The choice list, drawn by the framework's item chooser (the prompt
    // titles it).
    bool RunChooseItem(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                       int* chosen) override;
};
