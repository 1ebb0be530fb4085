/*
 * Hands out a table of Qt Gui functions looked up by name at run time. RunningQtGui first checks
 * that a Qt Gui application runs, fills the table on the first call that passes, and returns the
 * same table afterwards.
 */
#include "system/QtGuiBinding.h"

#include "system/LateBinding.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

// Binds `slot` to the function of Qt Gui whose linkage name is `name`.
template <typename Function>
void BindQtGui(Function*& slot, const char* name, std::string& error)
{
    BindLibraryFunction(slot, kQtGuiLibrary, name, error);
}

QtGuiFunctions BindQtGuiFunctions()
{
    QtGuiFunctions bound;
    // The lookups share this one text, so a single check of it covers the whole table.
    std::string& error = bound.error;
    BindQtGui(bound.clipboard, "_ZN15QGuiApplication9clipboardEv", error);
    BindQtGui(bound.setMimeData, "_ZN10QClipboard11setMimeDataEP9QMimeDataNS_4ModeE", error);
    BindQtGui(bound.mimeData, "_ZNK10QClipboard8mimeDataENS_4ModeE", error);
    BindQtGui(bound.keyboardModifiers, "_ZN15QGuiApplication17keyboardModifiersEv", error);
    BindQtGui(bound.applicationState, "_ZN15QGuiApplication16applicationStateEv", error);
    BindQtGui(bound.focusWindow, "_ZN15QGuiApplication11focusWindowEv", error);
    BindQtGui(bound.topLevelWindows, "_ZN15QGuiApplication15topLevelWindowsEv", error);
    BindQtGui(bound.openUrl, "_ZN16QDesktopServices7openUrlERK4QUrl", error);
    return bound;
}

}  // namespace

bool QtGuiApplicationRuns()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && application->inherits("QGuiApplication");
}

const QtGuiFunctions* RunningQtGui()
{
    if (!QtGuiApplicationRuns())
        return nullptr;
    // Reached only while the application runs, so a call made too early returns null without
    // settling the table. The binding is done once: if it failed, its text stays and each later
    // call that gets here throws again.
    static const QtGuiFunctions functions = BindQtGuiFunctions();
    if (!functions.error.empty())
        throw std::runtime_error(functions.error);
    return &functions;
}
