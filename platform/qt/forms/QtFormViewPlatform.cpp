#include "platform/qt/forms/QtFormViewPlatform.h"

#include "framework/ui/CPPane.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/windows/QtWindowHost.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

QRect InContent(QWidget& content, QWidget* widget)
{
    return QRect(widget->mapTo(&content, QPoint(0, 0)), widget->size());
}

}  // namespace

void QtFormViewPlatform::ScaleView(CPPane& pane, double ratio)
{
    if (auto* view = dynamic_cast<QtHostView*>(pane.GetCocoaView()))
        view->ScaleUnitSquare(ratio);
    pane.Refresh();
}

std::vector<QWidget*> QtKeyViewOrder(QWidget& content)
{
    struct Entry {
        QWidget* widget;
        QRect place;
    };
    std::vector<Entry> entries;
    for (QWidget* widget : content.findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&content) && !widget->focusProxy())
            entries.push_back({widget, InContent(content, widget)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
    });
    std::vector<QWidget*> order;
    std::size_t rowStart = 0;
    while (rowStart < entries.size()) {
        const QRect& first = entries[rowStart].place;
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < entries.size() && entries[rowEnd].place.center().y() <= first.bottom())
            ++rowEnd;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         entries.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Entry& a, const Entry& b) { return a.place.left() < b.place.left(); });
        for (std::size_t n = rowStart; n < rowEnd; ++n)
            order.push_back(entries[n].widget);
        rowStart = rowEnd;
    }
    return order;
}

void QtFormViewPlatform::SetAutodisplay(CPWindow& window, bool on)
{
    auto* host = dynamic_cast<QtWindowHost*>(window.GetCocoaController());
    if (QWidget* widget = host ? host->Widget() : nullptr)
        widget->setUpdatesEnabled(on);
}

void QtFormViewPlatform::RecalculateKeyViewLoop(CPWindow& window)
{
    auto* host = dynamic_cast<QtWindowHost*>(window.GetCocoaController());
    QWidget* content = host ? host->ContentWidget() : nullptr;
    if (!content)
        return;
    const std::vector<QWidget*> order = QtKeyViewOrder(*content);
    for (std::size_t n = 1; n < order.size(); ++n)
        QWidget::setTabOrder(order[n - 1], order[n]);
}
