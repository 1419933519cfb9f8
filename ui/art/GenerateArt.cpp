// Draws the artwork of the desktop program into PNG files named by resource number:
// window backgrounds (magenta outside the window shape), three-frame buttons
// (normal, disabled, hovered-or-pressed; transparent outside the button), the
// progress bar pair and the program icon.
//
// Usage: kavi_ui_art <output folder>

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cstdio>
#include <functional>

namespace {

const QColor kKey(255, 0, 255);
const QColor kAccent(35, 105, 156);
const QColor kAccentDark(24, 76, 116);
const QColor kFrame(150, 168, 186);
const QColor kPanel(241, 241, 241);
const QColor kCardEdge(214, 221, 229);

const char *kFace = "DejaVu Sans";

QString g_outDir;
int g_failures = 0;

void Save(const QImage &image, int id) {
  const QString path = QDir(g_outDir).filePath(QString::number(id) + ".png");
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++g_failures;
  }
}

QFont Font(double pixelSize, bool bold = false) {
  QFont font(kFace);
  font.setPixelSize(int(pixelSize + 0.5));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Replaces every pixel that is mostly transparent with the key colour and makes
// the rest opaque, so the window shape has crisp magenta outside and the soft
// edge pixels keep the frame colour.
QImage KeyOutside(const QImage &drawn) {
  QImage out(drawn.size(), QImage::Format_RGB32);
  for (int y = 0; y < drawn.height(); ++y) {
    const QRgb *src = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
    QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb p = src[x];
      if (qAlpha(p) < 110) {
        dst[x] = kKey.rgb();
      } else {
        // Composite over the frame colour so edge pixels stay on the border tone.
        const int a = qAlpha(p);
        auto mix = [a](int c, int f) { return (c * a + f * (255 - a)) / 255; };
        dst[x] = qRgb(mix(qRed(p), kFrame.red()), mix(qGreen(p), kFrame.green()),
                      mix(qBlue(p), kFrame.blue()));
      }
    }
  }
  return out;
}

