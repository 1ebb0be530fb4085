/*
 * Keeps a ModalRun for each QMenu on screen, so that timer ticks wait until the menu has gone. A
 * filter on the application object makes the run at a menu's Show event, and Forget drops it at
 * Hide or when the menu is destroyed. The filter is the application's child, and its object name
 * marks it as installed.
 */
#include "platform/qt/bridge/QtMenuTicks.h"

#include "system/RunLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <map>
#include <memory>

namespace {

class MenuTicksFilter : public QObject {
public:
    explicit MenuTicksFilter(QObject* parent) : QObject(parent) {}
    ~MenuTicksFilter() override
    {
        // The base class would cut these connections only after mShown is gone, so they are cut
        // while the map still exists.
        for (auto& [menu, shown] : mShown)
            QObject::disconnect(shown.destroyed);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto* menu = qobject_cast<QMenu*>(object);
        if (!menu)
            return false;
        if (type == QEvent::Show) {
            // A second Show with no Hide between keeps the first run, so one Hide ends it.
            if (mShown.count(menu) == 0) {
                Shown& shown = mShown[menu];
                shown.run = std::make_unique<ModalRun>();
                // A menu deleted while shown sends no hide event.
                shown.destroyed = QObject::connect(menu, &QObject::destroyed, this, [this, menu] { Forget(menu); });
            }
        } else {
            Forget(menu);
        }
        return false;
    }

private:
    struct Shown {
        std::unique_ptr<ModalRun> run;
        QMetaObject::Connection destroyed;
    };

    void Forget(QObject* menu)
    {
        const auto it = mShown.find(menu);
        if (it == mShown.end())
            return;
        QObject::disconnect(it->second.destroyed);
        mShown.erase(it);  // the last run ending posts the held ticks
    }

    // Keyed by plain QObject, as destroyed() comes when the menu is no longer a QMenu.
    std::map<QObject*, Shown> mShown;
};

}  // namespace

void HoldTimerTicksWhileMenusShow()
{
    QCoreApplication* application = QCoreApplication::instance();
    static const QString kName = QStringLiteral("orvalis-menu-ticks");
    if (!application || application->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new MenuTicksFilter(application);
    filter->setObjectName(kName);
    application->installEventFilter(filter);
}
