#pragma once
// The Qt host of a description-driven dialog: a QDialog whose client area is
// the dialog's content view, the item objects made by the loaders
// (QtDialogItems.h) and the modal passes (for the sources and tests of
// platform/qt; the program installs the factory, MakeQtDialogHostFactory).
//
// A pass is one nested QEventLoop, run under a ModalRun so that timers wait,
// and ended by the first event method that stops it, with its stop code.
// Return and Escape belong to the dialog, not to QDialog's own handling:
// Return presses the button made with button type 1, Escape the one of type
// 2, and a window closed by the window manager stays open and ends the
// running pass with 2, the code of Escape.

#include "framework/dialogs/CPDialogHost.h"
#include "platform/qt/dialogs/QtDialogItems.h"

#include <memory>
#include <string>
#include <vector>

class QDialog;
class QEventLoop;

class CocoaDialogController final : public CPDialogHost {
public:
    // The window starts hidden, 800 × 500, centred on the screen.
    explicit CocoaDialogController(CPDialog* dialog);
    ~CocoaDialogController() override;

    CPDialogItemHost* LoadButton(int index, int type, const std::string& title, CPDialogContainer& container,
                                 const Rect& position, int buttonType) override;
    CPDialogItemHost* LoadRadioButton(int index, int type, const std::string& title, CPDialogContainer& container,
                                      const Rect& position) override;
    CPDialogItemHost* LoadCheckBox(int index, int type, const std::string& title, CPDialogContainer& container,
                                   const Rect& position) override;
    CPDialogItemHost* LoadStaticText(int index, int type, const std::string& title, CPDialogContainer& container,
                                     const Rect& position) override;
    CPDialogItemHost* LoadEditField(int index, int type, const std::string& title, CPDialogContainer& container,
                                    const Rect& position) override;
    CPDialogItemHost* LoadPasswordField(int index, int type, const std::string& title, CPDialogContainer& container,
                                        const Rect& position) override;
    CPDialogItemHost* LoadPopUp(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadComboBox(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadProgressBar(int index, int type, long max, CPDialogContainer& container,
                                      const Rect& position) override;
    CPDialogItemHost* LoadTabView(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadTabItem(int index, int type, int tabIndex, CPDialogContainer& page, const std::string& title,
                                  CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadList(int index, int type, CPDialogContainer& container, const Rect& position,
                               bool marks) override;
    CPDialogItemHost* LoadUserItem(int index, int type, CPDialogContainer& container, const Rect& position) override;
    CPDialogItemHost* LoadBox(int index, int type, CPDialogContainer& container, CPDialogContainer& content,
                              const Rect& position) override;

    CPDialogContainer& DialogView() override { return mDialogView; }
    CPDialogContainer& MakeTabPageView(const CPHostRect& frame, const std::string& title) override;
    CPDialogContainer& MakeBoxContentView(const CPHostRect& frame) override;

    void SetWindowTitle(const std::string& title) override;
    std::string WindowTitle() const override;
    void SetWindowSize(double width, double height) override;
    CPHostRect WindowFrame() const override;
    void SetWindowOrigin(double x, double y) override;
    void CenterWindow() override;
    // The primary screen's available area; the window's own size without
    // one.
    CPHostRect WindowsArea() const override;
    void RefreshDialogView() override;
    // Over an image of the content view's size.
    std::unique_ptr<CPGraphicEnv> MakeGraphicEnv() override;

    void Show() override;
    int RunModalSession() override;
    void Close() override;

    QDialog* Window() const;
    // Whether a pass is running.
    bool InPass() const { return mLoop != nullptr; }

protected:
    void StopModal(int code) override;
    bool HasModalWindow() const override { return InPass(); }

private:
    class DialogWindow;

    template <class Item, class... Args>
    Item* Register(int index, Args&&... args);

    // First: the window holds it from its making.
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
    QEventLoop* mLoop = nullptr;
    // Set by StopModal for the running pass: a pass that ends without it
    // was ended by the platform.
    bool* mStopped = nullptr;
    QtDialogContainer mDialogView;
    // Tab pages and box contents, made for the loaders.
    std::vector<std::unique_ptr<QtDialogContainer>> mMadeViews;
};

class QtDialogHostFactory final : public CPDialogHostFactory {
public:
    std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override;
};
