/*
 * Paint events seen by eventFilter set the times, and PostReading queues a user event to the
 * filter itself, on which event() reads the memory. Finish writes the figures out and ends the
 * process, putting itself off until that reading is there.
 */
#pragma once
// The start-up benchmark's probe (FirstPaintProbe.cpp): an application-wide
// event filter that notes the first paint, then the home page's.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <cstdlib>
#include <string>

class FirstPaintFilter : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void Loaded(bool ok);

private:
    void Finish();
    bool ShownWindowsDrawn() const;
    void PostReading(int priority);

    const bool mAwaitPage = std::getenv("ORV_PROBE_HOME_PAGE") != nullptr;
    bool mPainted = false;
    QSet<QObject*> mDrawnWindows;
    bool mAwaitWindows = false;
    long long mPaint = 0;
    long long mDrawn = 0;
    // Negative until the reading is taken; event() ignores further requests after that.
    long mResident = -1;
    long mPeak = -1;
    bool mEngineMapped = false;
    QSet<QObject*> mWatched;
    QPointer<QWidget> mLoadedView;
    long long mPage = -1;
    long mPageResident = -1;
    long mPagePeak = -1;
    long mTree = -1;
    std::string mKind;
    std::string mTitle;
};
