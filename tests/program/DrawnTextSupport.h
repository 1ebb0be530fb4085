#pragma once
// What a widget's paint draws as text: the widget rendered on a device that
// keeps the texts drawn, where they start, and nothing else. The device has
// the widget's size and resolution, so that the texts are measured (and
// fitted) as on screen.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <climits>
#include <vector>

// A text a paint drew, where it started.
struct DrawnText {
    QPointF at;
    QString text;
};

// Keeps the texts drawn on it and nothing else.
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            mTransform = state.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.push_back({mTransform.map(p), item.text()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;

private:
    QTransform mTransform;
};

class TextRecordingDevice final : public QPaintDevice {
public:
    explicit TextRecordingDevice(const QWidget& widget) : mWidget(widget) {}
    QPaintEngine* paintEngine() const override { return &mEngine; }
    std::vector<DrawnText>& Texts() { return mEngine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
            case PdmWidth: return mWidget.width();
            case PdmHeight: return mWidget.height();
            case PdmDpiX:
            case PdmPhysicalDpiX: return mWidget.logicalDpiX();
            case PdmDpiY:
            case PdmPhysicalDpiY: return mWidget.logicalDpiY();
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            default: return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget& mWidget;
    mutable TextRecordingEngine mEngine;
};

// The texts `widget` draws, in its own coordinates.
inline std::vector<DrawnText> TextsDrawnBy(QWidget& widget)
{
    TextRecordingDevice device(widget);
    widget.render(&device);
    return device.Texts();
}
