#pragma once
// The probe of scripts/check-install (InstalledProgramProbe.cpp): it waits
// for the first web view's first page and reports it.
#include <QObject>
#include <QSet>

class QEvent;

class InstalledProgramProbe : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject* object, QEvent* event) override;

private slots:
    void Loaded(bool ok);

private:
    QSet<QObject*> mWatched;
};