QImage Transparent(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A skinned window: rounded outline, a light title band with an accent rule
// under it, and a body drawn by `body` inside the frame.
QImage Window(int w, int h, int band, const std::function<void(QPainter &)> &body) {
  QImage image = Transparent(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF outer(0.5, 0.5, w - 1, h - 1);
  QPainterPath shape;
  shape.addRoundedRect(outer, 9, 9);
  p.fillPath(shape, kFrame);

  QPainterPath inner;
  inner.addRoundedRect(outer.adjusted(1, 1, -1, -1), 8, 8);
  p.fillPath(inner, QColor(250, 251, 252));
  p.setClipPath(inner);

  QLinearGradient bandFill(0, 0, 0, band);
  bandFill.setColorAt(0, QColor(255, 255, 255));
  bandFill.setColorAt(1, QColor(226, 234, 242));
  p.fillRect(QRectF(0, 0, w, band), bandFill);
  p.fillRect(QRectF(0, band, w, 2), kAccent);
  p.fillRect(QRectF(0, band + 2, w, 1), QColor(255, 255, 255, 160));
  p.fillRect(QRectF(0, band + 3, w, h - band - 3), kPanel);
  body(p);
  p.end();
  return KeyOutside(image);
}

// A white card with a soft edge, the frame of a group of controls.
void Card(QPainter &p, const QRectF &r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  p.fillPath(path.translated(0, 1), QColor(0, 0, 0, 14));
  p.fillPath(path, Qt::white);
  p.setPen(QPen(kCardEdge, 1));
  p.drawPath(path);
  p.restore();
}

// The small program mark used in the title bands: the icon scaled down.
QImage g_icon;

void TitleMark(QPainter &p, int x, int y, int size) {
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(x, y, size, size), g_icon);
  p.restore();
}

// ---- Icon -------------------------------------------------------------

QImage DrawIcon() {
  const int s = 256;
  QImage image = Transparent(s, s);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Back page: the PDF, red.
  auto page = [&](const QRectF &r, const QColor &top, const QColor &bottom) {
    QPainterPath path;
    const double fold = r.width() * 0.28;
    path.moveTo(r.left() + 10, r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom() - 10);
    path.quadTo(r.right(), r.bottom(), r.right() - 10, r.bottom());
    path.lineTo(r.left() + 10, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 10);
    path.lineTo(r.left(), r.top() + 10);
    path.quadTo(r.left(), r.top(), r.left() + 10, r.top());
    p.fillPath(path.translated(3, 5), QColor(0, 0, 0, 50));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold - 8);
    corner.quadTo(r.right() - fold, r.top() + fold, r.right() - fold + 8, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.fillPath(corner, QColor(255, 255, 255, 110));
  };
  page(QRectF(20, 14, 140, 180), QColor(232, 76, 61), QColor(176, 42, 32));
  p.setPen(Qt::white);
  p.setFont(Font(34, true));
  p.drawText(QRectF(26, 20, 100, 42), Qt::AlignLeft | Qt::AlignVCenter, "PDF");

  page(QRectF(98, 64, 140, 180), QColor(70, 140, 206), kAccentDark);
  p.setFont(Font(96, true));
  p.drawText(QRectF(98, 98, 140, 130), Qt::AlignCenter, "W");

  // Arrow from the PDF to the document.
  QPainterPath arrow;
  arrow.moveTo(30, 218);
  arrow.lineTo(70, 218);
  arrow.lineTo(70, 204);
  arrow.lineTo(96, 228);
  arrow.lineTo(70, 252);
  arrow.lineTo(70, 238);
  arrow.lineTo(30, 238);
  arrow.closeSubpath();
  p.fillPath(arrow.translated(2, 2), QColor(0, 0, 0, 50));
  p.fillPath(arrow, QColor(46, 160, 90));
  p.end();
  return image;
}

// ---- Buttons: faces only; the program draws each caption over its frame ----

enum class ButtonKind { Normal, Primary, Stop };

struct FrameStyle {
  QColor top, bottom, border;
};

FrameStyle StyleFor(ButtonKind kind, int frame) {
  switch (kind) {
    case ButtonKind::Primary:
      if (frame == 1) return {QColor(205, 214, 223), QColor(190, 200, 210), QColor(176, 186, 196)};
      if (frame == 2) return {QColor(84, 160, 226), QColor(39, 118, 178), kAccentDark};
      return {QColor(66, 142, 208), kAccent, kAccentDark};
    case ButtonKind::Stop:
      if (frame == 1) return {QColor(223, 208, 205), QColor(210, 194, 190), QColor(196, 180, 176)};
      if (frame == 2) return {QColor(242, 112, 92), QColor(200, 68, 50), QColor(150, 44, 32)};
      return {QColor(226, 92, 74), QColor(178, 54, 40), QColor(140, 40, 30)};
    case ButtonKind::Normal:
      break;
  }
  if (frame == 1) return {QColor(246, 246, 246), QColor(236, 236, 236), QColor(208, 208, 208)};
  if (frame == 2) return {QColor(236, 245, 253), QColor(204, 225, 244), kAccent};
  return {QColor(255, 255, 255), QColor(228, 234, 240), QColor(160, 176, 192)};
}

void Button(int id, int w, int h, ButtonKind kind = ButtonKind::Normal) {
  QImage image = Transparent(w * 3, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double radius = h >= 36 ? 6 : 4;
  for (int frame = 0; frame < 3; ++frame) {
    const FrameStyle st = StyleFor(kind, frame);
    const QRectF r(frame * w + 0.5, 0.5, w - 1, h - 2);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    if (frame != 1) p.fillPath(path.translated(0, 1), QColor(0, 0, 0, 28));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, st.top);
    g.setColorAt(1, st.bottom);
    p.fillPath(path, g);
    p.setPen(QPen(st.border, 1));
    p.drawPath(path);
    // A thin highlight along the top edge gives the face some depth.
    p.setPen(QPen(QColor(255, 255, 255, frame == 1 ? 60 : 120), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
  }
  p.end();
  Save(image, id);
}

// Glyph buttons of the title bands: close and minimise.
void GlyphButton(int id, int size, bool close) {
  QImage image = Transparent(size * 3, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int frame = 0; frame < 3; ++frame) {
    const QRectF r(frame * size + 1, 1, size - 2, size - 2);
    QColor face = frame == 2 ? (close ? QColor(214, 64, 52) : QColor(196, 214, 232)) : QColor(255, 255, 255, 1);
    QPainterPath circle;
    circle.addRoundedRect(r, 4, 4);
    p.fillPath(circle, face);
    const QColor ink = frame == 1 ? QColor(180, 180, 180) : frame == 2 && close ? Qt::white : QColor(70, 84, 98);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    const double d = size * 0.2;
    if (close) {
      p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
      p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    } else {
      p.drawLine(c + QPointF(-d, d * 0.8), c + QPointF(d, d * 0.8));
    }
  }
  p.end();
  Save(image, id);
}

// Link-like buttons of the main window's title band.  The button texts are drawn
// by the program over the frames, so one face serves every caption.
void BandButton(int id, int w, int h) {
  QImage image = Transparent(w * 3, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int frame = 0; frame < 3; ++frame) {
    const QRectF r(frame * w + 0.5, 0.5, w - 1, h - 1);
    QPainterPath path;
    path.addRoundedRect(r, h / 2.0, h / 2.0);
    // Nearly invisible face so the whole button stays clickable.
    p.fillPath(path, frame == 2 ? QColor(210, 226, 242) : QColor(255, 255, 255, 1));
    if (frame == 2) {
      p.setPen(QPen(QColor(160, 190, 220), 1));
      p.drawPath(path);
    }
  }
  p.end();
  Save(image, id);
}

// ---- Progress bar -------------------------------------------------------------

void ProgressBars() {
  const int w = 400, h = 14;
  QImage empty = Transparent(w, h);
  {
    QPainter p(&empty);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, w, h), Qt::white);
    QPainterPath track;
    track.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(214, 219, 224));
    g.setColorAt(1, QColor(236, 239, 242));
    p.fillPath(track, g);
    p.setPen(QColor(186, 194, 202));
    p.drawPath(track);
  }
  Save(empty.convertToFormat(QImage::Format_RGB32), 137);

  QImage filled = Transparent(w, h);
  {
    QPainter p(&filled);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, w, h), Qt::white);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(98, 176, 236));
    g.setColorAt(0.5, QColor(52, 132, 196));
    g.setColorAt(1, kAccent);
    p.fillPath(bar, g);
    p.setClipPath(bar);
    // Diagonal stripes, the usual cue of work under way.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 34));
    for (int x = -h; x < w + h; x += 16) {
      QPolygonF stripe;
      stripe << QPointF(x, h) << QPointF(x + 8, h) << QPointF(x + 8 + h, 0) << QPointF(x + h, 0);
      p.drawPolygon(stripe);
    }
    p.fillRect(QRectF(0, 1, w, 3), QColor(255, 255, 255, 60));
    p.setClipping(false);
    p.setPen(kAccentDark);
    p.setBrush(Qt::NoBrush);
    p.drawPath(bar);
  }
  Save(filled.convertToFormat(QImage::Format_RGB32), 138);
}

