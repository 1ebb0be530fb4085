/*
 * Moves and fades form items together in one parallel animation group, or puts them straight into
 * their end state when the duration is zero. Animate keeps a Track per step, lets Qt's timer drive
 * frames and opacity, and returns while the group still runs. Both ways end in Finish, which
 * settles frame, visibility and effect. Panes are reached through guarded hosts, so one that goes
 * midway is passed over.
 */
#include "platform/qt/forms/QtFormItemAnimator.h"

#include "framework/ui/CPPane.h"
#include "platform/qt/bridge/QtHostView.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QRectF>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QWidget>

namespace {

QRectF ToQt(const CPHostRect& r)
{
    return QRectF(r.x, r.y, r.width, r.height);
}

CPHostRect FromQt(const QRectF& r)
{
    return CPHostRect{r.x(), r.y(), r.width(), r.height()};
}

bool SameFrame(const CPHostRect& a, const CPHostRect& b)
{
    // Exact comparison is enough: a tiny difference merely starts a move that is hardly visible.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// One step as the animation holds it: the pane is reached through its host,
// which turns null when the pane or its host goes during the animation.
struct Track {
    CPGuardedHost<> host;
    CPFormItemAnimation::Effect effect = CPFormItemAnimation::Effect::none;
    CPHostRect endFrame;
    QPointer<QWidget> widget;  // its opacity effect is ours while it runs
};

void SetViewFrame(const CPGuardedHost<>& host, const CPHostRect& frame)
{
    if (CPPaneHost* live = host.Get())
        live->View().SetFrame(frame);
}

// Where every step ends: the end frame, the final visibility, no effect
// left on the widget.
void Finish(const std::vector<Track>& tracks)
{
    for (const Track& track : tracks) {
        // Set only for steps that fade, so the effect of any other widget is left alone. Passing
        // null also deletes the opacity effect.
        if (track.widget)
            track.widget->setGraphicsEffect(nullptr);
        SetViewFrame(track.host, track.endFrame);
        // A fade-out pane is hidden only here, since it must stay visible while it fades. A step
        // without effect keeps its visibility.
        if (CPPane* pane = track.host.Pane(); pane && track.effect != CPFormItemAnimation::Effect::none)
            pane->Show(track.effect == CPFormItemAnimation::Effect::fadeIn);
    }
}

}  // namespace

void QtFormItemAnimator::Animate(const std::vector<CPFormItemAnimation>& parts)
{
    std::vector<Track> tracks;
    tracks.reserve(parts.size());
    for (const CPFormItemAnimation& part : parts) {
        if (!part.target || !part.target->GetCocoaController())
            continue;
        tracks.push_back(Track{CPGuardedHost<>(part.target->GetCocoaController()), part.effect, part.endFrame, {}});
    }
    if (mDuration == 0) {
        Finish(tracks);
        return;
    }

    auto* group = new QParallelAnimationGroup;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Track& track = tracks[i];
        const CPFormItemAnimation& part = parts[i];
        CPPaneHost* host = track.host.Get();
        const CPHostRect start = part.hasStartFrame ? part.startFrame : host->View().Frame();
        if (!SameFrame(start, part.endFrame)) {
            // Placed at the start now, so the item does not show elsewhere before the first tick.
            // A move from x 10 to x 30 then passes x 20 at half time, as Qt's default easing is
            // linear.
            host->View().SetFrame(start);
            auto* move = new QVariantAnimation(group);
            move->setDuration(mDuration);
            move->setStartValue(ToQt(start));
            move->setEndValue(ToQt(part.endFrame));
            // The guard is copied into the lambda because the tracks are moved away before the
            // animation runs.
            QObject::connect(move, &QVariantAnimation::valueChanged, move, [guard = track.host](const QVariant& value) {
                SetViewFrame(guard, FromQt(value.toRectF()));
            });
            group->addAnimation(move);
        }
        if (part.effect == CPFormItemAnimation::Effect::none)
            continue;
        auto* view = dynamic_cast<QtHostView*>(&host->View());
        QWidget* widget = view ? view->Widget() : nullptr;
        // Without a widget there is no gradual fade; Finish still shows or hides the pane at the
        // end.
        if (!widget)
            continue;
        const bool fadeIn = part.effect == CPFormItemAnimation::Effect::fadeIn;
        auto* opacity = new QGraphicsOpacityEffect(widget);
        opacity->setOpacity(fadeIn ? 0.0 : 1.0);
        widget->setGraphicsEffect(opacity);
        track.widget = widget;
        // Shown only after the opacity is 0, or the pane would flash at full strength before
        // fading in.
        if (fadeIn && track.host.Pane())
            track.host.Pane()->Show(true);
        auto* fade = new QPropertyAnimation(opacity, "opacity", group);
        fade->setDuration(mDuration);
        fade->setStartValue(fadeIn ? 0.0 : 1.0);
        fade->setEndValue(fadeIn ? 1.0 : 0.0);
        group->addAnimation(fade);
    }

    // Counted and connected before start(), because a group with nothing to animate can finish
    // inside that call.
    ++*mRunning;
    // The lambda owns the tracks and its own copy of mRunning, and does not use the animator
    // itself.
    QObject::connect(group, &QAbstractAnimation::finished, group, [tracks = std::move(tracks), running = mRunning] {
        Finish(tracks);
        --*running;
    });
    // The group has no parent; it deletes itself when it stops, along with the animations it
    // holds.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
