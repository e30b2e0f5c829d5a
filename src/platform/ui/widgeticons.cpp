// Icons drawn by the widget set.
#include "widgeticons.h"

#include <QPainter>
#include <QPixmap>

namespace ui {

// Drops the mnemonic marks and turns a doubled one into a single "&": "R&&D &Plan" becomes "R&D
// Plan".
QString plainCaption(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return out.trimmed();
}

QIcon letterIcon(const QString& caption, int size) {
  static const QColor colours[] = {{43, 87, 154},  {33, 115, 70}, {183, 71, 42},
                                   {112, 48, 160}, {0, 120, 140}, {191, 144, 0}};
  const QString text = plainCaption(caption);
  // Stays "?" when the caption has no letter or digit, the empty caption included.
  QChar letter = QLatin1Char('?');
  for (QChar c : text)
    if (c.isLetterOrNumber()) {
      letter = c.toUpper();
      break;
    }
  // Hashing the plain text gives "&Open" and "Open" the same one of the six colours.
  const QColor colour = colours[qHash(text) % (sizeof colours / sizeof colours[0])];
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const qreal r = size / 5.0;
  p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), r, r);
  QFont f = p.font();
  f.setBold(true);
  // Whole-number division: size 32 gives 17 pixels. The size has to be at least 2, since a font's
  // pixel size must be above zero.
  f.setPixelSize(size * 11 / 20);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(letter));
  return QIcon(pm);
}

}  // namespace ui
