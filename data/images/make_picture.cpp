// Draws the window's picture (picture.jpg, 763 x 486) once; the JPEG is
// committed and embedded as a Qt resource, so this runs only when the picture
// is redone:
//   g++ -std=c++20 -fPIC make_picture.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_picture
//   QT_QPA_PLATFORM=offscreen ./make_picture picture.jpg

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <cmath>

namespace {

void drawTrack(QPainter& p) {
    // Running-track lanes sweeping across the lower half.
    for (int lane = 0; lane < 6; ++lane) {
        QPainterPath path;
        const double y = 330 + lane * 26;
        path.moveTo(-40, y + 60);
        path.cubicTo(180, y - 70, 520, y + 40, 820, y - 120);
        QColor c(255, 255, 255, 38 + lane * 6);
        p.setPen(QPen(c, lane == 0 ? 3.0 : 1.6));
        p.drawPath(path);
    }
}

void drawBall(QPainter& p, QPointF centre, double r, QColor base) {
    QRadialGradient g(centre - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0.0, base.lighter(170));
    g.setColorAt(0.7, base);
    g.setColorAt(1.0, base.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    // Seams: two arcs and a band, abstract rather than any particular ball.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), r * 0.06));
    p.drawArc(QRectF(centre.x() - r * 1.6, centre.y() - r, r * 2, r * 2), -60 * 16, 120 * 16);
    p.drawArc(QRectF(centre.x() - r * 0.4, centre.y() - r, r * 2, r * 2), 120 * 16, 120 * 16);
    p.drawLine(QPointF(centre.x() - r, centre.y()), QPointF(centre.x() + r, centre.y()));
}

void drawDatabase(QPainter& p) {
    // A database of three stacked discs with a rising arrow beside it: the
    // program's own job, drawn in the same soft, translucent strokes.
    const QPointF c(600, 150);
    const double w = 64;  // half width of a disc
    const double h = 16;  // half height of a disc's top ellipse
    const double step = 38;
    const QColor rim(255, 255, 255, 130);
    for (int i = 2; i >= 0; --i) {
        const double top = c.y() - step * 1.5 + i * step;
        QPainterPath body;
        body.moveTo(c.x() - w, top);
        body.lineTo(c.x() - w, top + step - 6);
        body.arcTo(QRectF(c.x() - w, top + step - 6 - h, 2 * w, 2 * h), 180, 180);
        body.lineTo(c.x() + w, top);
        body.arcTo(QRectF(c.x() - w, top - h, 2 * w, 2 * h), 0, -180);
        body.closeSubpath();
        QLinearGradient g(c.x() - w, 0, c.x() + w, 0);
        g.setColorAt(0.0, QColor(0, 150, 230, 90));
        g.setColorAt(0.5, QColor(90, 200, 255, 120));
        g.setColorAt(1.0, QColor(0, 110, 200, 90));
        p.setPen(QPen(rim, 2));
        p.setBrush(g);
        p.drawPath(body);
        p.setBrush(QColor(150, 220, 255, i == 0 ? 110 : 60));
        p.drawEllipse(QRectF(c.x() - w, top - h, 2 * w, 2 * h));
    }
    // The arrow: a curved shaft rising to the upper right, ending in a head.
    QPainterPath shaft;
    shaft.moveTo(c.x() + w + 14, c.y() + 70);
    shaft.cubicTo(c.x() + w + 70, c.y() + 40, c.x() + w + 80, c.y() - 30, c.x() + w + 62,
                  c.y() - 78);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 196, 0, 170), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shaft);
    QPainterPath head;
    const QPointF tip(c.x() + w + 56, c.y() - 98);
    head.moveTo(tip);
    head.lineTo(tip + QPointF(20, 30));
    head.lineTo(tip + QPointF(-12, 26));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 196, 0, 200));
    p.drawPath(head);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("picture.jpg");

    QImage img(763, 486, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 763, 486);
    sky.setColorAt(0.0, QColor(10, 24, 72));
    sky.setColorAt(0.55, QColor(18, 70, 120));
    sky.setColorAt(1.0, QColor(12, 110, 118));
    p.fillRect(img.rect(), sky);

    // A soft pitch-green field with its centre circle and half-way line.
    QPainterPath field;
    field.moveTo(0, 300);
    field.cubicTo(250, 240, 520, 330, 763, 260);
    field.lineTo(763, 486);
    field.lineTo(0, 486);
    field.closeSubpath();
    QLinearGradient grass(0, 260, 0, 486);
    grass.setColorAt(0.0, QColor(40, 140, 80, 200));
    grass.setColorAt(1.0, QColor(16, 80, 50, 230));
    p.fillPath(field, grass);
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(380, 395), 70, 28);
    p.drawLine(QPointF(380, 292), QPointF(380, 486));

    drawTrack(p);
    drawDatabase(p);
    drawBall(p, QPointF(120, 380), 44, QColor(235, 120, 30));
    drawBall(p, QPointF(690, 360), 30, QColor(230, 230, 240));
    drawBall(p, QPointF(250, 440), 20, QColor(200, 220, 40));

    // Title text with a faint shadow.
    QFont title(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QPointF(44, 112), QStringLiteral("Norvan"));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QPointF(40, 108), QStringLiteral("Norvan"));
    QFont sub(QStringLiteral("DejaVu Sans"), 20);
    p.setFont(sub);
    p.setPen(QColor(220, 232, 255));
    p.drawText(QPointF(42, 150), QStringLiteral("vereinsverwaltung"));
    QFont tag(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    p.setFont(tag);
    p.setPen(QColor(255, 196, 0));
    p.drawText(QPointF(44, 190), QStringLiteral("SQL Update"));
    p.setPen(QPen(QColor(255, 196, 0), 3));
    p.drawLine(QPointF(44, 202), QPointF(170, 202));
    p.end();

    return img.save(out, "JPG", 90) ? 0 : 1;
}
