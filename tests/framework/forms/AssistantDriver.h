#pragma once
// Drives a running step assistant as its user does in the tests: the
// panel shown, its navigation buttons, and what the dialogs said.

#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "framework/forms/CPAssistantForm.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <stdexcept>
#include <string>
#include <vector>

class AssistantDriver {
protected:
    // The panel shown, of that class; throws when another one is.
    template <class Panel>
    Panel& Current()
    {
        auto* panel = open ? dynamic_cast<Panel*>(assistant->GetCurrentPanel()) : nullptr;
        if (!panel)
            throw std::logic_error("another panel is shown");
        return *panel;
    }
    CPFormViewButton& Button(unsigned int id) const { return *assistant->GetNavigationButton(id); }
    bool Next() { return Button(kCPAssistantNextItem).Push(); }
    bool Back() { return Button(kCPAssistantBackItem).Push(); }
    bool NextEnabled() const { return Button(kCPAssistantNextItem).IsEnabled(); }
    short Step() const { return assistant->GetCurrentPanelID(); }
    // Quits an assistant a test left running.
    void QuitIfOpen()
    {
        if (open)
            Button(kCPAssistantQuitItem).Push();
        assistant = nullptr;
    }
    // The user types `utf8` into the field.
    static void Type(CPFormViewTextField& field, const std::string& utf8)
    {
        unsigned char text[256];
        field.EnterText(CPUtf8ToPString(utf8, text));
    }
    // The texts of the dialogs shown, in UTF-8.
    static std::vector<std::string> TextsOf(const CPRecordingDialogs& dialogs)
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            texts.push_back(CPPStringToUtf8(CPString(shown.message.c_str())));
        return texts;
    }

    CPAssistantForm* assistant = nullptr;  // deletes itself; valid while `open`
    bool open = false;
};
