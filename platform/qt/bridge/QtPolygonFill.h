#pragma once
// A scan converter of its own for the many small figures of a chart,
// painted straight into a premultiplied 32-bit image: the painter's own
// costs it tens of nanoseconds a row of every figure, where a chart of
// 1,500 bars fills tens of thousands of tall, thin faces and outlines.
//
// It paints what QPainter::fillPath paints with smoothed edges in source
// over: the coverage of each pixel from the figures' exact area (non-zero
// winding, no more than full), the brush's colour or gradient taken from
// the painter's own colour table for it, blended as the painter blends.
// Each pixel comes out within a level or two of the painter's (whose
// figures are placed on a grid of 1/64 pixel).

#include <QBrush>
#include <QList>
#include <QPolygonF>

class QPainter;

// Fills the figures, given in the painter's device pixels, with the brush
// as painter.fillPath would under the painter's opacity; false, with
// nothing drawn, where it cannot and the painter must: a device other than
// a premultiplied 32-bit image, another composition, a clip, no smoothing,
// a brush other than a plain colour or a padded linear gradient, figures
// far outside the image.
// The figures may be moved by an offset first, as QPolygonF::translated
// moves them.
bool QtFillDevicePolygons(QPainter& painter, const QList<QPolygonF>& figures, const QBrush& brush,
                          QPointF offset = QPointF());
// Whether the painter's device and state let QtFillDevicePolygons paint
// (the brush and figures aside): asked before the figures are made.
bool QtFillsOnPainter(QPainter& painter);
