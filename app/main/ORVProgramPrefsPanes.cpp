/*
 * Makes the panes of the group settings by pane ID. ProgramPrefsPaneFactory builds the three
 * business panes itself and hands any other ID, with the same arguments, to the micro-enterprise
 * factory, whose answer it returns unchanged.
 */
#include "app/main/ORVProgramPrefsPanes.h"

#include "app/business/microenterprise/ORVAutoEntPrefsPanes.h"
#include "app/group/assistants/ORVProUserPrefsPanes.h"

namespace {

constexpr short kAchatsPane = 19;
constexpr short kFacturesPane = 20;
constexpr short kSiteMarchandPane = 26;

class ProgramPrefsPaneFactory : public ORVUserPrefsPaneFactory {
public:
    std::unique_ptr<CPFormView> MakePane(short paneID, ORVUserPreferences& group, CPWindow* window,
                                         CPPane* parentPane, unsigned int id, long left, long top, long width,
                                         long height, long resizing, CPFormView* parentForm) override
    {
        switch (paneID) {
            case kAchatsPane:
                return std::make_unique<ORVUserPrefsAchatFormView>(group, window, parentPane, id, left, top, width,
                                                                   height, resizing, parentForm);
            case kFacturesPane:
                return std::make_unique<ORVUserPrefsFacturesFormView>(group, window, parentPane, id, left, top, width,
                                                                      height, resizing, parentForm);
            case kSiteMarchandPane:
                return std::make_unique<ORVUserPrefsSiteMarchandFormView>(group, window, parentPane, id, left, top,
                                                                          width, height, resizing, parentForm);
            default:
                // What an unknown ID gives is the second factory's decision. A pane added above
                // needs an ID that factory does not serve, since the cases are tried first and
                // would hide its pane.
                return ORVTheAutoEntPrefsPaneFactory().MakePane(paneID, group, window, parentPane, id, left, top,
                                                                width, height, resizing, parentForm);
        }
    }
};

}  // namespace

ORVUserPrefsPaneFactory& ORVTheProgramPrefsPaneFactory()
{
    // Made on the first call and kept until the program ends, so its address can be installed.
    static ProgramPrefsPaneFactory factory;
    return factory;
}
