#include "platform/qt/web/QtWebModule.h"

#include "platform/qt/web/QtWebViewHost.h"

#include <QtCore/QtGlobal>
#include <QtGui/QOpenGLContext>

#include <unistd.h>

namespace QtWebEngineCore {
// The engine's own start (exported by QtWebEngineCore): the shared OpenGL
// context its views draw through. A program that links the engine has it
// run when the application object is made; one that loads the engine later
// runs it before the first view.
void initialize();
}  // namespace QtWebEngineCore

CPWebViewHost* ORVMakeWebViewHost(CPWebView& pane, const CPHostRect& frame)
{
    static const bool started = [] {
        // The engine's sandbox refuses to start for the super-user and ends
        // the whole process; such a run goes without it.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (!QOpenGLContext::globalShareContext())
            QtWebEngineCore::initialize();
        return true;
    }();
    (void)started;
    return new QtWebViewHost(pane, frame);
}