// ---- Window backgrounds --------------------------------------------------

const int kBand = 40;

void MainWindow() {
  Save(Window(660, 560, kBand, [](QPainter &p) {
         TitleMark(p, 12, 7, 26);
         // Footer rule and the product line.
         p.setPen(QColor(160, 170, 180));
         p.setFont(Font(10.5));
         p.drawText(QRectF(14, 536, 632, 16), Qt::AlignRight | Qt::AlignVCenter, "RTF and Word documents from PDF");
       }),
       165);
}

void ConvertPanel() {
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(kPanel);
  QPainter p(&image);
  Card(p, QRectF(6, 32, 628, 214));    // file list and its buttons
  Card(p, QRectF(6, 256, 310, 80));    // page range
  Card(p, QRectF(324, 256, 310, 80));  // output file format
  Card(p, QRectF(6, 370, 628, 48));    // output folder
  Card(p, QRectF(6, 426, 628, 50));    // status, progress, convert
  p.end();
  Save(image, 174);
}

void SettingsDialog() {
  Save(Window(440, 400, kBand, [](QPainter &p) {
         TitleMark(p, 12, 7, 26);
         Card(p, QRectF(14, 54, 412, 282));
       }),
       188);
}

void AboutBox() {
  Save(Window(400, 300, kBand, [](QPainter &p) {
         TitleMark(p, 12, 7, 26);
         p.save();
         p.setRenderHint(QPainter::SmoothPixmapTransform);
         p.drawImage(QRectF(24, 62, 80, 80), g_icon);
         p.restore();
       }),
       163);
}

