#pragma once
// What the control and menu tests share: a command handler whose answers a
// test sets, the menu descriptions the ready-made menus read, and Pascal
// strings from literals.

#include "framework/core/CPCommand.h"
#include "framework/core/CPMenuDescription.h"
#include "tests/framework/core/StringTestSupport.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct CommandAnswer {
    bool known = true;
    bool enabled = true;
    bool checked = false;
};

class ScriptedHandler : public CPCommandHandler {
public:
    std::map<unsigned long, CommandAnswer> answers;
    std::vector<unsigned long> done;
    // Runs inside DoCommand, before it answers.
    std::function<void(unsigned long)> onCommand;

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        const auto found = answers.find(command);
        if (found == answers.end() || !found->second.known)
            return false;
        *enabled = found->second.enabled;
        *checked = found->second.checked;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        done.push_back(command);
        if (onCommand)
            onCommand(command);
        return true;
    }
};

// A length-prefixed copy of a literal, valid while the object lives.
class PString {
public:
    PString(const std::string& text) : mBytes(1, static_cast<unsigned char>(text.size()))
    {
        mBytes.insert(mBytes.end(), text.begin(), text.end());
    }
    operator unsigned char*() { return mBytes.data(); }

private:
    std::vector<unsigned char> mBytes;
};

// The one item of local menu 13, the empty choice of pop-ups.
inline const std::string kUndefinedChoice =
    "Non d\x8E"
    "finie";

inline std::string FromPString(const unsigned char* text)
{
    return Bytes(text);
}

// Menu 251 (text sizes), 252 (text styles, separators as "sep" entries) and
// 300 (months with a "-" separator), installed for the scope.
class MenuFixtures {
public:
    MenuFixtures() : mPrevious(CPSetMenuDescriptionProvider(&tables))
    {
        CPMenuDescription sizes{"Taille", 251, 8, {}};
        for (const char* size : {"6", "9", "10", "11", "12", "14", "18", "24"})
            sizes.items.push_back(Entry("line", size));
        tables.Add(sizes);
        CPMenuDescription styles{"Style", 252, 10, {}};
        for (const char* name :
             {"Normal", "", "Gras", "Italique", "Souligné", "Relief", "Ombré", "", "Condensé", "Étendu"})
            styles.items.push_back(Entry(*name ? "line" : "sep", name));
        tables.Add(styles);
        tables.Add(CPMenuDescription{"Mois", 300, 3, {Entry("", "Janvier"), Entry("", "-"), Entry("", "Février")}});
    }
    ~MenuFixtures() { CPSetMenuDescriptionProvider(mPrevious); }

    CPMenuDescriptionTable tables;

private:
    static CPMenuDescriptionItem Entry(const char* type, const char* title)
    {
        CPMenuDescriptionItem item;
        item.type = type;
        item.title = title;
        return item;
    }

    CPMenuDescriptionProvider* mPrevious;
};
