#include "platform/qt/web/QtWebModule.h"

#include "platform/qt/web/QtWebViewHost.h"

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QOpenGLContext>

#include <unistd.h>

namespace {

// The engine's report of its set-up (its OpenGL and its switches, twenty
// lines at each start) and its own log lines (a transient failure of its
// GPU channel as the first page opens, told as an error) stay out of the
// user's terminal unless asked for: QT_LOGGING_RULES, which comes above
// the rules set here, brings the report back ("qt.webenginecontext=true"),
// and the engine's switches that name a log level or turn its logging on
// keep their own.
void KeepTheEnginesSetUpQuiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--log-level") || flags.contains("--enable-logging"))
        return;
    // Fatal messages alone.
    flags += flags.isEmpty() ? "--log-level=3" : " --log-level=3";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace

namespace QtWebEngineCore {
// The engine's own start (exported by QtWebEngineCore): the shared OpenGL
// context its views draw through. Qt makes that context with the
// application object when Qt::AA_ShareOpenGLContexts is set before it, as
// the program does (QtHost); an application object made without it (a
// test's) has the engine make it before the first view, late, which Qt
// warns of.
void initialize();
}  // namespace QtWebEngineCore

CPWebViewHost* ORVMakeWebViewHost(CPWebView& pane, const CPHostRect& frame)
{
    static const bool started = [] {
        // The engine's sandbox refuses to start for the super-user and ends
        // the whole process; such a run goes without it.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        KeepTheEnginesSetUpQuiet();
        if (!QOpenGLContext::globalShareContext())
            QtWebEngineCore::initialize();
        return true;
    }();
    (void)started;
    return new QtWebViewHost(pane, frame);
}
