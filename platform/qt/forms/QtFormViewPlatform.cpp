/*
 * Grows the text widgets of panes into the room around them, scales a pane's view, switches a
 * window's painting, and orders its Tab chain by position. Panes and windows are reached through
 * dynamic casts to their Qt hosts, so one without a Qt host is skipped. FitTexts picks the widgets
 * that show text, and FitText measures the free room and passes the growth back through the pane.
 * RecalculateKeyViewLoop links the widgets in the order QtKeyViewOrder returns. No state is kept
 * between calls.
 */
#include "platform/qt/forms/QtFormViewPlatform.h"

#include "framework/ui/CPPane.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/windows/QtWindowHost.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// `widget` must lie somewhere below `content`, as mapTo needs; nested widgets then compare in the
// same coordinates.
QRect InContent(QWidget& content, QWidget* widget)
{
    return QRect(widget->mapTo(&content, QPoint(0, 0)), widget->size());
}

// A fitted text keeps this far from its container's edges.
constexpr int kContainerMargin = 5;

QWidget* WidgetOf(CPPane& pane)
{
    auto* view = dynamic_cast<QtHostView*>(pane.GetCocoaView());
    return view ? view->Widget() : nullptr;
}

// A label showing a picture does not count, and neither does an empty text. The widget must not be
// null for the button cast, which is reached only after one of the two button types matched.
bool HoldsText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() && label->pixmap().isNull();
    return (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) &&
           !static_cast<const QAbstractButton*>(widget)->text().isEmpty();
}

// The width the text takes on one line, with what its widget adds.
int OneLineWidth(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QMargins margins = label->contentsMargins();
        // Widths in fractions of a pixel: one more holds the last one whole.
        return label->fontMetrics().horizontalAdvance(label->text()) + margins.left() + margins.right() +
               2 * label->margin() + 1;
    }
    return widget.sizeHint().width();
}

// The pane's text widget grown into the free room of its container.
void FitText(CPPane& pane, QWidget& widget)
{
    QWidget* container = widget.parentWidget();
    if (!container)
        return;
    // Relative to the container, like the siblings' geometries below, so the two compare directly.
    const QRect g = widget.geometry();
    int right = container->width() - kContainerMargin;
    int bottom = container->height() - kContainerMargin;
    for (const QObject* child : container->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        // Hidden siblings take no room, and a child that is a window of its own has its geometry
        // in other coordinates.
        if (!other || other == &widget || other->isHidden() || other->isWindow())
            continue;
        const QRect s = other->geometry();
        // Only a sibling that begins at or past the right edge and shares some height with the
        // text limits the width. `right` is the last usable column: with the text at 10 and a
        // sibling at 120 it is 119, which leaves 119 + 1 - 10 = 110 pixels. The test below does
        // the same for the height.
        if (s.left() >= g.right() && s.top() <= g.bottom() && s.bottom() >= g.top())
            right = std::min(right, s.left() - 1);
        if (s.top() >= g.bottom() && s.left() <= g.right() && s.right() >= g.left())
            bottom = std::min(bottom, s.top() - 1);
    }
    QSize size = g.size();
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label && label->wordWrap()) {
        // Down first; across too when the room below is not enough.
        // Each height asked for lays the whole text out again: the width
        // kept keeps the height already measured.
        int wanted = label->heightForWidth(size.width());
        if (wanted > size.height() && g.top() + wanted > bottom + 1 && right + 1 - g.left() > size.width()) {
            const int width = std::max(size.width(), std::min(OneLineWidth(widget), right + 1 - g.left()));
            if (width != size.width()) {
                size.setWidth(width);
                wanted = label->heightForWidth(width);
            }
        }
        // The outer max keeps the present height even when the room is smaller or negative, so a
        // fit never shrinks the widget.
        size.setHeight(std::max(size.height(), std::min(wanted, bottom + 1 - g.top())));
    } else {
        size.setWidth(std::max(size.width(), std::min(OneLineWidth(widget), right + 1 - g.left())));
        size.setHeight(std::max(size.height(), std::min(widget.sizeHint().height(), bottom + 1 - g.top())));
    }
    if (size == g.size())
        return;
    // The growth is added to the pane's own rectangle, since the widget's geometry counts from its
    // container and may have another origin.
    Rect r;
    pane.GetPosition(&r);
    r.right = static_cast<short>(r.right + size.width() - g.width());
    r.bottom = static_cast<short>(r.bottom + size.height() - g.height());
    pane.SetPosition(r, true);
}

}  // namespace

void QtFormViewPlatform::ScaleView(CPPane& pane, double ratio)
{
    if (auto* view = dynamic_cast<QtHostView*>(pane.GetCocoaView()))
        view->ScaleUnitSquare(ratio);
    pane.Refresh();
}

// Two passes: a sort by top edge finds where each row begins, then each row is sorted by left
// edge. One sort cannot do both, because fields of one row may differ by a few pixels in height.
std::vector<QWidget*> QtKeyViewOrder(QWidget& content)
{
    struct Entry {
        QWidget* widget;
        QRect place;
    };
    std::vector<Entry> entries;
    for (QWidget* widget : content.findChildren<QWidget*>()) {
        // isVisibleTo also accepts widgets of a window not shown yet. A widget with a focus proxy
        // hands its focus on, so it gets no place of its own.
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
        // Measured against the row's first widget, not the previous one, so a staircase of widgets
        // does not merge into one row. With a first widget from 10 to 29, one from 14 to 35 has
        // its centre at 24 and joins; one from 40 on starts a new row.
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

void QtFormViewPlatform::FitTexts(CPPane& pane)
{
    if (QWidget* widget = WidgetOf(pane); widget && HoldsText(widget)) {
        FitText(pane, *widget);
        return;
    }
    // Reached only when the pane itself holds no text; subpanes count from 1 until GetNthSubPane
    // returns false.
    CPPane* inside = nullptr;
    for (unsigned int n = 1; pane.GetNthSubPane(n, &inside); ++n)
        if (QWidget* widget = inside ? WidgetOf(*inside) : nullptr; widget && HoldsText(widget))
            FitText(*inside, *widget);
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
    // Each pair continues from the widget linked just before, so the calls must follow the order;
    // with fewer than two widgets nothing changes.
    const std::vector<QWidget*> order = QtKeyViewOrder(*content);
    for (std::size_t n = 1; n < order.size(); ++n)
        QWidget::setTabOrder(order[n - 1], order[n]);
}
