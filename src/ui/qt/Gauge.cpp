#include "ui/qt/Gauge.h"

#include <QtGui/QPainter>
#include <algorithm>

namespace norvan::ui::qt {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::setValue(int percent) {
    const int value = std::clamp(percent, 0, 100);
    if (value == value_) return;
    value_ = value;
    // The run holds the event loop between its progress points, so the gauge
    // paints itself now instead of waiting for the next pass of the loop.
    if (isVisible()) repaint();
}

QString Gauge::text() const {
    return QString::number(value_) + QLatin1Char('%');
}

void Gauge::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QRect all = rect();
    const int barWidth = all.width() * value_ / 100;
    const QRect bar(all.left(), all.top(), barWidth, all.height());
    const QRect ground(all.left() + barWidth, all.top(), all.width() - barWidth, all.height());
    p.fillRect(ground, groundColour_);
    p.fillRect(bar, barColour_);

    // The percentage in white over the bar and in black over the ground, so
    // it stays readable wherever the bar ends.
    const QString label = text();
    p.setFont(font());
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(all, Qt::AlignCenter, label);
    p.setClipRect(ground);
    p.setPen(Qt::black);
    p.drawText(all, Qt::AlignCenter, label);
}

}  // namespace norvan::ui::qt