void PasswordPrompt() {
  Save(Window(420, 230, kBand, [](QPainter &p) {
         TitleMark(p, 12, 7, 26);
         // A padlock beside the prompt.
         p.save();
         p.setRenderHint(QPainter::Antialiasing);
         p.setPen(QPen(QColor(120, 134, 148), 5, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         p.drawArc(QRectF(30, 60, 28, 32), 0, 180 * 16);
         p.drawLine(QPointF(30, 76), QPointF(30, 84));
         p.drawLine(QPointF(58, 76), QPointF(58, 84));
         QLinearGradient g(0, 82, 0, 118);
         g.setColorAt(0, QColor(246, 196, 72));
         g.setColorAt(1, QColor(214, 150, 30));
         QPainterPath body;
         body.addRoundedRect(QRectF(22, 82, 44, 34), 5, 5);
         p.fillPath(body, g);
         p.fillRect(QRectF(42, 94, 4, 12), QColor(120, 80, 10));
         p.restore();
       }),
       199);
}

void FinishDialog() {
  Save(Window(400, 320, kBand, [](QPainter &p) {
         TitleMark(p, 12, 7, 26);
         // A check mark before "Conversion Completes!".
         p.save();
         p.setRenderHint(QPainter::Antialiasing);
         p.setBrush(QColor(46, 160, 90));
         p.setPen(Qt::NoPen);
         p.drawEllipse(QRectF(20, 54, 26, 26));
         p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
         p.drawPolyline(QPolygonF() << QPointF(27, 67) << QPointF(31, 72) << QPointF(39, 61));
         p.restore();
       }),
       191);
}

void MessageBoxBackground() {
  Save(Window(380, 170, kBand, [](QPainter &p) {
         TitleMark(p, 12, 7, 26);
         // An information mark beside the message.
         p.save();
         p.setRenderHint(QPainter::Antialiasing);
         p.setBrush(kAccent);
         p.setPen(Qt::NoPen);
         p.drawEllipse(QRectF(20, 62, 32, 32));
         p.setPen(Qt::white);
         p.setFont(Font(22, true));
         p.drawText(QRectF(20, 62, 32, 32), Qt::AlignCenter, "i");
         p.restore();
       }),
       196);
}

}  // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  g_outDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_outDir);

  g_icon = DrawIcon();
  Save(g_icon, 5);

  MainWindow();
  ConvertPanel();
  SettingsDialog();
  AboutBox();
  PasswordPrompt();
  FinishDialog();
  MessageBoxBackground();
  ProgressBars();

  GlyphButton(164, 22, true);   // close of dialogs
  GlyphButton(167, 22, true);   // close of the main window
  GlyphButton(170, 22, false);  // minimise
  BandButton(175, 72, 22);  // "Website"
  BandButton(176, 64, 22);  // "About"
  BandButton(177, 56, 22);  // "Help"

  Button(168, 140, 38, ButtonKind::Primary);  // "Convert"
  Button(198, 140, 38, ButtonKind::Stop);  // "Stop"
  Button(179, 100, 28);  // "Remove All"
  Button(180, 100, 28);  // "Remove"
  Button(181, 100, 28);  // "Setting"
  Button(182, 100, 28);  // "Add File(s)"
  Button(183, 86, 28);  // "Browse"
  Button(186, 90, 28);  // "OK"
  Button(189, 90, 28);  // "Default"
  Button(190, 90, 28);  // "Cancel" / "Close"
  Button(192, 110, 28);  // "Open Folder"
  Button(193, 110, 28);  // "Open File"
  Button(195, 90, 28);  // "Yes"
  Button(197, 90, 28);  // "No"
  return g_failures == 0 ? 0 : 1;
}
